// The trip in progress: money, kilometres, stage, mode flags, per-stage flags and
// clocks, region bits. The fields the engine reads through its game interface
// (pause, focus, stage over, road layout, game type, the player car's place and
// the road scroll), with the difficulty, turbo, stage, kilometres and player off
// screen, live in CurrentTrip and nowhere else: the trip code reads and writes
// them there. Everything else of the trip lives in CurrentRun below. The game
// reads the values the engine reads through the declarations here, not through
// engine/game_interface.h; trip/trip_state.cpp defines them once for both.
#pragma once

#include <cstdint>

#include "engine/core/state_records.h"

struct TextureRecord;

inline constexpr int kTripKm = 666;
inline constexpr int kVictimsListScreen = 26;

struct RunState {
  int32_t currentEnemyIndex = 0;
  int32_t enemyCarCount = 1;
  int32_t money = 0;
  uint8_t moneyChanged = 0;
  float moneyFactor = 1.0f;
  uint8_t enduranceFlag = 0;
  uint8_t specialRunWon = 0;
  int32_t upgradedItemMask = 0;
  int32_t tripStartTime = 0;
  int32_t achievementMask = 0;
  double playTime = 0.0;  // summed in double: a float stops growing after days of play
  int32_t finishedCarMask[2] = {0, 0};
  int32_t regionFlags = 0;

  uint8_t playerWrecked = 0;
  uint8_t stageEscaped = 0;
  uint8_t specialsApplied = 0;
  uint8_t enemyArrived[8] = {};
  uint8_t enemyWasOnScreen[8] = {};
  uint8_t versusBannerStarted = 0;
  double stageTime = 0.0;
  double stageRealTime = 0.0;
  float stageEndTime = 0.0f;
  float bannerTime = 0.0f;
  float wreckPromptTime = 0.0f;
  float playerContactTime = 0.0f;
  int32_t drivingFrameCount = 0;
  int32_t halfStepCount = 0;
  float pauseCardZoom = 0.0f;
  int32_t pauseHoverCard = -1;
  uint8_t slowTintKind = 0;
  float slowTintLevel = 0.0f;

  float roadTilePhase = 0.0f;
  TextureRecord* currentRoadTile = nullptr;
  TextureRecord* nextRoadTile = nullptr;
  TextureRecord* currentRoadOverlay = nullptr;
  TextureRecord* nextRoadOverlay = nullptr;
  int32_t currentTileRegion = 0;
  int32_t nextTileRegion = 0;

  int32_t carContactMaskA[9] = {};
  int32_t carContactMaskB[9] = {};
  int32_t carContactWord = 0;
  uint8_t carPairFlag = 0;

  // A new trip starts every field fresh but these: the progress summed over all
  // trips (achievements, play time, finished cars), the endurance variant the
  // mode selection chose before the trip starts, and the enemy slot the car
  // code works on (the slots' cars themselves outlive the trip).
  void KeepOverNewTrip(const RunState& last) {
    achievementMask = last.achievementMask;
    playTime = last.playTime;
    finishedCarMask[0] = last.finishedCarMask[0];
    finishedCarMask[1] = last.finishedCarMask[1];
    enduranceFlag = last.enduranceFlag;
    currentEnemyIndex = last.currentEnemyIndex;
  }
};

extern TripRecord<RunState> CurrentRun;

// The trip as the engine sees it, with the settings the mode selection chose.
struct TripState {
  bool paused = false;
  bool hasFocus = true;
  int difficulty = 1;          // 0 easy, 1 medium, 2 hard
  bool turbo = false;
  int stageNumber = 0;
  int kmLeft = 666;
  int roadLayoutCode = 48;     // 0..47 hazard layouts, 48 ordinary waves
  bool stageOver = false;
  bool playerOffscreen = false;
  int gameType = 0;            // 0 normal, 1 arcade, 2 boss mode
  // The player car's centre x (screen units) and its y less the road scroll, and
  // the distance the road has scrolled (a car's screen y is its world y plus it).
  float playerCarX = 0.5f;
  float playerCarWorldY = 0.75f;
  float roadScroll = 0.0f;

  // A new trip starts every field fresh but the window's focus and the trip
  // settings the mode selection chose before the trip starts.
  void KeepOverNewTrip(const TripState& last) {
    hasFocus = last.hasFocus;
    difficulty = last.difficulty;
    turbo = last.turbo;
    gameType = last.gameType;
  }
};

// A registered record: the game's state reset gives it a fresh value, and a new
// trip its own.
extern TripRecord<TripState> CurrentTrip;

// Puts CurrentRun back to its program-start values (tests and the game's state reset).
void ResetRunState();

// The run options (AchievementMask, PlayTime, the two FinishedCarMask words)
// copied from a loaded settings record and into the record about to be saved.
struct Settings;
void ReadRunOptions(const Settings& settings);
void WriteRunOptions(Settings& settings);

// ---- The trip as the road reads it ----
// Whether the trip is paused (the pause menu, a lost focus or a loaded trip).
bool IsPaused();
// The stage's layout: 0..47 a hazard layout, 48 the ordinary waves.
int GetRoadLayoutCode();
// The stage is won or lost and its end runs.
bool IsStageOver();
// 0 normal, 1 arcade, 2 boss mode.
int GetGameType();
// Where the player car is: its centre x (screen units) and its y less the road
// scroll; and how far the road has scrolled (a screen y is a world y plus it).
float GetPlayerCarX();
float GetPlayerCarWorldY();
float GetRoadScroll();

// ---- Accessors ----
// The trip paused (a saved trip that loads starts paused), and the pause menu's
// resume (and tests).
void SetPaused();
void ClearPaused();
int GetStageNumber();
int GetKmLeft();
bool IsPlayerOffscreen();
// The region (0..4) the trip has reached by its region bits; randomise != 0
// gives it exactly, else a hard trip now and then draws a later one.
int GetRegion(int randomise);
// The enemy car slot 0..7 that the per-car code is working on.
int GetCurrentEnemyIndex();
void SetCurrentEnemyIndex(int slot);
int GetEnemyCarCount();
void SetEnemyCarCount(int count);
int GetMoney();
void SetMoney(int money);
bool HasMoneyChanged();
void ClearMoneyChanged();
void SetMoneyFactor(float factor);
void SetKmLeft(int km);
int SubtractKm(int km);
void SetStageNumber(int stage);
int GetDifficulty();  // 0 easy, 1 medium, 2 hard
void SetDifficulty(int difficulty);
void SetGameType(int gameType);
bool IsTurbo();
void SetTurbo(bool on);
bool IsEndurance();
void SetEndurance(bool on);
bool IsPlayerWrecked();
double GetStageTime();
void ForceStageTimeout();
float GetStageEndTime();
void ClearStageEndTime();
float GetBannerTime();
bool IsSpecialRunWon();
bool HasEnemyArrived(int slot);
bool HasEnemyBeenOnScreen(int slot);
void ResetEnemySlotFlags(int slot);
float GetPlayerContactTime();
void ClearPlayerContactTime();
int GetUpgradedItemMask();
void SetUpgradedItemMask(int mask);
int GetDrivingFrameCount();
int GetAchievementMask();
void AddAchievementBits(int bits);
void ClearAchievements();
int GetFinishedCarMaskLow();
int GetFinishedCarMaskHigh();
double GetPlayTime();
void AddPlayTime(double seconds);
// The progress reset: the play time summed so far starts again from nothing.
void ClearPlayTime();

float GetDifficultyFactor();
float GetTripFraction();
int GetRegionFlags();
void SetRegionFlags(int flags);
