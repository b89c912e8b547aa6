// Minimal HUD and screen save sections: the tutorial, the HUD and the victims
// list are not built yet, so their sections hold no fields.
#include "engine/imports/screens.h"

void SerializeTutorial() {}
void SerializeHud() {}
void SerializeVictimsList() {}
