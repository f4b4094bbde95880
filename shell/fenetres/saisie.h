// Marks on input fields whose text cannot be used as typed: a red frame and a tooltip in
// French saying which value the computation takes instead. The computation itself is not
// changed: the marks only make visible what the number rules already do.
#pragma once
#include <QString>

class QDoubleSpinBox;
class QLineEdit;
class QSlider;

namespace kvn {

void marque_champ(QLineEdit* champ, const QString& explication);
void efface_marque(QLineEdit* champ);
bool champ_marque(const QLineEdit* champ);

// "« abc » n'est pas un nombre : 0 est utilisé"
QString explication_pas_un_nombre(const QString& texte, const QString& valeur_utilisee);
// "« -5 » doit être un nombre positif : 0 est utilisé"
QString explication_pas_positif(const QString& texte, const QString& valeur_utilisee);

// A box where the value of a slider can be typed, kept in step with it both ways. The
// slider counts `pas_par_unite` steps per unit shown (10 for angles in tenths of a degree
// shown in degrees, with one decimal). The slider takes a typed value when it is confirmed
// (Entrée or leaving the box), not at each key. Named `nom`, owned by the slider's parent.
QDoubleSpinBox* case_du_curseur(QSlider* curseur, int pas_par_unite, const QString& nom);

} // namespace kvn
