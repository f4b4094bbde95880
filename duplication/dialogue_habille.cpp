/*
 * A frameless modal dialog that paints its own background into fond_ through dessine_relief and
 * calls drag_fenetre on a left press anywhere. The background is rebuilt on resize, or at paint
 * time when its size no longer matches, then copied as it is.
 */
#include "dialogue_habille.h"
#include "aspect.h"
#include "fenetres.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace kvn::duplication {

int couleur_face() { return couleur_rgb(QApplication::palette().color(QPalette::Button)); }

DialogueHabille::DialogueHabille(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    setModal(true);
}

void DialogueHabille::peint_habillage()
{
    // expandedTo keeps the image at least 1×1 even when the dialog has no size.
    fond_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Surface s(&fond_);
    s.fixe_couleur_fond(couleur_face());
    s.fixe_couleur_trait(0);
    dessine_relief(s, 20, QString(), false);
}

void DialogueHabille::paintEvent(QPaintEvent*)
{
    if (fond_.size() != size())
        peint_habillage();
    QPainter p(this);
    p.drawImage(0, 0, fond_);
}

void DialogueHabille::resizeEvent(QResizeEvent* e)
{
    peint_habillage();
    QDialog::resizeEvent(e);
}

void DialogueHabille::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        drag_fenetre(this);
    QDialog::mousePressEvent(e);
}

} // namespace kvn::duplication
