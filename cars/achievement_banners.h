// The banner queue of the achievements: the unlocks queue their banners here
// (cars/achievements.cpp) and the screens slide them in and take them off
// (screens/achievements.cpp), with the new-mode banner that shares the clock.
// Back to these values on the game's reset.
#pragma once

#include "cars/achievements.h"
#include "engine/core/state_records.h"

struct AchievementBannerState {
  int bannerQueue[kBannerQueueLength] = {-1, -1, -1, -1, -1, -1, -1, -1};
  float bannerClock = 0.0f;
  float bannerPosition = -1.0f;
  int pendingModeBanner = 0;
};

extern StateRecord<AchievementBannerState> AchievementBanners;

// Whether achievement 0..30 is won (the trip's achievement mask).
bool IsAchievementUnlocked(int id);
// Starts a banner's slide from above the screen, with its sound.
void StartAchievementBanner();
