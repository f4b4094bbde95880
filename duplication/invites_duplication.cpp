#include "invites_duplication.h"
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kvn::duplication {

namespace {
QString titre_par_defaut()
{
    const QString n = QCoreApplication::applicationName();
    return n.isEmpty() ? QStringLiteral("razuz") : n;
}
DemandeTexte& demande() { static DemandeTexte f; return f; }
AfficheMessage& message() { static AfficheMessage f; return f; }
ChoisitFichier& fichier() { static ChoisitFichier f; return f; }
} // namespace

void fixe_demande_texte(DemandeTexte f) { demande() = std::move(f); }
void fixe_affiche_message(AfficheMessage f) { message() = std::move(f); }
void fixe_choisit_fichier(ChoisitFichier f) { fichier() = std::move(f); }

std::optional<QString> demande_texte(QWidget* parent, const QString& question)
{
    if (demande())
        return demande()(parent, question);
    bool ok = false;
    const QString t = QInputDialog::getText(parent, titre_par_defaut(), question, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

void affiche_message(QWidget* parent, const QString& texte)
{
    if (message()) {
        message()(parent, texte);
        return;
    }
    QMessageBox::information(parent, titre_par_defaut(), texte, QMessageBox::Ok);
}

QString choisit_fichier(QWidget* parent, const QString& dossier, const QString& filtre)
{
    if (fichier())
        return fichier()(parent, dossier, filtre);
    return QFileDialog::getOpenFileName(parent, QString(), dossier, filtre);
}

QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende)
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    return b;
}

} // namespace kvn::duplication
