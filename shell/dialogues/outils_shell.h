// The shell's own menu entries: "Paramètres" (frmOptions) and "A propos" (frmAbout).
#pragma once

namespace kvn {
void enregistre_outils_shell();
}
