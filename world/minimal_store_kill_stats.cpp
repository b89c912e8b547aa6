// Minimal kill statistics and run options: LifetimeKills, KillCredits,
// AchievementMask, PlayTime and FinishedCarMask as plain state, copied to and
// from the settings record until the driving subsystem owns them.
#include <cstring>

#include "engine/store/settings.h"
#include "engine/imports/driving.h"

namespace {
int32_t g_lifetimeKills = 0;
int32_t g_killCredits = 0;
int32_t g_achievementMask = 0;
float g_playTime = 0.0f;
int32_t g_finishedLow = 0;
int32_t g_finishedHigh = 0;
}  // namespace

void ReadKillStats() {
  if (!IsSettingsLoaded()) return;
  g_lifetimeKills = GetSettings()->lifetimeKills;
  g_killCredits = GetSettings()->killCredits;
}

void WriteKillStats(uint8_t* record) {
  std::memcpy(record + 20, &g_lifetimeKills, 4);
  std::memcpy(record + 24, &g_killCredits, 4);
}

void ReadRunOptions() {
  if (!IsSettingsLoaded()) return;
  const Settings* s = GetSettings();
  g_achievementMask = s->achievementMask;
  g_playTime = s->playTime;
  g_finishedLow = s->finishedCarMaskLow;
  g_finishedHigh = s->finishedCarMaskHigh;
}

void WriteRunOptions(uint8_t* record) {
  std::memcpy(record + 28, &g_achievementMask, 4);
  std::memcpy(record + 32, &g_playTime, 4);
  std::memcpy(record + 40, &g_finishedLow, 4);
  std::memcpy(record + 68, &g_finishedHigh, 4);
}
