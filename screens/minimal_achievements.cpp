// Stand-in for the achievements screen and its banners until they are built: plain
// callbacks (Escape or Enter leaves for the main menu) and loaders that take their
// rows of the asset directory in the right number, with the variant each picture has
// (the texture browser reads it). No banner slides in yet, and unlocking only sets
// the achievement's bit in the trip's mask (the hidden bit belongs to the screen).
#include "engine/assets/loader_rows.h"
#include "engine/imports/screens.h"
#include "screens/achievements.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"
#include "world/trip_state.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadAchievementTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadAchievementTextures"), kHigh}}); }

void EnterAchievementsScreen() {}
void UpdateAchievementsScreen() { MinimalBackToMainMenu(); }
void DrawAchievementsScreen() { MinimalDrawBackground(0xFF253327u); }

void DrawAchievementBanners() {}

void UnlockAchievement(int id) {
  if (id >= 0 && id < 30) AddAchievementBits(1 << id);
}

void CheckCompletionAchievement() {
  constexpr uint32_t kAllOthers = 0x3FFFFFFEu;  // achievements 1..29
  if ((static_cast<uint32_t>(GetAchievementMask()) & kAllOthers) == kAllOthers) UnlockAchievement(0);
}
