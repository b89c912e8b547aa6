// The game's start-up steps: the built-in tables' counts and the texture loaders,
// in the order that maps every loader's registrations onto its rows of the asset
// directory (a loader out of place shifts every picture after it). The engine
// loads its fonts and the transition picture between the two phases.
#include "engine/game_interface.h"

#include <iterator>

#include "driving/texture_loaders.h"
#include "screens/texture_loaders.h"
#include "stops/texture_loaders.h"
#include "trip/name_tables.h"

namespace {

#define GV_LOADER(fn) {fn, #fn}

constexpr GameStartUpStep kBeforeFonts[] = {
    {SetTaglineCount, nullptr},
    {SetObituaryCount, nullptr},
    GV_LOADER(LoadSplash25Texture),
    GV_LOADER(LoadTooltipTextures),
    GV_LOADER(LoadLogoTextures),
    GV_LOADER(LoadTitleTextures),
    {SetNameTableCounts, nullptr},
    {SetPlaceNameCounts, nullptr},
};

constexpr GameStartUpStep kAfterFonts[] = {
    GV_LOADER(LoadMainMenuTextures),
    GV_LOADER(LoadOptionsTextures),
    GV_LOADER(LoadAchievementTextures),
    GV_LOADER(InitDrivingTextures),
    GV_LOADER(LoadPictureSequenceTextures),
    GV_LOADER(LoadCarSelectionTextures),
    GV_LOADER(LoadModeSelectionTextures),
    GV_LOADER(LoadShopTextures),
    GV_LOADER(LoadPictureScreenTextures),
    GV_LOADER(LoadPictureScreen11Textures),
    GV_LOADER(LoadObituaryTextures),
    GV_LOADER(BuildCarModelDecks),
    GV_LOADER(LoadCreditsTextures),
    GV_LOADER(LoadBadEndingTextures),
    GV_LOADER(LoadGoodEndingTextures),
    GV_LOADER(LoadSplash19Textures),
    GV_LOADER(LoadEndingPictureTextures),
    GV_LOADER(LoadSlotMachineTextures),
    GV_LOADER(LoadRouletteTextures),
    GV_LOADER(LoadSeatWalkTextures),
    GV_LOADER(LoadTripStartShopTextures),
    GV_LOADER(LoadPictureCardTextures),
    GV_LOADER(LoadVictimsListTextures),
    GV_LOADER(LoadConfirmDialogTextures),
    GV_LOADER(LoadLaboratoryTextures),
    GV_LOADER(LoadWsStopTextures),
    GV_LOADER(LoadSwStopTextures),
    GV_LOADER(LoadRerollStopTextures),
};

#undef GV_LOADER

}  // namespace

const GameStartUpStep* GetGameStartUpSteps(int phase, int* count) {
  const GameStartUpStep* steps = nullptr;
  int n = 0;
  if (phase == 0) {
    steps = kBeforeFonts;
    n = static_cast<int>(std::size(kBeforeFonts));
  } else if (phase == 1) {
    steps = kAfterFonts;
    n = static_cast<int>(std::size(kAfterFonts));
  }
  if (count) *count = n;
  return steps;
}
