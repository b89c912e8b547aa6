// A small car scene for the damage tests: an enemy car of a chosen model with a
// sprite picture of w x h pixels (each pixel 1/160 of a screen unit), a hit
// mask of the same size, wound surfaces for its crew, four living members in
// their own seats, and its zone and seat rectangles rebuilt.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/texture_table.h"
#include "engine/render/paint_surface.h"
#include "entities/global_objects.h"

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

// The paint surfaces of the fixture, made once per test program (paint surfaces
// register themselves for good).
struct DamageSurfaces {
  TestRecord hitRecord{16, 32};
  TestRecord woundRecord{8, 8};
  PaintSurface hit;
  PaintSurface wounds[4];
  PaintSurface playerHit;
  PaintSurface playerWounds[4];
  DamageSurfaces() {
    hit.Attach(&hitRecord.record, &hitRecord.record);
    playerHit.Attach(&hitRecord.record, &hitRecord.record);
    for (PaintSurface& w : wounds) w.Attach(&woundRecord.record, &woundRecord.record);
    for (PaintSurface& w : playerWounds) w.Attach(&woundRecord.record, &woundRecord.record);
  }
  static DamageSurfaces& Get() {
    static DamageSurfaces surfaces;
    return surfaces;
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
  car.hitSurface = player ? &surfaces.playerHit : &surfaces.hit;
  car.lookSurface = nullptr;
  car.overlaySurface = nullptr;
  car.SetHealth(100.0f, 100.0f);
  car.armour = car.maxArmour = 0.0f;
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
    m.woundSurface = player ? &surfaces.playerWounds[i] : &surfaces.wounds[i];
    FillSurface(*m.woundSurface, 0xFFFFFFFFu);
    car.seat[i] = &m;
    car.seatModule[i] = 0;
  }
  FillSurface(*car.hitSurface, 0xFFFFFFFFu);
  car.UpdateHitLayout();
}

// Puts a car back as the other tests expect to find it.
inline void ReleaseDamageCar(CarTemplate& car) {
  car.widget.texture = nullptr;
  car.hitSurface = nullptr;
  for (Passenger& m : car.crew) {
    m.woundSurface = nullptr;
    m.widget.texture = nullptr;
  }
}
