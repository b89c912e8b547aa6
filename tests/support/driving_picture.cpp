/*
 * Stages a driving scene on a running renderer and compares pixels of its frames with expected
 * colours. SetUp resets the game state before it starts the renderer; a test then places cars and
 * objects, and TearDown detaches their pictures before the renderer stops. Objects are found again
 * through placed_, cars through their slots.
 */
#include "tests/support/driving_picture.h"

#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "trip/game_state.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "tests/support/screen_states.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

void DrivingPictureTest::SetUp() {
  ResetGameState();
  rt::StartRenderer();
  // A failure here skips the test body, but TearDown still runs.
  ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  SetFrameDelta(1.0f / 60.0f);
  EndSlowMotion();
}

void DrivingPictureTest::TearDown() {
  for (int i = 0; i < 9; ++i) {
    CarTemplate* car = GetCarSlot(i);
    car->widget.texture = nullptr;
    for (Passenger& m : car->crew) m.widget.texture = nullptr;
    car->looks.hitSurface = nullptr;
    car->model = 0;
  }
  // Runs after the test body, so a placed object must outlive it and can't be a local there.
  for (AI* o : placed_) {
    o->widget.texture = nullptr;
    o->active = 0;
  }
  placed_.clear();
  ResetDrivingScreen();
  ResetWorldLists();
  rt::StopRenderer();
  ResetGameState();
}

void DrivingPictureTest::PlaceCar(CarTemplate& car, int model, float x, float y, TextureRecord* picture) {
  car.model = model;
  car.widget.texture = picture;
  car.widget.x = x;
  car.widget.y = y;
  car.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
  for (float& c : car.widget.colour) c = 1.0f;
  car.widget.rotation = 0.0f;
  car.prevPosition[0] = x;
  car.prevPosition[1] = y;
  car.hull.SetAllZones(100.0f);
  car.hull.SetMaximum(100.0f);
  for (uint8_t& m : car.mounts.mountType) m = 0;
  car.widget.FitBoxToTexture();
  // A surface already set is kept. Otherwise an enemy's is picked by its index in EnnemyCars, so a
  // car that isn't the player's must be an element of that array.
  if (!car.looks.hitSurface)
    car.looks.hitSurface = car.IsPlayerCar() ? &VehicleSurfaces.playerHit
                                       : &VehicleSurfaces.enemyHit[static_cast<EnnemyCar*>(&car) - EnnemyCars];
  car.looks.hitSurface->texture = rt::MakePicture(80, 128, 0xFFFFFFFFu);
}

void DrivingPictureTest::PlaceObject(AI& o, float x, float screenY, TextureRecord* picture, bool ground) {
  o.active = 1;
  o.dead = 0;
  o.widget.texture = picture;
  o.widget.flags = static_cast<uint8_t>(kSpriteCentred | kSpriteDrawn);
  for (float& c : o.widget.colour) c = 1.0f;
  o.widget.rotation = 0.0f;
  o.widget.x = x;
  // Stored relative to the scroll: screenY 0.5 at roadScroll 2.0 gives -1.5. Set roadScroll before
  // placing.
  o.widget.y = screenY - CurrentTrip.roadScroll;
  o.widget.FitBoxToTexture();
  if (ground)
    AppendToWorldListB(&o);
  else
    AppendToWorldListA(&o);
  placed_.push_back(&o);
}

namespace rt {

// Fractions are cut down to whole pixels: 0.5 of a width of 320 is column 160. Keep x and y below
// 1, since 1.0 gives column 320, one past the last.
uint32_t PixelAt(const Frame& f, float x, float y) {
  return f.At(static_cast<int>(x * static_cast<float>(f.width)), static_cast<int>(y * static_cast<float>(f.height)));
}

void ExpectProbes(const Frame& f, const Probe* probes, size_t count, int tolerance) {
  for (size_t i = 0; i < count; ++i) {
    const Probe& p = probes[i];
    EXPECT_TRUE(Near(PixelAt(f, p.x, p.y), p.expected, tolerance))
        << p.what << ": " << Hex(PixelAt(f, p.x, p.y)) << " instead of " << Hex(p.expected);
  }
}

}  // namespace rt
