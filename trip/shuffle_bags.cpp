// The bags of the encounter system, their shuffles and draws, and the hazard
// layout order. The game's one generator (GameRand) is the only random source:
// every deal depends on its sequence.
#include "trip/shuffle_bags.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_random.h"
#include "trip/trip_state.h"

namespace {

// Appends `copies` runs of first..last.
void Run(std::vector<int32_t>& v, int first, int last, int copies = 1) {
  for (int c = 0; c < copies; ++c)
    for (int i = first; i <= last; ++i) v.push_back(i);
}

// The initial list stays as BuildBags made it, while ids holds the same entries in their current
// order. A position equal to the size means the pass is used up.
struct BagStore {
  std::vector<int32_t> initial;
  std::vector<int32_t> ids;
  int32_t position = 0;
};

std::vector<BagStore> BuildBags() {
  std::vector<BagStore> b(kBagCount);
  // The number in a bag's name is its size, and repeats in the list are weights. Here each copy
  // adds 8 + 24 ids, so two copies make 64; ids 38 and 41 come up four times per pass, the others
  // twice.
  auto& a64 = b[kAimPatternBag64].initial;
  for (int c = 0; c < 2; ++c) {
    for (int id : {20, 22, 28, 30, 38, 41, 38, 41}) a64.push_back(id);
    Run(a64, 52, 75);
  }
  Run(b[kAimPatternBag150].initial, 1, 75, 2);
  for (int c = 0; c < 4; ++c) {
    b[kAimPatternBag104].initial.push_back(32);
    b[kAimPatternBag104].initial.push_back(38);
    Run(b[kAimPatternBag104].initial, 52, 75);
  }
  {
    auto& v = b[kDrivePatternBag44].initial;
    Run(v, 0, 3, 4);
    Run(v, 4, 31);
  }
  Run(b[kDrivePatternBag96].initial, 0, 47, 2);
  {
    auto& v = b[kDrivePatternBag104].initial;
    Run(v, 0, 47, 2);
    Run(v, 40, 47);
  }
  {
    auto& v = b[kDrivePatternBag112].initial;
    Run(v, 0, 47, 2);
    Run(v, 40, 47, 2);
  }
  {
    // 48 + 8 + 4 + 4 + 3 = 67 entries: the later runs give the ids they cover a second chance per
    // pass.
    auto& v = b[kDrivePatternBag67].initial;
    Run(v, 0, 47);
    Run(v, 40, 47);
    Run(v, 32, 35);
    Run(v, 24, 27);
    Run(v, 4, 6);
  }
  {
    // Ids 11..19 weigh three, 28..31 two and 40..43 one: 27 + 8 + 4 = 39.
    auto& v = b[kDrivePatternBag39].initial;
    Run(v, 11, 19);
    Run(v, 40, 43);
    Run(v, 11, 19, 2);
    Run(v, 28, 31, 2);
  }
  {
    auto& v = b[kDrivePatternBag12].initial;
    Run(v, 28, 31);
    Run(v, 40, 47);
  }
  b[kEarlySpecialCarBag].initial = {41, 40, 39, 38, 37, 36, 43, 42, 75, 6};
  {
    auto& v = b[kBossCarBag].initial;
    Run(v, 27, 35);
    Run(v, 106, 109);
    v.push_back(0);
  }
  Run(b[kBossModeSequence].initial, 0, 8);
  // An unshuffled bag can be drawn from too: it deals in the listed order.
  for (BagStore& s : b) s.ids = s.initial;
  return b;
}

// Built on first use, so a caller running during static initialisation still finds full bags.
std::vector<BagStore>& Bags() {
  static std::vector<BagStore> bags = BuildBags();
  return bags;
}

// One shuffle pass: each position in order swaps with position rand() % n.
void ShufflePass(int32_t* ids, int32_t n) {
  // Keeps an empty deck from taking a remainder by zero.
  if (n <= 0) return;
  for (int32_t i = 0; i < n; ++i) std::swap(ids[i], ids[GameRand() % n]);
}

// Works on the order the last pass left, not on the initial one, and uses one GameRand call per
// entry, so an extra shuffle changes all later random results.
void Shuffle(int bag) {
  BagStore& s = Bags()[bag];
  s.position = 0;
  ShufflePass(s.ids.data(), static_cast<int32_t>(s.ids.size()));
}

void ShuffleThreeTimes(int bag) {
  for (int i = 0; i < 3; ++i) Shuffle(bag);
}

int Draw(int bag) {
  BagStore& s = Bags()[bag];
  // After twelve draws from the 12-id bag the position is 12; the next draw shuffles once, returns
  // ids[0] and leaves 1.
  const int32_t n = static_cast<int32_t>(s.ids.size());
  // A position outside the table (a damaged save is refused before it gets
  // here) also restarts the pass.
  if (s.position >= n || s.position < 0) Shuffle(bag);
  return s.ids[s.position++];
}

constexpr int32_t kHazardSource[kHazardLayoutCount] = {
    0,  1,  2,  3,  4,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26,
    30, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 5,  8,  31, 20, 27, 28, 29, 40};

}  // namespace

int32_t HazardLayoutOrder[kHazardLayoutCount] = {};

// The count is used as given, so it must not exceed the array; ShuffleCountedDeck clamps it first.
void ShuffleCountedIds(int32_t* ids, int32_t count) { ShufflePass(ids, count); }

// The pointers reach the live bag: what is written through them changes the next draws.
ShuffleBag GetShuffleBag(int bag) {
  BagStore& s = Bags()[bag];
  return ShuffleBag{s.ids.data(), static_cast<int32_t>(s.ids.size()), &s.position};
}

void GetInitialBagContents(int bag, const int32_t** ids, int32_t* size) {
  const BagStore& s = Bags()[bag];
  *ids = s.initial.data();
  *size = static_cast<int32_t>(s.initial.size());
}

// Uses no random numbers.
void ResetShuffleBags() {
  for (BagStore& s : Bags()) {
    s.ids = s.initial;
    s.position = 0;
  }
  std::copy(std::begin(kHazardSource), std::end(kHazardSource), HazardLayoutOrder);
}

void ShuffleAimPatternBag64() { Shuffle(kAimPatternBag64); }
int DrawAimPatternBag64() { return Draw(kAimPatternBag64); }
void ShuffleAimPatternBag150() { Shuffle(kAimPatternBag150); }
int DrawAimPatternBag150() { return Draw(kAimPatternBag150); }
void ShuffleAimPatternBag104() { Shuffle(kAimPatternBag104); }
int DrawAimPatternBag104() { return Draw(kAimPatternBag104); }
void ShuffleDrivePatternBag44() { Shuffle(kDrivePatternBag44); }
int DrawDrivePatternBag44() { return Draw(kDrivePatternBag44); }
void ShuffleDrivePatternBag96() { Shuffle(kDrivePatternBag96); }
int DrawDrivePatternBag96() { return Draw(kDrivePatternBag96); }
void ShuffleDrivePatternBag104() { Shuffle(kDrivePatternBag104); }
int DrawDrivePatternBag104() { return Draw(kDrivePatternBag104); }
void ShuffleDrivePatternBag112() { Shuffle(kDrivePatternBag112); }
int DrawDrivePatternBag112() { return Draw(kDrivePatternBag112); }
void ShuffleDrivePatternBag67() { Shuffle(kDrivePatternBag67); }
int DrawDrivePatternBag67() { return Draw(kDrivePatternBag67); }
// The order of the two shuffles matters, since both take from the same random sequence.
void ShuffleDrivePatternBags39And12() {
  Shuffle(kDrivePatternBag39);
  Shuffle(kDrivePatternBag12);
}
int DrawDrivePatternBag39() { return Draw(kDrivePatternBag39); }
int DrawDrivePatternBag12() { return Draw(kDrivePatternBag12); }
void ShuffleEarlySpecialCarBag() { Shuffle(kEarlySpecialCarBag); }
int DrawEarlySpecialCar() { return Draw(kEarlySpecialCarBag); }
void ShuffleBossCarBag() { ShuffleThreeTimes(kBossCarBag); }
void ShuffleBossModeSequence() { ShuffleThreeTimes(kBossModeSequence); }

int DrawBossCarModel(int playerCarModel) {
  const int id = Draw(kBossCarBag);
  // Model 0 only meets a player who drives model 0 too, and then half the time.
  if (id == 0) {
    // The coin is tossed before the player's model is looked at, so drawing a 0 always uses one
    // random number; swapping the two tests would shift the sequence.
    if ((GameRand() & 1) == 0 && playerCarModel == 0) return 0;
    return Draw(kBossCarBag);
  }
  return id;
}

// Unlike Draw, this doesn't reshuffle at the end: it keeps giving -1 until the bag is shuffled or
// reset.
int DealBossModeSequence() {
  BagStore& s = Bags()[kBossModeSequence];
  if (s.position < 0 || s.position >= static_cast<int32_t>(s.ids.size())) return -1;
  return s.ids[s.position++];
}

int DrawAimPattern(int seatClass) {
  const int region = GetRegion(0);
  if (region == 0) {
    if (seatClass == 0) return DrawAimPatternBag64();
    if (seatClass == 1 || seatClass == 2) return DrawAimPatternBag150();
    return DrawAimPatternBag104();
  }
  if (region == 1 && (seatClass == 1 || seatClass == 2)) {
    // Only this branch tosses a coin before drawing.
    if ((GameRand() & 1) == 0) return DrawAimPatternBag150();
    return DrawAimPatternBag104();
  }
  return DrawAimPatternBag104();
}

void BuildHazardLayoutOrder() {
  std::copy(std::begin(kHazardSource), std::end(kHazardSource), HazardLayoutOrder);
  // Mixes only the first 40 entries, so the source's last eight (5, 8, 31, 20, 27, 28, 29, 40)
  // can't reach places 0..3.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 40; ++i) std::swap(HazardLayoutOrder[i], HazardLayoutOrder[GameRand() % 40]);
  // Places 0..3 are now settled; the other 44, the held-back eight among them, mix over 4..47.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 4; i < kHazardLayoutCount; ++i)
      std::swap(HazardLayoutOrder[i], HazardLayoutOrder[4 + GameRand() % 44]);
}
