// The projectiles drawn headless and written as PNGs under test-output/: a
// sheet of every projectile type in flight with its glow, and a seeded fight in
// which gunners of several aim patterns fire at the player car, drawn in the
// pack's pictures of the cars, their gunners and the shots.
#include <gtest/gtest.h>

#include "enemies/crew_gunner.h"
#include "effects/projectiles.h"
#include "road/projectile_flight.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road_objects/road_objects.h"
#include "cars/cars.h"
#include "actors/passenger.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/render/render_test_support.h"
#include "tests/support/driving_picture.h"
#include "tests/support/test_pictures.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace projectile_picture_test {
namespace {

constexpr uint32_t kBackground = 0xFF000000u;

// One colour per projectile picture, its glow twin a darker shade.
uint32_t ShotColour(int i) {
  const uint32_t r = 60 + (i * 37) % 190, g = 60 + (i * 71) % 190, b = 60 + (i * 113) % 190;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

class ProjectilePicture : public DrivingPictureTest {
 protected:
  void SetUp() override {
    DrivingPictureTest::SetUp();
    if (HasFatalFailure()) return;
    TextureRecord* shots[kBulletTextureCount];
    TextureRecord* glows[kBulletTextureCount];
    for (int i = 0; i < kBulletTextureCount; ++i) {
      shots[i] = rt::MakePicture(14, 22, ShotColour(i));
      const uint32_t c = ShotColour(i);
      glows[i] = IsGlowless(i) ? nullptr : rt::MakePicture(40, 40, 0x60000000u | (c & 0x00FFFFFFu));
    }
    SetBulletTextures(shots, glows);
    CurrentTrip.roadScroll = 0.0f;
  }
  void TearDown() override {
    ResetProjectiles();
    SetBulletTextures(nullptr, nullptr);
    DrivingPictureTest::TearDown();
    // The fight's registrations moved the row cursor.
    test_pictures::ResetTextureTableAndPack();
  }
  static bool IsGlowless(int i) {
    for (int k : {5, 6, 11, 12, 26, 27, 28, 29, 31, 32, 33})
      if (k == i) return true;
    return false;
  }
};

// The spawner of each type, fired at rest at a point.
void FireType(int type, float x, float y) {
  AI* o = &EnnemyCars[0];
  switch (type) {
    case 0: SpawnBulletType0(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 1: SpawnBulletType1(x, y, 0, 0, 0, 1, o, nullptr, false); break;
    case 2: SpawnBulletType2(x, y, 0, 0, 0, 1, o, nullptr, false, false); break;
    case 3: SpawnBulletType3(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 4: SpawnBulletType4(x, y, 0, 0, 0, 1, o, nullptr, false); break;
    case 5: SpawnBulletType5(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 6: SpawnBulletType6(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 7: SpawnBulletType7(x, y, 0, 0, 0, 1, o, nullptr, false); break;
    case 8: SpawnBulletType8(x, y, 0, 0, 0, 1, o, nullptr, false); break;
    case 9: SpawnBulletType9(x, y, 0, 0, 0, 1, o, nullptr, false); break;
    case 10: SpawnBulletType10(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 11: SpawnBulletType11(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 12: SpawnBulletType12(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 13: SpawnBulletType13(x, y, 0, 0, 0, 1, o, nullptr, 0); break;
    case 14: SpawnBulletType14(x, y, 0, 0, 0, 1, nullptr, nullptr); break;
    case 15: SpawnBulletType15(x, y, 0, 0, 0, 2, nullptr, nullptr); break;
    case 16: SpawnBulletType16(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 21: SpawnBulletType21(x, y, 0, 0, 0, 1, o, nullptr, 0); break;
    case 22: SpawnBulletType22(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 25: SpawnBulletType25(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 26: SpawnBulletType26(x, y, 0, 0, 0, 1, o, nullptr, 1.0f); break;
    case 27: SpawnBulletType27(x, y, 0, 0, 0, 1, o, nullptr, 1.0f); break;
    case 28: SpawnBulletType28(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 29: SpawnBulletType29(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 30: SpawnBulletType30(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 31: SpawnBulletType31(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 32: SpawnBulletType32(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 33: SpawnBulletType33(x, y); break;
    case 34: SpawnBulletType34(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 35: SpawnBulletType35(x, y, 0, 0, 0, 1, o, nullptr); break;
    case 41: SpawnBulletType41(x, y, 0, 0, 0, 1, o, nullptr); break;
    default: break;
  }
}

TEST_F(ProjectilePicture, EveryTypeInFlightWithItsGlow) {
  const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                       16, 21, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 41};
  const int n = static_cast<int>(sizeof types / sizeof types[0]);
  for (int k = 0; k < n; ++k) {
    const float x = 0.1f + 0.1f * static_cast<float>(k % 9);
    const float y = 0.15f + 0.2f * static_cast<float>(k / 9);
    FireType(types[k], x, y);
    Bullets& b = GetBulletSlot(k);
    ASSERT_TRUE(b.IsLive()) << types[k];
    b.widget.rotation = 0.0f;  // upright, so each picture sits on its centre
  }
  BeginFrame();
  ClearTargetBlack();
  DrawBulletsOverlay(0.0f, 0.0f);  // glow under the shots, as the overlay pass lays it
  // The overlay frees the one-frame types: put them back for the sheet.
  for (int k = 0; k < n; ++k) {
    if (!GetBulletSlot(k).IsLive())
      FireType(types[k], 0.1f + 0.1f * static_cast<float>(k % 9), 0.15f + 0.2f * static_cast<float>(k / 9));
  }
  for (int k = 0; k < n; ++k) GetBulletSlot(k).widget.rotation = 0.0f;
  DrawBullets(0.0f, 0.0f);
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  test_pictures::SaveFrame("projectile_types.png", f.pixels, f.width, f.height);
  for (int k = 0; k < n; ++k) {
    const Bullets& b = GetBulletSlot(k);
    int index = -1;
    for (int i = 0; i < kBulletTextureCount; ++i)
      if (GetBulletTexture(i) == b.widget.texture) index = i;
    ASSERT_GE(index, 0) << types[k];
    const int px = static_cast<int>(b.widget.x * static_cast<float>(f.width));
    const int py = static_cast<int>(b.widget.y * static_cast<float>(f.height));
    const uint32_t expected = ShotColour(index);
    const uint32_t seen = f.At(px, py);
    const float alpha = b.widget.colour[3];
    if (alpha >= 0.99f) {
      EXPECT_TRUE(rt::Near(seen, expected, 6)) << "type " << types[k] << " " << rt::Hex(seen) << " vs "
                                               << rt::Hex(expected);
    }
    // Where the glow twin has a picture, its halo shows around the shot.
    const int gx = px + static_cast<int>(0.012f * static_cast<float>(f.width));
    const uint32_t halo = f.At(gx, py);
    EXPECT_EQ(halo != kBackground, !IsGlowless(index)) << "type " << types[k] << " " << rt::Hex(halo);
  }
}

TEST_F(ProjectilePicture, ASeededFightOfSeveralAimPatterns) {
  // The pack's pictures, registered in their rows as start-up does: the crews,
  // the cars' hull looks, and the shots with their glows.
  test_pictures::PackPictures pack;
  if (!pack.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
  test_pictures::StartRowsOnPackDirectory();
  test_pictures::LoadCrewAndVehiclePictures();
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadBulletTextures"));
  LoadBulletTextures();
  for (int i = 0; i < kBulletTextureCount; ++i) {
    ASSERT_NE(pack.Attach(GetBulletTexture(i)), nullptr) << i;
    if (GetBulletGlowTexture(i)) {
      ASSERT_NE(pack.Attach(GetBulletGlowTexture(i)), nullptr) << i;
    }
  }
  constexpr int kModel = 10;
  TextureRecord* car = GetHullTexture(4 * kModel);  // the undamaged look
  TextureRecord* crewPic = GetCharacterSprite(0, 1, nullptr);
  ASSERT_NE(pack.Attach(car), nullptr);
  ASSERT_NE(pack.Attach(crewPic), nullptr);
  TextureRecord* enemyPic = car;

  GameSrand(25);
  auto place = [&](CarTemplate& c, float x, float y, TextureRecord* pic) {
    c.model = kModel;
    c.bossPhase = 0;
    c.widget.texture = pic;
    c.widget.x = x;
    c.widget.y = y;
    c.widget.rotation = 0.0f;
    c.hull.SetAllZones(1000.0f);
    c.hull.SetMaximum(1000.0f);
    c.UpdateHitLayout();
    for (int s = 0; s < 4; ++s) {
      Passenger& m = c.crew[s];
      m.Reset();
      m.active = 1;
      m.dead = 0;
      m.character = 1;
      m.widget.texture = crewPic;
      m.widget.x = x + (s & 1 ? 0.02f : -0.02f);
      m.widget.y = y + (s & 2 ? 0.04f : -0.04f);
      c.seat[s] = &m;
    }
  };
  place(PlayerCarObject, 0.5f, 0.8f, car);
  const int patterns[3][3] = {{52, 57, 89}, {5, 20, 68}, {36, 44, 61}};
  const int weapons[3] = {0, 1, 3};
  for (int e = 0; e < 3; ++e) {
    EnnemyCar& c = EnnemyCars[e];
    place(c, 0.3f + 0.2f * static_cast<float>(e), 0.2f, enemyPic);
    for (int s = 1; s < 4; ++s) {
      SetAimPattern(&c.gunner[s], patterns[e][s - 1]);
      c.crew[s].weapon = weapons[(e + s) % 3];
      c.crew[s].weaponTimer = Random01();
    }
  }
  int fired = 0;
  for (int frame = 0; frame < 45; ++frame) {
    CurrentRun.drivingFrameCount += 1;
    PlayerCarObject.shotCount += (frame % 10 == 0) ? 1 : 0;  // pattern 89 answers these
    for (int e = 0; e < 3; ++e) {
      SelectEnemyCar(e);
      EnnemyCars[e].ShootCrew(1.0f / 60.0f);
    }
    SelectEnemyCar(0);
    // The road scrolls: shots keep world y, so aimed ones move down the screen.
    CurrentTrip.roadScroll += 1.0f / 60.0f;
    UpdateBullets(1.0f / 60.0f, CurrentTrip.roadScroll);
    fired = std::max(fired, CountLiveBullets());
  }
  EXPECT_GT(fired, 10);
  // Shots fly from the enemies toward the player's half of the screen.
  int below = 0;
  for (int i = 0; i < kBulletPoolSize; ++i) {
    const Bullets& b = GetBulletSlot(i);
    if (b.IsLive() && b.widget.y + CurrentTrip.roadScroll > 0.3f) ++below;
  }
  EXPECT_GT(below, 3);
  BeginFrame();
  ClearTargetBlack();
  CarTemplate* cars[4] = {&EnnemyCars[0], &EnnemyCars[1], &EnnemyCars[2], &PlayerCarObject};
  for (CarTemplate* c : cars) DrawSprites(&c->widget, 1, 0.0f, 0.0f);
  // The gunners in their seats, turned where they aim.
  for (CarTemplate* c : cars)
    for (Passenger& m : c->crew) DrawSprites(&m.widget, 1, 0.0f, 0.0f);
  DrawBullets(0.0f, CurrentTrip.roadScroll);
  const rt::Frame f = rt::ReadScene();
  ASSERT_GT(f.width, 0);
  test_pictures::SaveFrame("projectile_fight.png", f.pixels, f.width, f.height);
  // Each enemy car shows its picture where it stands.
  for (int e = 0; e < 3; ++e) {
    const Sprite& w = EnnemyCars[e].widget;
    const int x0 = static_cast<int>((w.x - 0.5f * enemyPic->scaledWidth) * static_cast<float>(f.width));
    const int x1 = static_cast<int>((w.x + 0.5f * enemyPic->scaledWidth) * static_cast<float>(f.width));
    const int y0 = static_cast<int>((w.y - 0.5f * enemyPic->scaledHeight) * static_cast<float>(f.height));
    const int y1 = static_cast<int>((w.y + 0.5f * enemyPic->scaledHeight) * static_cast<float>(f.height));
    int shown = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, f.width); ++x) shown += f.At(x, y) != kBackground;
    EXPECT_GT(shown, 100) << "enemy car " << e;
  }
}

}  // namespace
}  // namespace projectile_picture_test
