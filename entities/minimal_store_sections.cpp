// Minimal hit-spot save section: the hit spots of the enemy cars are not built
// yet, so the section holds no fields.
#include "engine/imports/entities.h"

void SaveHitSpots() {}
