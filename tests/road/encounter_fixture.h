// A trip ready for stage set-ups: test pictures for the road objects, the car
// decks built and the encounter state reset as at a trip start, the player in
// car model 0 with a living crew of two, and helpers that read a stage's
// footprint (layout code, lead model, car count, spawn kinds, road objects).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_random.h"
#include "trip/game_state.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/global_objects.h"
#include "cars/road_object_pictures.h"
#include "tests/support/road_object_fixture.h"
#include "trip/car_model_decks.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "trip/shuffle_bags.h"
#include "trip/trip_state.h"
#include "road/waves.h"
#include "road_objects/world_lists.h"
#include "cars/cars.h"
#include "cars/pictures_internal.h"

// Region number -> region bits.
inline int RegionBits(int region) {
  static constexpr int kBits[5] = {0, 1, 2, 4, 8};
  return kBits[std::clamp(region, 0, 4)];
}

class EncounterTrip : public ::testing::Test {
 protected:
  void SetUp() override { StartTrip(1); }
  // The test's road-object pictures go with the test: a later test in the
  // program places objects with no pictures, as the game's reset leaves them.
  void TearDown() override { SetRoadObjectTextures(nullptr); }

  // A fresh trip with the seed: pictures, decks, bags and encounter state.
  void StartTrip(unsigned seed) {
    ResetGameState();
    std::vector<TextureRecord*> records;
    for (TestRecord& r : RoadObjectPictures()) records.push_back(&r.record);
    SetRoadObjectTextures(records.data());
    GameSrand(seed);
    BuildCarModelDeckContents();
    ResetEncounterState();
    CurrentTrip.gameType = 0;
    CurrentTrip.kmLeft = 600;
    CurrentTrip.stageNumber = 5;
    CurrentTrip.roadScroll = 0.0f;
    PlayerCar& p = PlayerCarObject;
    p.model = 0;
    for (int i = 0; i < 4; ++i) {
      p.seat[i] = &p.crew[i];
      p.crew[i].active = i < 2 ? 1 : 0;
      p.crew[i].dead = 0;
      p.crew[i].health = i < 2 ? 100.0f : 0.0f;
      p.crew[i].character = i < 2 ? i : 36;
    }
  }

  static void SetRegion(int region) { SetRegionFlags(RegionBits(region)); }
  // The chosen side (right) with these kinds and this encounter code.
  static void ChooseRight(std::initializer_list<int> kinds, int code = 1) {
    EncounterState& e = CurrentEncounter;
    e.chosenForkSide = 0;
    int j = 0;
    for (int k : kinds) e.rightForkSpawnKinds[j++] = k;
    for (; j < 4; ++j) e.rightForkSpawnKinds[j] = 0;
    e.forkEncounterCode[1] = code;
  }
  static int Lead() { return EnnemyCars[0].model; }
  // The hull a set-up asked for: the car's stat 0 raises it by a quarter per step.
  static float BaseHull(const EnnemyCar& car) {
    return car.hull.Maximum() / (1.0f + 0.25f * static_cast<float>(car.stats[0]));
  }
  static int Code() { return CurrentTrip.roadLayoutCode; }
  static int Objects() { return GetWorldListACount() + GetWorldListBCount(); }
  static std::vector<int> Kinds() {
    const int32_t* k = CurrentEncounter.currentSpawnKinds;
    return {k[0], k[1], k[2], k[3]};
  }
};
