// Registration of the neck calculator in the main screen's menu ("men_calcmanches").
#pragma once

namespace kvn {
void enregistre_outils_neck();
}
