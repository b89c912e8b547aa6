// A new trip: the player's car made new, built as a car type and rebuilt at
// random; the new trip's start values; and section ROAD of a saved trip.
#include "driving/new_trip.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "engine/store/settings.h"
#include "trip/name_tables.h"
#include "trip/trip_state.h"
#include "actors/passenger.h"
#include "economy/pending_seat_items.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/vehicle_texture_bank.h"
#include "cars/victims_list.h"
#include "economy/laboratory_state.h"
#include "driving/driving_screen.h"
#include "driving/hud_state.h"
#include "tuning/tuning.h"
#include "cars/car_objects.h"
#include "trip/tutorial_state.h"
#include "engine/app/screen_state.h"

namespace {

// A gunner in seat n: a fresh member from the crew deck whose death counts for
// nothing (no victim, no kill).
void SeatGunner(PlayerCar& car, int n) {
  Passenger* m = car.seat[n];
  if (m == nullptr) return;
  m->Reset();
  m->character = CrewCharacterDeck::Draw();
  m->active = 1;
  m->health = m->maxHealth = kCrewHealth();
  m->holdSpare = 0;
  m->counted = 1;
  m->RollName();
}

}  // namespace

void BuildCarOfType(PlayerCar& car, int type) {
  car.model = PlayerCarTypeToCarModel(type);
  car.playerCarType = type;
}

void SetUpCarType(PlayerCar& car, int type, bool tripStart) {
  Passenger* driver = car.seat[0];
  switch (type) {
    case 5: car.builtInWeapon = kTurretGun; break;
    case 6: car.builtInWeapon = kTwinTurretGun; break;
    case 7: car.builtInWeapon = kQuadTurretGun; break;
    case 8: car.builtInWeapon = kTurretBlade; break;
    case 9: car.builtInWeapon = kSideGuns; break;
    case 22: case 23: case 24: {
      SeatGunner(car, 1);
      car.lookVariant = 24 - type;
      if (car.seat[1]) car.seat[1]->weapon = type == 22 ? 36 : type == 23 ? 1 : 4;
      break;
    }
    case 25:
      if (driver) driver->weapon = kNoWeapon;
      SeatGunner(car, 1);
      car.lookVariant = 2;
      if (car.seat[1]) car.seat[1]->weapon = 36;
      break;
    case 28:
      if (tripStart) {
        const int n = 1 + GameRand() % 3;
        SeatGunner(car, n);
        if (car.seat[n] && driver) car.seat[n]->weapon = driver->weapon;
        if (driver) driver->weapon = kNoWeapon;
      }
      break;
    default:
      break;
  }
}

void RebuildRandomPlayerCar() {
  int type = GameRand() % kPlayerCarTypeCount;
  if (type == kTutorialCarType) type = 0;
  // The driver of the rebuilt car goes unarmed.
  if (Passenger* driver = ResetPlayerCarAsNew()) driver->weapon = kNoWeapon;
  PlayerCar& car = PlayerCarObject;
  BuildCarOfType(car, type);
  SetUpCarType(car, type, false);
  car.SetHullHealth();
  car.RenumberSeats();
}

// ---- New trip ----
Passenger* ResetPlayerCarAsNew() {
  // Nothing of the car it was (its place, a wreck's timers and flags, its
  // paint) carries over.
  PlayerCar& car = PlayerCarObject;
  car.Initialise();
  car.PlaceAtStageStart(0.5f, 0.75f, false, true);
  car.AI::Reset();
  Passenger* driver = car.seat[0];
  if (driver) {
    driver->RollName();
    driver->firstName = GetPlayerCharacterName();
    driver->secondName = nullptr;
  }
  // The placing has pointed the car at the player's body surface; the current
  // enemy slot's surface is whitened whether or not a car was ever set up there.
  PaintSurface::FillWhite(GetPlayerBodySurface());
  PaintSurface::FillWhite(GetCurrentEnemyBodySurface());
  return driver;
}

void StartNewRun() {
  // Nothing of the last trip carries over: every trip record goes back to its
  // start values (the run, the stops' trip flags, the trip's kills, its victims
  // and the tutorial's progress), keeping only what outlives a trip (the trip
  // settings the mode selection chose, the progress over all trips).
  ResetTripRecords();

  // The start values the trip's rules give.
  CurrentRun.tripStartTime = static_cast<int32_t>(static_cast<uint32_t>(GetClockDateSeconds()));
  CurrentRun.currentRoadTile = RoadTiles[0][0];
  CurrentRun.nextRoadTile = RoadTiles[0][0];
  int money = CurrentTrip.gameType == 2 ? kBossModeStartMoney() : kStartMoney();
  if (CurrentTrip.difficulty == 2) money = static_cast<int>(static_cast<float>(money) * 1.5f);
  CurrentRun.money = money;
  CurrentRun.moneyChanged = 1;
  CurrentTrip.kmLeft = kTripKm;

  // A load starts a new trip before reading the save; a refused load gets this
  // fresh car back from the snapshot it takes right after.
  ResetPlayerCarAsNew();

  CrewCharacterDeck::Shuffle();
  ResetLaboratory();
  ShufflePlaylist();
  DealPendingSeatItems(1);
  // The list opens with its title line for the new trip's victims.
  ClearVictimsList();
  MakePlaceNames(true);
  // The tutorial's first wait is drawn as the trip starts.
  ResetTutorialTrip();
}

// ---- Section ROAD ----
namespace {
// A float read from the save that drives clocks and positions must be a number.
void StreamFloat(float& v) {
  SerializeValue(v);
  if (IsLoadingSave() && !std::isfinite(v)) {
    v = 0.0f;
    FailSaveStream();
  }
}
// A clock kept in double travels as a float.
void StreamClock(double& v) {
  float f = static_cast<float>(v);
  StreamFloat(f);
  if (IsLoadingSave()) v = f;
}
void StreamFlag(uint8_t& v) {
  SerializeValue(v);
  if (IsLoadingSave() && v > 1) {
    v = 0;
    FailSaveStream();
  }
}
// An int32 that must lie in lo..hi.
void StreamRanged(int32_t& v, int32_t lo, int32_t hi) {
  SerializeValue(v);
  if (IsLoadingSave() && (v < lo || v > hi)) {
    v = lo;
    FailSaveStream();
  }
}
void StreamBool(bool& v) {
  uint8_t b = v ? 1 : 0;
  StreamFlag(b);
  if (IsLoadingSave()) v = b != 0;
}
void StreamInt(int& v) {
  int32_t w = v;
  SerializeValue(w);
  if (IsLoadingSave()) v = w;
}
}  // namespace

void SaveRunState() {
  StreamFloat(CurrentRun.roadTilePhase);
  StreamFloat(CurrentTrip.roadScroll);
  PlayerCarObject.Save();
  for (EnnemyCar& car : EnnemyCars) car.Save();
  StreamRanged(CurrentRun.currentEnemyIndex, 0, 7);
  StreamRanged(CurrentRun.enemyCarCount, 0, 8);
  SerializeValue(CurrentRun.drivingFrameCount);
  StreamFloat(CurrentRun.bannerTime);
  StreamFloat(CurrentRun.stageEndTime);
  StreamFlag(CurrentRun.playerWrecked);
  StreamBool(CurrentTrip.stageOver);
  StreamFlag(CurrentRun.stageEscaped);
  for (uint8_t& f : CurrentRun.enemyArrived) StreamFlag(f);
  for (uint8_t& f : CurrentRun.enemyWasOnScreen) StreamFlag(f);
  StreamFlag(CurrentRun.versusBannerStarted);
  StreamBool(CurrentTrip.paused);
  // The focus is the window's: a loaded trip keeps the live value, not the one
  // the save was made with.
  bool focus = CurrentTrip.hasFocus;
  StreamBool(focus);
  StreamFlag(CurrentRun.specialRunWon);
  StreamBool(CurrentTrip.playerOffscreen);
  StreamFlag(CurrentRun.moneyChanged);
  StreamFlag(CurrentRun.carPairFlag);
  StreamFloat(CurrentRun.wreckPromptTime);
  StreamFloat(CurrentRun.moneyFactor);
  SerializeValue(CurrentRun.money);
  int32_t difficulty = CurrentTrip.difficulty;
  StreamRanged(difficulty, 0, 2);
  int32_t gameType = CurrentTrip.gameType;
  StreamRanged(gameType, 0, 2);
  if (IsLoadingSave()) {
    CurrentTrip.difficulty = difficulty;
    CurrentTrip.gameType = gameType;
  }
  int32_t stage = CurrentTrip.stageNumber;
  StreamRanged(stage, 0, std::numeric_limits<int32_t>::max());
  if (IsLoadingSave()) CurrentTrip.stageNumber = stage;
  StreamClock(CurrentRun.stageTime);
  StreamClock(CurrentRun.stageRealTime);
  StreamInt(CurrentTrip.kmLeft);
  StreamClock(CurrentRun.playTime);
  StreamFloat(CurrentRun.pauseCardZoom);
  StreamRanged(CurrentRun.pauseHoverCard, -1, 255);
  SerializeTextureRef(&CurrentRun.currentRoadTile);
  SerializeTextureRef(&CurrentRun.nextRoadTile);
  SerializeTextureRef(&CurrentRun.currentRoadOverlay);
  SerializeTextureRef(&CurrentRun.nextRoadOverlay);
  StreamRanged(CurrentRun.currentTileRegion, 0, 4);
  StreamRanged(CurrentRun.nextTileRegion, 0, 4);
  SerializeValue(CurrentRun.tripStartTime);
  SerializeValue(CurrentRun.upgradedItemMask);
  StreamFloat(CurrentRun.playerContactTime);
  SerializeValue(CurrentRun.halfStepCount);
  SerializeArray(CurrentRun.carContactMaskA, 9);
  SerializeArray(CurrentRun.carContactMaskB, 9);
  SerializeValue(CurrentRun.carContactWord);
  bool turbo = CurrentTrip.turbo;
  StreamBool(turbo);
  if (IsLoadingSave()) CurrentTrip.turbo = turbo;
  StreamFlag(CurrentRun.enduranceFlag);
  SerializeValue(CurrentRun.slowTintKind);
  StreamFloat(CurrentRun.slowTintLevel);
  // A loaded trip's stage is already set up. When the save left the road screen
  // still to be entered (leaving a stop sets the next stage up, then saves with
  // the switch to the road pending), the entry that follows the load resumes the
  // stage rather than setting up another. A trip saved on the road with nothing
  // pending is resumed by the load itself: no entry follows, and the next one
  // (after the next fork) sets its stage up as any other. The screen state is
  // read back before this section.
  if (IsLoadingSave())
    MarkLoadedStageForResume(IsScreenChangePending() && IsRoadScreen(GetRequestedScreenState()));
}
