// Minimal model-specific behaviour: the special models' per-frame rules are not
// built, so a car of any model has none yet.
#include "entities/car_template.h"

void CarTemplate::UpdateSpecialModel(float) {}
