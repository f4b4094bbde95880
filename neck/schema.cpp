/*
 * Builds the diagram window, a drawing area above a close button, and redraws the diagram whenever
 * the area is resized.
 */
#include "schema.h"
#include "dessin_touche.h"
#include "zone_dessin.h"
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kvn {

schema::schema(QWidget* proprietaire) : QWidget(proprietaire, Qt::Window)
{
    setObjectName(QStringLiteral("schema"));
    setWindowTitle(QStringLiteral("Schéma"));
    auto* v = new QVBoxLayout(this);
    Image1_ = new ZoneDessin(this);
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setMinimumSize(400, 520);
    v->addWidget(Image1_, 1);
    CancelButton_ = new QPushButton(QStringLiteral("Fermer"), this);
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    v->addWidget(CancelButton_, 0, Qt::AlignRight);
    connect(CancelButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Each resize of the drawing area redraws the diagram, so the drawing follows the area's size.
    connect(Image1_, &ZoneDessin::redimensionnee, this, &schema::dessine);
    resize(420, 580);
}

void schema::dessine()
{
    // The surface is fitted to the area before drawing, and the area is refreshed only after the
    // diagram is complete.
    Image1_->ajuste_image();
    dessine_schema(Image1_->surface());
    Image1_->rafraichit();
}

} // namespace kvn
