// The null game's answers to the engine's calls. Compiled with the same joint
// check as the game, so a call whose signature drifts from
// engine/game_interface.h fails to compile here too.
#include "tests/support/null_game.h"

#include "engine/game_interface.h"
#include "engine/store/settings.h"

StateRecord<NullGameState> NullGame;

// ---- The screen table ----
const ScreenEntry* GetScreenEntry(int32_t) { return nullptr; }

// ---- The clock rules ----
float GameSpeedFactor() { return NullGame.speedFactor; }
float FrameTimeFactor() { return NullGame.frameTimeFactor; }

// ---- Pause and focus ----
bool IsPaused() { return NullGame.paused; }
void SetWindowFocus(bool focused) {
  NullGame.hasFocus = focused;
  if (!focused) NullGame.paused = true;
}
bool HasWindowFocus() { return NullGame.hasFocus; }

// ---- Trip values ----
int GetRoadLayoutCode() { return NullGame.roadLayoutCode; }
bool IsStageOver() { return NullGame.stageOver; }
int GetGameType() { return NullGame.gameType; }
float GetPlayerCarX() { return NullGame.playerCarX; }
float GetPlayerCarWorldY() { return NullGame.playerCarWorldY; }
float GetRoadScroll() { return NullGame.roadScroll; }
bool IsTutorialTrip() { return NullGame.tutorialTrip; }
bool IsTutorialActive() { return NullGame.tutorialActive; }
float GetAiSpriteX(const AI*) { return NullGame.aiSpriteX; }

// ---- Options ----
float GetBrightness() { return NullGame.brightness; }
uint8_t GetDisplayMode() { return NullGame.displayMode; }
uint8_t GetNoChromaShiftOption() { return NullGame.noChromaShift; }
uint8_t GetNoPanningOption() { return NullGame.noPanning; }
float GetSoundVolume(int) { return NullGame.soundVolume; }
float GetMusicVolume() { return NullGame.musicVolume; }

// ---- Picture and music rules ----
bool GetScreenColourGrade(int, float*) { return false; }
void ShakeRoadChromaOffset(int, float, float, float&, float&) {}
float GetMusicLevelFactor(int) { return 1.0f; }
int GetPlaylistTrackOverride() { return -1; }

// ---- Per-frame drawing ----
void DrawAchievementBanners() {}
void DrawDrivingOverlay() {}
bool IsRerollAnimating() { return false; }

// ---- The settings record: the option fields both ways ----
void ReadGameSettings(const Settings& s) {
  NullGame.brightness = s.brightness;
  NullGame.soundVolume = s.soundLevel;
  NullGame.musicVolume = s.musicLevel;
  NullGame.displayMode = s.displayMode;
  NullGame.noChromaShift = s.noChromaShift;
  NullGame.noPanning = s.noPanning;
}
void WriteGameSettings(Settings& s) {
  s.brightness = NullGame.brightness;
  s.soundLevel = NullGame.soundVolume;
  s.musicLevel = NullGame.musicVolume;
  s.displayMode = NullGame.displayMode;
  s.noChromaShift = NullGame.noChromaShift;
  s.noPanning = NullGame.noPanning;
}
void ResetProgressHook() {}

// ---- Start-up: nothing to load or count ----
const GameStartUpStep* GetGameStartUpSteps(int, int* count) {
  if (count) *count = 0;
  return nullptr;
}
void SetUpGameAtStartUp() {}
void MeasureTextureBrowser() {}

// ---- Save sections: the game's sixteen tags, each streaming nothing ----
namespace {
void SaveNothing() {}
constexpr GameSaveSection kNullSections[kGameSaveSectionCount] = {
    {"BLOD", SaveNothing}, {"BULT", SaveNothing}, {"FX", SaveNothing},   {"VREL", SaveNothing},
    {"DUST", SaveNothing}, {"DECO", SaveNothing}, {"LERT", SaveNothing}, {"HUDR", SaveNothing},
    {"LVL", SaveNothing},  {"LAB", SaveNothing},  {"SHOP", SaveNothing}, {"ROAD", SaveNothing},
    {"RGEN", SaveNothing}, {"GLBL", SaveNothing}, {"GLB2", SaveNothing}, {"CARS", SaveNothing},
};
}  // namespace
const GameSaveSection* GetGameSaveSections() { return kNullSections; }

// ---- The saved trip's load and the save at exit ----
void PrepareFreshTripForLoad() {}
// A trip that loads starts paused.
void AfterSavedTripLoad(bool loaded) {
  if (loaded) NullGame.paused = true;
}
// No screen goes on to the road: a trip is saved only from the road.
int32_t PrepareTripForSaveOnQuit(int32_t state) { return state; }
