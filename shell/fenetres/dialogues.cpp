/*
 * Provides the Qt standard-dialog implementation of Dialogues and a default that can be swapped.
 * dialogues_par_defaut returns whatever the most recent live PoseDialogues installed, or the
 * single DialoguesSysteme otherwise. Each PoseDialogues remembers the previous pointer and puts it
 * back when destroyed, so installs must end in reverse order. The methods turn each dialog's
 * outcome into a bool, a ChoixModifications, a string or an empty optional.
 */
#include "dialogues.h"
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kvn {
namespace {

class DialoguesSysteme final : public Dialogues {
public:
    void message(QWidget* parent, const QString& titre, const QString& texte, Gravite gravite) override
    {
        switch (gravite) {
        case Gravite::Information: QMessageBox::information(parent, titre, texte); break;
        case Gravite::Avertissement: QMessageBox::warning(parent, titre, texte); break;
        case Gravite::Erreur: QMessageBox::critical(parent, titre, texte); break;
        }
    }

    bool question(QWidget* parent, const QString& titre, const QString& texte) override
    {
        QMessageBox b(QMessageBox::Question, titre, texte, QMessageBox::NoButton, parent);
        QPushButton* oui = b.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        QPushButton* non = b.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        b.setDefaultButton(oui);
        b.setEscapeButton(non);
        b.exec();
        // Pressing Escape or closing the box counts as Non, since only a click on Oui returns
        // true.
        return b.clickedButton() == oui;
    }

    ChoixModifications modifications(QWidget* parent, const QString& titre, const QString& texte) override
    {
        QMessageBox b(QMessageBox::Warning, titre, texte, QMessageBox::NoButton, parent);
        QPushButton* enregistrer = b.addButton(QStringLiteral("&Enregistrer"), QMessageBox::AcceptRole);
        QPushButton* jeter = b.addButton(QStringLiteral("&Ne pas enregistrer"), QMessageBox::DestructiveRole);
        QPushButton* annuler = b.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        b.setDefaultButton(enregistrer);
        b.setEscapeButton(annuler);
        b.exec();
        if (b.clickedButton() == enregistrer)
            return ChoixModifications::Enregistrer;
        if (b.clickedButton() == jeter)
            return ChoixModifications::NePasEnregistrer;
        // Escape picks Annuler, and any outcome that is neither of the first two buttons also maps
        // to Annuler.
        return ChoixModifications::Annuler;
    }

    QString fichier(QWidget* parent, DemandeFichier& demande) override
    {
        // The filters are joined with ";;", the separator QFileDialog expects between name
        // filters.
        QFileDialog d(parent, demande.titre, demande.dossier, demande.filtres.join(QStringLiteral(";;")));
        d.setAcceptMode(demande.enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet, while opening needs an existing file.
        d.setFileMode(demande.enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!demande.suffixe.isEmpty())
            d.setDefaultSuffix(demande.suffixe);
        if (!demande.filtre.isEmpty())
            d.selectNameFilter(demande.filtre);
        if (!demande.nom_propose.isEmpty())
            d.selectFile(demande.nom_propose);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return {};
        // demande is read and written: the filter the user chose is stored back so the caller can
        // reuse it, while a cancel leaves it unchanged and returns an empty string.
        demande.filtre = d.selectedNameFilter();
        return d.selectedFiles().front();
    }

    std::optional<QString> texte(QWidget* parent, const QString& titre, const QString& invite,
                                 const QString& defaut) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(parent, titre, invite, QLineEdit::Normal, defaut, &ok);
        // Accepting an empty text still gives a value, the empty string; only cancelling gives
        // nullopt.
        return ok ? std::optional<QString>(t) : std::nullopt;
    }

    std::optional<QColor> couleur(QWidget* parent, const QColor& initiale, const QString& titre) override
    {
        const QColor c = QColorDialog::getColor(initiale, parent, titre);
        // QColorDialog returns an invalid colour on cancel, which becomes nullopt here.
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
};

Dialogues* g_par_defaut = nullptr;

} // namespace

Dialogues& dialogues_systeme()
{
    // The object is built on first use and kept until the program exits.
    static DialoguesSysteme d;
    return d;
}

Dialogues& dialogues_par_defaut()
{
    return g_par_defaut ? *g_par_defaut : dialogues_systeme();
}

PoseDialogues::PoseDialogues(Dialogues& d) : precedent_(g_par_defaut)
{
    // For nesting, installing B over A and then destroying B restores A, and destroying A then
    // restores the system dialogs.
    g_par_defaut = &d;
}

PoseDialogues::~PoseDialogues()
{
    g_par_defaut = precedent_;
}

QString question_modifications(const QString& nom_document)
{
    return QStringLiteral("Enregistrer les modifications de « %1 » ?").arg(nom_document);
}

} // namespace kvn
