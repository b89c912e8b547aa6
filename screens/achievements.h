// Achievements the game unlocks as it runs.
#pragma once

// Unlocks achievement 0..29 (already unlocked: nothing changes).
void UnlockAchievement(int id);
// Achievement 0 once achievements 1..29 are all unlocked.
void CheckCompletionAchievement();
