// Minimal car and crew save sections: the hit spots, the crew globals and the
// vehicle surfaces are not built yet, so their sections hold no fields.
#include "engine/imports/entities.h"

void SaveHitSpots() {}
void SaveCrewGlobals() {}
void SaveVehicleSurfaces() {}
