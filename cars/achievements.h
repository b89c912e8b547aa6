// Achievements: thirty ids (bits 0..29 of the trip's achievement mask) and the
// hidden bit 30, their texts, the unlock with its two cascades, the slide-in
// banners and the achievements screen (state 5).
// The cars keep them (cars/achievements.cpp), below everything that unlocks
// one; the screens draw the banners and run the screen (screens/achievements.cpp).
#pragma once

inline constexpr int kAchievementCount = 30;
inline constexpr int kHiddenAchievement = 30;
inline constexpr int kBannerQueueLength = 8;

// Unlocks achievement 0..29 or the hidden 30 (already unlocked: nothing changes;
// nothing at all on the easy difficulty). Queues its banner with sound 183.
void UnlockAchievement(int id);
// Unlocks achievement 0 when bits 1..29 are all set (main-menu entry).
void CheckCompletionAchievement();
// Announces a newly unlocked game mode with the look-alike banner.
void ShowModeUnlockedBanner(int mode);

// The texts of achievement 0..29 (null outside), and the mode names 0..12.
const char* GetAchievementTitle(int id);
const char* GetAchievementCondition(int id);
const char* GetAchievementReward(int id);
const char* GetGameModeName(int mode);

// The three hover texts of icon `id` as the screen writes them: the title, the
// condition ("%d / %s" with the lifetime kills for id 1) and the reward, which
// stays empty while the achievement is locked. Null buffers are skipped.
void FormatAchievementHover(int id, char* title, char* condition, char* reward, int size);
// Banner state, for tests and the screens that look at it.
int GetBannerQueueSlot(int slot);  // -1 empty
float GetBannerClock();
float GetBannerPosition();
int GetPendingModeBanner();
