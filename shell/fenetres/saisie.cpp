/*
 * Marks a line edit with a dynamic property, a red-frame style sheet and a tooltip, and reads or
 * removes that mark. Two helpers build the French tooltip texts. case_du_curseur makes a spin box
 * tied to a slider through three connections.
 */
#include "saisie.h"
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <cmath>

namespace kvn {
namespace {
const char* const k_propriete = "kvn_marque";
}

void marque_champ(QLineEdit* champ, const QString& explication)
{
    if (!champ)
        return;
    // The style sheet and tooltip the field had are overwritten; efface_marque sets them to empty,
    // not back to the earlier ones.
    champ->setProperty(k_propriete, true);
    champ->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
    champ->setToolTip(explication);
}

void efface_marque(QLineEdit* champ)
{
    // A field that was never marked keeps its own style sheet and tooltip.
    if (!champ || !champ_marque(champ))
        return;
    champ->setProperty(k_propriete, false);
    champ->setStyleSheet(QString());
    champ->setToolTip(QString());
}

bool champ_marque(const QLineEdit* champ)
{
    return champ && champ->property(k_propriete).toBool();
}

QString explication_pas_un_nombre(const QString& texte, const QString& valeur_utilisee)
{
    return QStringLiteral("« %1 » n'est pas un nombre : %2 est utilisé").arg(texte, valeur_utilisee);
}

QString explication_pas_positif(const QString& texte, const QString& valeur_utilisee)
{
    return QStringLiteral("« %1 » doit être un nombre positif : %2 est utilisé").arg(texte, valeur_utilisee);
}

QDoubleSpinBox* case_du_curseur(QSlider* curseur, int pas_par_unite, const QString& nom)
{
    auto* c = new QDoubleSpinBox(curseur->parentWidget());
    c->setObjectName(nom);
    const int pas = pas_par_unite > 0 ? pas_par_unite : 1;
    // The decimals come from log10 of the steps per unit: 1 gives 0, 10 gives 1, 100 gives 2.
    c->setDecimals(int(std::lround(std::log10(double(pas)))));
    // Example: a slider of 0..3600 with 10 steps per unit gives a box of 0.0..360.0.
    c->setRange(double(curseur->minimum()) / pas, double(curseur->maximum()) / pas);
    c->setSingleStep(1.0);
    // The box emits valueChanged only when a typed value is confirmed, not at each key.
    c->setKeyboardTracking(false);
    c->setValue(double(curseur->value()) / pas);
    c->setAccelerated(true);
    // Setting either widget echoes back to the other with the same value, which emits nothing, so
    // the loop stops. Example: slider 123 gives 12.3, and lround(12.3 × 10) gives 123 again.
    QObject::connect(curseur, &QSlider::valueChanged, c, [c, pas](int v) { c->setValue(double(v) / pas); });
    QObject::connect(c, &QDoubleSpinBox::valueChanged, curseur,
                     [curseur, pas](double v) { curseur->setValue(int(std::lround(v * pas))); });
    QObject::connect(curseur, &QSlider::rangeChanged, c, [c, pas](int mini, int maxi) {
        c->setRange(double(mini) / pas, double(maxi) / pas);
    });
    return c;
}

} // namespace kvn
