// The tools that the main screen's menu opens, registered by the program's entry so that
// the main screen knows no tool's window.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kvn {
using OuvreOutil = std::function<void(QWidget* ecran)>;
// nom_menu: the objectName of the menu item ("men_calcmanches", "men_tete", ...).
void enregistre_outil(const QString& nom_menu, OuvreOutil ouvre);
OuvreOutil outil(const QString& nom_menu);
}
