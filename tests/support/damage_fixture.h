// A small car scene for the damage tests: an enemy car of a chosen model with a
// sprite picture of w x h pixels (each pixel 1/160 of a screen unit), a hit
// mask of the same size, wound surfaces for its crew, four living members in
// their own seats, and its zone and seat rectangles rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "effects/bullets.h"
#include "actors/passenger.h"
#include "road_objects/road_objects.h"
#include "tests/support/hull_values.h"

// A texture record with w x h pixels (scaled size w/160 by h/160 screen units).
struct TestRecord {
  TextureRecord record;
  TestRecord(int w, int h) {
    record.width = w;
    record.height = h;
    record.scaledWidth = w / 160.0f;
    record.scaledHeight = h / 160.0f;
  }
};

// Lends a registered paint surface (no new surface may register: the registry
// indexes are save identities) a test picture and pixels of its own, and gives
// its own state back at the end of the test.
class BorrowedSurface {
 public:
  BorrowedSurface(PaintSurface& s, TextureRecord& record)
      : s_(s), texture_(s.texture), back_(s.backTexture), pixels_(s.pixels), w_(s.pixelWidth), h_(s.pixelHeight),
        own_(static_cast<size_t>(record.width) * record.height, 0xFFFFFFFFu) {
    s.texture = s.backTexture = &record;
    s.pixels = own_.data();
    s.pixelWidth = record.width;
    s.pixelHeight = record.height;
  }
  ~BorrowedSurface() {
    s_.texture = texture_;
    s_.backTexture = back_;
    s_.pixels = pixels_;
    s_.pixelWidth = w_;
    s_.pixelHeight = h_;
    s_.dirty = 0;
  }
  BorrowedSurface(const BorrowedSurface&) = delete;
  BorrowedSurface& operator=(const BorrowedSurface&) = delete;

 private:
  PaintSurface& s_;
  TextureRecord* texture_;
  TextureRecord* back_;
  uint32_t* pixels_;
  int32_t w_, h_;
  std::vector<uint32_t> own_;
};

// The surfaces of the fixture: enemy slot 3's hit mask and crew wounds, the
// player's hit mask and crew wounds.
struct DamageSurfaces {
  TestRecord hitRecord{16, 32};
  TestRecord woundRecord{8, 8};
  PaintSurface& hit = VehicleSurfaces.enemyHit[3];
  PaintSurface& playerHit = VehicleSurfaces.playerHit;
  PaintSurface* wounds[4] = {&CrewSurfaces.enemy[12], &CrewSurfaces.enemy[13], &CrewSurfaces.enemy[14],
                             &CrewSurfaces.enemy[15]};
  PaintSurface* playerWounds[4] = {&CrewSurfaces.player[0], &CrewSurfaces.player[1], &CrewSurfaces.player[2],
                                   &CrewSurfaces.player[3]};
  std::vector<std::unique_ptr<BorrowedSurface>> loans;
  DamageSurfaces() {
    loans.emplace_back(new BorrowedSurface(hit, hitRecord.record));
    loans.emplace_back(new BorrowedSurface(playerHit, hitRecord.record));
    for (PaintSurface* w : wounds) loans.emplace_back(new BorrowedSurface(*w, woundRecord.record));
    for (PaintSurface* w : playerWounds) loans.emplace_back(new BorrowedSurface(*w, woundRecord.record));
  }
  // One set per test, made by the first SetUpDamageCar and given back by
  // ReleaseDamageCars.
  static std::unique_ptr<DamageSurfaces>& Current() {
    static std::unique_ptr<DamageSurfaces> current;
    return current;
  }
  static DamageSurfaces& Get() {
    if (!Current()) Current().reset(new DamageSurfaces);
    return *Current();
  }
};

inline TestRecord& CarPicture() {
  static TestRecord picture(16, 32);  // 0.1 x 0.2 screen units
  return picture;
}
inline TestRecord& CrewPicture() {
  static TestRecord picture(8, 8);
  return picture;
}

inline void FillSurface(PaintSurface& s, uint32_t value) {
  for (int i = 0; i < s.pixelWidth * s.pixelHeight; ++i) s.pixels[i] = value;
  s.dirty = 0;
}

// Sets a car up at (x, y) with model, health 100 per zone and crew health 100.
inline void SetUpDamageCar(CarTemplate& car, int model, float x, float y, bool player = false) {
  DamageSurfaces& surfaces = DamageSurfaces::Get();
  car.model = model;
  car.bossPhase = 0;
  car.builtInWeapon = 68;
  car.sideFlag = 0;
  car.specialActive = 0;
  car.widget.x = x;
  car.widget.y = y;
  car.widget.texture = &CarPicture().record;
  car.looks.hitSurface = player ? &surfaces.playerHit : &surfaces.hit;
  car.looks.lookSurface = nullptr;
  car.looks.overlaySurface = nullptr;
  car.SetHealth(100.0f, 100.0f);
  SetHullArmour(car.hull, 0.0f, 0.0f);
  for (int i = 0; i < 4; ++i) {
    Passenger& m = car.crew[i];
    m.Reset();
    m.active = 1;
    m.dead = 0;
    m.counted = 0;
    m.gibbed = 0;
    m.remains = 0;
    m.character = 1;
    m.weapon = 0;
    m.spareWeapon = 68;
    m.seatNumber = i;
    m.SetHeading(0.0f);
    for (int& st : m.stats) st = 0;
    m.widget.texture = &CrewPicture().record;
    m.woundSurface = player ? surfaces.playerWounds[i] : surfaces.wounds[i];
    FillSurface(*m.woundSurface, 0xFFFFFFFFu);
    car.seat[i] = &m;
    car.seats.seatModule[i] = 0;
  }
  FillSurface(*car.looks.hitSurface, 0xFFFFFFFFu);
  car.UpdateHitLayout();
}

// Puts a car back as the other tests expect to find it, and the surfaces too.
inline void ReleaseDamageCar(CarTemplate& car) {
  car.widget.texture = nullptr;
  car.looks.hitSurface = nullptr;
  for (Passenger& m : car.crew) {
    m.woundSurface = nullptr;
    m.widget.texture = nullptr;
  }
  DamageSurfaces::Current().reset();
}
