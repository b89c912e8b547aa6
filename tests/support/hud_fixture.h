// The HUD scene: the game state back to its start, the HUD's tables filled with
// stand-in texture records of known sizes (each its own record, so a test can
// tell which picture was drawn), the driving state current with nothing
// pending, a frame time of 1/60 s, no input, and the HUD's draw log on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/car_objects.h"
#include "effects/projectiles.h"
#include "cars/cars.h"
#include "economy/pending_seat_items.h"
#include "trip/name_tables.h"
#include "cars/kill_register.h"
#include "stops/stop_tooltips.h"
#include "trip/tutorial_state.h"
#include "trip/picture_screen_state.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "driving/hud_state.h"
#include "tests/support/recording_observer.h"
#include "tests/support/screen_states.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"

namespace hudtest {

inline constexpr float kDt = 1.0f / 60.0f;

// A record of a picture w x h pixels of the extended edition's design space.
inline TextureRecord MakeRecord(int w, int h) {
  TextureRecord r;
  r.width = w;
  r.height = h;
  r.scaledWidth = static_cast<float>(w) / 1280.0f;
  r.scaledHeight = static_cast<float>(h) / 800.0f;
  return r;
}

struct FakePictures {
  TextureRecord portraits[kPortraitCount];
  TextureRecord digitsA[10], digitsB[10];
  TextureRecord hud[kHudTextureCount];
  TextureRecord tiles[kCrewClassTileCount];
  TextureRecord icons[kHudIconCount];
  TextureRecord gauge[kHullGaugeTextureCount];
  TextureRecord kinds[kRouteKindIconCount];
  TextureRecord signs[kRouteSignTextureCount];
  TextureRecord banner[kBannerPictureCount];

  void Install() {
    HudTextureTables& t = HudPictures;
    for (int i = 0; i < kPortraitCount; ++i) t.portraits[i] = &(portraits[i] = MakeRecord(96, 96));
    for (int i = 0; i < 10; ++i) {
      t.digitsA[i] = &(digitsA[i] = MakeRecord(16, 24));
      t.digitsB[i] = &(digitsB[i] = MakeRecord(12, 18));
    }
    for (int i = 0; i < kHudTextureCount; ++i) t.hud[i] = &(hud[i] = MakeRecord(64, 64));
    for (int i = 0; i < kCrewClassTileCount; ++i) t.classTiles[i] = &(tiles[i] = MakeRecord(64, 64));
    for (int i = 0; i < kHudIconCount; ++i) t.icons[i] = &(icons[i] = MakeRecord(48, 48));
    for (int i = 0; i < kHullGaugeTextureCount; ++i) t.hullGauge[i] = &(gauge[i] = MakeRecord(96, 128));
    for (int i = 0; i < kRouteKindIconCount; ++i) t.routeKindIcons[i] = &(kinds[i] = MakeRecord(48, 48));
    for (int i = 0; i < kRouteSignTextureCount; ++i) t.routeSigns[i] = &(signs[i] = MakeRecord(384, 256));
    for (int i = 0; i < kBannerPictureCount; ++i) t.banner[i] = &(banner[i] = MakeRecord(256, 128));
  }
};

class HudScene : public ::testing::Test {
 protected:
  FakePictures pictures;

  void SetUp() override {
    ResetGameState();
    pictures.Install();
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
    SetFrameDelta(kDt);
    EndSlowMotion();
    ClearInput();
    GameSrand(7);
    CurrentTrip.kmLeft = 666;
    CurrentTrip.stageNumber = 0;
    CurrentTrip.gameType = 0;
    for (int i = 0; i < 9; ++i) ResetCar(*GetCarSlot(i));
    CurrentRun.enemyCarCount = 0;
    RecordHudDraws(true);
  }
  void TearDown() override {
    RecordHudDraws(false);
    HudPictures = HudTextureTables();
    for (int i = 0; i < 9; ++i) ResetCar(*GetCarSlot(i));
    ClearInput();
    ScreenStates.Reset();
    ResetGameState();
  }

  static void ResetCar(CarTemplate& c) {
    c.model = 0;
    c.widget = BoxedSprite();
    c.widget.texture = nullptr;
    c.dead = 0;
    c.active = 1;
    c.hull.SetMaximum(100.0f);
    for (int i = 0; i < 4; ++i) {
      c.hull.SetZone(i, 100.0f);
      c.seat[i] = &c.crew[i];
      c.crew[i].dead = 0;
      c.crew[i].active = i == 0 ? 1 : 0;
      c.crew[i].health = i == 0 ? 100.0f : 0.0f;
      c.crew[i].maxHealth = 100.0f;
      c.crew[i].character = i == 0 ? 0 : 36;
      c.crew[i].weapon = 68;
      c.crew[i].spareWeapon = 68;
      c.crew[i].holdSpare = 0;
      c.crew[i].item57Flag = 0;
      c.crew[i].faceVariant = 0;
      c.seats.seatModule[i] = 0;
      c.seats.seatModuleTimer[i] = 1.0f;
    }
    for (int i = 0; i < 8; ++i) c.mounts.mountType[i] = 0;
  }

  static void Seat(CarTemplate& c, int s, int character, float health, float max = 100.0f) {
    c.crew[s].active = 1;
    c.crew[s].dead = health <= 0.0f ? 1 : 0;
    c.crew[s].character = character;
    c.crew[s].health = health;
    c.crew[s].maxHealth = max;
  }

  // One driving frame of the HUD alone, the events of the frame cleared after it.
  static void HudFrame() {
    DrawHudOverlay();
    ClearFrameInput();
  }

  // A click: down in one frame, up (the click) in the next.
  static void PressAt(float x, float y) {
    SetCursorPosition(x, y);
    SetMouseButtonState(0, true);
  }
  static void ReleaseAt(float x, float y) {
    SetCursorPosition(x, y);
    SetMouseButtonState(0, false);
  }

  // The sign phase due now: the stage over for two seconds, the enemies gone.
  static void StageOverForSigns() {
    CurrentTrip.stageOver = true;
    CurrentRun.stageEndTime = 2.5f;
    CurrentRun.enemyCarCount = 0;
  }
  static void PlanShopBothSides(int leftKm, int rightKm) {
    EncounterState& e = CurrentEncounter;
    for (uint8_t& f : e.forkStopFlags) f = 0;
    e.forkStopFlags[0] = e.forkStopFlags[1] = 1;
    e.leftForkKm = leftKm;
    e.rightForkKm = rightKm;
  }
};

}  // namespace hudtest
