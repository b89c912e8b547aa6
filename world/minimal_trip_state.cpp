// Minimal trip state: the flags and counters the engine reads, held as plain
// state until the driving subsystem owns them.
#include "engine/imports/driving.h"

namespace {
bool g_paused = false;
bool g_hasFocus = true;
int g_difficulty = 1;
bool g_turbo = false;
int g_stageNumber = 0;
int g_kmLeft = 666;
int g_roadLayoutCode = 48;
}  // namespace

bool IsPaused() { return g_paused; }
void SetPaused() { g_paused = true; }
void ClearPaused() { g_paused = false; }

void SetWindowFocus(bool focused) {
  g_hasFocus = focused;
  if (!focused) g_paused = true;
}
bool HasWindowFocus() { return g_hasFocus; }

int GetDifficulty() { return g_difficulty; }
bool IsTurbo() { return g_turbo; }
int GetStageNumber() { return g_stageNumber; }
int GetKmLeft() { return g_kmLeft; }
int GetRoadLayoutCode() { return g_roadLayoutCode; }
bool IsStageOver() { return false; }
bool IsPlayerOffscreen() { return false; }
bool IsTutorialTrip() { return false; }
int GetRegion(int) { return 0; }

void SetDifficultyForTest(int difficulty) { g_difficulty = difficulty; }
void SetTurboForTest(bool turbo) { g_turbo = turbo; }
void SetStageNumberForTest(int stage) { g_stageNumber = stage; }
void SetRoadLayoutCodeForTest(int code) { g_roadLayoutCode = code; }
