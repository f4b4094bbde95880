#pragma once
namespace kvn {
// Registers every tool window of the program with the main screen's menu.
void enregistre_outils_programme();
}
