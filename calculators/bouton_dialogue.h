// The confirm and cancel buttons of the calculators' dialogs, made in one place.
#pragma once
#include <QString>

class QAbstractButton;
class QWidget;

namespace kvn {
// A dialog button with its objectName and caption.
QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende);
}
