/*
 * Connects one Form1 screen to the tools it asks for. Each request signal from the screen opens or
 * reaches the correction dialog, one of the two print dialogs or the arc calculator. The print and
 * arc interfaces that those tools call back through are answered from the screen's state. The
 * print dialogs and the calculator are held in QPointer fields, so a second request reuses the
 * live one, and a destroyed one is rebuilt on the next request. Printing first passes the
 * calibration warning, then works on a DocumentImpression snapshot of the screen's current picture
 * and geometry.
 */
#include "liaison_duplication.h"
#include "Corrections.h"
#include "dialogues.h"
#include "Form1.h"
#include "calcarc.h"
#include "facteurs_correction.h"
#include "impechelleun.h"
#include "imprimeunepage.h"
#include "lancement_impression.h"
#include "outils.h"

namespace kvn {

namespace {
// Copies the screen's picture, path, fingerprint, extents, centre and scale into a print
// description. The picture is taken by address, not copied, so the result only stands while the
// screen keeps that picture.
DocumentImpression document_de(const Form1& f)
{
    DocumentImpression d;
    d.image = &f.image();
    d.chemin_image = f.chemin_image();
    d.empreinte_image = f.empreinte_image();
    d.tailledebx = f.tailledebx();
    d.tailledeby = f.tailledeby();
    d.taillefinx = f.taillefinx();
    d.taillefiny = f.taillefiny();
    d.centrex = f.centrex();
    d.centrey = f.centrey();
    d.echelle_cm = f.echelle_cm();
    return d;
}

// A picture that is not calibrated prints at a scale that is only a guess: said first.
bool imprime_quand_meme(Form1* ecran, const QString& titre)
{
    // An empty warning means nothing to confirm and printing goes on without a question. Otherwise
    // the user's answer decides.
    const QString avertissement = ecran->avertissement_calibrage();
    return avertissement.isEmpty()
           || dialogues_par_defaut().question(ecran, titre, avertissement + QStringLiteral("\n\nImprimer quand même ?"));
}
} // namespace

LiaisonDuplication::LiaisonDuplication(Form1* ecran) : QObject(ecran), ecran_(ecran)
{
    setObjectName(QStringLiteral("liaison_duplication"));
    // Correction factors are loaded when the screen signals its first activation, ahead of any
    // sheet estimate or print.
    connect(ecran_, &Form1::premiere_activation, this, [] { charge_facteurs_correction(); });
    connect(ecran_, &Form1::fermeture_dialogues, this, &LiaisonDuplication::ferme_dialogues);
    connect(ecran_, &Form1::demande_corrections, this, [this] { Corrections::ouvre(ecran_); });
    connect(ecran_, &Form1::demande_impression_echelle_un, this, [this] {
        // While the QPointer still holds a dialog, a repeated request does nothing. Once that
        // dialog is destroyed the pointer reads null and the next request opens a new one.
        if (!echelle_un_)
            echelle_un_ = impechelleun::ouvre(this, ecran_);
    });
    connect(ecran_, &Form1::demande_impression_une_page, this, [this] {
        if (!une_page_)
            une_page_ = imprimeunepage::ouvre(this, ecran_);
    });
    connect(ecran_, &Form1::demande_calcul_arc, this, &LiaisonDuplication::ouvre_calcul_arc);
    connect(ecran_, &Form1::point_arc_clique, this, [this](double x, double y) {
        // Clicks on the view are dropped until ouvre_calcul_arc has created the calculator, and
        // again after it is destroyed.
        if (calcul_)
            calcul_->point_clique(x, y);
    });
    ecran_->active_outils_externes(true);
}

// Only the two print dialogs are closed here. The arc calculator and the correction dialog are
// left as they are.
void LiaisonDuplication::ferme_dialogues()
{
    if (echelle_un_)
        echelle_un_->close();
    if (une_page_)
        une_page_->close();
}

void LiaisonDuplication::get_feuille(SortieImpression sortie)
{
    // Declining at the calibration warning returns before anything is printed or changed on the
    // screen.
    if (!imprime_quand_meme(ecran_, QStringLiteral("Imprimer à l'echelle 1")))
        return;
    const ResultatImpression r = imprime_zone_taille_reelle(ecran_, document_de(*ecran_), sortie);
    // Only a print that went through moves the screen's zone to the printed rectangle, narrowed to
    // float for fixe_zone.
    if (r.imprime)
        ecran_->fixe_zone(float(r.zone.gauche), float(r.zone.haut), float(r.zone.droite), float(r.zone.bas));
}

void LiaisonDuplication::imprimesurunepage(SortieImpression sortie)
{
    if (!imprime_quand_meme(ecran_, QStringLiteral("Imprimer sur une page")))
        return;
    imprime_image_une_page(ecran_, document_de(*ecran_), sortie);
}

double LiaisonDuplication::feuilles_necessaires(int taille_papier, int orientation) const
{
    // Uses the same snapshot as the print and the current correction factors, so the estimate
    // follows what get_feuille would print.
    return feuilles_taille_reelle(document_de(*ecran_), facteurs_correction(), taille_papier, orientation);
}

double LiaisonDuplication::facteur_zoom() const { return ecran_->facteur_zoom(); }
double LiaisonDuplication::echelle_cm() const { return ecran_->echelle_cm(); }

// Undoes what ouvre_calcul_arc sets on the screen: arc mode off and an empty view tooltip.
void LiaisonDuplication::fin_mode_arc()
{
    ecran_->fixe_mode_arc(false);
    ecran_->fixe_infobulle_vue(QString());
}

calcarc* LiaisonDuplication::calculateur() const { return calcul_.data(); }

void LiaisonDuplication::ouvre_calcul_arc()
{
    // The calculator is built once and its instruction changes go straight to the screen's
    // tooltip. Later calls only turn arc mode back on, reset the tooltip and bring the existing
    // window forward.
    if (!calcul_) {
        calcul_ = new calcarc(this, ecran_);
        connect(calcul_, &calcarc::instruction_changee, ecran_, &Form1::fixe_infobulle_vue);
    }
    ecran_->fixe_mode_arc(true);
    ecran_->fixe_infobulle_vue(calcul_->instruction());
    calcul_->show();
    calcul_->raise();
}

void enregistre_duplication_liee()
{
    enregistre_outil(QStringLiteral("men_duplication_photo"), [](QWidget* principal) {
        // Kept across menu uses: while this screen exists the entry shows it again rather than
        // building another. The QPointer empties when the window is destroyed.
        static QPointer<Form1> ouvert;
        if (!ouvert) {
            ouvert = new Form1(principal);
            ouvert->setWindowFlag(Qt::Window);
            // The link takes the screen as QObject parent and is destroyed with it. There is one
            // link per screen, made only when the screen is made.
            new LiaisonDuplication(ouvert);
        }
        ouvert->show();
        ouvert->raise();
        ouvert->activateWindow();
    });
}

}
