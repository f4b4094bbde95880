// Form1: the files of the tracing (open, save, recent pictures), the unsaved-work question
// and undo, and the rectification of the photo.
#include "Form1.h"
#include "VueDuplication.h"
#include "annulation_trace.h"
#include "calibrage.h"
#include "chemins.h"
#include "dialogues.h"
#include "fenetres.h"
#include "fichiers_recents.h"
#include "frmRedresser.h"
#include "image_duplication.h"
#include "invites_duplication.h"
#include "sauvegarde.h"
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QUndoStack>

namespace kvn {

using namespace duplication;

// Rebuilds the recent-picture entries from scratch. The old actions are deleted first, so the menu
// never keeps a stale entry. One action is then made per path that lit_recents returns, in that
// order.
void Form1::maj_recents()
{
    for (QAction* a : recents_)
        delete a;
    recents_.clear();
    const QStringList liste = lit_recents();
    for (int i = 0; i < liste.size(); ++i) {
        const QString chemin = liste[i];
        // The "&" makes the number a menu accelerator: the first entry reads "&1 violon.jpg", so
        // key 1 picks it.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(chemin).fileName()), fichier_);
        a->setObjectName(QStringLiteral("mnu_recent%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(chemin));
        a->setStatusTip(QDir::toNativeSeparators(chemin));
        // The path is captured by value, so each action opens its own file even after the list is
        // rebuilt.
        connect(a, &QAction::triggered, this, [this, chemin] {
            // A file that has vanished is dropped from the stored list and the menu is rebuilt,
            // rather than handing ouvre_image a path it cannot read.
            if (!QFileInfo(chemin).isFile()) {
                affiche_message(this, QStringLiteral("L'image « %1 » n'existe plus : elle est retirée de la liste.")
                                          .arg(QDir::toNativeSeparators(chemin)));
                retire_recent(chemin);
                maj_recents();
                return;
            }
            // ouvre_image asks about unsaved changes itself, so a recent entry can be cancelled
            // like the open command.
            ouvre_image(chemin);
        });
        // Inserting before the avant_recents_ separator keeps the recent entries together, in list
        // order, ahead of whatever follows it.
        fichier_->insertAction(avant_recents_, a);
        recents_ << a;
    }
}

// ---- unsaved work and undo -----------------------------------------------------------------

void Form1::modification(const QString& texte, EtatTrace avant)
{
    // A change that leaves the state as it was (same name typed again, width unparsed) pushes no
    // undo step, so the title does not gain a "*" for nothing.
    if (meme_etat(avant, doc_.etat()))
        return;
    // The command gets the state before the change and apres_annulation to call back, so undo and
    // redo refresh the view and the transient mouse state.
    pile_->push(new ModificationTrace(doc_, std::move(avant), texte, [this] { apres_annulation(); }));
    // The state may include whether the scale is calibrated, so the warning label is updated after
    // every change.
    maj_calibrage();
}

void Form1::apres_annulation()
{
    // After undo or redo the vector numbers may no longer match, so any move, handle or rubber
    // band in progress is dropped. The labels are reset to one empty entry per vector.
    poignees_ = -1;
    deplacement_ = false;
    elastique_ = false;
    dernier_x_ = dernier_y_ = -1;
    Picture1_->etiquettes().assign(size_t(doc_.nombre_vecteurs()), Etiquette{});
    redessine();
    maj_calibrage();
}

// Undoing back to the last save makes the undo stack clean again, so the tracing counts as
// unchanged.
bool Form1::modifie() const { return doc_.image_ouverte && !pile_->isClean(); }

bool Form1::peut_fermer()
{
    // After "Ne pas enregistrer", later calls close without asking, until the next open or save
    // resets abandon_accepte_.
    if (!modifie() || abandon_accepte_)
        return true;
    const ChoixModifications c = dialogues_.modifications(
        this, windowTitle(),
        QStringLiteral("Enregistrer les modifications du relevé de « %1 » ?").arg(QFileInfo(doc_.chemin_image).fileName()));
    switch (c) {
    // A failed save returns false, so the window or the opening picture is kept and the work is
    // not lost.
    case ChoixModifications::Enregistrer: return enregistre();
    case ChoixModifications::NePasEnregistrer: abandon_accepte_ = true; return true;
    case ChoixModifications::Annuler: return false;
    }
    // Reached only for a value outside the three choices; it refuses to close.
    return false;
}

void Form1::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (!peut_fermer()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// ---- files ---------------------------------------------------------------------------------

void Form1::fixe_titre()
{
    // Example: an open, changed picture gives "Duplication - (<path>) *". With no picture the
    // title reads "(calibrage)".
    setWindowTitle(doc_.image_ouverte ? QStringLiteral("Duplication - (") + doc_.chemin_image + u')'
                                            + (modifie() ? QStringLiteral(" *") : QString())
                                      : QStringLiteral("Duplication - (calibrage)"));
}

void Form1::maj_calibrage()
{
    // The label may not exist yet when this runs during construction. It is shown only for an open
    // picture without a calibrated scale.
    if (lblcalibrage_)
        lblcalibrage_->setVisible(doc_.image_ouverte && !doc_.echelle_calibree);
}

QString Form1::avertissement_calibrage() const
{
    // Callers test the result with isEmpty: empty means no warning.
    if (doc_.echelle_calibree)
        return {};
    return QStringLiteral("L'image « %1 » n'est pas calibrée : son échelle est celle de l'image ouverte avant elle, "
                          "les longueurs imprimées ne seront pas celles de l'objet. Calibrez-la d'abord "
                          "(Calibrage de l'echelle) ou redressez-la.")
        .arg(QFileInfo(doc_.chemin_image).fileName());
}

QString Form1::chemin_spec() const
{
    const QString defaut = doc_.chemin_spec();
    // An empty default (no picture) or an existing file is used as is.
    if (defaut.isEmpty() || QFileInfo::exists(defaut))
        return defaut;
    // The same name with its extension in any letter case.
    const QString voulu = doc_.nom + QStringLiteral(".spec");
    const QDir dossier(termine_chemin(doc_.dossier));
    // Hidden files are included. If no case-insensitive match such as "violon.SPEC" exists, the
    // default name is returned, so saving creates it.
    for (const QString& f : dossier.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(voulu, Qt::CaseInsensitive) == 0)
            return dossier.filePath(f);
    return defaut;
}

BilanSpec Form1::loadspec(const QString& nomfic)
{
    // The handles belong to vectors that loadspec replaces, so they are hidden before the tracing
    // changes.
    cache_poignees();
    const BilanSpec bilan = duplication::loadspec(doc_, nomfic);
    Picture1_->etiquettes().assign(size_t(doc_.nombre_vecteurs()), Etiquette{});
    // plafonne: the file announced more vectors than were loaded. The status bar gives both
    // counts.
    if (bilan.plafonne)
        panneaux_[2]->setText(QStringLiteral("Tracé limité à %1 vecteurs (%2 annoncés).")
                                  .arg(bilan.charges).arg(bilan.annonces));
    return bilan;
}

ResultatSauvegarde Form1::savespec(const QString& nomfic) { return duplication::savespec(doc_, nomfic); }

bool Form1::ouvre_image(const QString& chemin_choisi)
{
    // A blank path is refused silently, before any question is asked.
    if (chemin_choisi.trimmed().isEmpty())
        return false;
    // The unsaved-changes question comes before the load, so cancelling leaves the open picture
    // untouched.
    if (!peut_fermer())
        return false;
    // The absolute path makes the recent list and the tracing's location independent of the
    // current folder.
    const QString chemin = QFileInfo(chemin_choisi).absoluteFilePath();
    ImageChargee lue = [&] {
        // The Sablier is scoped to the load only, so it has ended before any error message is
        // shown.
        Sablier sablier;
        return charge_image(chemin);
    }();
    // On failure nothing of the document has been changed yet.
    if (!lue.ok()) {
        affiche_message(this, lue.erreur);
        return false;
    }
    Sablier sablier;
    poignees_ = -1;
    croix_ = false;
    elastique_ = false;
    deplacement_ = false;
    // The flag is cleared before the tracing is read, so afterwards it is true only when loadspec
    // set it from the file.
    doc_.inverse = false;
    doc_.efface_vecteurs();
    Picture1_->etiquettes().clear();
    doc_.vecteur_selectionne = -1;
    QString dossier, nom, extension;
    decoupe_chemin(chemin, dossier, nom, extension);
    doc_.dossier = dossier;
    doc_.nom = nom;
    doc_.extension = extension;
    doc_.image_ouverte = true;
    doc_.chemin_image = chemin;
    panneaux_[2]->clear();
    // Without a scale in its tracing, the picture keeps the previous one, but only as a guess.
    doc_.echelle_calibree = false;
    const QString spec = chemin_spec();
    if (QFileInfo(spec).isFile())
        loadspec(spec);
    doc_.image = std::move(lue.image);
    doc_.empreinte_image = std::move(lue.empreinte);
    // Clearing the undo stack makes the state just loaded the clean, saved state.
    pile_->clear();
    abandon_accepte_ = false;
    redresser_->setEnabled(true);
    retient_dossier_images(doc_.dossier);
    ajoute_recent(chemin);
    maj_recents();
    fixe_titre();
    maj_calibrage();
    // The new picture is flipped only when its tracing asks for it. The flag is set again
    // afterwards, so it records the flipped state.
    if (doc_.inverse) {
        inverse_image(doc_);
        doc_.inverse = true;
    }
    initdessin();
    return true;
}

void Form1::mnu_ouvrir_Click()
{
    const QString chemin = choisit_fichier(this, dossier_images(), filtres_images().join(QStringLiteral(";;")));
    // An empty path means the file dialog was cancelled.
    if (!chemin.isEmpty())
        ouvre_image(chemin);
}

void Form1::men_sauvegarder_Click() { enregistre(); }

// ---- rectification -------------------------------------------------------------------------

QString Form1::chemin_redressee() const
{
    if (!doc_.image_ouverte)
        return {};
    // A picture named violon gives violon_redressee.jpg in the same folder. An empty result means
    // no picture, which termine_redressement refuses.
    return termine_chemin(doc_.dossier) + doc_.nom + QStringLiteral("_redressee.jpg");
}

void Form1::mnu_redresser_Click()
{
    if (!doc_.image_ouverte) {
        affiche_message(this, QStringLiteral("Ouvrez d'abord la photo à redresser (« Ouvrir un fichier image »)."));
        return;
    }
    ImageChargee lue = [&] {
        Sablier sablier;
        return charge_image(doc_.chemin_image, true);
    }();
    if (!lue.ok()) {
        affiche_message(this, lue.erreur);
        return;
    }
    // The decoded picture is moved into the dialog. The dialog deletes itself on close, and only
    // acceptance rectifies anything.
    auto* d = new frmRedresser(this, std::move(lue.image), QFileInfo(doc_.chemin_image).fileName());
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::accepted, this, [this, d] { termine_redressement(d->resultat()); });
    d->open();
}

bool Form1::termine_redressement(const PhotoRedressee& r)
{
    const QString chemin = chemin_redressee();
    // No open picture or an empty result ends here, with no message.
    if (chemin.isEmpty() || r.image.isNull())
        return false;
    const QString nom = QFileInfo(chemin).fileName();
    const bool existe = QFileInfo::exists(chemin);
    if (existe && !dialogues_.question(this, QStringLiteral("Redresser la photo"),
                                       QStringLiteral("« %1 » existe déjà. La remplacer, avec son relevé ?").arg(nom)))
        return false;
    // The JPEG is encoded in memory first, so a coding failure never touches the file on disk.
    QByteArray octets;
    {
        Sablier sablier;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter jpeg(&tampon, "jpg");
        jpeg.setQuality(95);
        if (!jpeg.write(r.image)) {
            affiche_message(this, QStringLiteral("La photo redressée n'a pas pu être codée en JPEG (%1).").arg(jpeg.errorString()));
            return false;
        }
    }
    // Only the complete bytes are written, through ecrit_fichier_atomique; clearing them
    // afterwards frees the encoded copy.
    const ResultatSauvegarde ecrit = ecrit_fichier_atomique(chemin, octets);
    octets.clear();
    if (!ecrit) {
        affiche_message(this, ecrit.erreur);
        return false;
    }
    // The tracing of the picture replaced goes with it.
    const QString ancien_releve = termine_chemin(doc_.dossier) + doc_.nom + QStringLiteral("_redressee.spec");
    // When an older rectified picture was replaced, its tracing is removed, so ouvre_image does
    // not load vectors drawn on the old picture.
    if (existe && QFileInfo(ancien_releve).isFile())
        QFile::remove(ancien_releve);
    // ouvre_image can still be cancelled at the unsaved-work question or fail to read. The status
    // bar then at least says where the file was written.
    if (!ouvre_image(chemin)) {
        panneaux_[2]->setText(QStringLiteral("Photo redressée enregistrée dans « %1 ».").arg(nom));
        return false;
    }
    // Its scale is the rectangle's; its centre the rectangle's middle, and the rectangle the
    // zone to print.
    const double t = k_twips_par_pixel;
    // Pixels per cm times twips per pixel gives twips per cm, the unit echelle_cm is kept in.
    doc_.echelle_cm = float(r.pixels_par_cm * t);
    doc_.echelle_calibree = true;
    doc_.centrex = float(r.rectangle.center().x() * t);
    doc_.centrey = float(r.rectangle.center().y() * t);
    fixe_zone(float(r.rectangle.left() * t), float(r.rectangle.top() * t), float(r.rectangle.right() * t),
              float(r.rectangle.bottom() * t));
    maj_calibrage();
    redessine();
    // These changes are not undo steps, so they are written at once. A save failure has already
    // shown its message.
    if (!enregistre())
        return false;
    panneaux_[2]->setText(QStringLiteral("Photo redressée : « %1 », %2 pixels par cm ; échelle enregistrée.")
                              .arg(nom, QLocale().toString(r.pixels_par_cm, 'f', 2)));
    // The dialog's own message comes last, after the status bar is set.
    if (!r.message.isEmpty())
        affiche_message(this, r.message);
    return true;
}

bool Form1::enregistre()
{
    // The tracing's path comes from the picture's, so nothing can be saved without one.
    if (!doc_.image_ouverte) {
        affiche_message(this, QStringLiteral("Aucune image n'est ouverte : le tracé s'enregistre à côté de son image. "
                                             "Ouvrez d'abord une image avec « Ouvrir un fichier image »."));
        return false;
    }
    const QString chemin = chemin_spec();
    const ResultatSauvegarde r = savespec(chemin);
    if (!r) {
        panneaux_[2]->setText(QStringLiteral("Relevé non enregistré."));
        affiche_message(this, r.erreur);
        return false;
    }
    // Marking the undo stack clean here is what makes modifie() false until the next change.
    pile_->setClean();
    abandon_accepte_ = false;
    fixe_titre();
    panneaux_[2]->setText(QStringLiteral("Relevé enregistré dans « %1 ».").arg(QFileInfo(chemin).fileName()));
    return true;
}

} // namespace kvn
