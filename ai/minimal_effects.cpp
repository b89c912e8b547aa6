// Minimal projectile save section: the projectiles are not built yet, so their
// section holds no fields (only its tag is in the file). Their owner adds the
// fields here when it lands.
#include "engine/imports/effects.h"

void SerializeBullets() {}
