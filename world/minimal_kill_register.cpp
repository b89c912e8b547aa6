// Minimal kill register and kill statistics: kills are only counted per kind (the
// statistics, victims entries and payouts belong to the trip code); LifetimeKills,
// KillCredits, AchievementMask, PlayTime and FinishedCarMask are plain state,
// copied to and from the settings record; their save section holds no fields yet.
#include "engine/imports/driving.h"
#include "engine/store/settings.h"
#include "entities/neighbours.h"
#include "world/minimal_kill_register.h"

namespace {
int32_t g_lifetimeKills = 0;
int32_t g_killCredits = 0;
int32_t g_achievementMask = 0;
float g_playTime = 0.0f;
int32_t g_finishedLow = 0;
int32_t g_finishedHigh = 0;
}  // namespace

void ReadKillStats(const Settings& s) {
  g_lifetimeKills = s.lifetimeKills;
  g_killCredits = s.killCredits;
}

void WriteKillStats(Settings& s) {
  s.lifetimeKills = g_lifetimeKills;
  s.killCredits = g_killCredits;
}

void ReadRunOptions(const Settings& s) {
  g_achievementMask = s.achievementMask;
  g_playTime = s.playTime;
  g_finishedLow = s.finishedCarMaskLow;
  g_finishedHigh = s.finishedCarMaskHigh;
}

void WriteRunOptions(Settings& s) {
  s.achievementMask = g_achievementMask;
  s.playTime = g_playTime;
  s.finishedCarMaskLow = g_finishedLow;
  s.finishedCarMaskHigh = g_finishedHigh;
}

namespace {
int g_kills[16] = {};
}  // namespace

void RegisterKill(int kind, AI*) {
  if (kind >= 0 && kind < 16) ++g_kills[kind];
}

int GetMinimalKillCount(int kind) { return (kind >= 0 && kind < 16) ? g_kills[kind] : 0; }



void ResetMinimalKillsForTest() {
  for (int& k : g_kills) k = 0;
  ResetMinimalOilSlicksForTest();
}

void SaveKillStats() {}
