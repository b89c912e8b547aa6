// Minimal texture loaders of the front-end screens and the HUD: each makes its
// screen's registrations in its place in the start-up order, with the variant each
// picture has (the texture browser of the extended edition reads it). The screens
// replace them with their real loaders, which also keep the records.
#include "screens/texture_loaders.h"
#include "engine/assets/loader_rows.h"
#include "world/minimal_placeholder_rows.h"

namespace {
constexpr MinimalVariant kPlain = MinimalVariant::Plain;
constexpr MinimalVariant kHigh = MinimalVariant::Highlighted;
}  // namespace

void LoadSplash25Texture() { MinimalRegisterRuns({{LoaderRowCount("LoadSplash25Texture"), kHigh}}); }
void LoadOptionsTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadOptionsTextures"), kHigh}}); }
void LoadAchievementTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadAchievementTextures"), kHigh}}); }

void LoadHudTextures() {
  MinimalRegisterRuns({
      {149, kHigh},  // crew portraits 0-148
      {9, kHigh},    // the flash frames, the two special faces, the health bar fill and frame
      {20, kPlain},  // the two digit sets, in pairs
      {6, kPlain},   // HUD pictures 0-5
      {2, kHigh},    //   6, 7
      {4, kPlain},   //   8-11
      {2, kHigh},    //   12, 13
      {59, kHigh},   // crew class tiles and HUD icons
      {290, kHigh},  // hull gauges, route icons and signs, banner pictures
      {61, kPlain},  // the tutorial's step pictures
  });
}

void LoadPictureSequenceTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureSequenceTextures"), kHigh}}); }
void LoadCarSelectionTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadCarSelectionTextures"), kHigh}}); }
void LoadModeSelectionTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadModeSelectionTextures"), kHigh}}); }
void LoadPictureScreenTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureScreenTextures"), kHigh}}); }
void LoadPictureScreen11Textures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureScreen11Textures"), kHigh}}); }
void LoadObituaryTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadObituaryTextures"), kHigh}}); }
void LoadCreditsTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadCreditsTextures"), kHigh}}); }
void LoadBadEndingTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadBadEndingTextures"), kHigh}}); }
void LoadGoodEndingTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadGoodEndingTextures"), kHigh}}); }
void LoadSplash19Textures() { MinimalRegisterRuns({{LoaderRowCount("LoadSplash19Textures"), kHigh}}); }
void LoadEndingPictureTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadEndingPictureTextures"), kHigh}}); }
void LoadSeatWalkTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadSeatWalkTextures"), kHigh}}); }
void LoadPictureCardTextures() { MinimalRegisterRuns({{LoaderRowCount("LoadPictureCardTextures"), kHigh}}); }
// Kill-credits and kilometre panels, the overlay, the 50 ending pictures.
void LoadVictimsListTextures() { MinimalRegisterRuns({{2, kPlain}, {1, kHigh}, {50, kPlain}}); }
// The two questions, then Yes and No.
void LoadConfirmDialogTextures() { MinimalRegisterRuns({{2, kPlain}, {2, kHigh}}); }
