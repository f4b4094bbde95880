// The tools that the main screen's menu opens, registered by the program's entry so that
// the main screen knows no tool's window.
#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace kvn {
using OuvreOutil = std::function<void(QWidget* ecran)>;

// A menu item that two tools claim, or a tool registered without an opening routine: a
// fault of the program's assembly, raised at start-up before any window opens.
struct OutilEnDouble : std::logic_error {
    using std::logic_error::logic_error;
};

// nom_menu: the objectName of the menu item ("men_calcmanches", "men_tete", ...).
// Throws OutilEnDouble when the name is already registered or `ouvre` is empty.
void enregistre_outil(const QString& nom_menu, OuvreOutil ouvre);
// Removes a registration (a test that registered its own opening routine).
void retire_outil(const QString& nom_menu);
OuvreOutil outil(const QString& nom_menu);
}
