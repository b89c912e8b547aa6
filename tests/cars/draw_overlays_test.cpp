// The third and fourth passes and the weapon props: overlay surfaces, turrets
// keyed on weapons, boss heads and their looks, phase bodies, model 98's looks,
// the boost exhaust; the props of crew weapons 53..60; armour plates, tops,
// arms, emitters and the flash of the top layer.
#include <cmath>
#include <utility>

#include "engine/core/math_helpers.h"
#include "engine/input/input.h"
#include "tests/cars/car_drawing_fixture.h"
#include "tests/support/recording_observer.h"
#include "tests/support/enemy_state.h"
#include "trip/trip_state.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace draw_overlays_test {
namespace {

using cdt::Bank;
using cdt::CarDrawing;
using cdt::T;

// The overlay goes through the car's own hit mask, like the body drawn by the first pass, so both
// show the same damage outline.
TEST_F(CarDrawing, SmallCarsLayTheirOverlaySurfaceOverTheBody) {
  Model(player, 54);
  // Entry 0 belongs to the player's car; an enemy car uses entry 1 + its slot.
  player.looks.overlaySurface = &VehicleSurfaces.overlays[0];
  player.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].sprite.texture, VehicleSurfaces.overlays[0].texture);
  EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kDust);
  EXPECT_EQ(rec.calls[0].mask, Mask(player));
  player.looks.overlaySurface = nullptr;
}

// One weapon on one model with the turret picture it should select. The same weapon maps to
// another index on another model: weapon 62 is turret 0 on model 17 but 4 on model 26.
struct TurretCase {
  const char* what;
  int model;
  int weapon;     // the built-in weapon on 17, the seat-2 weapon otherwise
  bool mouse;     // button 0 held
  int turret;     // expected turret index, -1 for none
  bool barrel;    // the spinning barrel first
};

// The pass draws from the bottom up: spinning barrel if the weapon has one, turret, then the
// seat-2 gunner again so that he is not hidden under his turret. A weapon without a turret still
// gets the gunner's two sprites.
TEST_F(CarDrawing, TurretsFollowTheirWeaponAndCarryTheGunnerOver) {
  const TurretCase cases[] = {
      {"17 weapon 62", 17, 62, false, 0, false},
      {"18 weapon 63", 18, 63, false, 1, false},
      {"48 weapon 64", 48, 64, false, 2, false},
      {"19 weapon 65", 19, 65, false, 3, true},
      {"26 weapon 65", 26, 65, false, 7, true},
      {"26 weapon 62", 26, 62, false, 4, false},
      {"20 weapon 66 on an odd step", 20, 66, false, 9, false},
      {"26 weapon 66 on an odd step", 26, 66, false, 11, false},
      {"17 weapon 66 without the button", 17, 66, false, 8, false},
      {"49 no turret weapon", 49, 3, false, -1, false},
  };
  for (const TurretCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model(player, c.model);
    // Model 17 takes its turret from the car's built-in weapon, the other models here from what
    // the seat-2 member holds.
    if (c.model == 17) player.builtInWeapon = c.weapon;
    else player.seat[2]->weapon = c.weapon;
    SetMouseButtonState(0, c.mouse);
    player.seat[2]->SetHeading(0.3f);
    player.DrawOverlays();
    // k is the index of the next expected call. It moves on only for parts this case has, so one
    // set of checks serves two to four calls.
    size_t k = 0;
    if (c.barrel) {
      ASSERT_GT(rec.calls.size(), k);
      TextureRecord* turret = GetTurretTexture(c.turret, &player);
      float vx, vy;
      AngleToVector(&vx, &vy, 0.3f);
      // The barrel sits out along the gunner's heading, scaled by the turret's own size, with a
      // fixed 0.0825 added towards the rear. At game time 0.1 it has turned by 1.6.
      EXPECT_AT(rec.calls[k], GetSpinningMountTexture(), 0.5f + turret->scaledWidth * vx * 0.4f,
                0.7f + turret->scaledHeight * vy * 0.39f + 0.0825f, T() * 16.0f);
      ++k;
    }
    if (c.turret >= 0) {
      ASSERT_GT(rec.calls.size(), k);
      // The side turret ignores the 0.3 set above and takes the heading that sideFlag gives.
      const float heading = c.model == 17 && c.weapon == 66 ? -kPi : 0.3f;  // sideFlag clear
      EXPECT_AT(rec.calls[k], GetTurretTexture(c.turret, &player), 0.5f, 0.7f, heading);
      EXPECT_FLOAT_EQ(rec.calls[k].sprite.pivotY, 0.5f);
      ++k;
    }
    // Then the seat-2 crew: seat and member.
    ASSERT_EQ(rec.calls.size(), k + 2);
  }
  // Button state is kept outside the car, so it is released here and not left to the next Model()
  // call.
  SetMouseButtonState(0, false);
}

// Weapon 66 swaps turret 8 for 9 on odd steps, under different conditions. Model 17 needs the
// button held, while model 21 flickers with the button released as long as its gunner has health.
TEST_F(CarDrawing, TheSideTurretFlickersOnTheOddSteps) {
  // Game time 0.1: int(1.2) = 1 (odd) at 12 steps a second, int(1.6) = 1 at 16.
  Model(player, 17);
  player.builtInWeapon = 66;
  SetMouseButtonState(0, true);
  player.DrawOverlays();
  EXPECT_EQ(rec.calls[0].sprite.texture, GetTurretTexture(9, &player));
  SetMouseButtonState(0, false);
  Model(player, 21);
  player.seat[2]->weapon = 66;
  player.DrawOverlays();
  EXPECT_EQ(rec.calls[0].sprite.texture, GetTurretTexture(9, &player));
  Model(player, 21);
  player.seat[2]->weapon = 66;
  // The step is still odd, so turret 8 shows that a gunner at 0 health stops the flicker.
  player.seat[2]->health = 0.0f;
  player.DrawOverlays();
  EXPECT_EQ(rec.calls[0].sprite.texture, GetTurretTexture(8, &player));
}

// The head picture depends on lookVariant, and only look 1 has two pictures. On enemy model 28 the
// burst gate chooses between them: closed gives the steady 579, open gives 580 on an odd step.
TEST_F(CarDrawing, BossHeadsTakeTheirLookAndTurnWithTheirGunner) {
  struct Case {
    int model;
    int look;
    bool gateClosed;
    int tex;
  };
  // Game time 0.1: int(1.6) is odd, so an open gate blinks look 1.
  const Case cases[] = {{28, 0, false, 578}, {28, 1, false, 580}, {28, 1, true, 579}, {28, 2, false, 581},
                        {68, 0, false, 582}, {68, 2, false, 585}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model * 10 + c.look);
    Model(enemy, c.model);
    enemy.lookVariant = c.look;
    enemy.seat[1]->SetHeading(0.8f);
    // Set in both directions for each case, so no case depends on the gate left by the one before.
    SetEnemyBurstGate(kSlot, 1, c.gateClosed);
    enemy.DrawOverlays();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_AT(rec.calls[0], Bank(c.tex), 0.5f, 0.5f, 0.8f);
    // The head turns about a point 0.1 off its centre, so the pivot matters as much as the angle.
    EXPECT_FLOAT_EQ(rec.calls[0].sprite.pivotY, 0.1f);
  }
  // Model 68 blinks while the button is held.
  Model(player, 68);
  player.lookVariant = 1;
  // For the player's car the button takes the part of the gate: held gives 584 on this odd step,
  // released gives 583.
  SetMouseButtonState(0, true);
  player.DrawOverlays();
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(584));
  SetMouseButtonState(0, false);
  rec.calls.clear();
  player.DrawOverlays();
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(583));
}

// The base stays unrotated, the head turns with the seat-1 gunner, and the shield comes last so
// that it covers both. Closing the gate adds the third call without changing the first two.
TEST_F(CarDrawing, Model30ShowsItsShieldWhileTheGateIsClosed) {
  Model(enemy, 30);
  enemy.seat[1]->SetHeading(1.1f);
  // The seat-1 gunner may fire: no shield (a reset gunner holds fire, which shields).
  SetEnemyBurstGate(kSlot, 1, false);
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_AT(rec.calls[0], Bank(587), 0.5f, 0.5f, 0.0f);
  EXPECT_AT(rec.calls[1], Bank(586), 0.5f, 0.5f, 1.1f);
  SetEnemyBurstGate(kSlot, 1, true);
  rec.calls.clear();
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_EQ(rec.calls[2].sprite.texture, Bank(588));
}

TEST_F(CarDrawing, Model31HeadFacesThePlayerPulsesAndShowsItsHitSpots) {
  Model(enemy, 31);
  // The hit spots are one shared list and not part of the car, so the test fills it directly and
  // has to empty it at the end.
  HitSpot* spots = HitSpotList::GetItems();
  for (int k = 0; k < 5; ++k) {
    spots[k].x = 0.01f * k;
    spots[k].y = -0.01f * k;
  }
  HitSpotList::SetCount(5);
  enemy.hull.SetZone(3, 20.0f);  // level 3
  enemy.looks.drawScale = 1.0f;
  enemy.DrawOverlays();
  // One head, five spots and one hull picture on top: 1 + 5 + 1 = 7.
  ASSERT_EQ(rec.calls.size(), 7u);
  EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kScaled);
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(571));
  // The angle is taken from the player at (0.5, 0.7) to the enemy at (0.5, 0.5): a y difference of
  // -0.2 and no x difference.
  EXPECT_NEAR(rec.calls[0].sprite.rotation, FastAtan2(0.5f - 0.7f, 0.0f), 1e-6f);
  EXPECT_GE(rec.calls[0].scale, 0.95f);
  EXPECT_LE(rec.calls[0].scale, 1.0f);
  // The pulse is kept in the car's looks, so the scale drawn and the scale stored for the next
  // frame must agree.
  EXPECT_FLOAT_EQ(rec.calls[0].scale, enemy.looks.drawScale);
  // The spots cycle through four pictures: spots 0 to 3 use pictures 0 to 3, and spot 4 starts
  // again at 0.
  for (int k = 0; k < 5; ++k) EXPECT_AT(rec.calls[1 + k], GetFxTexture20(k & 3), 0.5f + 0.01f * k, 0.5f - 0.01f * k, 0.0f);
  // Hull pictures come four to a model, so level 3 of model 31 is 4 * 31 + 3 = 127.
  EXPECT_EQ(rec.calls[6].sprite.texture, GetHullTexture(4 * 31 + 3));
  EXPECT_EQ(rec.calls[6].kind, CarDrawKind::kDust);
  // A count past the ring reads 128 spots at most.
  HitSpotList::SetCount(100000);
  rec.calls.clear();
  enemy.DrawOverlays();
  // The count is capped before the list is read: 1 head + 128 spots + 1 hull picture = 130.
  EXPECT_EQ(rec.calls.size(), 130u);
  // Wrecked: the head and the wreck texture, unrotated.
  enemy.hull.SetZone(0, 0.0f);
  // A wreck drops the hit spots and no longer faces the player, which leaves two calls although
  // the count is still huge.
  rec.calls.clear();
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_AT(rec.calls[0], Bank(571), 0.5f, 0.5f, 0.0f);
  EXPECT_AT(rec.calls[1], Bank(573), 0.5f, 0.5f, 0.0f);
  HitSpotList::SetCount(0);
}

// Three gunners share one pass, each with his own heading, so a mix-up of seats shows as a wrong
// angle. The head of seat 2 brings no crew sprites, which puts the seat-3 turret at call 4.
TEST_F(CarDrawing, Model32TurretsAndHead) {
  Model(enemy, 32);
  enemy.seat[1]->weapon = 63;
  enemy.seat[3]->weapon = 66;
  enemy.seat[1]->SetHeading(0.2f);
  enemy.seat[2]->SetHeading(0.4f);
  enemy.seat[3]->SetHeading(0.6f);
  enemy.DrawOverlays();
  // Seat 1: turret 5 and its crew (seat + member); seat 2: the head; seat 3: turret 10 and its crew.
  ASSERT_EQ(rec.calls.size(), 7u);
  // The turret does not stand on the gunner's seat: seat 1 is at y = 0.285, and the turret is
  // expected 0.075 ahead of it at 0.21. The same distance holds for seat 3, 0.62 against 0.545.
  EXPECT_AT(rec.calls[0], GetTurretTexture(5, &enemy), 0.54f, 0.21f, 0.2f);
  EXPECT_AT(rec.calls[3], Bank(578), 0.5f, 0.43f, 0.4f);
  EXPECT_AT(rec.calls[4], GetTurretTexture(10, &enemy), 0.47f, 0.545f, 0.6f);
  EXPECT_FLOAT_EQ(enemy.seat[1]->widget.pivotY, 0.0f);
}

TEST_F(CarDrawing, Model34ShowsItsFrameInItsScriptSteps) {
  // These steps test the edges of the range 1 to 4 from both sides, and step 8, which is on by
  // itself.
  for (int sub : {0, 1, 4, 5, 8}) {
    SCOPED_TRACE(sub);
    Model(enemy, 34);
    // With seat 2 out of health, the third sprite is expected at seat 3.
    enemy.seat[2]->health = 0.0f;
    SetEnemyDriverDrawState(kSlot, 0.0f, nullptr, sub, 0.0f);
    enemy.DrawOverlays();
    const bool on = (sub >= 1 && sub <= 4) || sub == 8;
    ASSERT_EQ(rec.calls.size(), on ? 3u : 0u);
    if (on) {
      EXPECT_EQ(rec.calls[0].sprite.texture, Bank(749));
      EXPECT_EQ(rec.calls[1].sprite.texture, Bank(825));
      EXPECT_FLOAT_EQ(rec.calls[2].sprite.x, enemy.seat[3]->widget.x);
    }
  }
}

TEST_F(CarDrawing, PhaseBodiesModel98AndTheSingleOverlays) {
  // A boss in phase 5: overlay, barrel, phase body.
  Model(enemy, 82);
  // Enemy slots start at entry 1, because entry 0 is the player's.
  enemy.looks.overlaySurface = &VehicleSurfaces.overlays[1 + kSlot];
  enemy.bossPhase = 5;
  enemy.seat[1]->SetHeading(kPi / 2);
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 3u);
  // The barrel lies 0.08 along the seat-1 heading, which is +x here, so x = 0.58 and y stays at
  // the car's.
  EXPECT_AT(rec.calls[1], GetSpinningMountTexture(), 0.58f, 0.5f, T() * 16.0f);
  EXPECT_AT(rec.calls[2], GetPhaseLook(5, &enemy), 0.5f, 0.5f, kPi / 2);
  // The barrel stands still while paused or while its gunner is dead.
  SetPaused();
  rec.calls.clear();
  enemy.DrawOverlays();
  EXPECT_FLOAT_EQ(rec.calls[1].sprite.rotation, 0.0f);
  ClearPaused();
  // The pause is over by now, so only the dead gunner can be what stops the barrel.
  enemy.seat[1]->dead = 1;
  rec.calls.clear();
  enemy.DrawOverlays();
  EXPECT_FLOAT_EQ(rec.calls[1].sprite.rotation, 0.0f);
  enemy.looks.overlaySurface = nullptr;
  // Model 98 by health and seat-1 weapon.
  struct Case {
    float health;
    int weapon;
    int damage, look;
  };
  // Health picks the body, bank 814 to 817, and the seat-1 weapon picks the look, counted from
  // 818. At health 30 with weapon 7 the pair is 814 + 2 = 816 and 818 + 5 = 823.
  for (const Case& c : {Case{100, 2, 0, 4}, Case{60, 4, 1, 0}, Case{30, 7, 2, 5}, Case{10, 65, 3, 3}}) {
    SCOPED_TRACE(c.weapon);
    Model(enemy, 98);
    enemy.hull.SetAllZones(c.health);
    enemy.seat[1]->weapon = c.weapon;
    enemy.DrawOverlays();
    ASSERT_EQ(rec.calls.size(), c.weapon == 65 ? 3u : 2u);
    EXPECT_EQ(rec.calls[0].sprite.texture, Bank(814 + c.damage));
    // Weapon 65 puts one more sprite in between, so the look is found from the back and not by a
    // fixed index.
    EXPECT_EQ(rec.calls.back().sprite.texture, Bank(818 + c.look));
  }
  Model(enemy, 106);
  enemy.seat[1]->SetHeading(0.5f);
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_AT(rec.calls[0], Bank(905), 0.5f, 0.5f, 0.5f);
  Model(enemy, 74);
  enemy.DrawOverlays();
  EXPECT_TRUE(rec.calls.empty());
  // Model 74 has no overlay of its own until its special is active.
  enemy.specialActive = 1;
  enemy.DrawOverlays();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(824));
  enemy.specialActive = 0;
}

// The exhausts are effects and not car sprites, so they are read from the effect log. The left one
// is logged first.
TEST_F(CarDrawing, BoostPuffsTwoExhaustsLeftFirst) {
  Model(player, 0);
  player.boost = 1;
  player.DrawOverlays();
  const CarDrawingEffectLog& log = ObservedCarDrawingEffects();
  ASSERT_EQ(log.rearExhausts, 2);
  const float w = player.widget.texture->scaledWidth, h = player.widget.texture->scaledHeight;
  EXPECT_NEAR(log.exhaustX[0], 0.5f - w * 0.325f, 1e-6f);
  EXPECT_NEAR(log.exhaustX[1], 0.5f + w * 0.325f, 1e-6f);
  // Effects are logged in road coordinates: the scroll is subtracted from the screen position 0.7
  // + 0.45 of the car's height.
  EXPECT_NEAR(log.exhaustY[0], 0.7f + h * 0.45f - GetRoadScroll(), 1e-6f);
}

// ---- Weapon props ----

TEST_F(CarDrawing, WeaponPropsFollowTheirHolder) {
  Model(enemy, 0);
  Passenger& m = *enemy.seat[1];
  m.SetHeading(0.0f);  // forward (0, -1), y part x 1.6
  m.weapon = 53;
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 2u);
  // The spinning prop sits ahead of the holder. At heading 0 that is 0.025 * 1.6 = 0.04 up the
  // screen, and at game time 0.1 it has turned by 2.2.
  EXPECT_AT(rec.calls[0], GetCrewPropTexture(1), m.widget.x, m.widget.y - 0.025f * 1.6f, 22.0f * T());
  EXPECT_AT(rec.calls[1], GetCrewPropTexture(0), m.widget.x, m.widget.y, 0.0f);
  SetPaused();
  rec.calls.clear();
  enemy.DrawSpecialWeapons();
  EXPECT_FLOAT_EQ(rec.calls[0].sprite.rotation, 0.0f);
  ClearPaused();
  // 54..56 one prop each; 57 a spinning blade sped up by speed steps.
  for (int w : {54, 55, 56}) {
    m.weapon = w;
    rec.calls.clear();
    enemy.DrawSpecialWeapons();
    ASSERT_EQ(rec.calls.size(), 1u);
    // Weapons 54, 55 and 56 map to props 2, 3 and 4.
    EXPECT_EQ(rec.calls[0].sprite.texture, GetCrewPropTexture(w - 52));
  }
  m.weapon = 57;
  // The speed steps sit above the low eight bits of upgradeLevel. Two steps raise the spin by a
  // tenth: 10 * 0.1 * 1.1 = 1.1.
  m.upgradeLevel = 2 << 8;
  rec.calls.clear();
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_NEAR(rec.calls[1].sprite.rotation, 10.0f * T() * 1.1f, 1e-5f);
  SetPaused();
  rec.calls.clear();
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_FLOAT_EQ(rec.calls[1].sprite.rotation, 0.0f);
  ClearPaused();
  // 59 shifted by the strike offset.
  m.weapon = 59;
  m.aimAngles[1] = -0.0125f;
  rec.calls.clear();
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_NEAR(rec.calls[0].sprite.x, m.widget.x - 0.0125f, 1e-6f);
}

// Each refusal is tried alone with the same weapon. The driver rows show that the seat rule
// depends on the model: seat 0 of model 93 shows its prop, seat 0 of an ordinary car does not, nor
// does the turret seat of model 18.
TEST_F(CarDrawing, WeaponPropsOnlyForLivingMembersOfTheirSeats) {
  struct Case {
    const char* what;
    int model, seat;
    bool dead, wrecked;
    bool drawn;
  };
  const Case cases[] = {
      {"gunner", 0, 1, false, false, true},       {"driver of a car", 0, 0, false, false, false},
      {"driver of 93", 93, 0, false, false, true}, {"turret seat", 18, 2, false, false, false},
      {"dead", 0, 2, true, false, false},         {"wrecked car", 0, 3, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model(enemy, c.model);
    Passenger& m = *enemy.seat[c.seat];
    // Weapon 55 draws exactly one prop, so the call count alone tells whether the member was let
    // through.
    m.weapon = 55;
    if (c.dead) m.dead = 1;
    if (c.wrecked) enemy.hull.SetZone(2, 0.0f);
    enemy.DrawSpecialWeapons();
    EXPECT_EQ(rec.calls.size(), c.drawn ? 1u : 0u);
  }
}

// For weapon 58 the strike offset lengthens the reach instead of shifting the prop: 0.033 + 0.01 =
// 0.043 ahead of the holder. The pole is drawn first, so both end pieces lie over its ends.
TEST_F(CarDrawing, TheReachPoleStretchesBetweenItsEnds) {
  Model(enemy, 0);
  Passenger& m = *enemy.seat[1];
  m.weapon = 58;
  m.SetHeading(kPi / 2);  // forward +x
  m.aimAngles[1] = 0.01f;
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 3u);
  const float reach = 0.033f + 0.01f;
  const float w7 = GetCrewPropTexture(7)->scaledWidth, w8 = GetCrewPropTexture(8)->scaledWidth;
  // The pole starts a quarter of the near piece's width from the holder and stops half the far
  // piece's width short of the tip's centre.
  const float from = m.widget.x + w7 * 0.25f, to = m.widget.x + reach - w8 * 0.5f;
  EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kSized);
  EXPECT_EQ(rec.calls[0].sprite.texture, GetCrewPropTexture(9));
  EXPECT_NEAR(rec.calls[0].width, std::fabs(to - from), 1e-6f);
  // A sized sprite is centred, so it is placed midway between its ends.
  EXPECT_NEAR(rec.calls[0].sprite.x, (from + to) * 0.5f, 1e-6f);
  EXPECT_AT(rec.calls[1], GetCrewPropTexture(7), m.widget.x, m.widget.y, kPi / 2);
  EXPECT_NEAR(rec.calls[2].sprite.x, m.widget.x + reach, 1e-5f);
}

// extra[0] and extra[1] hold the tip's offset from the holder and extra[2] its angle. The full
// flail is one handle, 16 links and one tip, 18 calls in that order.
TEST_F(CarDrawing, TheFlailSwingsItsChainOnScreenOnly) {
  Model(enemy, 0);
  Passenger& m = *enemy.seat[2];
  m.weapon = 60;
  m.extra[0] = 0.01f;
  m.extra[1] = 0.03f;
  m.extra[2] = 0.9f;
  enemy.DrawSpecialWeapons();
  ASSERT_EQ(rec.calls.size(), 18u);
  EXPECT_EQ(rec.calls[0].sprite.texture, GetCrewPropTexture(12));
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(rec.calls[k].sprite.texture, GetCrewPropTexture(14));
  // Link 0 sits half a handle along the heading; the tip carries the sway angle.
  const float half = GetCrewPropTexture(12)->scaledWidth * 0.5f;
  EXPECT_NEAR(rec.calls[1].sprite.y, m.widget.y - half * 1.6f, 1e-5f);
  EXPECT_AT(rec.calls[17], GetCrewPropTexture(13), m.widget.x + 0.01f, m.widget.y + 0.03f, 0.9f);
  // Moves the car well below the screen, where 17 of the 18 sprites are dropped.
  enemy.widget.y = 1.6f;
  rec.calls.clear();
  enemy.DrawSpecialWeapons();
  EXPECT_EQ(rec.calls.size(), 1u);
}

// ---- Top layer ----

TEST_F(CarDrawing, ArmourPlatesWearByQuarters) {
  struct Case {
    int model;
    float armour;  // fraction left
    int driver;    // character of the driver
    int part;
    float dy;
  };
  // Drivers 34 and 35 bring their own groups, starting at 45 and 50, in place of the model's.
  // Models 58 and 105 also shift the plate towards the rear.
  const Case cases[] = {
      {13, 1.0f, 1, 0, 0},        {14, 0.76f, 1, 5 + 0, 0}, {15, 0.74f, 1, 10 + 1, 0}, {16, 0.0f, 1, 15 + 4, 0},
      {13, 0.5f, 34, 45 + 2, 0},  {16, 0.5f, 35, 50 + 2, 0}, {47, 0.2f, 1, 20 + 3, 0},  {50, 1.0f, 1, 25, 0},
      {63, 0.3f, 1, 35 + 2, 0},   {58, 1.0f, 1, 30, 0.035f}, {105, 0.0f, 1, 44, 0.021f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model * 1000 + c.part);
    Model(enemy, c.model);
    enemy.seat[0]->character = c.driver;
    SetHullArmour(enemy.hull, 150.0f * c.armour, 150.0f);
    enemy.DrawTopLayer();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_AT(rec.calls[0], GetCarPartTexture(c.part), 0.5f, 0.5f + c.dy, 0.0f);
    EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kDust);
    EXPECT_EQ(rec.calls[0].mask, Mask(enemy));
  }
  // No armour at all: the plate shows fully worn, no division by zero.
  Model(enemy, 13);
  SetHullArmour(enemy.hull, 0.0f, 0.0f);
  enemy.DrawTopLayer();
  EXPECT_EQ(rec.calls[0].sprite.texture, GetCarPartTexture(4));
}

TEST_F(CarDrawing, TopsArmsEmittersAndTheFlash) {
  for (auto [model, pos] : {std::pair{25, 559}, {38, 808}, {70, 809}, {29, 826}}) {
    Model(enemy, model);
    enemy.DrawTopLayer();
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].sprite.texture, Bank(pos));
  }
  // Model 100: arms by the seat-2 weapon, retracted by 1 - level; body and top by damage.
  Model(enemy, 100);
  // The level is how far the arms are out; at 0.5 they are retracted by 1 - 0.5 = 0.5.
  SetEnemyDriver(kSlot, 0, 0.5f);
  enemy.seat[2]->weapon = 36;
  enemy.seat[1]->SetHeading(0.0f);
  enemy.hull.SetZone(0, 45.0f);  // level 2
  enemy.DrawTopLayer();
  ASSERT_EQ(rec.calls.size(), 4u);
  float ax, ay;
  AngleToVector(&ax, &ay, -0.4f);
  // Forward at heading 0 is -1 in y, so taking away half of it moves the arm 0.1 * 0.5 = 0.05
  // towards the rear. The arm itself points 0.4 to one side of the gunner's heading.
  EXPECT_AT(rec.calls[0], Bank(841), 0.5f + 0.0625f * ax, 0.5f + 0.1f * (ay - 0.5f * -1.0f), -0.4f);
  EXPECT_EQ(rec.calls[2].sprite.texture, GetCarBodyPartTexture(2));
  EXPECT_EQ(rec.calls[3].sprite.texture, Bank(833));
  EXPECT_EQ(rec.calls[3].kind, CarDrawKind::kPlain);
  enemy.hull.SetZone(0, 0.0f);
  rec.calls.clear();
  enemy.DrawTopLayer();
  // The top changes from 833 at damage level 2 to 835 for a wreck.
  EXPECT_EQ(rec.calls[3].sprite.texture, Bank(835));
  // Model 101 tops; wrecked shows the fifth.
  Model(enemy, 101);
  enemy.hull.SetZone(2, 0.0f);
  enemy.DrawTopLayer();
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(847));
  // Model 102: emitters, level at least 0.5; game time 0.1: int(1.2) = 1 is odd.
  Model(enemy, 102);
  // Level 0 is raised to the minimum of 0.5, so the emitter below is drawn back by half of forward
  // and not by all of it.
  SetEnemyDriver(kSlot, 0, 0.0f);
  enemy.seat[2]->weapon = 65;
  enemy.DrawTopLayer();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(836));
  AngleToVector(&ax, &ay, 0.6f);
  EXPECT_NEAR(rec.calls[1].sprite.x, 0.5f + 0.15f * ax, 1e-6f);
  EXPECT_NEAR(rec.calls[1].sprite.y, 0.5f + 0.25f * (ay + 0.5f), 1e-6f);
  enemy.seat[2]->weapon = 3;
  rec.calls.clear();
  enemy.DrawTopLayer();
  EXPECT_EQ(rec.calls[0].sprite.texture, Bank(839));
  // Model 103: its members again with their own pictures.
  Model(enemy, 103);
  // The top layer draws over the members where they already are, so the crew pass has to place
  // them first. Its sprites are then cleared to leave only the top layer's two.
  enemy.DrawCrew(-1);
  rec.calls.clear();
  enemy.DrawTopLayer();
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_AT(rec.calls[0], Bank(852), 0.5f, 0.5f - 0.175f, 0.0f);
  EXPECT_AT(rec.calls[1], Bank(853), 0.5f, 0.5f + 0.175f, 0.0f);
  // Model 107 flashes in its clock window only.
  for (float clock : {3.4f, 3.5625f, 3.8f}) {
    SCOPED_TRACE(clock);
    Model(enemy, 107);
    // The last argument is the script clock, tried before, inside and after the window from 3.5 to
    // 3.75.
    SetEnemyDriverDrawState(kSlot, 0.0f, nullptr, 0, clock);
    enemy.DrawTopLayer();
    const bool on = clock >= 3.5f && clock <= 3.75f;
    ASSERT_EQ(rec.calls.size(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kMasked);
      // The opacity is a sine over the time since 3.5. At 3.5625 the angle is 0.0625 * 8 * pi =
      // pi/2, the peak of 1, and the absolute value keeps the second half of the window visible.
      EXPECT_NEAR(rec.calls[0].sprite.colour[3], std::fabs(std::sin(0.0625f * 8.0f * kPi)), 1e-5f);
    }
  }
}

}  // namespace

// The last layer of models 33, 69 and 107: the health look by variant turned
// with the seat-1 gunner about (0, 0.1), model 69's overlay turned the same way,
// and model 107's single raised by its height and masked by its hit surface.
TEST_F(CarDrawing, ModelOverlaysOf33_69And107) {
  // The expected picture and how it is placed. The kind matters because the mask is compared only
  // for dust calls.
  struct Case {
    int model, variant;
    TextureRecord* texture;
    float rotation, pivotY;
    CarDrawKind kind;
  };
  const Case cases[] = {
      {33, 0, GetHealthLookA(false), 0.7f, 0.1f, CarDrawKind::kPlain},
      {33, 1, GetHealthLookBlink(false), 0.7f, 0.1f, CarDrawKind::kPlain},
      {33, 2, GetHealthLookB(false), 0.7f, 0.1f, CarDrawKind::kPlain},
      {69, 0, Bank(848), 0.7f, 0.0f, CarDrawKind::kPlain},
      {107, 0, Bank(906), 0.0f, 0.0f, CarDrawKind::kDust},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model * 10 + c.variant);
    // A missing texture has to fail here, since null would otherwise equal null in the comparison
    // below.
    ASSERT_NE(c.texture, nullptr);
    Model(enemy, c.model);
    enemy.lookVariant = c.variant;
    // All cases get the same heading, so the 0 expected for model 107 shows that its picture does
    // not turn with the gunner.
    enemy.seat[1]->SetHeading(0.7f);
    enemy.DrawModelOverlay();
    ASSERT_EQ(rec.calls.size(), 1u);
    const CarDrawCall& call = rec.calls[0];
    EXPECT_EQ(call.sprite.texture, c.texture);
    EXPECT_FLOAT_EQ(call.sprite.x, 0.5f);
    // Model 107's picture is raised by its own full height, so it stands above the car's centre;
    // the others stay on it.
    const float raise = c.model == 107 ? c.texture->scaledHeight : 0.0f;
    EXPECT_FLOAT_EQ(call.sprite.y, 0.5f - raise);
    EXPECT_NEAR(call.sprite.rotation, c.rotation, 1e-6f);
    EXPECT_FLOAT_EQ(call.sprite.pivotY, c.pivotY);
    EXPECT_EQ(call.kind, c.kind);
    if (c.kind == CarDrawKind::kDust) {
      EXPECT_EQ(call.mask, Mask(enemy));
    }
  }
  // Another variant of model 33, and every other model, draw nothing.
  Model(enemy, 33);
  enemy.lookVariant = 3;
  enemy.DrawModelOverlay();
  Model(enemy, 0);
  enemy.DrawModelOverlay();
  EXPECT_TRUE(rec.calls.empty());
}
}  // namespace draw_overlays_test
