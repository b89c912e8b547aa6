// Minimal model-102 form of weapon 66 until the special car models are built:
// it fires the plain weapon-66 routine.
#include "entities/car_template.h"

void CarTemplate::FireWeapon66Model102(Passenger* member, float dt) { FireWeapon66(member, dt); }
