// Puts the laboratory's table in a given state for tests that read it (the fork
// plan, the route signs, the road's stop choice) without visiting the stop.
#pragma once

#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "actors/passenger.h"
#include "stops/laboratory.h"
#include "economy/laboratory_state.h"

// A passenger on the table (a member of character 1), or an empty table.
inline void PlaceLabSubject(bool occupied) {
  if (!occupied) {
    ResetLaboratory();
    return;
  }
  LabSubject.character = 1;
  LabSubject.active = 1;
}
// The table as above, with the forks left before the laboratory comes back.
inline void SetLabTable(bool occupied, int forksLeft) {
  PlaceLabSubject(occupied);
  GetLabState().tier = forksLeft;
}
