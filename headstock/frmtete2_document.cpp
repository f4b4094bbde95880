// frmtete2: the document's life in the window: undo and redo, unsaved work, the keyboard
// commands of the tool.
#include "dossiers.h"
#include "fichier_tete.h"
#include "frmtete2.h"
#include "ini.h"
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>

namespace kvn {

namespace {
// One step of the headstock's history: the state before and after an edit.
class CommandeTete final : public QUndoCommand {
public:
    // Holds whole copies of the document state before and after one edit. f_ is the window that
    // applies them.
    CommandeTete(frmtete2* f, const QString& libelle, EtatTete avant, EtatTete apres, int fusion)
        : QUndoCommand(libelle), f_(f), avant_(std::move(avant)), apres_(std::move(apres)), fusion_(fusion)
    {
    }
    // Undo restores the earlier state through applique, which also rebuilds the list, the
    // parameter fields and the drawing.
    void undo() override { f_->applique(avant_); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, but the edit is already in doc_. Skipping that
        // first call avoids applying it again and rebuilding the screen.
        if (premier_) {   // done already when it was pushed
            premier_ = false;
            return;
        }
        f_->applique(apres_);
    }
    // QUndoStack only tries to merge commands that share an id, and an id of -1 is never merged,
    // which makes an ordinary edit its own step.
    int id() const override { return fusion_; }
    // Merging keeps this command's avant_ and takes the newer apres_. A slider dragged through 30
    // values therefore undoes in one step, back to the state before the first move. The fusion
    // number and the label must both match.
    bool mergeWith(const QUndoCommand* autre) override
    {
        const auto* c = static_cast<const CommandeTete*>(autre);
        if (c->fusion_ != fusion_ || c->text() != text())
            return false;
        apres_ = c->apres_;
        return true;
    }

private:
    frmtete2* f_;
    EtatTete avant_, apres_;
    int fusion_;
    bool premier_ = true;
};

const QString k_filtre_tetes = QStringLiteral("Fichiers tetes (*.tte)");
} // namespace

// Each action goes to the toolbar with its shortcut. Its tooltip ends with the shortcut in native
// text, for example "Ouvrir une définition de tête (Ctrl+O)".
void frmtete2::construit_actions()
{
    auto action = [&](QAction*& a, const char* nom, const QString& texte, const QKeySequence& touches,
                      const QString& aide) {
        a = tbartete->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(touches);
        a->setToolTip(aide + QStringLiteral(" (") + touches.toString(QKeySequence::NativeText) + u')');
    };
    action(actouvrir, "actouvrir", QStringLiteral("Ouvrir…"), QKeySequence(Qt::CTRL | Qt::Key_O),
           QStringLiteral("Ouvrir une définition de tête"));
    action(actenregistrer, "actenregistrer", QStringLiteral("Enregistrer…"), QKeySequence(Qt::CTRL | Qt::Key_S),
           QStringLiteral("Enregistrer la définition de la tête"));
    action(actimprimer, "actimprimer", QStringLiteral("Imprimer"), QKeySequence(Qt::CTRL | Qt::Key_P),
           QStringLiteral("Imprimer la tête en taille réelle"));
    action(actexporter, "actexporter", QStringLiteral("Exporter…"), QKeySequence(Qt::CTRL | Qt::Key_E),
           QStringLiteral("Exporter le dessin en SVG ou en DXF"));
    tbartete->addSeparator();
    action(actannuler, "actannuler", QStringLiteral("Annuler"), QKeySequence(Qt::CTRL | Qt::Key_Z),
           QStringLiteral("Annuler la dernière modification"));
    action(actretablir, "actretablir", QStringLiteral("Rétablir"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
           QStringLiteral("Rétablir la modification annulée"));
    // Both actions stay disabled until the stack's canUndoChanged and canRedoChanged enable them.
    actannuler->setEnabled(false);
    actretablir->setEnabled(false);
    connect(actouvrir, &QAction::triggered, this, [this] { ouvrir(); });
    connect(actenregistrer, &QAction::triggered, this, [this] { sauvegarder(); });
    connect(actimprimer, &QAction::triggered, this, [this] { imprimer(); });
    connect(actexporter, &QAction::triggered, this, [this] { exporter(); });
    connect(actannuler, &QAction::triggered, pile_, &QUndoStack::undo);
    connect(actretablir, &QAction::triggered, pile_, &QUndoStack::redo);
    connect(pile_, &QUndoStack::canUndoChanged, actannuler, &QAction::setEnabled);
    connect(pile_, &QUndoStack::canRedoChanged, actretablir, &QAction::setEnabled);
    // The buttons keep their short captions; the step they undo or redo is in their tooltip.
    connect(pile_, &QUndoStack::undoTextChanged, this, [this](const QString& t) {
        // For example, after a deletion this tooltip reads "Annuler : Supprimer l'objet (Ctrl+Z)".
        // An empty text means there is nothing left to undo.
        actannuler->setToolTip((t.isEmpty() ? QStringLiteral("Annuler") : QStringLiteral("Annuler : ") + t) +
                               QStringLiteral(" (Ctrl+Z)"));
    });
    connect(pile_, &QUndoStack::redoTextChanged, this, [this](const QString& t) {
        actretablir->setToolTip((t.isEmpty() ? QStringLiteral("Rétablir") : QStringLiteral("Rétablir : ") + t) +
                                QStringLiteral(" (Ctrl+Maj+Z)"));
    });
}

// ---- undo ---------------------------------------------------------------------------------------

EtatTete frmtete2::etat() const { return {doc_.objets, doc_.nbcordes}; }

// The selected object number is kept so the rebuilt list can select it again. Only the objects and
// the string count are replaced; the margin, spacing and scale stay as they are.
void frmtete2::applique(const EtatTete& e)
{
    const int garder = objet_selectionne();
    editeur_.oublie_annulation();
    doc_.objets = e.objets;
    doc_.nbcordes = e.nbcordes;
    montre_parametres();
    reconstruit_liste(garder);
    Redessiner();
    montre_modifie();
}

void frmtete2::commence_edition()
{
    // Edits nest, and only the outermost call takes the snapshot. An inner commence_edition, such
    // as the editor's delete callback inside an open edit, only counts.
    if (editions_++ == 0)
        avant_edition_ = etat();
}

void frmtete2::termine_edition(const QString& libelle, int fusion)
{
    // An unmatched call (counter at 0) is ignored. An inner call only decrements, so only the
    // outermost call can push a step.
    if (editions_ == 0 || --editions_ > 0)
        return;
    // What a redraw settles is part of the step, so that undo and redo land on states the
    // screen can show as they are.
    doc_.normalise();
    EtatTete apres = etat();
    // No step is pushed when the state did not change, for example when a lower string count was
    // refused. The fusion number becomes the command's id.
    if (avant_edition_ && !(apres == *avant_edition_))
        pile_->push(new CommandeTete(this, libelle, std::move(*avant_edition_), std::move(apres), fusion));
    avant_edition_.reset();
    montre_modifie();
}

// ---- unsaved work -----------------------------------------------------------------------------

void frmtete2::note_document()
{
    // Normalising before the snapshot lets this state compare equal to the normalised states that
    // termine_edition and sauvegarder produce.
    doc_.normalise();
    enregistre_ = etat();
    marge_enregistree_ = doc_.marge;
    ecart_enregistre_ = doc_.ecartement;
    // A new saved point: an earlier "Ne pas enregistrer" answer no longer counts.
    abandonne_.reset();
    montre_modifie();
}

bool frmtete2::modifie() const
{
    // Besides the objects and the string count, the margin and spacing texts are compared, because
    // undo does not record them.
    return !(etat() == enregistre_) || doc_.marge != marge_enregistree_ || doc_.ecartement != ecart_enregistre_;
}

void frmtete2::montre_modifie()
{
    // For example, "Dessin des têtes - exemple.tte*" for a modified file. A headstock never saved
    // shows only the tool's name.
    const QString nom = nom_document_.isEmpty() ? k_titre_tete : k_titre_tete + QStringLiteral(" - ") + nom_document_;
    const QString titre = modifie() ? nom + u'*' : nom;
    if (windowTitle() != titre)
        setWindowTitle(titre);
}

QString frmtete2::nom_document() const { return nom_document_.isEmpty() ? QStringLiteral("Sans nom") : nom_document_; }

bool frmtete2::peut_fermer()
{
    // There is no question when nothing changed, or when "Ne pas enregistrer" was already answered
    // for exactly this state. Any later edit changes etat() and brings the question back.
    if (!modifie() || (abandonne_ && *abandonne_ == etat()))
        return true;
    switch (dialogues_.modifications(this, k_titre_tete, question_modifications(nom_document()))) {
    // Saving goes through the save dialog; cancelling it returns false, so the close or load that
    // asked is stopped.
    case ChoixModifications::Enregistrer: return sauvegarder();
    case ChoixModifications::NePasEnregistrer: abandonne_ = etat(); return true;
    case ChoixModifications::Annuler: break;
    }
    return false;
}

bool frmtete2::ouvrir()
{
    if (!peut_fermer())
        return false;
    DemandeFichier demande;
    demande.titre = QStringLiteral("Ouvrir une définition de tête.");
    demande.dossier = dossier_datas();
    demande.filtres = {k_filtre_tetes, QStringLiteral("tous les fichiers (*.*)")};
    demande.filtre = k_filtre_tetes;
    const QString chemin = dialogues_.fichier(this, demande);
    // A blank path means the dialog was cancelled.
    if (chemin.trimmed().isEmpty() || !load_tete(chemin)) {
        // Nothing replaced the document: its changes are worth asking about again.
        abandonne_.reset();
        return false;
    }
    const QString nom = QFileInfo(chemin).fileName();
    // A file in the data folder is remembered by its bare name, which Combo2 lists and the
    // constructor can select. Any other file is remembered by its full path.
    const bool dans_datas = QFileInfo(chemin).absolutePath() == QFileInfo(dossier_datas()).absoluteFilePath();
    ecrit_param(QStringLiteral("TETE"), QStringLiteral("LastTETE"), dans_datas ? nom : chemin);
    return true;
}

void frmtete2::message(const QString& titre, const QString& texte, Gravite gravite)
{
    dialogues_.message(this, titre, texte, gravite);
}

} // namespace kvn
