// Form1: the mouse on the view (segments, calibration, centre, measures, rubber band,
// hover handles, readings, arc points) and the vector context menu.
#include "Form1.h"
#include "VueDuplication.h"
#include "calibrage.h"
#include "invites_duplication.h"
#include "nommerobjet.h"
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace kvn {

using namespace duplication;

void Form1::souris_enfoncee(int bouton, int, double x, double y)
{
    if (mode_arc_) {
        // In arc mode only the left button does anything; every other press is ignored.
        if (bouton == 1)
            Q_EMIT point_arc_clique(x, y);
        return;
    }
    const double z = geo_.zoom();
    // The press is stored in picture units by dividing by the zoom. At zoom 2, a press at 300 view
    // twips is stored as 150.
    doc_.tailledebx = float(x / z);
    doc_.tailledeby = float(y / z);
    // Only the right button opens the vector menu, and not while an end is being dragged.
    if (bouton != 2 || deplacement_)
        return;
    bool debut = false;
    const int n = select_obj(x, y, debut);
    // The selection is set even to -1, so a right press away from every vector clears it.
    doc_.vecteur_selectionne = n;
    if (n > -1) {
        bout_debut_ = debut;
        pop_vecteur_->popup(QCursor::pos());
    }
}

void Form1::souris_deplacee(int bouton, int, double x, double y)
{
    if (mode_arc_)
        return;
    const double z = geo_.zoom();
    // The pointer is converted to picture units before measuring, so the distance from the centre
    // does not depend on the zoom.
    const double d = duplication::get_distance_entre_2_points(doc_.centrex, doc_.centrey, x / z, y / z);
    const QString distance = infobulle_centre(d, doc_.echelle_cm);
    panneaux_[0]->setText(distance + QStringLiteral("Cm"));
    Picture1_->setToolTip(distance + QStringLiteral(" Cm du centre."));
    if (deplacement_) {
        deplace_vecteur(x, y);
    } else if (bouton & 1) {
        dessine_elastique(x, y);
    }
    survol(x, y);
    Picture1_->rafraichit();
}

void Form1::souris_relachee(int bouton, int, double x, double y)
{
    if (mode_arc_)
        return;
    const double z = geo_.zoom();
    if (deplacement_) {
        deplacement_ = false;
        // Ends a drag begun from the menu. The whole move is one undo step, from the state taken
        // when it began.
        montre_poignees(doc_.vecteur_selectionne);
        modification(QStringLiteral("déplacement d'un vecteur"), std::move(avant_deplacement_));
    } else if (bouton == 1) {
        efface_elastique();
        if (mode_centre_) {
            EtatTrace avant = doc_.etat();
            doc_.centrex = float(x / z);
            doc_.centrey = float(y / z);
            mode_centre_ = false;
            modification(QStringLiteral("déplacement du centre"), std::move(avant));
        } else {
            // The release point becomes the segment's end, with the press as its start.
            doc_.taillefinx = float(x / z);
            doc_.taillefiny = float(y / z);
            if (mode_calibrage_) {
                mode_calibrage_ = false;
                Picture1_->unsetCursor();
                calibre();
            } else {
                ajoute_mesure();
            }
        }
    }
    // Repeated on every path; efface_elastique does nothing when no band is drawn.
    Picture1_->unsetCursor();
    efface_elastique();
    Picture1_->rafraichit();
}

// ---- rubber band ---------------------------------------------------------------------------

void Form1::dessine_elastique(double X, double Y)
{
    // In the inverting mode a second drawing of the same line erases it. The previous band is
    // therefore redrawn to remove it before the new one.
    Surface& s = Picture1_->surface();
    const double z = geo_.zoom();
    s.fixe_largeur_trait(2);
    s.fixe_mode_dessin(mode_non_xor);
    if (elastique_)
        ligne_coupee(s, z * doc_.tailledebx, z * doc_.tailledeby, z * dernier_x_, z * dernier_y_, k_couleur_vecteur);
    // The end is kept in picture units and multiplied by the zoom to draw.
    dernier_x_ = X / z;
    dernier_y_ = Y / z;
    elastique_ = true;
    ligne_coupee(s, z * doc_.tailledebx, z * doc_.tailledeby, z * dernier_x_, z * dernier_y_, k_couleur_vecteur);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_largeur_trait(1);
}

void Form1::efface_elastique()
{
    // Nothing drawn means nothing to erase. Otherwise the same line in the same mode removes it.
    if (!elastique_)
        return;
    Surface& s = Picture1_->surface();
    const double z = geo_.zoom();
    s.fixe_largeur_trait(2);
    s.fixe_mode_dessin(mode_non_xor);
    ligne_coupee(s, z * doc_.tailledebx, z * doc_.tailledeby, z * dernier_x_, z * dernier_y_, k_couleur_vecteur);
    s.fixe_mode_dessin(mode_copie);
    s.fixe_largeur_trait(1);
    elastique_ = false;
    dernier_x_ = dernier_y_ = -1;
}

// ---- hover handles -------------------------------------------------------------------------

void Form1::survol(double X, double Y)
{
    // No hover handles while a vector is selected or the centre is being placed.
    if (doc_.vecteur_selectionne != -1 || mode_centre_)
        return;
    bool debut = false;
    const int h = select_obj(X, Y, debut);
    // The handles are redrawn only when the vector under the pointer changes.
    if (h != poignees_) {
        cache_poignees();
        montre_poignees(h);
    }
    if (const vecteur* v = doc_.vecteur_no(h))
        Picture1_->setToolTip(infobulle_vecteur(*v, doc_.echelle_cm));
}

void Form1::montre_poignees(int n)
{
    const vecteur* v = doc_.vecteur_no(n);
    // Hiding uses the same draw_poignee_obj call, so a vector's handles must not be drawn twice.
    // poignees_ guards that.
    if (!v || poignees_ == n)
        return;
    cache_poignees();
    draw_poignee_obj(Picture1_->surface(), *v, geo_.zoom());
    poignees_ = n;
}

void Form1::cache_poignees()
{
    if (const vecteur* v = doc_.vecteur_no(poignees_))
        draw_poignee_obj(Picture1_->surface(), *v, geo_.zoom());
    // Reset even when the vector no longer exists, so no handles are thought to be shown.
    poignees_ = -1;
}

// ---- releases ------------------------------------------------------------------------------

void Form1::calibre()
{
    const std::optional<QString> reponse = demande_texte(this, k_question_calibrage);
    // Cancelling keeps the current scale.
    if (!reponse)
        return;
    const double d = duplication::get_distance_entre_2_points(doc_.tailledebx, doc_.tailledeby, doc_.taillefinx,
                                                              doc_.taillefiny);
    // When calcule_echelle gives no value, nothing changes and no undo step is made. Otherwise the
    // redraw shows every length at the new scale.
    if (const std::optional<float> e = calcule_echelle(d, lit_reponse_calibrage(*reponse))) {
        EtatTrace avant = doc_.etat();
        doc_.echelle_cm = *e;
        doc_.echelle_calibree = true;
        redessine();
        modification(QStringLiteral("calibrage"), std::move(avant));
    }
}

void Form1::ajoute_mesure()
{
    const double d = duplication::get_distance_entre_2_points(doc_.tailledebx, doc_.tailledeby, doc_.taillefinx,
                                                              doc_.taillefiny);
    // The length is shown even if the vector is then refused.
    panneaux_[1]->setText(texte_longueur(d, doc_.echelle_cm, QStringLiteral("0.00")) + QStringLiteral(" Cm"));
    EtatTrace avant = doc_.etat();
    const int n = doc_.ajoute_vecteur(doc_.tailledebx, doc_.tailledeby, doc_.taillefinx, doc_.taillefiny, 2);
    // ajoute_vecteur returns 0 when the tracing is full; otherwise the new vector's number.
    if (n == 0) {
        panneaux_[2]->setText(QStringLiteral("Le tracé compte déjà %1 vecteurs : mesure non ajoutée.").arg(k_max_vecteurs));
        return;
    }
    Surface& s = Picture1_->surface();
    // Drawn in the inverting mode so a later move or deletion can erase it by drawing it again.
    s.fixe_mode_dessin(mode_non_xor);
    Draw_mesure(n, ecrit_courant());
    s.fixe_mode_dessin(mode_copie);
    Picture1_->update();
    modification(QStringLiteral("mesure"), std::move(avant));
}

// ---- vector menu ---------------------------------------------------------------------------

void Form1::deplace_vecteur(double X, double Y)
{
    vecteur* v = doc_.vecteur_no(doc_.vecteur_selectionne);
    if (!v)
        return;
    Surface& s = Picture1_->surface();
    const double z = geo_.zoom();
    s.fixe_mode_dessin(mode_non_xor);
    // Draws the vector again in the inverting mode to erase it, moves the grabbed end, then draws
    // it at its new place.
    Draw_mesure(doc_.vecteur_selectionne, ecrit_courant());
    if (bout_debut_) {
        v->Xd = float(X / z);
        v->Yd = float(Y / z);
    } else {
        v->Xf = float(X / z);
        v->Yf = float(Y / z);
    }
    Draw_mesure(doc_.vecteur_selectionne, ecrit_courant());
    s.fixe_mode_dessin(mode_copie);
    Picture1_->update();
}

void Form1::pop_deplacevecteur()
{
    if (!doc_.vecteur_no(doc_.vecteur_selectionne))
        return;
    deplacement_ = true;
    // The state before the drag is kept for the single undo step made at release.
    avant_deplacement_ = doc_.etat();
    cache_poignees();
    Picture1_->rafraichit();
}

void Form1::pop_nommervecteur()
{
    vecteur* v = doc_.vecteur_no(doc_.vecteur_selectionne);
    if (!v)
        return;
    // The number is kept so the vector is looked up again after the dialog, in case it is gone.
    const int n = doc_.vecteur_selectionne;
    const std::optional<QString> nom = nommerobjet::demande(this, QStringLiteral("Nom du vecteur :"), v->Nom);
    if (nom) {
        if (vecteur* w = doc_.vecteur_no(n)) {
            EtatTrace avant = doc_.etat();
            w->Nom = *nom;
            modification(QStringLiteral("nom d'un vecteur"), std::move(avant));
        }
    }
}

void Form1::pop_largeurvecteur()
{
    const int n = doc_.vecteur_selectionne;
    if (!doc_.vecteur_no(n))
        return;
    Surface& s = Picture1_->surface();
    const int mode = s.mode_dessin();
    s.fixe_mode_dessin(mode_non_xor);
    // The old line and label are erased before asking, then drawn again with the width in force.
    Draw_mesure(n, ecrit_trait | ecrit_etiquette);
    s.fixe_mode_dessin(mode);
    const std::optional<QString> texte = nommerobjet::demande(this, QStringLiteral("Largeur du trait :"),
                                                              QString::number(doc_.vecteur_no(n)->LargeurTrait));
    // Taken after the dialog. An unchanged width makes modification drop the step.
    EtatTrace avant = doc_.etat();
    if (vecteur* v = doc_.vecteur_no(n)) {
        quint8 largeur = v->LargeurTrait;
        // An unreadable answer, or a cancelled dialog, keeps the old width.
        if (texte && lit_octet(*texte, largeur))
            v->LargeurTrait = largeur;
        s.fixe_mode_dessin(mode_non_xor);
        Draw_mesure(n, ecrit_trait | ecrit_etiquette);
        s.fixe_mode_dessin(mode);
    }
    doc_.vecteur_selectionne = -1;
    Picture1_->rafraichit();
    modification(QStringLiteral("largeur d'un vecteur"), std::move(avant));
}

void Form1::pop_supvecteur()
{
    const int k = doc_.vecteur_selectionne;
    if (!doc_.vecteur_no(k))
        return;
    Surface& s = Picture1_->surface();
    const int mode = s.mode_dessin();
    cache_poignees();
    s.fixe_mode_dessin(mode_non_xor);
    // Only the line is erased here; the redraw after the deletion renumbers the rest.
    Draw_mesure(k, ecrit_trait);
    s.fixe_mode_dessin(mode);
    EtatTrace avant = doc_.etat();
    doc_.supprime_vecteur(k);
    // Each label follows its vector down one number.
    auto& etiquettes = Picture1_->etiquettes();
    // The label of vector k sits at index k-1. The unsigned comparison also rejects a negative
    // index.
    if (size_t(k - 1) < etiquettes.size())
        etiquettes.erase(etiquettes.begin() + (k - 1));
    doc_.vecteur_selectionne = -1;
    Picture1_->rafraichit();
    modification(QStringLiteral("suppression d'un vecteur"), std::move(avant));
}

} // namespace kvn
