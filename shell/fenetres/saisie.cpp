#include "saisie.h"
#include <QLineEdit>

namespace kvn {
namespace {
const char* const k_propriete = "kvn_marque";
}

void marque_champ(QLineEdit* champ, const QString& explication)
{
    if (!champ)
        return;
    champ->setProperty(k_propriete, true);
    champ->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
    champ->setToolTip(explication);
}

void efface_marque(QLineEdit* champ)
{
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

} // namespace kvn
