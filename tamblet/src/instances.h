// The count of live controls, for the "can unload now" entry point.
#pragma once

namespace tamblet {
void compte_instance(int delta);
int nombre_instances();
}
