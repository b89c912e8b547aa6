// The crews' wound surfaces, built at their step of the start-up order
// (trip/start_up_order.h): paint-surface registry 47..82, the player's four
// seats, then the eight enemy cars' four seats each.
#include "actors/passenger.h"
#include "trip/start_up_order.h"

GV_START_UP(kCrewSurfacesStep) CrewSurfaceSet CrewSurfaces;
