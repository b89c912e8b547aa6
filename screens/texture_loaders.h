// Start-up texture loaders of the front-end screens and the driving HUD, in the
// order the start-up calls them. Each registers its screen's pack pictures in its
// own fixed order (every registration with a non-empty name takes the next asset
// directory row) and creates its built-in pictures.
#pragma once

#include "driving/texture_loaders.h"  // LoadPictureCardTextures
#include "trip/name_tables.h"         // LoadTooltipTextures

// What each registers:
//   LoadSplash25Texture          1 row
//   LoadTooltipTextures          241 registrations, 6 with empty names: 235 rows
//   LoadLogoTextures             two built-in pictures, phase 1
//   LoadTitleTextures            one built-in picture, phase 2
//   LoadMainMenuTextures         3 rows and 17 built-in pictures, phase 3
//   LoadOptionsTextures          18 rows
//   LoadAchievementTextures      33 rows
//   LoadHudTextures              602 rows (run by InitDrivingTextures)
//   LoadPictureSequenceTextures  16 rows
//   LoadCarSelectionTextures     39 rows
//   LoadModeSelectionTextures    17 rows
//   LoadPictureScreenTextures    18 rows
//   LoadPictureScreen11Textures  3 rows
//   LoadObituaryTextures         18 rows
//   LoadCreditsTextures          2 rows
//   LoadBadEndingTextures        2 rows
//   LoadGoodEndingTextures       2 rows
//   LoadSplash19Textures         2 rows
//   LoadEndingPictureTextures    2 rows
//   LoadSeatWalkTextures         17 rows
//   LoadPictureCardTextures      29 rows
//   LoadVictimsListTextures      53 rows
//   LoadConfirmDialogTextures    4 rows
void LoadSplash25Texture();
void LoadLogoTextures();
void LoadTitleTextures();
void LoadMainMenuTextures();
void LoadOptionsTextures();
void LoadAchievementTextures();
void LoadPictureSequenceTextures();
void LoadCarSelectionTextures();
void LoadModeSelectionTextures();
void LoadPictureScreenTextures();
void LoadPictureScreen11Textures();
void LoadObituaryTextures();
void LoadCreditsTextures();
void LoadBadEndingTextures();
void LoadGoodEndingTextures();
void LoadSplash19Textures();
void LoadEndingPictureTextures();
void LoadSeatWalkTextures();
void LoadVictimsListTextures();
void LoadConfirmDialogTextures();
