// Achievements: their texts, the unlock with its two cascades and the banner
// queue the unlocks and new game modes fill. The banners are drawn, and the
// achievements screen is run, by the screens (screens/achievements.cpp); the
// cars, the driving screen and the stops unlock achievements here, below them.
#include "cars/achievements.h"

#include <cstdio>

#include "cars/achievement_banners.h"
#include "cars/car_objects.h"
#include "cars/kill_register.h"
#include "engine/audio/audio.h"
#include "engine/store/settings.h"
#include "trip/sound_names.h"
#include "trip/trip_state.h"

// Keeps which achievements are won and what is waiting to be announced. UnlockAchievement sets a
// bit in the trip's mask, gives the id the first free queue slot, then calls itself for the two
// achievements that depend on others. Slot 0 is the banner being announced, so only filling an
// empty slot 0 restarts the slide. The new-mode banner bypasses the queue but uses the same clock
// and position. The text functions read constant tables by id and return null outside them.
StateRecord<AchievementBannerState> AchievementBanners;

namespace {

struct AchievementText {
  const char* title;
  const char* condition;
  const char* reward;
};

// The row number is the achievement id, and the code relies on it: row 0 is won through rows
// 1..29, row 1 shows the kill count, and rows 2..5 together win row 6. Moving a row would also
// change the meaning of bits already set. The hidden id 30 has no row.
const AchievementText kAchievementTable[kAchievementCount] = {
    {"Mecha Vrell", "Get all other achievements.", "Unlock Mecha Vrell!"},
    {"They're all dead!", "Kill 25000 people in all games combined.", "Unlock the tank runs."},
    {"That concert!", "Finish the game and get the good ending.", "Unlock the rpg turret car."},
    {"No Ticket!", "Finish the game and get the bad ending.", "Unlock the machine cannon turret car."},
    {"The Messiah.", "Finish the game and die for their wins.", "Unlock the machine gun turret car."},
    {"It's no use.", "Finish the game and get the very bad ending.", "Unlock the saw turret car."},
    {"Did it all.", "Unlock by seeing all four main endings.", "Unlock the gunship car."},
    {"Panzerfaust.", "Destroy one of the tank groupies.", "Unlock the rocket car."},
    {"Pella5 dissassembled.", "Destroy Pella5.", "Unlock the harvester."},
    {"Roswell 666.", "Destroy the groupie from outer space.", "Unlock the armored truck."},
    {"Saw.", "Destroy the saw groupies.", "Unlock the muscle car."},
    {"Mastermind.", "Destroy the brain groupie.", "Unlock Shield Car"},
    {"Bandcruiser.", "Destroy the landcruiser groupies.", "Unlock the super drugs."},
    {"Clown.", "Destroy the Clowns.", "Unlock the super car upgrades."},
    {"Anarchy.", "Bring the punk to the concert.", "Unlock his car."},
    {"Bear.", "Bring the bear to the concert.", "Unlock his car."},
    {"Enraged.", "Bring the rager to the concert.", "Unlock his car."},
    {"Metal!", "Bring the black metal head to the concert.", "Unlock his car."},
    {"Sadness.", "Bring the emo to the concert.", "Unlock her car."},
    {"Fat Blood.", "Bring the goth to the concert.", "Unlock her car."},
    {"The Pain!", "Bring the gimp to the concert.", "Unlock his car."},
    {"Bucketlist.", "Bring the terminal patient to the concert.", "Unlock his car."},
    {"ET thrash home.", "Bring the alien to the concert.", "Unlock his car."},
    {"Guns and fun.", "Bring the veteran to the concert.", "Unlock her car."},
    {"Change.", "Bring the hobo to the concert.", "Unlock his car."},
    {"Horsey.", "Bring the horse to the concert.", "Unlock his car."},
    {"Rumble!", "Bring the wrestler to the concert.", "Unlock his car."},
    {"Hockey!", "Bring the road warrior to the concert.", "Unlock his car."},
    {"Brutal peace.", "Bring the hippie to the concert.", "Unlock his car."},
    {"BJ/HJ/whatever.", "Bring the street worker to the concert.", "Unlock his/her car."},
};

const char* const kGameModeNames[kGameModeCount] = {
    "Easy",       "Medium",         "Hard",         "Arcade Medium",       "Arcade Hard",       "Endurance Medium",
    "Endurance Hard", "Turbo Medium", "Turbo Hard", "Arcade Turbo Medium", "Arcade Turbo Hard", "Boss Mode",
    "Random"};

// Bits 1 to 29. Bit 0 is left out because it is the achievement this mask wins, and bit 30 because
// the hidden achievement does not count towards it.
constexpr int kBitsOneToTwentyNine = 0x3FFFFFFE;
constexpr int kEndingBits = 0x3C;  // achievements 2..5

}  // namespace

// The shift has no range check, so the id must already be known to be valid; UnlockAchievement and
// FormatAchievementHover both test it first.
bool IsAchievementUnlocked(int id) { return (GetAchievementMask() >> id) & 1; }

// Calling this during a slide starts the slide over, which is why UnlockAchievement calls it only
// when slot 0 was empty.
void StartAchievementBanner() {
  AchievementBanners.bannerClock = 0.0f;
  AchievementBanners.bannerPosition = -1.0f;
  PlaySound(kAchievementSound, &PlayerCarObject);
}

// ---- Texts ----
const char* GetAchievementTitle(int id) {
  // Id 30 passes UnlockAchievement but gets null here, so callers must be ready for a null text.
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].title : nullptr;
}
const char* GetAchievementCondition(int id) {
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].condition : nullptr;
}
const char* GetAchievementReward(int id) {
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].reward : nullptr;
}
const char* GetGameModeName(int mode) { return mode >= 0 && mode < kGameModeCount ? kGameModeNames[mode] : nullptr; }

// ---- Unlocking ----
void UnlockAchievement(int id) {
  // No achievement can be won on the easy difficulty.
  if (CurrentTrip.difficulty == 0) return;
  // Bit 31 is never set; anything else outside the ids is no achievement.
  if (id < 0 || id > kHiddenAchievement) return;
  // Besides preventing a second banner, this ends the recursion: a nested call finds the bits set
  // by its callers.
  if (IsAchievementUnlocked(id)) return;
  // The bit must be set before the cascades below, since they read the mask again.
  AddAchievementBits(1 << id);
  // The hidden achievement gets its bit but no banner, and it cannot complete a cascade.
  if (id == kHiddenAchievement) return;

  if (AchievementBanners.bannerQueue[0] == -1) {
    AchievementBanners.bannerQueue[0] = id;
    StartAchievementBanner();
  } else {
    // The first free slot keeps the order of unlocking: with 4 in slot 0 and the rest empty,
    // unlocking 7 puts it in slot 1 and leaves the clock alone.
    for (int s = 1; s < kBannerQueueLength; ++s) {
      if (AchievementBanners.bannerQueue[s] == -1) {
        AchievementBanners.bannerQueue[s] = id;
        break;
      }
    }
    // With all eight slots taken the banner is dropped; the bit stays set.
  }

  // With 2, 3 and 4 already won, winning 5 makes the masked value 0x3C and unlocks 6, whose banner
  // is queued behind that of 5.
  if (id >= 2 && id <= 5 && (GetAchievementMask() & kEndingBits) == kEndingBits) UnlockAchievement(6);
  // This comes after the line above so that a freshly won 6 counts. The nested call may already
  // have unlocked 0, hence the first test.
  if (!IsAchievementUnlocked(0) && (GetAchievementMask() & kBitsOneToTwentyNine) == kBitsOneToTwentyNine &&
      CurrentTrip.difficulty != 0) {
    UnlockAchievement(0);
  }
}

void CheckCompletionAchievement() {
  // The unlock still goes through UnlockAchievement, so on the easy difficulty a full mask wins
  // nothing here.
  if (!IsAchievementUnlocked(0) && (GetAchievementMask() & kBitsOneToTwentyNine) == kBitsOneToTwentyNine) UnlockAchievement(0);
}

void ShowModeUnlockedBanner(int mode) {
  // There is one pending mode, not a queue: a second call replaces the first and restarts the
  // slide.
  AchievementBanners.pendingModeBanner = mode;
  StartAchievementBanner();
}

void FormatAchievementHover(int id, char* title, char* condition, char* reward, int size) {
  // This has to come before the cast, which would turn a negative size into a huge one. The one
  // size holds for all three buffers.
  if (size <= 0) return;
  const size_t n = static_cast<size_t>(size);
  const bool valid = id >= 0 && id < kAchievementCount;
  // An id outside the table writes empty strings, so no old text stays in a buffer. Long texts are
  // cut to fit and still terminated.
  if (title) std::snprintf(title, n, "%s", valid ? kAchievementTable[id].title : "");
  if (condition) {
    if (valid && id == 1) {
      // With 1200 kills this reads "1200 / Kill 25000 people in all games combined."
      std::snprintf(condition, n, "%d / %s", GetLifetimeKills(), kAchievementTable[id].condition);
    } else {
      std::snprintf(condition, n, "%s", valid ? kAchievementTable[id].condition : "");
    }
  }
  // The reward shows only once the achievement is won.
  if (reward) std::snprintf(reward, n, "%s", valid && IsAchievementUnlocked(id) ? kAchievementTable[id].reward : "");
}

// ---- Banner state ----
int GetBannerQueueSlot(int slot) { return slot >= 0 && slot < kBannerQueueLength ? AchievementBanners.bannerQueue[slot] : -1; }
float GetBannerClock() { return AchievementBanners.bannerClock; }
float GetBannerPosition() { return AchievementBanners.bannerPosition; }
int GetPendingModeBanner() { return AchievementBanners.pendingModeBanner; }
