// The workshop calculators in the main screen's menu.
#pragma once

namespace kvn {
// Registers "men_defonce": the router dialog, not modal, owned by the main screen.
void enregistre_outils_calculators();
}
