// Minimal upload of the crew wound surfaces at a stage entry: the crew's
// painted surfaces are not uploaded here yet.
#include "world/driving_neighbours.h"

void UploadCrewSurfaces() {}
