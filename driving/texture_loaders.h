// Start-up texture loaders of the road: InitDrivingTextures registers the road's
// own 195 pictures and then runs the crew, vehicle, HUD, effect, tyre-track, blood,
// projectile and dust loaders; BuildCarModelDecks runs the road-object loaders
// (the decks themselves are rolled by SetUpGameAtStartUp, after every loader).
#pragma once

#include "road_objects/texture_loaders.h"  // BuildCarModelDecks

// The road's loader, with the loaders it runs.
void InitDrivingTextures();
// The picture cards' loader (29 rows).
void LoadPictureCardTextures();

