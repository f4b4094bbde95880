// The duplication screen in the program's tool registry.
#pragma once

namespace kvn {
// Registers "men_duplication_photo": opens Form1, owned by the main screen (or brings the
// open one to the front).
void enregistre_outils_duplication();
}
