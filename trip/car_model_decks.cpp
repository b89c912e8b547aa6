// Car-model decks, crew weapon picks and the encounter reset.
#include "trip/car_model_decks.h"

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "tuning/tuning.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"

CarModelDeck CarModelDecks[kRegionCount];

namespace {
// The order of kCarModelChance's 24 entries per region.
constexpr int kChanceModels[24] = {1, 2, 3, 4, 76, 77, 78, 79, 5, 7, 9, 11, 18, 19, 20, 21, 13, 14, 15, 16, 52, 53, 54, 55};
// Both passes are rolled for each deck, so the 16 models found in both lists get two independent
// rolls and can hold two cards. Models 76 to 79 are rolled only in the first pass, 52 to 55 only
// in the second.
constexpr int kFirstPass[20] = {1, 2, 3, 4, 76, 77, 78, 79, 5, 7, 9, 11, 18, 19, 20, 21, 13, 14, 15, 16};
constexpr int kSecondPass[20] = {1, 2, 3, 4, 5, 7, 9, 11, 18, 19, 20, 21, 13, 14, 15, 16, 52, 53, 54, 55};

// The model's position in kChanceModels is its column in the region's block of 24: region 2, model
// 5 sits at j = 8 and reads entry 56. A model not in the list gets 0, which Roll skips.
float ModelChance(int region, int model) {
  for (int j = 0; j < 24; ++j)
    if (kChanceModels[j] == model) return kCarModelChance(24 * region + j);
  return 0.0f;
}

// Appends the model when its roll succeeds; a chance of 0 draws nothing.
void Roll(CarModelDeck& deck, float chance, int model) {
  if (chance == 0.0f) return;
  // Random01 comes first in the condition, so a full deck would still use up a number. The two
  // passes add at most 40 cards.
  if (Random01() < chance && deck.count < kCarModelDeckCapacity) deck.ids[deck.count++] = model;
}

int ClampRegion(int region) { return region < 0 ? 0 : (region > 4 ? 4 : region); }

// Builds a pick list from the chances and returns its first id after a shuffle.
int PickWeapon(int region, bool melee) {
  // The list is rebuilt on each call, so unlike the car decks it remembers nothing between picks.
  CountedDeck<10> list;
  const int first = melee ? 8 : 0;
  for (int w = first; w < first + 8; ++w) {
    const float chance = melee ? kEnemyMeleeWeaponChance(region, w) : kEnemyRangedWeaponChance(region, w);
    if (chance == 0.0f) continue;
    if (Random01() < chance && list.count < 10) list.ids[list.count++] = w;
  }
  // With no successful roll the pick falls back to id 8 for melee or 7 for ranged.
  if (list.count == 0) return melee ? 8 : 7;
  // Entries were added in id order; without the shuffle the lowest id that passed would win.
  ShuffleCountedDeck(list);
  return list.ids[0];
}
}  // namespace

void BuildCarModelDeckContents() {
  for (int r = 0; r < kRegionCount; ++r) {
    CarModelDeck& deck = CarModelDecks[r];
    deck.count = 0;
    deck.position = 0;
    for (int model : kFirstPass) Roll(deck, ModelChance(r, model), model);
    for (int model : kSecondPass) Roll(deck, ModelChance(r, model), model);
    ShuffleCountedDeck(deck);
  }
}

int DrawCarModelRegion(int region) {
  CarModelDeck& deck = CarModelDecks[ClampRegion(region)];
  if (deck.count <= 0) return 1;
  // A used-up deck is reshuffled and dealt from the top, so a deck of 3 cards gives out all three
  // before the fourth draw starts over.
  if (deck.position >= deck.count || deck.position < 0) {
    deck.position = 0;
    ShuffleCountedDeck(deck);
  }
  return deck.ids[deck.position++];
}

int DrawCarModel(bool anyEarlierRegion) {
  int r = GetRegion(0);
  // The modulus r + 1 keeps the current region in the choice: region 3 picks from 0 to 3.
  if (anyEarlierRegion) r = GameRand() % (r + 1);
  return DrawCarModelRegion(r);
}

int DrawMeleeWeaponIdRegion(int region) { return PickWeapon(ClampRegion(region), true); }
int DrawRangedWeaponIdRegion(int region) { return PickWeapon(ClampRegion(region), false); }
int DrawMeleeWeaponId() { return DrawMeleeWeaponIdRegion(GetRegion(0)); }
int DrawRangedWeaponId() { return DrawRangedWeaponIdRegion(GetRegion(0)); }

// Decks are only reshuffled here, not refilled, so BuildCarModelDeckContents has to run first.
void ResetEncounterState() {
  CurrentEncounter.forkStopFlags[0] = 0;
  CurrentEncounter.forkStopFlags[1] = 0;
  CurrentEncounter.chosenForkSide = 0;
  CurrentEncounter.repeatCount = 0;
  BuildHazardLayoutOrder();
  ShuffleBossCarBag();
  ShuffleEarlySpecialCarBag();
  ShuffleBossModeSequence();
  CurrentEncounter.routeFlags = 0;
  SetRegionFlags(0);
  ShuffleAimPatternBag64();
  ShuffleAimPatternBag150();
  ShuffleAimPatternBag104();
  ShuffleDrivePatternBag44();
  ShuffleDrivePatternBag96();
  ShuffleDrivePatternBag104();
  ShuffleDrivePatternBag112();
  ShuffleDrivePatternBag67();
  ShuffleDrivePatternBags39And12();
  for (CarModelDeck& deck : CarModelDecks) ShuffleCountedDeck(deck);
  CurrentEncounter.specialCarMask = 0;
  CurrentEncounter.specialCarCount = 0;
  // Remainders 0 to 2 give a limit of 2 to 4.
  CurrentEncounter.specialCarLimit = GameRand() % 3 + 2;
  CurrentEncounter.kind16Count = 0;
  CurrentEncounter.kind16Limit = (GameRand() & 3) + 1;
  CurrentEncounter.labVisitCount = 0;
  CurrentEncounter.labVisitLimit = (GameRand() & 1) + 2;
}

// Leaves the decks empty, so DrawCarModelRegion returns model 1 until they are built again.
void ResetCarModelDecks() {
  for (CarModelDeck& deck : CarModelDecks) deck = CarModelDeck{};
  CurrentEncounter = EncounterState{};
  ResetShuffleBags();
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetCarModelDecksRegistered = RegisterStateReset(&ResetCarModelDecks);
}  // namespace
