// Minimal hit-spot save section: the hit spots of the enemy cars are not built
// yet, so the section holds no fields.
#include "entities/services.h"

void SaveHitSpots() {}
