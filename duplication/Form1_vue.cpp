// Form1: the view (fit, zoom, placing of the visible part, scrolling, full redraw) and the
// keyboard.
#include "Form1.h"
#include "VueDuplication.h"
#include "fenetres.h"
#include "frmZoom.h"
#include "invites_duplication.h"
#include "rendu_vue.h"
#include "texte.h"
#include <QFrame>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

namespace kvn {

using namespace duplication;

// Only the first show runs the setup; the layout is activated first so Frame1_ has its laid-out
// size when initdessin reads it.
void Form1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (activation_faite_)
        return;
    activation_faite_ = true;
    Q_EMIT premiere_activation();
    if (layout())
        layout()->activate();
    dispose_cadre();
    initdessin();
    Picture1_->setFocus(Qt::OtherFocusReason);
}

// geo_ gets the frame and picture sizes in twips before computing, and the panel then shows the
// resulting zoom.
void Form1::initdessin()
{
    geo_.fixe_cadre(Frame1_->width() * k_twips_par_pixel, Frame1_->height() * k_twips_par_pixel);
    geo_.fixe_image(doc_.largeur_twips(), doc_.hauteur_twips());
    garde_disposition_ = true;
    geo_.initdessin();
    garde_disposition_ = false;
    maj_panneau_zoom();
    Picture1_Posit();
}

// redessine must follow applique_vue, whose call to place resizes the widget and rescales its
// surface.
void Form1::Picture1_Posit()
{
    garde_disposition_ = true;
    geo_.fixe_image(doc_.largeur_twips(), doc_.hauteur_twips());
    geo_.Picture1_Posit();
    garde_disposition_ = false;
    applique_vue();
    redessine();
}

// valeur is a percentage, so 150 gives a factor of 1.5; a refused value shows a message and leaves
// the zoom as it was.
void Form1::posit_zoom(double valeur)
{
    if (!zoom_valide(valeur)) {
        affiche_message(this, message_zoom_incorrect(texte_nombre(valeur)));
        return;
    }
    Sablier sablier;
    applique_zoom(float(valeur / 100));
}

// Non-numbers are reported as typed, and out-of-range numbers are reported trimmed.
void Form1::posit_zoom_texte(const QString& texte)
{
    if (!est_nombre(texte)) {
        affiche_message(this, message_zoom_incorrect(texte));
        return;
    }
    const double valeur = val_nombre(texte);
    if (!zoom_valide(valeur)) {
        affiche_message(this, message_zoom_incorrect(texte.trimmed()));
        return;
    }
    posit_zoom(valeur);
}

void Form1::applique_zoom(float z)
{
    geo_.fixe_zoom(z);
    Picture1_Posit();
    maj_panneau_zoom();
}

void Form1::maj_panneau_zoom() { panneaux_[3]->setText(texte_zoom(geo_.zoom())); }

// Bars are set with their signals blocked, so no valueChanged is emitted; steps are at least 1,
// and a hidden bar keeps its old settings.
void Form1::applique_vue()
{
    garde_disposition_ = true;
    auto regle = [](QScrollBar* b, const Defilement& d) {
        const QSignalBlocker bloque(b);
        if (d.visible) {
            b->setRange(0, d.maximum);
            b->setPageStep(std::max(1, d.grand_pas));
            b->setSingleStep(std::max(1, d.petit_pas));
            b->setValue(d.valeur);
        }
        b->setVisible(d.visible);
    };
    regle(HScroll1_, geo_.HScroll1());
    regle(VScroll1_, geo_.VScroll1());

    // The view's corner in frame pixels, and the part of it the frame shows.
    const double g = std::round(geo_.gauche() / k_twips_par_pixel);
    const double t = std::round(geo_.haut() / k_twips_par_pixel);
    // Sizes round up with a 1e-6 slack, so 200.0000001 pixels from float error gives 200, not 201.
    const double l = std::ceil(geo_.largeur() / k_twips_par_pixel - 1e-6);
    const double h = std::ceil(geo_.hauteur() / k_twips_par_pixel - 1e-6);
    const double x0 = std::max(0.0, g), y0 = std::max(0.0, t);
    const double x1 = std::min(double(Frame1_->width()), g + l), y1 = std::min(double(Frame1_->height()), t + h);
    if (x1 - x0 < 1 || y1 - y0 < 1) {
        Picture1_->hide();
    } else {
        // Only the clipped part is covered: with g = -50, a 400-pixel view and a 300-pixel frame,
        // x0 = 0, x1 = 300, and the origin is 50 pixels into the view, in twips.
        Picture1_->place(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)),
                         QPointF((x0 - g) * k_twips_par_pixel, (y0 - t) * k_twips_par_pixel));
        Picture1_->show();
    }
    garde_disposition_ = false;
}

// A full redraw erases the overlays, so they are drawn again after it.
void Form1::redessine()
{
    Surface& s = Picture1_->surface();
    s.fixe_largeur_trait(1);
    redessine_vue(s, doc_, geo_.zoom(), etiquettes_masquees(), &Picture1_->etiquettes());
    restaure_surimpressions();
    Picture1_->rafraichit();
}

void Form1::restaure_surimpressions()
{
    Surface& s = Picture1_->surface();
    // A handle index that no longer names a vector is dropped to -1.
    if (const vecteur* v = doc_.vecteur_no(poignees_))
        draw_poignee_obj(s, *v, geo_.zoom());
    else
        poignees_ = -1;
    if (croix_)
        dessine_croix();
    if (elastique_) {
        const int largeur = s.largeur_trait();
        s.fixe_largeur_trait(2);
        s.fixe_mode_dessin(mode_non_xor);
        const double z = geo_.zoom();
        // The elastic line runs from tailledebx,tailledeby to the last pointer position, scaled by
        // the zoom.
        ligne_coupee(s, z * doc_.tailledebx, z * doc_.tailledeby, z * dernier_x_, z * dernier_y_, k_couleur_vecteur);
        s.fixe_mode_dessin(mode_copie);
        s.fixe_largeur_trait(largeur);
    }
}

// t is 1-based and stored at label index t - 1; an unknown t draws nothing, and the list grows to
// the vector count so the index exists.
void Form1::Draw_mesure(int t, int ecrit)
{
    const vecteur* v = doc_.vecteur_no(t);
    if (!v)
        return;
    dessine_trait_vecteur(Picture1_->surface(), *v, geo_.zoom(), ecrit);
    auto& etiquettes = Picture1_->etiquettes();
    if (etiquettes.size() < size_t(doc_.nombre_vecteurs()))
        etiquettes.resize(size_t(doc_.nombre_vecteurs()));
    if (ecrit & ecrit_etiquette)
        etiquettes[size_t(t - 1)] = etiquette_vecteur(*v, geo_.zoom(), doc_.echelle_cm);
    else
        etiquettes[size_t(t - 1)].visible = false;
}

int Form1::select_obj(double X, double Y, bool& debut) const
{
    return duplication::select_obj(doc_, geo_.zoom(), X, Y, debut);
}

void Form1::dessine_croix()
{
    Surface& s = Picture1_->surface();
    const int mode = s.mode_dessin(), largeur = s.largeur_trait();
    s.fixe_mode_dessin(mode_non_xor);
    s.fixe_largeur_trait(1);
    const double z = geo_.zoom();
    ligne_coupee(s, 0, z * doc_.centrey, geo_.largeur(), z * doc_.centrey, 0);
    ligne_coupee(s, z * doc_.centrex, 0, z * doc_.centrex, geo_.hauteur(), 0);
    s.fixe_mode_dessin(mode);
    s.fixe_largeur_trait(largeur);
}

// ---- keyboard ------------------------------------------------------------------------------

bool Form1::touche(int code)
{
    // PageUp and PageDown step by 20 points: at 100 %, PageUp asks for 120 % only below
    // k_zoom_max_pourcent, and PageDown asks for 80 % only above 25.
    const double pourcent = double(geo_.zoom()) * 100;
    // Arrow keys move a visible bar by one single step, clamped to 0..maximum.
    auto pas = [](QScrollBar* b, int sens) {
        if (b->isVisible())
            b->setValue(std::clamp(b->value() + sens * b->singleStep(), 0, b->maximum()));
    };
    switch (code) {
    case Qt::Key_PageUp:
        if (pourcent + 20 < k_zoom_max_pourcent)
            posit_zoom(pourcent + 20);
        maj_panneau_zoom();
        return true;
    case Qt::Key_PageDown:
        if (pourcent - 20 > 25)
            posit_zoom(pourcent - 20);
        maj_panneau_zoom();
        return true;
    case Qt::Key_Left: pas(HScroll1_, -1); return true;
    case Qt::Key_Right: pas(HScroll1_, 1); return true;
    case Qt::Key_Up: pas(VScroll1_, -1); return true;
    case Qt::Key_Down: pas(VScroll1_, 1); return true;
    case Qt::Key_Home:
        // Back to the fit zoom, even when a very large picture fits below 10 %.
        {
            Sablier sablier;
            applique_zoom(geo_.zoom_ajuste());
        }
        return true;
    // Control flips croix_ and draws the cross once, without a full redraw.
    case Qt::Key_Control:
        croix_ = !croix_;
        dessine_croix();
        Picture1_->rafraichit();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Accepted dialog text goes through the same checks as any typed zoom.
        frmZoom dialogue(this, geo_.zoom());
        if (dialogue.exec() == QDialog::Accepted)
            posit_zoom_texte(dialogue.texte());
        maj_panneau_zoom();
        return true;
    }
    default: return false;
    }
}

void Form1::keyPressEvent(QKeyEvent* e)
{
    if (!touche(e->key()))
        QMainWindow::keyPressEvent(e);
}

void Form1::molette(QPointF pixel, double crans_vertical, double crans_horizontal, Qt::KeyboardModifiers touches)
{
    // Control scales the zoom by 1.25 per notch within the limits: from 1.0, one notch up gives
    // 1.25 and two down give 0.64; when nothing changes, nothing is done.
    if (touches & Qt::ControlModifier) {
        const double z = geo_.zoom();
        const double voulu = std::clamp(z * std::pow(1.25, crans_vertical), k_zoom_min_pourcent / 100,
                                        k_zoom_max_pourcent / 100);
        if (std::fabs(voulu - z) < 1e-9 || crans_vertical == 0)
            return;
        // The picture point under the pointer stays under it.
        const QPointF vue = Picture1_->origine() + pixel * k_twips_par_pixel;
        const QPointF cadre(geo_.gauche() + vue.x(), geo_.haut() + vue.y());
        const QPointF image = vue / z;
        Sablier sablier;
        applique_zoom(float(voulu));
        const double zn = geo_.zoom();
        garde_disposition_ = true;
        // Scrolling by the gap between the point's new view position, image × zn, and cadre brings
        // it back under the pointer.
        geo_.defile_horizontal(int(std::lround((image.x() * zn - cadre.x()) / 10)));
        geo_.defile_vertical(int(std::lround((image.y() * zn - cadre.y()) / 10)));
        garde_disposition_ = false;
        applique_vue();
        redessine();
        return;
    }
    if (touches & Qt::ShiftModifier)
        std::swap(crans_vertical, crans_horizontal);
    // Each notch moves wheelScrollLines single steps, subtracted so that wheel-up lowers the
    // value: one notch with 3 lines and a step of 10 moves the bar by 30.
    auto defile = [](QScrollBar* b, double crans) {
        if (b->isVisible() && crans != 0)
            b->setValue(std::clamp(b->value() - int(std::lround(crans * QApplication::wheelScrollLines() * b->singleStep())),
                                   0, b->maximum()));
    };
    defile(VScroll1_, crans_vertical);
    defile(HScroll1_, crans_horizontal);
}

bool Form1::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Picture1_ && e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        // angleDelta is 120 per standard notch, so fine wheels give fractional notches.
        molette(w->position(), w->angleDelta().y() / 120.0, w->angleDelta().x() / 120.0, w->modifiers());
        return true;
    }
    if (objet == Picture1_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Auto-repeated Control is skipped, so holding it toggles the cross once.
        if (!k->isAutoRepeat() || k->key() != Qt::Key_Control)
            if (touche(k->key()))
                return true;
    }
    return QMainWindow::eventFilter(objet, e);
}

} // namespace kvn
