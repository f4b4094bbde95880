/*
 * Runs one print job to the printer, to a PDF file or into a preview. While it runs,
 * MessagesImpressionDe sends the job's messages to the calling window. The PDF path is asked
 * through the Dialogues, or through a chooser stored in a function-local static. The job then
 * draws with destination_impression() pointing at that file, and the earlier destination is put
 * back afterwards. The preview hands the job a printer on each repaint the dialog asks for.
 */
#include "impression_fenetre.h"
#include "dialogues.h"
#include "dossiers.h"
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kvn {

namespace {
const QString k_titre_pdf = QStringLiteral("Exporter en PDF");

ChoixFichierPdf& choix_pdf()
{
    // Empty until fixe_choix_fichier_pdf sets one, so by default the file dialog is asked.
    static ChoixFichierPdf c;
    return c;
}

// The test ignores case, so "plan.PDF" counts as ending in ".pdf".
bool finit_par_pdf(const QString& chemin) { return chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }

// The PDF file to write, or "" when the user gave none.
QString fichier_pdf(QWidget* parent, const QString& nom_propose, Dialogues& dialogues)
{
    // A chooser's answer skips the replace question: only ".pdf" is added, so "plan" becomes
    // "plan.pdf"; "" stays "" and means cancelled.
    if (choix_pdf()) {
        const QString chemin = choix_pdf()(parent, nom_propose);
        return chemin.isEmpty() || finit_par_pdf(chemin) ? chemin : chemin + QStringLiteral(".pdf");
    }
    DemandeFichier demande;
    demande.titre = k_titre_pdf;
    demande.dossier = dossier_datas();
    demande.nom_propose = nom_propose;
    demande.filtres = {QStringLiteral("Documents PDF (*.pdf)")};
    demande.filtre = demande.filtres.front();
    demande.suffixe = QStringLiteral("pdf");
    demande.enregistrer = true;
    QString chemin = dialogues.fichier(parent, demande);
    // A path with no file-name part gives nothing, like a cancel.
    if (chemin.isEmpty() || QFileInfo(chemin).fileName().isEmpty())
        return {};
    if (!finit_par_pdf(chemin)) {
        // The dialog asked about the name typed, not about this one.
        chemin += QStringLiteral(".pdf");
        // The question is asked only when the suffixed file already exists; "Non" cancels the
        // export.
        if (QFileInfo::exists(chemin) &&
            !dialogues.question(parent, k_titre_pdf,
                                QStringLiteral("Le fichier « %1 » existe déjà.\nVoulez-vous le remplacer ?")
                                    .arg(QFileInfo(chemin).fileName())))
            return {};
    }
    return chemin;
}
} // namespace

void fixe_choix_fichier_pdf(ChoixFichierPdf choix) { choix_pdf() = std::move(choix); }

// The previous messenger is saved in the initialiser before the new one is installed. The lambda
// keeps `dialogues` by reference, so that object must outlive this one.
MessagesImpressionDe::MessagesImpressionDe(QWidget* fenetre, Dialogues& dialogues) : precedent_(messager_impression())
{
    fixe_messager_impression([fenetre, &dialogues](const QString& texte) {
        dialogues.message(fenetre, QStringLiteral("Impression"), texte);
    });
}

// Whatever messenger was there before comes back, even an empty one.
MessagesImpressionDe::~MessagesImpressionDe() { fixe_messager_impression(std::move(precedent_)); }

bool lance_impression(QWidget* parent, const QString& titre, SortieImpression sortie, const TravailImpression& travail)
{
    return lance_impression(parent, titre, sortie, travail, dialogues_par_defaut());
}

bool lance_impression(QWidget* parent, const QString& titre, SortieImpression sortie, const TravailImpression& travail,
                      Dialogues& dialogues)
{
    // Lives for the whole switch, so every message sent while the job runs goes to `parent`.
    const MessagesImpressionDe messages(parent, dialogues);
    switch (sortie) {
    case SortieImpression::directe: {
        Imprimante imp;
        imp.fixe_titre(titre);
        // termine() runs only when the job returns true, and both must succeed for true.
        return travail(imp) && imp.termine();
    }
    case SortieImpression::pdf: {
        const QString chemin =
            fichier_pdf(parent, titre.isEmpty() ? QStringLiteral("impression.pdf") : titre + QStringLiteral(".pdf"), dialogues);
        if (chemin.isEmpty())
            return false;
        DestinationImpression& d = destination_impression();
        // The whole destination is copied so that only pdf_force changes for this job. The inner
        // block ends the Imprimante before the copy is restored.
        const DestinationImpression avant = d;
        d.pdf_force = chemin;
        bool ok = false;
        {
            Imprimante imp;
            imp.fixe_titre(titre);
            ok = travail(imp) && imp.termine();
        }
        d = avant;
        return ok;
    }
    case SortieImpression::apercu: {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog apercu(&printer, parent);
        apercu.setWindowTitle(QStringLiteral("Aperçu avant impression"));
        bool ok = false;
        // The dialog can ask for the drawing more than once. `ok` keeps the result of the last
        // one, and termine() runs whatever the job returned. The captures by reference hold
        // because exec() returns before the locals go.
        QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&](QPrinter* p) {
            Imprimante imp(p);
            imp.fixe_titre(titre);
            ok = travail(imp);
            imp.termine();
        });
        apercu.exec();
        // Gives whether the job drew, not whether the user then printed from the preview.
        return ok;
    }
    }
    // Reached only for a value outside the three outputs.
    return false;
}

void ajoute_choix_impression(QWidget* bouton, std::function<void(SortieImpression)> lance)
{
    if (!bouton)
        return;
    // With CustomContextMenu a right click emits customContextMenuRequested, which the lambda
    // below answers.
    bouton->setContextMenuPolicy(Qt::CustomContextMenu);
    // A tooltip the button already has is kept.
    if (bouton->toolTip().isEmpty())
        bouton->setToolTip(QStringLiteral("Clic droit : aperçu avant impression ou export en PDF"));
    QObject::connect(bouton, &QWidget::customContextMenuRequested, bouton, [bouton, lance](const QPoint& p) {
        // The menu is built anew and run modally at each right click. Each action holds its own
        // copy of `lance`, with `bouton` as the context object.
        QMenu menu(bouton);
        menu.setObjectName(QStringLiteral("menu_impression"));
        menu.addAction(QStringLiteral("Imprimer"), bouton, [lance] { lance(SortieImpression::directe); });
        menu.addAction(QStringLiteral("Aperçu avant impression"), bouton, [lance] { lance(SortieImpression::apercu); });
        menu.addAction(QStringLiteral("Exporter en PDF"), bouton, [lance] { lance(SortieImpression::pdf); });
        menu.exec(bouton->mapToGlobal(p));
    });
}

}
