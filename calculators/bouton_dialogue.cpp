/*
 * Makes a named dialog button that never becomes the default when it takes focus.
 */
#include "bouton_dialogue.h"
#include <QPushButton>

namespace kvn {
QAbstractButton* cree_bouton_dialogue(QWidget* parent, const QString& nom, const QString& legende)
{
    auto* b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}
}
