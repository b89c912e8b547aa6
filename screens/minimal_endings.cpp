// Stand-in for the endings, the credits and the two splash screens until they are
// built: plain callbacks (Escape or Enter leaves for the main menu) and loaders that
// take their rows of the asset directory in the right number, with the variant each
// picture has (the texture browser reads it).
#include "engine/assets/loader_rows.h"
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"
#include "screens/texture_loaders.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadSplash25Texture() { MinimalRegisterRuns({{LoaderRowCount("LoadSplash25Texture"), kHigh}}); }
void LoadCreditsTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadCreditsTextures"), kHigh}}); }
void LoadBadEndingTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadBadEndingTextures"), kHigh}}); }
void LoadGoodEndingTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadGoodEndingTextures"), kHigh}}); }
void LoadSplash19Textures() { MinimalRegisterRuns({{LoaderRowCount("LoadSplash19Textures"), kHigh}}); }
void LoadEndingPictureTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadEndingPictureTextures"), kHigh}}); }

void EnterCredits() {}
void UpdateCredits() { MinimalBackToMainMenu(); }
void DrawCredits() { MinimalDrawBackground(0xFF484858u); }

void EnterBadEndingScreen() {}
void UpdateBadEndingScreen() { MinimalBackToMainMenu(); }
void DrawBadEndingScreen() { MinimalDrawBackground(0xFF4D4B5Fu); }

void EnterGoodEndingScreen() {}
void UpdateGoodEndingScreen() { MinimalBackToMainMenu(); }
void DrawGoodEndingScreen() { MinimalDrawBackground(0xFF524E66u); }

void EnterEndingPictureScreen() {}
void UpdateEndingPictureScreen() { MinimalBackToMainMenu(); }
void DrawEndingPictureScreen() { MinimalDrawBackground(0xFF57516Du); }

void EnterSplash19() {}
void UpdateSplash19() { MinimalBackToMainMenu(); }
void DrawSplash19() { MinimalDrawBackground(0xFF5C5474u); }

void EnterSplash25() {}
void UpdateSplash25() { MinimalBackToMainMenu(); }
void DrawSplash25() { MinimalDrawBackground(0xFF6B5D09u); }
