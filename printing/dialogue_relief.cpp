/*
 * Paints the print dialogs' frame and builds their paper options. The frameless dialog and the
 * title widget each repaint themselves as a raised-panel image made by panneau, and a left press
 * on either one moves the window. OptionsPapier builds two group boxes, each holding two radio
 * buttons, and their clicks write straight into the shared print settings. applique_reglages works
 * the other way: it ticks the buttons from those settings and reruns the same click actions, so
 * the derived values stay in step.
 */
#include "dialogue_relief.h"
#include "aspect.h"
#include "facteurs_correction.h"
#include "fenetres.h"
#include "reglages_impression.h"
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace kvn {

namespace {
constexpr int k_fond_dialogue = RGB(212, 208, 200);
constexpr int k_fond_titre = RGB(0, 64, 128);

// A raised panel of the given size, as an image.
QImage panneau(const QSize& taille, int fond, int texte, const QString& legende, const QFont* police)
{
    // The size is raised to at least one pixel, so a widget that is not yet laid out (size 0)
    // still gets a real image to draw on.
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Surface s(&image);
    s.fixe_couleur_fond(fond);
    s.fixe_couleur_trait(texte);
    if (police)
        s.fixe_police(*police);
    dessine_relief(s, 20, legende, false);
    // Drawing on the surface is ended before the image is returned and painted.
    s.termine();
    return image;
}
} // namespace

QPoint position_au_pointeur(const QPoint& pointeur)
{
    // 400 twips at 15 twips per pixel is 26.67, which rounds to 27 pixels right of the pointer.
    return pointeur + QPoint(int(std::lround(400.0 / 15.0)), 0);
}

DialogueRelief::DialogueRelief(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {}

void DialogueRelief::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The panel is rebuilt at the widget's current size on every paint, so it follows a resize.
    p.drawImage(0, 0, panneau(size(), k_fond_dialogue, 0, QString(), nullptr));
}

void DialogueRelief::mousePressEvent(QMouseEvent* e)
{
    // Only the left button moves the window, and the event is still passed to the base class
    // either way.
    if (e->button() == Qt::LeftButton)
        drag_fenetre(this);
    QDialog::mousePressEvent(e);
}

PanneauTitre::PanneauTitre(const QString& titre, QWidget* parent) : QWidget(parent), titre_(titre)
{
    setObjectName(QStringLiteral("Picture1"));
    setMinimumHeight(30);
}

void PanneauTitre::paintEvent(QPaintEvent*)
{
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSizeF(10);
    police.setBold(true);
    QPainter p(this);
    p.drawImage(0, 0, panneau(size(), k_fond_titre, RGB(255, 255, 255), titre_, &police));
}

void PanneauTitre::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        drag_fenetre(window());
    QWidget::mousePressEvent(e);
}

OptionsPapier::OptionsPapier(QWidget* parent)
{
    // `clic` is a plain function pointer, which works because both click handlers are static. Each
    // button also stores its index in the "Index" property.
    auto groupe = [parent](const QString& nom, const QString& option, const QString& l0, const QString& l1,
                           QRadioButton** boutons, void (*clic)(int)) {
        auto* frame = new QGroupBox(parent);
        frame->setObjectName(nom);
        auto* disposition = new QVBoxLayout(frame);
        const QString legendes[2] = {l0, l1};
        for (int i = 0; i < 2; ++i) {
            boutons[i] = new QRadioButton(legendes[i], frame);
            boutons[i]->setObjectName(option);
            boutons[i]->setProperty("Index", i);
            disposition->addWidget(boutons[i]);
            // The frame is the connection's context, so the connection ends when the frame is
            // deleted.
            QObject::connect(boutons[i], &QRadioButton::clicked, frame, [clic, i] { clic(i); });
        }
        return frame;
    };
    frame2_ = groupe(QStringLiteral("Frame2"), QStringLiteral("opttaillepapier"), QStringLiteral("A4"),
                     QStringLiteral("A3"), taille_, &OptionsPapier::clic_taille_papier);
    frame3_ = groupe(QStringLiteral("Frame3"), QStringLiteral("optorientation"), QStringLiteral("Portrait"),
                     QStringLiteral("Paysage"), orientation_, &OptionsPapier::clic_orientation);
}

void OptionsPapier::applique_reglages()
{
    const ReglagesImpression& r = reglages_impression();
    // Setting 2 gives index 1 (Paysage) and any other value gives index 0. Likewise, paper 8 gives
    // index 1 (A3) and anything else gives A4.
    const int o = r.orientation_papier == 2 ? 1 : 0;
    const int t = r.taille_papier == 8 ? 1 : 0;
    orientation_[o]->setChecked(true);
    // Orientation is applied before paper size because clic_taille_papier derives the factor pair
    // from the orientation already stored in the settings.
    clic_orientation(o);
    taille_[t]->setChecked(true);
    clic_taille_papier(t);
}

void OptionsPapier::clic_orientation(int index) { reglages_impression().orientation_papier = index + 1; }

void OptionsPapier::clic_taille_papier(int index)
{
    ReglagesImpression& r = reglages_impression();
    // Index 0 gives 9 (A4) and index 1 gives 8 (A3).
    r.taille_papier = 9 - index;
    // The factor pair is recomputed only here, using whatever orientation is in the settings at
    // the moment of the paper click.
    derive_paire_facteurs(r, facteurs_correction(), r.taille_papier, r.orientation_papier);
}

} // namespace kvn
