// Minimal shop stock of the model-99 encounter: the shelf stays as it is.
#include "world/encounter_shop_stock.h"

void RollEncounterShopStock() {}
