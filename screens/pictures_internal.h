// Pictures put in place of the registered ones, for drawing the screens without
// a loaded pack.
#pragma once

// The continue prompt, the screen frame and the picture cards' pictures, which
// the screens draw too.
#include "driving/pictures_internal.h"

struct TextureRecord;

// One icon picture stands for all 30 achievements.
void SetAchievementPictures(TextureRecord* background, TextureRecord* bannerPanel, TextureRecord* modePanel,
                            TextureRecord* icon);
// The ending picture stands for all 50.
void SetVictimsListPictures(TextureRecord* creditsPanel, TextureRecord* kmPanel, TextureRecord* overlay,
                            TextureRecord* endingPicture);
void SetObituaryPortrait(int character, TextureRecord* portrait);
void SetCreditsPictures(TextureRecord* background, TextureRecord* second);
// The portrait of character 1..17 (null for all: none).
void SetSeatWalkPortrait(int character, TextureRecord* portrait);
// Base and overlay of ending 16..19, and the splash.
void SetEndingPictures(int state, TextureRecord* base, TextureRecord* overlay);
void SetPostEndingSplashPicture(TextureRecord* picture);
