// Minimal crew gunner: the record, its burst patterns and resets are complete;
// the aim patterns' handlers and the weapon fire dispatch are not built, so a
// gunner counts its member's weapon timer up to 1 and then takes a shot that
// only the shot counter sees.
#include "ai/enemy_driver.h"
#include "ai/minimal_crew_gunner.h"
#include "engine/core/game_random.h"
#include "engine/store/save_file.h"
#include "entities/cars.h"
#include "entities/global_objects.h"
#include "entities/enemy_car.h"
#include "entities/neighbours.h"

namespace {
int g_shots = 0;
int g_updates = 0;

// Fills the pattern with 0, 1, 0, 1 and so on, eight open steps in sixteen. The rolls fall back to
// it when they draw too few ones.
void Alternate(CrewGunner* g) {
  for (int i = 0; i < 16; ++i) g->burstPattern[i] = static_cast<uint8_t>(i & 1);
}
}  // namespace

void CrewGunner::Init() { Reset(); }

// Leaves burstPattern as it was. With burstGating at 0, Update ignores both the pattern and the
// gate.
void CrewGunner::Reset() {
  aimPattern = 0;
  burstGate = 0;
  burstGating = 0;
  burstClock = 0.0f;
  burstRate = 1.0f;
  orderNumber = 0;
  hasHandler = 1;
}

void SetAimPattern(CrewGunner* gunner, int pattern) {
  if (gunner == nullptr) return;
  // Must come before the pattern is stored, since it sets aimPattern to 0. It also switches burst
  // gating off, so gating has to be set after this call to last.
  gunner->Reset();
  // Patterns above 93 fall back to 38; so do negative ones, which name no
  // pattern at all.
  gunner->aimPattern = (pattern > 93 || pattern < 0) ? 38 : pattern;
}

void RollBurstPattern4(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t bit = GameRand() & 1;
    ones += bit;
    // Each bit lands on steps k, k+4, k+8 and k+12, so a roll of 1, 0, 0, 1 repeats four times
    // over the sixteen steps.
    for (int r = 0; r < 4; ++r) g->burstPattern[k + 4 * r] = bit;
  }
  // Four zeros would leave the gate shut on every step.
  if (ones == 0) Alternate(g);
}

void RollBurstPattern8(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 8; ++k) {
    const uint8_t bit = GameRand() & 1;
    ones += bit;
    g->burstPattern[k] = g->burstPattern[k + 8] = bit;
  }
  // Two ones or fewer out of eight are replaced by the alternating pattern, which has four in each
  // half.
  if (ones <= 2) Alternate(g);
}

void RollBurstPattern16(CrewGunner* g) {
  int ones = 0;
  for (int k = 0; k < 16; ++k) {
    g->burstPattern[k] = GameRand() & 1;
    ones += g->burstPattern[k];
  }
  // Here the sixteen steps are drawn separately, and at least five must be open for the roll to
  // stand.
  if (ones <= 4) Alternate(g);
}

void CrewGunner::Update(EnnemyCar*, Passenger* member, float dt, bool allowed) {
  ++g_updates;
  if (member == nullptr) return;
  if (member->weaponTimer < 1.0f) {
    member->weaponTimer += dt;
    if (member->weaponTimer > 1.0f) member->weaponTimer = 1.0f;
    // The update that fills the timer takes no shot: 0.9 plus a step of 0.2 is cut to 1, and the
    // next update is the first that can fire.
    return;
  }
  if (burstGating && member->weapon != 4) {
    // The burst clock runs only while the weapon timer is full. It counts pattern steps and wraps
    // at 16: 15.75 plus 0.5 becomes 0.25, which reads step 0.
    burstClock += dt * burstRate;
    while (burstClock >= 16.0f) burstClock -= 16.0f;
    burstGate = burstPattern[static_cast<int>(burstClock) & 15];
  }
  const bool gateOpen = !burstGating || burstGate != 0;
  // When the shot is refused the timer stays at 1, so it is taken on the first later update that
  // is allowed with the gate open.
  if (allowed && gateOpen) {
    member->weaponTimer = 0.0f;
    ++g_shots;
  }
}

// The order and sizes of these calls are the save layout, the same for saving and loading.
// hasHandler is not part of it.
void CrewGunner::Serialize() {
  SerializeBytes(&aimPattern, 4);
  SerializeBytes(burstPattern, 16);
  SerializeBytes(&burstRate, 4);
  SerializeBytes(&burstGating, 1);
  SerializeBytes(&burstGate, 1);
  SerializeBytes(&burstClock, 4);
  SerializeBytes(&orderNumber, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // Comparing burstRate with itself fails only for NaN; the range tests on burstClock reject NaN
  // as well. The clock's range matches what Update keeps.
  bool ok = aimPattern >= 0 && aimPattern <= 93 && burstClock >= 0.0f && burstClock < 16.0f && burstRate == burstRate;
  for (uint8_t b : burstPattern) ok = ok && b <= 1;
  if (!ok) FailSaveStream();
}

bool IsEnemyBurstGateClosed(const EnnemyCar* car, int seat) {
  if (car == nullptr || seat < 0 || seat >= 4) return false;
  const CrewGunner& g = car->gunner[seat];
  return g.burstGating != 0 && g.burstGate == 0;
}

// Opening the gate also turns gating off. A closed gate holds only until Update next reads the
// pattern, which it does once the timer is full and the weapon is not 4.
void SetEnemyBurstGateForTest(int slot, int seat, bool closed) {
  if (slot < 0 || slot >= 8 || seat < 0 || seat >= 4) return;
  CrewGunner& g = EnnemyCars[slot].gunner[seat];
  g.burstGating = closed ? 1 : 0;
  g.burstGate = closed ? 0 : 1;
}

int GetMinimalGunnerShotCount() { return g_shots; }
int GetMinimalGunnerUpdateCount() { return g_updates; }
void ResetMinimalGunnerCountsForTest() {
  g_shots = 0;
  g_updates = 0;
}
