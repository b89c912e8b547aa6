// Minimal achievements: unlocking only sets the achievement's bit in the trip's
// mask; the banners and the hidden bit belong to the achievements screen's code.
#include "screens/achievements.h"
#include "world/trip_state.h"

void UnlockAchievement(int id) {
  if (id >= 0 && id < 30) AddAchievementBits(1 << id);
}
