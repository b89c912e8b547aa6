// A fixture for frames of the driving screen drawn headless: the renderer on
// its test window, the driving screen as the current state, frames of 1/60 s
// without slow motion. Cars and road objects are placed with the pictures the
// test chooses; the tear-down takes every one of them back and empties the
// driving screen and the world lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/texture_table.h"
#include "actors/ai.h"
#include "cars/cars.h"
#include "tests/render/render_test_support.h"

class DrivingPictureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts a car of `model` upright at (x, y) with the picture as its body, every
  // zone at 100 of 100 and no mounts. The body is drawn through the car's hit
  // mask: an unmarked (opaque white) mask of the body's size shows it whole.
  void PlaceCar(CarTemplate& car, int model, float x, float y, TextureRecord* picture);
  // A road object at a screen position (kept in world y), in world list B when
  // it lies on the ground, else in list A.
  void PlaceObject(AI& o, float x, float screenY, TextureRecord* picture, bool ground);

 private:
  std::vector<AI*> placed_;
};

namespace rt {

// The pixel of the frame at (x, y) in screen units.
uint32_t PixelAt(const Frame& f, float x, float y);

// A point of a frame where a colour is expected.
struct Probe {
  const char* what;
  float x, y;
  uint32_t expected;
};
// Expects every probe's pixel within `tolerance` of its colour (one failure
// each, named by what it shows).
void ExpectProbes(const Frame& f, const Probe* probes, size_t count, int tolerance);
template <size_t N>
void ExpectProbes(const Frame& f, const Probe (&probes)[N], int tolerance) {
  ExpectProbes(f, probes, N, tolerance);
}

}  // namespace rt
