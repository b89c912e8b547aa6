// The kill register and the kill statistics, and section DECO.
#include "cars/kill_register.h"

#include <cstdint>
#include <limits>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "cars/victims_list.h"
#include "cars/achievements.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/sound_names.h"

namespace {
struct KillRegisterState {
  int32_t killsByKind[kVictimKindCount] = {};
  int32_t runKills = 0;
  int32_t lifetimeKills = 0;
  int32_t killCredits = 0;
  int32_t killTickSlot = 0;
  int32_t heldCredits = -1;  // written to the settings in place of killCredits

  // A new trip clears the trip's kills; the lifetime count and the credits
  // belong to the settings and outlive every trip, and the tick sound goes on
  // round its slots.
  void KeepOverNewTrip(const KillRegisterState& last) {
    lifetimeKills = last.lifetimeKills;
    killCredits = last.killCredits;
    heldCredits = last.heldCredits;
    killTickSlot = last.killTickSlot;
  }
};
TripRecord<KillRegisterState> g_kills;

// The money-reward seat modules 37..40 (each pays its kSeatModuleMoneyReward).
constexpr int kFirstRewardModule = 37;

int32_t ClampCredits(int64_t v) {
  if (v < 0) return 0;
  if (v > kMaxKillCredits) return kMaxKillCredits;
  return static_cast<int32_t>(v);
}
// Counters that only grow: held at the int32 maximum instead of wrapping.
void Bump(int32_t& counter, int n) {
  const int64_t v = static_cast<int64_t>(counter) + n;
  counter = v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
}
}  // namespace

void RegisterKill(int kind, AI* victim) {
  // The victims list's background world keeps fighting: none of it counts.
  if (GetScreenState() == kVictimsListScreen) return;
  if (kind < 0 || kind >= kVictimKindCount) return;
  if (kind == 0 || kind == 1 || kind == 2) AddVictim(nullptr, nullptr, kind);
  if (kind == 4) {
    AddVictim(nullptr, nullptr, kind);
    AddVictim(nullptr, nullptr, kind);
  }
  const int m = kind == 4 ? 2 : 1;
  Bump(g_kills.killsByKind[kind], m);
  Bump(g_kills.runKills, m);
  Bump(g_kills.lifetimeKills, m);
  // The credits keep the setters' range in every path.
  g_kills.killCredits = ClampCredits(static_cast<int64_t>(g_kills.killCredits) + m);

  PlayerCarObject.seats.PaySeatModuleKinds(kFirstRewardModule, victim, false, m);
  if (g_kills.lifetimeKills >= kLifetimeKillsAchievement) UnlockAchievement(1);
}

int GetRunKills() { return g_kills.runKills; }
void SetRunKills(int n) {
  if (n != g_kills.runKills) {
    g_kills.killTickSlot = (g_kills.killTickSlot + 1) & 7;
    PlayOwnedSound(kKillTickLoop, GetCarSlot(g_kills.killTickSlot), true, 1.0f, 1.0f);
  }
  g_kills.runKills = n;
}
int GetLifetimeKills() { return g_kills.lifetimeKills; }
int GetKillCredits() { return g_kills.killCredits; }
void AddKillCredits(int n) { g_kills.killCredits = ClampCredits(static_cast<int64_t>(g_kills.killCredits) + n); }
void SetKillCredits(int n) { g_kills.killCredits = ClampCredits(n); }
void HoldKillCreditsForSettings(int credits) { g_kills.heldCredits = credits < 0 ? -1 : ClampCredits(credits); }
int GetKillsByKind(int kind) { return kind >= 0 && kind < kVictimKindCount ? g_kills.killsByKind[kind] : 0; }
int GetKillTickSlot() { return g_kills.killTickSlot; }

void ClearRunKills() {
  for (int32_t& k : g_kills.killsByKind) k = 0;
  g_kills.runKills = 0;
}
void ClearKillStats() {
  ClearRunKills();
  g_kills.lifetimeKills = 0;
  g_kills.killCredits = 0;
}
void ResetKillRegister() { g_kills.Reset(); }

void ReadKillStats(const Settings& s) {
  g_kills.lifetimeKills = s.lifetimeKills < 0 ? 0 : s.lifetimeKills;
  g_kills.killCredits = ClampCredits(s.killCredits);
}
void WriteKillStats(Settings& s) {
  s.lifetimeKills = g_kills.lifetimeKills;
  s.killCredits = g_kills.heldCredits >= 0 ? g_kills.heldCredits : g_kills.killCredits;
}

// Section DECO: the trip's kill count.
void SaveKillStats() {
  SerializeValue(g_kills.runKills);
  if (IsLoadingSave() && g_kills.runKills < 0) {
    g_kills.runKills = 0;
    FailSaveStream();
  }
}

