// The achievements screen (state 5). The achievements themselves, their banners
// and their record are cars/achievements.h's.
#pragma once

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterAchievementsScreen(); void UpdateAchievementsScreen(); void DrawAchievementsScreen();
// The game-pad focus of the achievements screen, 0..29.
int GetAchievementFocus();
