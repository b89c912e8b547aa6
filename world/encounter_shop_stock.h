// The shop stock of the model-99 encounter, rolled when the encounter starts.
#pragma once

void RollEncounterShopStock();
