// Start-up texture loaders of the road: InitDrivingTextures registers the road's
// own 195 pictures and then runs the crew, vehicle, HUD, effect, tyre-track, blood,
// projectile and dust loaders; BuildCarModelDecks runs the road-object loaders
// (the decks themselves are rolled by SetUpGameAtStartUp, after every loader).
// Both are declared once, with the other calls the engine makes of the road.
#pragma once

