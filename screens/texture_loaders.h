// Start-up texture loaders of the front-end screens and the driving HUD, in the
// order the start-up calls them. Each registers its screen's pack pictures in its
// own fixed order (every registration with a non-empty name takes the next asset
// directory row) and creates its built-in pictures.
#pragma once

void LoadSplash25Texture();          // 1 row
void LoadTooltipTextures();          // 241 registrations, 6 with empty names: 235 rows
void LoadLogoTextures();             // two built-in pictures, phase 1
void LoadTitleTextures();            // one built-in picture, phase 2
void LoadMainMenuTextures();         // 3 rows and 17 built-in pictures, phase 3
void LoadOptionsTextures();          // 18 rows
void LoadAchievementTextures();      // 33 rows
void LoadHudTextures();              // 602 rows (run by InitDrivingTextures)
void LoadPictureSequenceTextures();  // 16 rows
void LoadCarSelectionTextures();     // 39 rows
void LoadModeSelectionTextures();    // 17 rows
void LoadPictureScreenTextures();    // 18 rows
void LoadPictureScreen11Textures();  // 3 rows
void LoadObituaryTextures();         // 18 rows
void LoadCreditsTextures();          // 2 rows
void LoadBadEndingTextures();        // 2 rows
void LoadGoodEndingTextures();       // 2 rows
void LoadSplash19Textures();         // 2 rows
void LoadEndingPictureTextures();    // 2 rows
void LoadSeatWalkTextures();         // 17 rows
void LoadPictureCardTextures();      // 29 rows
void LoadVictimsListTextures();      // 53 rows
void LoadConfirmDialogTextures();    // 4 rows
