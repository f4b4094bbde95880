/*
 * A modal dialog for the four printer correction factors, horizontal and vertical for A4 and A3.
 * It fills its boxes from the shared factors. Valider writes the parsed boxes back into that
 * shared object, saves it and accepts. Abandon rejects and leaves the factors as they were.
 */
#include "Corrections.h"
#include "aspect.h"
#include "facteurs_correction.h"
#include "texte.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace kvn {

Corrections::Corrections(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Corrections"));
    setWindowTitle(QStringLiteral("Corrections"));
    auto* grille = new QGridLayout(this);
    // Labels get white text, drawn over the background that paintEvent paints.
    auto etiquette = [this](const QString& nom, const QString& texte) {
        auto* l = new QLabel(texte, this);
        l->setObjectName(nom);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        return l;
    };
    // Each box starts with the factor's current value as text.
    auto boite = [this](const QString& nom, double facteur) {
        auto* t = new QLineEdit(texte_nombre(facteur), this);
        t->setObjectName(nom);
        return t;
    };
    const FacteursCorrection& f = facteurs_correction();
    txthorA4_ = boite(QStringLiteral("txthorA4"), f.rectifx_a4);
    txtvertA4_ = boite(QStringLiteral("txtvertA4"), f.rectify_a4);
    TXThorA3_ = boite(QStringLiteral("TXThorA3"), f.rectifx_a3);
    txtvertA3_ = boite(QStringLiteral("txtvertA3"), f.rectify_a3);

    // A4 takes columns 0 and 1 and A3 columns 2 and 3, and the buttons span all four on row 3.
    grille->addWidget(etiquette(QStringLiteral("Label5"), QStringLiteral("A4")), 0, 0);
    grille->addWidget(etiquette(QStringLiteral("Label2"), QStringLiteral("horizontal")), 1, 0);
    grille->addWidget(txthorA4_, 1, 1);
    grille->addWidget(etiquette(QStringLiteral("Label1"), QStringLiteral("vertical")), 2, 0);
    grille->addWidget(txtvertA4_, 2, 1);
    grille->addWidget(etiquette(QStringLiteral("Label6"), QStringLiteral("A3")), 0, 2);
    grille->addWidget(etiquette(QStringLiteral("Label3"), QStringLiteral("horizontal")), 1, 2);
    grille->addWidget(TXThorA3_, 1, 3);
    grille->addWidget(etiquette(QStringLiteral("Label4"), QStringLiteral("vertical")), 2, 2);
    grille->addWidget(txtvertA3_, 2, 3);

    command1_ = new QPushButton(QStringLiteral("Valider"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Abandon"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(command1_);
    boutons->addWidget(command2_);
    grille->addLayout(boutons, 3, 0, 1, 4);

    connect(command1_, &QPushButton::clicked, this, &Corrections::valide);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

bool Corrections::ouvre(QWidget* parent)
{
    // Built on the stack and run with exec, so the dialog is gone when ouvre returns.
    Corrections d(parent);
    return d.exec() == QDialog::Accepted;
}

void Corrections::paintEvent(QPaintEvent*)
{
    // The background is rebuilt on every paint at the current size, at least 1 by 1 pixel.
    QImage fond(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        Surface s(&fond);
        peint_fond(s);
    }
    QPainter p(this);
    p.drawImage(0, 0, fond);
}

void Corrections::valide()
{
    FacteursCorrection& f = facteurs_correction();
    // The shared factors change in place before they are saved, and the dialog is accepted
    // whatever sauve_facteurs does.
    f.rectifx_a4 = val_nombre(txthorA4_->text());
    f.rectify_a4 = val_nombre(txtvertA4_->text());
    f.rectifx_a3 = val_nombre(TXThorA3_->text());
    f.rectify_a3 = val_nombre(txtvertA3_->text());
    sauve_facteurs(f);
    accept();
}

} // namespace kvn
