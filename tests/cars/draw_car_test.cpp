// The first pass, DrawCar: mount sprites and their shedding, model parts, the
// body through its hit mask, hanging debris; paused spins; the models that draw
// only one picture and no debris.
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/core/math_helpers.h"
#include "tests/cars/car_drawing_fixture.h"
#include "tests/support/recording_observer.h"
#include "tests/support/enemy_state.h"
#include "tests/support/screen_states.h"
#include "cars/car_slots.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace draw_car_test {
namespace {

using cdt::Bank;
using cdt::CarDrawing;
using cdt::T;

TEST_F(CarDrawing, SmallCarMountsSpinShakeAndComeBeforeBodyAndDebris) {
  Model(enemy, 0);
  enemy.mounts.mountType[0] = 2;  // pair 0, left
  enemy.mounts.mountHealth[0] = 50.0f;
  enemy.mounts.mountType[1] = 2;  // pair 0, right, broken: still drawn, not turning
  enemy.mounts.mountHealth[1] = 0.0f;
  enemy.mounts.mountType[3] = 4;  // pair 1, right: the flying part
  enemy.mounts.mountHealth[3] = 50.0f;
  enemy.mounts.mountType[6] = 1;  // another type: never drawn here
  enemy.mounts.mountHealth[6] = 50.0f;
  enemy.looks.debris[4].part = 2;
  enemy.looks.debris[4].x = 0.01f;
  enemy.looks.debris[4].y = 0.02f;
  enemy.looks.debris[4].angle = 0.3f;
  enemy.DrawCar();
  const float t20 = T() * 20.0f;
  ASSERT_EQ(rec.calls.size(), 5u);
  EXPECT_AT(rec.calls[0], GetSpinningMountTexture(), 0.46f, 0.35f, -t20);
  EXPECT_AT(rec.calls[1], GetSpinningMountTexture(), 0.54f, 0.35f, 0.0f);
  const float k = 0.5f * 0.75f + 0.25f;
  EXPECT_EQ(rec.calls[2].sprite.texture, GetFlyingPartTexture());
  EXPECT_NEAR(rec.calls[2].sprite.rotation, 3 * kPi / 4 + k, 1e-5f);
  EXPECT_LE(std::fabs(rec.calls[2].sprite.x - 0.54f), 0.5f * k * 0.01f + 1e-6f);
  EXPECT_LE(std::fabs(rec.calls[2].sprite.y - 0.65f), 0.5f * k * 0.01f + 1e-6f);
  // The body: the car's own sprite through its hit mask.
  EXPECT_EQ(rec.calls[3].kind, CarDrawKind::kDust);
  EXPECT_EQ(rec.calls[3].mask, Mask(enemy));
  EXPECT_AT(rec.calls[3], enemy.widget.texture, 0.5f, 0.5f, 0.0f);
  EXPECT_AT(rec.calls[4], GetFxTexture29(2), 0.51f, 0.52f, 0.3f);
  EXPECT_EQ(rec.calls[4].kind, CarDrawKind::kPlain);
  // Every sprite is a fresh one: colour 1, add 0, centred and drawn.
  for (const CarDrawCall& c : rec.calls) {
    EXPECT_EQ(c.sprite.flags & (kSpriteCentred | kSpriteDrawn), kSpriteCentred | kSpriteDrawn);
    EXPECT_FLOAT_EQ(c.sprite.colour[3], 1.0f);
  }
}

TEST_F(CarDrawing, PausedMountsStandStillAndDoNotShake) {
  Model(player, 53);
  player.mounts.mountType[4] = 2;
  player.mounts.mountHealth[4] = 80.0f;
  player.mounts.mountType[7] = 4;
  player.mounts.mountHealth[7] = 100.0f;
  SetPaused();
  player.DrawCar();
  ASSERT_GE(rec.calls.size(), 2u);
  EXPECT_AT(rec.calls[0], GetSpinningMountTexture(), 0.46f, 0.7f - 0.045f, 0.0f);
  // Unhurt: k = 0.25, no shake while paused.
  EXPECT_AT(rec.calls[1], GetFlyingPartTexture(), 0.54f, 0.7f + 0.045f, 7 * kPi / 4 + 0.25f);
}

struct ShedCase {
  const char* what;
  float health;
  int debris;  // car-part debris flown off on the first frame
  int sparks;
};

TEST_F(CarDrawing, AFlyingPartShedsOnceWhenItsHitPointsAreGone) {
  const ShedCase cases[] = {
      {"just lost", 0.0f, 1, 8},
      {"blown well below", -300.0f, 1, 8},
      {"already shed", -1024.0f, 0, 0},
      {"far below the marker", -5000.0f, 0, 0},
  };
  for (const ShedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model(enemy, 78);
    ResetObservedCarDrawingEffects();
    ResetObservedEffects();
    enemy.mounts.mountType[2] = 4;  // pair 1, left
    enemy.mounts.mountHealth[2] = c.health;
    for (int frame = 0; frame < 3; ++frame) {
      rec.calls.clear();
      enemy.DrawCar();
      for (const CarDrawCall& call : rec.calls) EXPECT_NE(call.sprite.texture, GetFlyingPartTexture());
    }
    EXPECT_EQ(ObservedCarDrawingEffects().carPartDebris, c.debris);
    EXPECT_EQ(ObservedEffects().sparks, c.sparks);
    if (c.debris) {
      EXPECT_FLOAT_EQ(enemy.mounts.mountHealth[2], -1024.0f);
      EXPECT_NEAR(ObservedCarDrawingEffects().lastX, 0.46f, 1e-6f);
      EXPECT_NEAR(ObservedCarDrawingEffects().lastY, 0.65f - GetRoadScroll(), 1e-6f);
    }
  }
}

TEST_F(CarDrawing, AMountOnACarWithoutHullHealthStaysFinite) {
  Model(enemy, 1);
  enemy.hull.SetMaximum(0.0f);
  enemy.mounts.mountType[0] = 4;
  enemy.mounts.mountHealth[0] = 10.0f;
  enemy.DrawCar();
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_TRUE(std::isfinite(rec.calls[0].sprite.rotation));
  EXPECT_TRUE(std::isfinite(rec.calls[0].sprite.x));
}

struct PartCase {
  const char* what;
  int model;
  bool paused;
  bool wrecked;
  int driverCharacter;
  // Expected parts before the body: texture position, dx, dy, rotation as a
  // multiple of the game time.
  int count;
  int tex[2];
  float dx[2], dy[2], rate[2];
};

TEST_F(CarDrawing, ModelPartsComeBeforeTheBody) {
  const PartCase cases[] = {
      {"27 keeps turning while paused", 27, true, false, 1, 1, {560}, {0}, {0}, {20}},
      {"61 two mounts", 61, false, false, 1, 2, {693, 693}, {-0.04f, 0.04f}, {-0.15f, -0.15f}, {-20, 20}},
      {"61 paused", 61, true, false, 1, 2, {693, 693}, {-0.04f, 0.04f}, {-0.15f, -0.15f}, {0, 0}},
      {"73 one mount", 73, false, false, 1, 1, {693}, {0.04f}, {0.01f}, {20}},
      {"91 part", 91, false, false, 1, 1, {560}, {0}, {0.08f}, {20}},
      {"91 wrecked stops", 91, false, true, 1, 1, {560}, {0}, {0.08f}, {0}},
      {"11 wheels", 11, false, false, 1, 2, {557, 557}, {-0.025f, 0.025f}, {0, 0}, {-10, 10}},
      {"12 wheels paused", 12, true, false, 1, 2, {557, 557}, {-0.025f, 0.025f}, {0, 0}, {0, 0}},
      {"9 wheels with character 35", 9, true, false, 35, 2, {558, 558}, {-0.025f, 0.025f}, {0, 0}, {0, 0}},
      {"10 no wheels otherwise", 10, true, false, 3, 0, {}, {}, {}, {}},
      {"40 nothing", 40, false, false, 1, 0, {}, {}, {}, {}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model(enemy, c.model);
    enemy.seat[0]->character = c.driverCharacter;
    if (c.wrecked) enemy.hull.SetZone(1, 0.0f);
    if (c.paused) SetPaused();
    else ClearPaused();
    enemy.DrawCar();
    ASSERT_EQ(rec.calls.size(), static_cast<size_t>(c.count + 1));
    for (int i = 0; i < c.count; ++i)
      EXPECT_AT(rec.calls[i], Bank(c.tex[i]), 0.5f + c.dx[i], 0.5f + c.dy[i], c.rate[i] * T());
    EXPECT_EQ(rec.calls.back().sprite.texture, enemy.widget.texture);
    EXPECT_EQ(rec.calls.back().kind, CarDrawKind::kDust);
  }
}

TEST_F(CarDrawing, Model30SpinsItsBodyEvenWhilePaused) {
  Model(enemy, 30);
  SetPaused();
  enemy.DrawCar();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_NEAR(enemy.GetHeading(), T() * 20.0f, 1e-4f);
  EXPECT_NEAR(rec.calls[0].sprite.rotation, T() * 20.0f, 1e-4f);
}

TEST_F(CarDrawing, Models31And34And108DrawOnePictureAndNoDebris) {
  struct Case {
    int model;
    CarDrawKind kind;
    int tex;  // -1: the car's own sprite
  };
  const Case cases[] = {{31, CarDrawKind::kDust, 570}, {34, CarDrawKind::kMasked, -1}, {108, CarDrawKind::kDust, 4 * 108 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Model(enemy, c.model);
    for (int k = 0; k < 20; ++k) enemy.looks.debris[k].part = k % 9;
    enemy.hull.SetZone(2, 40.0f);  // level 2 of 100
    enemy.DrawCar();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].kind, c.kind);
    EXPECT_EQ(rec.calls[0].mask, Mask(enemy));
    EXPECT_EQ(rec.calls[0].sprite.texture, c.tex < 0 ? enemy.widget.texture : Bank(c.tex));
    for (int k = 0; k < 20; ++k) enemy.looks.debris[k].part = -1;
  }
  // Model 108's zones all took the lowest health.
  for (float z : enemy.hull.Zones()) EXPECT_FLOAT_EQ(z, 40.0f);
}

TEST_F(CarDrawing, Model64TopTurnsThroughItsFramesAndSoundsOnTheThird) {
  Model(player, 64);
  player.looks.drawOn = 1;
  player.looks.drawLevel = 0.4f;
  int frames[14];
  for (int f = 0; f < 14; ++f) {
    rec.calls.clear();
    player.DrawCar();
    ASSERT_EQ(rec.calls.size(), 2u);
    const CarDrawCall& top = rec.calls[0];
    EXPECT_NEAR(top.sprite.y, 0.7f + 0.085f, 1e-6f);
    EXPECT_FLOAT_EQ(top.sprite.pivotY, -0.5f);
    EXPECT_FLOAT_EQ(top.sprite.rotation, player.looks.drawLevel);
    frames[f] = player.looks.drawCount;
    EXPECT_EQ(top.sprite.texture, GetCarTopTexture(frames[f]));
  }
  // 1/40 s x 12 per frame: the timer passes 3 and reaches 4, where the top stops.
  EXPECT_EQ(player.looks.drawOn, 0);
  bool sawThree = false;
  for (int f : frames) sawThree = sawThree || f == 3;
  EXPECT_TRUE(sawThree);
  // Off: the timer is 0 and the angle eases back.
  rec.calls.clear();
  player.DrawCar();
  EXPECT_FLOAT_EQ(player.looks.drawTimer, 0.0f);
  EXPECT_LT(player.looks.drawLevel, 0.4f);
  EXPECT_EQ(player.looks.drawCount, 0);
}

TEST_F(CarDrawing, ExhaustShotsOfModels9And103) {
  // Model 9: half the frames, none while paused or on the victims list.
  Model(enemy, 9);
  for (int f = 0; f < 400; ++f) enemy.DrawCar();
  const int shots = ObservedCarDrawingEffects().bullets15;
  EXPECT_GT(shots, 140);
  EXPECT_LT(shots, 260);
  EXPECT_NEAR(ObservedCarDrawingEffects().bullet15Y[0], 0.5f - GetRoadScroll() + 0.19f, 1e-6f);
  ResetObservedCarDrawingEffects();
  SetPaused();
  for (int f = 0; f < 50; ++f) enemy.DrawCar();
  ClearPaused();
  PutScreenState(11, 11, 1.0f);
  for (int f = 0; f < 50; ++f) enemy.DrawCar();
  PutScreenState(0, 0, 1.0f);
  EXPECT_EQ(ObservedCarDrawingEffects().bullets15, 0);

  // Model 103 by health: the centre only when fit, all three below a half.
  struct Case {
    float health;
    bool sides;
    bool bothSides;
  };
  for (const Case& c : {Case{100.0f, false, false}, Case{60.0f, true, false}, Case{30.0f, true, true}}) {
    SCOPED_TRACE(c.health);
    Model(enemy, 103);
    enemy.hull.SetAllZones(c.health);
    int centre = 0, left = 0, right = 0;
    for (int f = 0; f < 200; ++f) {
      ResetObservedCarDrawingEffects();
      enemy.DrawCar();
      const CarDrawingEffectLog& log = ObservedCarDrawingEffects();
      for (int i = 0; i < std::min(log.bullets15, 8); ++i) {
        const float dx = log.bullet15X[i] - 0.5f;
        if (std::fabs(dx) < 1e-6f) {
          ++centre;
          EXPECT_NEAR(log.bullet15Y[i], 0.5f - GetRoadScroll() + 0.35f, 1e-6f);
        } else {
          EXPECT_NEAR(log.bullet15Y[i], 0.5f - GetRoadScroll() + 0.345f, 1e-6f);
          (dx < 0 ? left : right)++;
          EXPECT_NEAR(std::fabs(dx), 0.025f, 1e-6f);
        }
      }
    }
    EXPECT_GT(centre, 60);
    EXPECT_EQ(left + right > 0, c.sides);
    if (c.bothSides) {
      EXPECT_GT(left, 60);
      EXPECT_GT(right, 60);
    } else if (c.sides) {
      EXPECT_LT(left + right, centre);  // one side at a time, a quarter of the frames
    }
  }
}

TEST_F(CarDrawing, Model100And102DiscsFollowTheirExtents) {
  SelectEnemyCar(kSlot);
  Model(enemy, 102);
  const float extents[4] = {0.4f, 0.5f, 1.0f, 0.0f};
  SetEnemyDriverDrawState(kSlot, 0.0f, extents, 0, 0.0f);
  enemy.DrawCar();
  // Pairs 1 and 2 are out: four discs, then the body.
  ASSERT_EQ(rec.calls.size(), 5u);
  const float w = enemy.widget.texture->scaledWidth;
  const float t20 = T() * 20.0f;
  EXPECT_AT(rec.calls[0], GetSpinningMountTexture(), 0.5f - w * 0.5f * 0.475f, 0.5f + 0.15f, -t20);
  EXPECT_AT(rec.calls[1], GetSpinningMountTexture(), 0.5f + w * 0.5f * 0.475f, 0.5f + 0.15f, t20);
  EXPECT_AT(rec.calls[2], GetSpinningMountTexture(), 0.5f - w * 0.475f, 0.5f - 0.045f, -t20);
  EXPECT_AT(rec.calls[3], GetSpinningMountTexture(), 0.5f + w * 0.475f, 0.5f - 0.045f, t20);
  // Wrecked 102 discs stand still; model 100 adds its core first.
  enemy.hull.SetZone(0, 0.0f);
  rec.calls.clear();
  enemy.DrawCar();
  EXPECT_FLOAT_EQ(rec.calls[0].sprite.rotation, 0.0f);
  Model(enemy, 100);
  SetEnemyDriverDrawState(kSlot, 0.5f, extents, 0, 0.0f);
  enemy.DrawCar();
  ASSERT_EQ(rec.calls.size(), 6u);
  EXPECT_AT(rec.calls[0], Bank(842), 0.5f, 0.5f + enemy.widget.texture->scaledHeight * 0.25f, 0.0f);
}

}  // namespace

namespace {

using cdt::CarDrawing;

// With no collection the sprites go to the renderer alone (not running here);
// the passes' own effects and state changes happen all the same.
TEST_F(CarDrawing, WithoutACollectionThePassesStillShedAndPuff) {
  CollectCarSprites(nullptr);
  ASSERT_EQ(CarSpriteCollection(), nullptr);
  Model(enemy, 2);
  enemy.mounts.mountType[1] = 4;
  enemy.mounts.mountHealth[1] = 0.0f;
  enemy.boost = 1;
  enemy.DrawCar();
  enemy.DrawCrew(-1);
  enemy.DrawOverlays();
  enemy.DrawTopLayer();
  EXPECT_EQ(ObservedCarDrawingEffects().carPartDebris, 1);
  EXPECT_EQ(ObservedCarDrawingEffects().rearExhausts, 2);
  EXPECT_FLOAT_EQ(enemy.mounts.mountHealth[1], -1024.0f);
  EXPECT_TRUE(rec.calls.empty());
  CollectCarSprites(&rec.calls);
}

}  // namespace
}  // namespace draw_car_test
