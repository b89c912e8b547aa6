// The car-model decks of the five regions, the crew weapon picks and the reset of
// the encounter system for a new trip.
#pragma once

#include "world/shuffle_bags.h"

inline constexpr int kRegionCount = 5;
inline constexpr int kCarModelDeckCapacity = 220;
using CarModelDeck = CountedDeck<kCarModelDeckCapacity>;
extern CarModelDeck CarModelDecks[kRegionCount];

// Builds the five decks by rolling each (region, model) chance (after the road
// objects' texture loaders), then resets the encounter state.
// (BuildCarModelDecks itself is declared in engine/imports/driving.h.)
void BuildCarModelDeckContents();
int DrawCarModelRegion(int region);
int DrawCarModel(bool anyEarlierRegion);
int DrawMeleeWeaponIdRegion(int region);
int DrawRangedWeaponIdRegion(int region);
int DrawMeleeWeaponId();
int DrawRangedWeaponId();
void ResetEncounterState();
// Program-start state of the decks and bags (the game's state reset).
void ResetCarModelDecks();
