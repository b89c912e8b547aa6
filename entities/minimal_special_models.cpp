// Minimal special car models until they are built: a car of any model has no
// per-frame rules of its own yet, and model 102's weapon 66 fires the plain
// weapon-66 routine.
#include "entities/car_template.h"

void CarTemplate::UpdateSpecialModel(float) {}
void CarTemplate::FireWeapon66Model102(Passenger* member, float dt) { FireWeapon66(member, dt); }
