// The car-model decks of the five regions, the crew weapon picks and the reset of
// the encounter system for a new trip.
#pragma once

#include "trip/shuffle_bags.h"

inline constexpr int kRegionCount = 5;
inline constexpr int kCarModelDeckCapacity = 220;
using CarModelDeck = CountedDeck<kCarModelDeckCapacity>;
extern CarModelDeck CarModelDecks[kRegionCount];

// Builds the five decks by rolling each (region, model) chance (start-up runs it
// in SetUpGameAtStartUp, before the encounter reset).
// (BuildCarModelDecks, declared in road_objects/texture_loaders.h, runs the road
// objects' texture loaders: road_objects/road_object_textures.cpp.)
void BuildCarModelDeckContents();
int DrawCarModelRegion(int region);
int DrawCarModel(bool anyEarlierRegion);
int DrawMeleeWeaponIdRegion(int region);
int DrawRangedWeaponIdRegion(int region);
int DrawMeleeWeaponId();
// The set-ups that name a region's deck or list directly.
inline int DrawCarModelRegion0() { return DrawCarModelRegion(0); }
inline int DrawCarModelRegion1() { return DrawCarModelRegion(1); }
inline int DrawCarModelRegion2() { return DrawCarModelRegion(2); }
inline int DrawCarModelRegion3() { return DrawCarModelRegion(3); }
inline int DrawCarModelRegion4() { return DrawCarModelRegion(4); }
inline int DrawMeleeWeaponIdRegion0() { return DrawMeleeWeaponIdRegion(0); }
inline int DrawMeleeWeaponIdRegion1() { return DrawMeleeWeaponIdRegion(1); }
inline int DrawMeleeWeaponIdRegion2() { return DrawMeleeWeaponIdRegion(2); }
inline int DrawMeleeWeaponIdRegion3() { return DrawMeleeWeaponIdRegion(3); }
inline int DrawMeleeWeaponIdRegion4() { return DrawMeleeWeaponIdRegion(4); }
inline int DrawRangedWeaponIdRegion0() { return DrawRangedWeaponIdRegion(0); }
inline int DrawRangedWeaponIdRegion1() { return DrawRangedWeaponIdRegion(1); }
inline int DrawRangedWeaponIdRegion2() { return DrawRangedWeaponIdRegion(2); }
inline int DrawRangedWeaponIdRegion3() { return DrawRangedWeaponIdRegion(3); }
inline int DrawRangedWeaponIdRegion4() { return DrawRangedWeaponIdRegion(4); }
int DrawRangedWeaponId();
void ResetEncounterState();
// Program-start state of the decks and bags (the game's state reset).
void ResetCarModelDecks();
