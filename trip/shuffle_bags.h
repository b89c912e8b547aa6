// Shuffle bags: fixed lists of ids dealt in a shuffled order, so that within one
// pass every id comes up as often as the list holds it; counted decks (a count,
// a position and up to a capacity of ids) shuffled in place; and the trip's order
// of the 48 hazard layouts.
#pragma once

#include <cstdint>

// A counted deck of up to N ids.
template <int N>
struct CountedDeck {
  int32_t count = 0;
  int32_t position = 0;
  int32_t ids[N] = {};
  static constexpr int kCapacity = N;
};

// Shuffles the first `count` ids in place (one pass); the position stays.
void ShuffleCountedIds(int32_t* ids, int32_t count);
template <int N>
void ShuffleCountedDeck(CountedDeck<N>& deck) {
  const int32_t n = deck.count < 0 ? 0 : (deck.count > N ? N : deck.count);
  ShuffleCountedIds(deck.ids, n);
}

// One bag: a fixed table of ids and a draw position.
struct ShuffleBag {
  int32_t* ids;
  int32_t size;
  int32_t* position;
};

enum BagId {
  kAimPatternBag64,
  kAimPatternBag150,
  kAimPatternBag104,
  kDrivePatternBag44,
  kDrivePatternBag96,
  kDrivePatternBag104,
  kDrivePatternBag112,
  kDrivePatternBag67,
  kDrivePatternBag39,
  kDrivePatternBag12,
  kEarlySpecialCarBag,
  kBossCarBag,
  kBossModeSequence,
  kBagCount
};
// The bag's table and position (the save section streams them).
ShuffleBag GetShuffleBag(int bag);
// The bag's built-in contents in their initial order.
void GetInitialBagContents(int bag, const int32_t** ids, int32_t* size);
// Puts every bag back to its built-in order with position 0 (program start).
void ResetShuffleBags();

void ShuffleAimPatternBag64();
int DrawAimPatternBag64();
void ShuffleAimPatternBag150();
int DrawAimPatternBag150();
void ShuffleAimPatternBag104();
int DrawAimPatternBag104();
void ShuffleDrivePatternBag44();
int DrawDrivePatternBag44();
void ShuffleDrivePatternBag96();
int DrawDrivePatternBag96();
void ShuffleDrivePatternBag104();
int DrawDrivePatternBag104();
void ShuffleDrivePatternBag112();
int DrawDrivePatternBag112();
void ShuffleDrivePatternBag67();
int DrawDrivePatternBag67();
void ShuffleDrivePatternBags39And12();
int DrawDrivePatternBag39();
int DrawDrivePatternBag12();
void ShuffleEarlySpecialCarBag();
int DrawEarlySpecialCar();
void ShuffleBossCarBag();
// The next boss car model; model 0 is kept only against a player driving model 0.
int DrawBossCarModel(int playerCarModel);
void ShuffleBossModeSequence();
// The next boss-mode set-up number in order, -1 once all nine are dealt.
int DealBossModeSequence();
int DrawAimPattern(int seatClass);

inline constexpr int kHazardLayoutCount = 48;
extern int32_t HazardLayoutOrder[kHazardLayoutCount];
void BuildHazardLayoutOrder();
