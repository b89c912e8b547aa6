// A small driving scene for the frame, screen and collision tests: the player
// car and the eight enemy cars back to a plain state (model 0, a living driver,
// 100 per zone, no texture), a frame time of 1/60 s, no input, and helpers that
// place a car with a test picture of a given size.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "trip/car_model_decks.h"
#include "road/encounter_director.h"
#include "road_objects/world_lists.h"
#include "trip/rect_overlaps.h"
#include "enemies/enemy_driver.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "tests/support/recording_observer.h"
#include "trip/trip_state.h"

class DrivingScene : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    for (int i = 0; i < 9; ++i) ResetCar(*GetCarSlot(i));
    SetFrameDelta(kDt);
    EndSlowMotion();
    ClearInput();
    CurrentRun.enemyCarCount = 0;
    CurrentTrip.stageNumber = 5;  // past the early-stage push rule
    Steps().clear();
  }
  void TearDown() override {
    for (int i = 0; i < 9; ++i) ResetCar(*GetCarSlot(i));
    ListenToDrivingSteps(nullptr);
    ClearInput();
  }

  static void ResetCar(CarTemplate& c) {
    c.model = 0;
    c.widget = BoxedSprite();
    c.widget.texture = nullptr;
    c.widget.x = c.widget.y = 0.0f;
    c.widget.box = Rect{0, 0, 0, 0};
    c.hitPoints = 0.0f;
    c.dead = 0;
    c.active = 1;
    c.hull.SetMaximum(100.0f);
    for (int i = 0; i < 4; ++i) {
      c.hull.SetZone(i, 100.0f);
      c.stats[i] = 0;
      c.seat[i] = &c.crew[i];
      c.crew[i].dead = 0;
      c.crew[i].active = i == 0 ? 1 : 0;
      c.crew[i].health = i == 0 ? 100.0f : 0.0f;
      c.seats.seatModule[i] = 0;
      c.seats.seatModuleTimer[i] = 0.0f;
    }
    for (int i = 0; i < 8; ++i) {
      c.mounts.mountType[i] = 0;
      c.mounts.mountHealth[i] = 0.0f;
    }
    c.boost = 0;
    c.touching = 0;
    c.specialActive = 0;
    c.weaponJamTimer = c.fireTimer = 0.0f;
    c.prevPosition[0] = c.prevPosition[1] = 0.0f;
  }

  // A car of the model at (x, y) with the picture; its previous place is the same.
  static void Place(CarTemplate& c, int model, float x, float y, TextureRecord* picture) {
    c.model = model;
    c.widget.texture = picture;
    c.widget.x = x;
    c.widget.y = y;
    c.prevPosition[0] = x;
    c.prevPosition[1] = y;
    c.widget.FitBoxToTexture();
  }

  static TextureRecord Picture(float w, float h) {
    TextureRecord r;
    r.scaledWidth = w;
    r.scaledHeight = h;
    return r;
  }

  static std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
  }
  static void Record(const char* step) { Steps().push_back(step); }
  // Records each step with the frame time it sees: "bullets@0.5" means half the
  // frame's step.
  static void RecordWithTime(const char* step) {
    const float ratio = GetFrameTime() / kDt;
    Steps().push_back(std::string(step) + (ratio < 0.75f ? "@half" : ""));
  }
};
