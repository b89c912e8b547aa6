// The damage looks of a few car models after a scripted sequence of hits, written
// as one PNG under the build folder's test-output/ so a reviewer can judge them
// by eye: per model, five states left to right (fresh; bullet holes with zone 0
// at level 1; blood, scorches, explosion specks with zones at levels 2 and 3 and
// the front mount lost; every zone at level 3 and the wreck burn; a brightening
// repair back to level 0). Each cell shows the look surface, darkened and made
// transparent by the hit mask, with the mount overlay on top, over a checker.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/support/test_pictures.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_damage_picture_test {
namespace {

class CarDamagePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test_pictures::OutputFolder().empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    test_pictures::RegisterCrewAndVehiclePictures();
  }
  void TearDown() override {
    PlayerCarObject.looks.lookSurface = PlayerCarObject.looks.hitSurface = PlayerCarObject.looks.overlaySurface = nullptr;
    PlayerCarObject.widget.texture = nullptr;
    PlayerCarObject.model = 0;
    // The decoded pictures are the test's own: taken back before the reset.
    pack_.Release();
  }
  // Gives a bank record its decoded picture as 32-bit rows, as the loader would.
  bool AttachPicture(TextureRecord* r) { return pack_.Attach(r) != nullptr; }
  test_pictures::PackPictures pack_;
};

// The car as the layers combine: look colour times hit-mask colour, look alpha
// times mask alpha, then the overlay blended over it, then over a checker.
void DrawCarCell(test_pictures::Sheet& sheet, const PaintSurface& look, const PaintSurface& mask,
                 const PaintSurface& overlay, int x0, int y0, int cw, int ch) {
  for (int y = 0; y < look.pixelHeight && y < ch && y0 + y < sheet.height; ++y)
    for (int x = 0; x < look.pixelWidth && x < cw && x0 + x < sheet.width; ++x) {
      const uint32_t l = look.pixels[y * look.pixelWidth + x];
      const int mx = x * mask.pixelWidth / look.pixelWidth, my = y * mask.pixelHeight / look.pixelHeight;
      const uint32_t m = mask.pixels[my * mask.pixelWidth + mx];
      float c[3], a = ((l >> 24) & 255) / 255.0f * ((m >> 24) & 255) / 255.0f;
      for (int k = 0; k < 3; ++k) c[k] = ((l >> (16 - 8 * k)) & 255) * (((m >> (16 - 8 * k)) & 255) / 255.0f);
      if (x < overlay.pixelWidth && y < overlay.pixelHeight) {
        const uint32_t o = overlay.pixels[y * overlay.pixelWidth + x];
        const float oa = ((o >> 24) & 255) / 255.0f;
        for (int k = 0; k < 3; ++k) c[k] = c[k] * (1 - oa) + ((o >> (16 - 8 * k)) & 255) * oa;
        a = a + oa * (1 - a);
      }
      const float back = ((x / 8 + y / 8) & 1) ? 90.0f : 60.0f;
      uint8_t* d = &sheet.rgba[(static_cast<size_t>(y0 + y) * sheet.width + x0 + x) * 4];
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(c[k] * a + back * (1 - a));
    }
}

int CountBelowAlpha(const PaintSurface& s, uint32_t alpha) {
  int n = 0;
  for (int i = 0; i < s.pixelWidth * s.pixelHeight; ++i) n += (s.pixels[i] >> 24) < alpha;
  return n;
}

TEST_F(CarDamagePicture, ScriptedHitsOnFourModels) {
  const int models[] = {0, 5, 13, 57};
  constexpr int kStates = 5, kCellW = 136, kCellH = 264;
  test_pictures::Sheet sheet(kStates * kCellW, 4 * kCellH);
  for (int p = 750; p < 790; ++p) AttachPicture(GetVehicleBankTexture(p));
  GameSrand(2024);
  for (int row = 0; row < 4; ++row) {
    const int model = models[row];
    SCOPED_TRACE(model);
    // Every hull look decoded and every surface with its pixels.
    ASSERT_TRUE(test_pictures::ShowPlayerCarUndamaged(pack_, model));
    PlayerCar& car = PlayerCarObject;
    car.SetHealth(100.0f, 100.0f);
    for (int i = 0; i < 4; ++i) {
      car.seat[i] = &car.crew[i];
      car.crew[i].active = 1;
      car.crew[i].dead = 0;
      car.crew[i].character = 1;
      car.crew[i].seatNumber = i;
    }
    if (car.IsSmallCarModel()) {
      car.mounts.mountType[0] = 1;
      car.mounts.mountType[5] = 3;
      car.mounts.mountHealth[0] = car.mounts.mountHealth[5] = 100.0f;
    }
    car.UpdateHitLayout();
    const Rect* z = car.hull.zoneRect;
    auto shoot = [&](int count) {
      for (int k = 0; k < count; ++k) {
        const Rect& r = z[k & 3];
        car.PaintBulletHoles(r.left + (r.right - r.left) * (0.2f + 0.6f * (k % 5) / 4.0f),
                             r.top + (r.bottom - r.top) * (0.2f + 0.6f * (k % 7) / 6.0f), k & 1);
      }
    };
    int col = 0;
    auto snapshot = [&]() {
      car.UpdateDamageLook(false);
      DrawCarCell(sheet, *car.looks.lookSurface, *car.looks.hitSurface, *car.looks.overlaySurface, col * kCellW, row * kCellH,
                  kCellW - 8, kCellH - 8);
      ++col;
    };
    snapshot();
    const std::vector<uint32_t> fresh(car.looks.lookSurface->pixels,
                                      car.looks.lookSurface->pixels + car.looks.lookSurface->pixelWidth * car.looks.lookSurface->pixelHeight);
    // Bullet holes; zone 0 at level 1.
    shoot(60);
    car.hull.SetZone(0, 70.0f);
    car.mounts.mountHealth[0] = 60.0f;
    snapshot();
    EXPECT_GT(CountBelowAlpha(*car.looks.hitSurface, 255), 0);
    EXPECT_EQ(car.looks.zoneLook[0], 1);
    // Blood, scorches and explosion specks; zones 1 and 2 at levels 2 and 3, the front mount lost.
    for (int k = 0; k < 6; ++k) {
      car.PaintBloodHit((z[1].left + z[1].right) * 0.5f, (z[1].top + z[1].bottom) * 0.5f);
      car.PaintHitRect(z[2]);
      car.PaintExplosionHit((z[3].left + z[3].right) * 0.5f, (z[3].top + z[3].bottom) * 0.5f);
    }
    car.hull.SetZone(1, 45.0f);
    car.hull.SetZone(2, 20.0f);
    car.mounts.mountHealth[0] = 0.0f;
    snapshot();
    EXPECT_EQ(car.looks.zoneLook[1], 2);
    EXPECT_EQ(car.looks.zoneLook[2], 3);
    if (car.IsSmallCarModel()) {
      EXPECT_EQ(car.mounts.mountLook[0], 4);
    }
    // Every zone at level 3 and the wreck burn.
    car.hull.SetAllZones(10.0f);
    car.PaintWreckBurn();
    snapshot();
    EXPECT_EQ(CountBelowAlpha(*car.looks.hitSurface, 255), 0);  // the burn leaves every pixel opaque
    bool lookChanged = false;
    for (size_t i = 0; i < fresh.size(); ++i) lookChanged = lookChanged || fresh[i] != car.looks.lookSurface->pixels[i];
    EXPECT_TRUE(lookChanged);
    // A repair back to level 0 only brightens the mask.
    car.hull.SetAllZones(100.0f);
    snapshot();
    EXPECT_EQ(car.looks.zoneLook[0], 0);
    for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], car.looks.lookSurface->pixels[i]) << i;
  }
  sheet.Save(kIsExtendedEdition ? "car_damage_looks.png" : "car_damage_looks_base.png");
}


// Copies need the pack's pictures, so these two run here.
TEST_F(CarDamagePicture, AZoneChangeRecopiesEveryMountAndModel31CopiesNoZone) {
  for (int p = 750; p < 790; ++p) AttachPicture(GetVehicleBankTexture(p));
  PlayerCar& car = PlayerCarObject;
  car.model = 0;
  for (int level = 0; level < 4; ++level) ASSERT_TRUE(AttachPicture(GetHullTexture(level)));
  car.looks.lookSurface = GetPlayerLookSurface();
  car.looks.hitSurface = GetPlayerBodySurface();
  car.looks.overlaySurface = GetPlayerOverlaySurface();
  car.SetHealth(100.0f, 100.0f);
  car.mounts.mountType[0] = 1;
  car.mounts.mountType[5] = 3;
  car.mounts.mountHealth[0] = car.mounts.mountHealth[5] = 100.0f;
  car.UpdateDamageLook(false);
  PaintSurface& overlay = *car.looks.overlaySurface;
  // The mount rectangles are 64 design pixels square; the base edition's surfaces
  // hold half as many pixels each way. The scan stays inside the surface.
  const int unit = kIsExtendedEdition ? 64 : 32;
  auto mountPainted = [&](int mx, int my) {
    const int x0 = mx * unit, y0 = my * unit;
    for (int y = y0; y < y0 + unit && y < overlay.pixelHeight; ++y)
      for (int x = x0; x < x0 + unit && x < overlay.pixelWidth; ++x)
        if (overlay.pixels[y * overlay.pixelWidth + x] != 0) return true;
    return false;
  };
  ASSERT_TRUE(mountPainted(0, 0));
  ASSERT_TRUE(mountPainted(1, 1));
  PaintSurface::Clear(&overlay);
  car.UpdateDamageLook(false);  // nothing changed: nothing copied
  EXPECT_FALSE(mountPainted(0, 0));
  car.hull.SetZone(3, 30.0f);  // a zone changes level: both mounts are copied again
  car.UpdateDamageLook(false);
  EXPECT_TRUE(mountPainted(0, 0));
  EXPECT_TRUE(mountPainted(1, 1));
  // Model 31 never copies a zone picture.
  car.model = 31;
  for (int level = 0; level < 4; ++level) AttachPicture(GetHullTexture(4 * 31 + level));
  PaintSurface::Clear(car.looks.lookSurface);
  car.SetHealth(100.0f, 100.0f);
  car.hull.SetZone(1, 10.0f);
  car.UpdateDamageLook(true);
  EXPECT_EQ(car.looks.zoneLook[1], 3);
  for (int i = 0; i < car.looks.lookSurface->pixelWidth * car.looks.lookSurface->pixelHeight; ++i)
    ASSERT_EQ(car.looks.lookSurface->pixels[i], 0u) << i;
}

}  // namespace
}  // namespace car_damage_picture_test
