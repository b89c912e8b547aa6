// The kill register: every kill of the player's crew goes through RegisterKill
// (below). It keeps the trip's and all trips' kill
// counters, the kill credits the trip-start shop spends, the anonymous victims
// entries and the money-reward seat modules' payments.
#pragma once

#include <cstdint>

inline constexpr int kVictimKindCount = 18;
inline constexpr int32_t kMaxKillCredits = 16777215;
inline constexpr int kLifetimeKillsAchievement = 25000;

struct AI;
struct Settings;

// The kill statistics (LifetimeKills, KillCredits) copied from a loaded settings
// record and into the record about to be saved.
void ReadKillStats(const Settings& settings);
void WriteKillStats(Settings& settings);

// Counts a kill of the given VictimKind (3 enemy crew, 7 the player's crew).
void RegisterKill(int kind, AI* victim);

int GetRunKills();
// Sets the trip's kill count; a change plays one counting tick.
void SetRunKills(int n);
int GetLifetimeKills();
int GetKillCredits();
void AddKillCredits(int n);
void SetKillCredits(int n);
// While held, the settings keep `credits` in place of the current count: the
// trip-start shop holds its entry credits, so that credits spent on perks not
// applied yet are never written (quitting from the shop). -1 releases.
void HoldKillCreditsForSettings(int credits);
// Kills counted per VictimKind this trip (0 outside 0..17).
int GetKillsByKind(int kind);
int GetKillTickSlot();
// New trip: the per-kind counters and the trip's kills.
void ClearRunKills();
// Progress reset: also the lifetime kills and the credits.
void ClearKillStats();
// Program-start values of everything above (the game's state reset).
void ResetKillRegister();
// Section DECO of a saved trip: the kill statistics.
void SaveKillStats();
