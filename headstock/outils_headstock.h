// The headstock designer in the program's menu ("men_tete").
#pragma once

namespace kvn {
void enregistre_outils_headstock();
}
