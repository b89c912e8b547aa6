// The second pass, DrawCrew: seat placement by model, seat sprites and members
// with their masks, strikes, passive rear seats, the weapon-66 turret, the dead
// and the gibbed, the driver sitting in another seat, and bad seat numbers.
#include <cmath>

#include "engine/core/math_helpers.h"
#include "tests/cars/car_drawing_fixture.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace draw_crew_test {
namespace {

using cdt::CarDrawing;

// A row of the placement table. The offsets are added to the car's own position, and since heading
// 0 points to -y, a larger y lies further back. Four pairs are given even where seats coincide,
// because all four members are checked for each model.
struct PlaceCase {
  int model;
  float o[4][2];  // offsets of seats 0..3 from the car
};

// DrawCrew(-1) goes through all the seats and writes each place into the member's own widget, so
// positions are read from the crew and not from the recorded sprites. That is how model 98 can be
// checked here although it draws nobody.
TEST_F(CarDrawing, MembersTakeTheirModelsSeatOffsets) {
  const PlaceCase cases[] = {
      {0, {{-0.015f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}},
      {105, {{-0.015f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}},
      {6, {{-0.015f, 0.04f}, {0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}},
      {56, {{-0.015f, -0.025f}, {0.015f, -0.025f}, {-0.015f, 0.09f}, {0.015f, 0.09f}}},
      {10, {{-0.015f, -0.029f}, {-0.015f, 0.029f}, {-0.015f, -0.029f}, {-0.015f, 0.029f}}},
      {12, {{-0.015f, -0.025f}, {-0.015f, 0.029f}, {0.015f, 0.029f}, {0.015f, 0.029f}}},
      {17, {{-0.015f, -0.025f}, {0.015f, -0.025f}, {0.0f, 0.08f}, {0.0f, 0.08f}}},
      {27, {{0, 0.025f}, {0, 0.025f}, {0, 0.025f}, {0, 0.025f}}},
      {29, {{-0.015f, 0.04f}, {0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}},
      {32, {{0, -0.1f}, {0.04f, -0.215f}, {0, -0.075f}, {-0.03f, 0.12f}}},
      {43, {{0.015f, 0.04f}, {-0.015f, 0.04f}, {-0.015f, 0.04f}, {0.015f, 0.04f}}},
      {71, {{-0.015f, 0.035f}, {0.015f, 0.03f}, {-0.018f, -0.13f}, {0.018f, -0.13f}}},
      {73, {{0.007f, 0.0225f}, {-0.03f, 0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}},
      {74, {{-0.0175f, -0.0225f}, {0.015f, -0.0225f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}},
      {96, {{-0.025f, -0.035f}, {0.025f, -0.035f}, {-0.025f, 0.045f}, {0.025f, 0.045f}}},
      {93, {{-0.018f, -0.13f}, {0.018f, -0.13f}, {-0.015f, 0.09f}, {0.015f, 0.09f}}},
      {108, {{0.019f, 0.018f}, {-0.019f, 0.02f}, {-0.015f, 0.029f}, {0.015f, 0.029f}}},
      {28, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {69, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {98, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {64, {{0, -0.0225f}, {0, -0.0225f}, {0, -0.0225f}, {0, -0.0225f}}},
      {103, {{0, 0.175f}, {0, -0.175f}, {0, 0.175f}, {0, -0.175f}}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.model);
    Model(enemy, c.model);
    enemy.DrawCrew(-1);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // The enemy car stands at (0.5, 0.5). For model 32, seat 1, this expects x = 0.5 + 0.04 =
      // 0.54 and y = 0.5 - 0.215 = 0.285.
      EXPECT_NEAR(enemy.seat[i]->widget.x, 0.5f + c.o[i][0], 1e-6f);
      EXPECT_NEAR(enemy.seat[i]->widget.y, 0.5f + c.o[i][1], 1e-6f);
    }
  }
}

// This seat moves with the gunner's aim: facing +x he sits 0.02 back along x, at 0.48. Forward has
// no y part at that heading, so y shows the fixed 0.08 alone, 0.7 + 0.08 = 0.78.
TEST_F(CarDrawing, Model62GunnerSitsAlongHisHeading) {
  Model(player, 62);
  player.seat[2]->SetHeading(kPi / 2);  // facing +x
  player.DrawCrew(2);
  EXPECT_NEAR(player.seat[2]->widget.x, 0.5f - 0.02f, 1e-5f);
  EXPECT_NEAR(player.seat[2]->widget.y, 0.7f + 0.08f, 1e-5f);
}

TEST_F(CarDrawing, EachSeatDrawsItsSeatThenItsMemberThroughTheWoundMask) {
  // The poses these checks tell apart are distinct records.
  const Passenger& c = enemy.crew[0];
  // If two of these poses shared a record, a later check for one of them would also pass when the
  // other was drawn.
  for (int a : {10, 12, 15, 30, 48})
    for (int b : {10, 12, 15, 30, 48})
      if (a != b) {
        ASSERT_NE(GetCharacterSprite(a, c.character, &c), GetCharacterSprite(b, c.character, &c)) << a << " " << b;
      }
  // A pose replaced by the common fallback picture would let the seat check below pass without
  // pose 15 ever being found.
  ASSERT_NE(GetCharacterSprite(15, c.character, &c), GetCrewFallbackTexture());
  Model(enemy, 0);
  enemy.DrawCrew(-1);
  ASSERT_EQ(rec.calls.size(), 8u);
  // Calls come in pairs, seat first so that the member lies over it: seat 3 owns calls 6 and 7.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CarDrawCall& seatCall = rec.calls[2 * i];
    const CarDrawCall& memberCall = rec.calls[2 * i + 1];
    const Passenger& m = *enemy.seat[i];
    EXPECT_EQ(seatCall.sprite.texture, GetCharacterSprite(15, m.character, &m));
    EXPECT_EQ(memberCall.sprite.texture, m.widget.texture);
    for (const CarDrawCall* c : {&seatCall, &memberCall}) {
      EXPECT_EQ(c->kind, CarDrawKind::kDust);
      // The seat sprite shares the member's own wound mask, so both halves of a pair must carry
      // the same surface.
      EXPECT_EQ(c->mask, m.woundSurface->texture);
      EXPECT_FLOAT_EQ(c->sprite.x, m.widget.x);
      EXPECT_FLOAT_EQ(c->sprite.y, m.widget.y);
    }
  }
  // One seat only; model 34 uses the plain mask; 98 draws nothing; 71's rear
  // seats show the member without a seat.
  Model(enemy, 34);
  // Model() starts the recorded calls afresh, so the count covers this one seat: its seat sprite
  // and its member.
  enemy.DrawCrew(1);
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[0].kind, CarDrawKind::kMasked);
  EXPECT_EQ(rec.calls[1].kind, CarDrawKind::kMasked);
  Model(enemy, 98);
  enemy.DrawCrew(-1);
  EXPECT_TRUE(rec.calls.empty());
  Model(enemy, 71);
  enemy.DrawCrew(-1);
  // Two front seats with two sprites each and two rear members with one each: 2 * 2 + 2 * 1 = 6.
  EXPECT_EQ(rec.calls.size(), 6u);
}

// The two groups differ in what happens to the widgets. The listed models still move their members
// to the car's centre, while model 107 returns without touching them; neither draws.
TEST_F(CarDrawing, CrewlessModelsOnlyPlaceOrLeaveTheirMembers) {
  for (int model : {80, 84, 92, 94, 99, 109}) {
    SCOPED_TRACE(model);
    Model(enemy, model);
    // Zeroed first, so that 0.5 afterwards can only come from the pass itself.
    for (Passenger* m : enemy.seat) m->widget.x = m->widget.y = 0.0f;
    enemy.DrawCrew(-1);
    EXPECT_TRUE(rec.calls.empty());
    for (Passenger* m : enemy.seat) {
      EXPECT_FLOAT_EQ(m->widget.x, 0.5f);
      EXPECT_FLOAT_EQ(m->widget.y, 0.5f);
    }
  }
  Model(enemy, 107);
  for (Passenger* m : enemy.seat) m->widget.x = m->widget.y = 0.0f;
  enemy.DrawCrew(-1);
  EXPECT_TRUE(rec.calls.empty());
  for (Passenger* m : enemy.seat) EXPECT_FLOAT_EQ(m->widget.x, 0.0f);
}

// -1 is the one negative number with a meaning, all seats, so -2 is the nearest bad value below
// and 4 the nearest above. The number must be rejected before it is used as an index into the four
// seats.
TEST_F(CarDrawing, SeatNumbersOutsideTheFourDrawNothing) {
  Model(enemy, 0);
  for (int bad : {-2, 4, 1000, -1000}) {
    enemy.DrawCrew(bad);
    EXPECT_TRUE(rec.calls.empty()) << bad;
  }
  // Empty seats and absent members are skipped.
  enemy.seat[1]->character = kEmptySeatCharacter;
  enemy.seat[2]->active = 0;
  // A null seat pointer has to be skipped before the member is read. With seats 1 and 2 also out,
  // seat 0 alone gives the two calls.
  enemy.seat[3] = nullptr;
  enemy.DrawCrew(-1);
  EXPECT_EQ(rec.calls.size(), 2u);
  // Puts the pointer back so that the car again has a member behind each seat.
  enemy.seat[3] = &enemy.crew[3];
}

// A strike is a flag in stateBytes[0] with a signed offset in aimAngles[1]. The sign picks the
// side: a positive offset mirrors the pose-30 seat sprite and turns it by +45 degrees, a negative
// one leaves it unmirrored at -45.
TEST_F(CarDrawing, AStrikeTurnsTheSeatAndShiftsTheMemberOnce) {
  Model(enemy, 0);
  Passenger& m = *enemy.seat[1];
  m.stateBytes[0] = 1;
  m.aimAngles[1] = 0.0125f;
  m.widget.pivotY = 0.2f;
  enemy.DrawCrew(1);
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[0].sprite.texture, GetCharacterSprite(30, m.character, &m));
  EXPECT_TRUE(rec.calls[0].sprite.flags & kSpriteMirrored);
  EXPECT_NEAR(rec.calls[0].sprite.rotation, kPi / 4, 1e-6f);
  EXPECT_FLOAT_EQ(rec.calls[0].sprite.pivotY, 0.2f);
  // The shift goes into the sprite alone. The widget keeps the seat's place, so the offset does
  // not build up over frames.
  EXPECT_NEAR(rec.calls[1].sprite.x, m.widget.x + 0.0125f, 1e-6f);
  // Drawing uses up the flag, which is why it has to be set again before the second strike below.
  EXPECT_EQ(m.stateBytes[0], 0);
  // The other way: not mirrored, turned the other way.
  m.stateBytes[0] = 1;
  m.aimAngles[1] = -0.0125f;
  rec.calls.clear();
  enemy.DrawCrew(1);
  EXPECT_FALSE(rec.calls[0].sprite.flags & kSpriteMirrored);
  EXPECT_NEAR(rec.calls[0].sprite.rotation, -kPi / 4, 1e-6f);
}

// In a rear seat, no weapon and no spare held make a member passive. The pass then writes heading
// pi into the member himself, not just into the sprite, and adds 0.01 to the pivot: 0.1 becomes
// 0.11.
TEST_F(CarDrawing, PassiveRearSeatsFaceBackwards) {
  Model(enemy, 7);
  Passenger& m = *enemy.seat[2];
  m.weapon = kNoWeapon;
  m.holdSpare = 0;
  m.widget.pivotY = 0.1f;
  enemy.DrawCrew(2);
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_NEAR(rec.calls[0].sprite.rotation, kPi, 1e-6f);
  EXPECT_NEAR(rec.calls[0].sprite.pivotY, 0.11f, 1e-6f);
  EXPECT_NEAR(m.GetHeading(), kPi, 1e-6f);
  // An armed rear-seat member keeps his aim.
  m.weapon = 3;
  m.SetHeading(0.7f);
  enemy.DrawCrew(2);
  EXPECT_NEAR(m.GetHeading(), 0.7f, 1e-6f);
}

// The gunner leaves model 17's usual seat 2 place of (0, 0.08). With sideFlag set he goes to
// (0.528, 0.772), otherwise to (0.472, 0.78).
TEST_F(CarDrawing, TheWeapon66TurretSwingsItsGunnerToTheSide) {
  for (int sideFlag : {1, 0}) {
    SCOPED_TRACE(sideFlag);
    Model(player, 17);
    player.builtInWeapon = 66;
    player.sideFlag = static_cast<uint8_t>(sideFlag);
    Passenger& m = *player.seat[2];
    player.DrawCrew(2);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_NEAR(m.widget.x, 0.5f + (sideFlag ? 0.028f : -0.028f), 1e-6f);
    EXPECT_NEAR(m.widget.y, 0.7f + 0.08f - (sideFlag ? 0.008f : 0.0f), 1e-6f);
    EXPECT_NEAR(rec.calls[0].sprite.rotation, sideFlag ? -kPi / 2 : kPi / 2, 1e-6f);
    EXPECT_NEAR(rec.calls[1].sprite.rotation, sideFlag ? -kPi / 2 : kPi / 2, 1e-6f);
    // The stored heading is the aim, and the sprites lie a quarter turn behind it: 0 gives -pi/2,
    // and -pi gives -3pi/2, which is the same angle as pi/2.
    EXPECT_NEAR(m.GetHeading(), sideFlag ? 0.0f : -kPi, 1e-6f);
  }
}

TEST_F(CarDrawing, TheDeadShowTheirFallenGibbedOrBlankPose) {
  struct Case {
    const char* what;
    bool gibbed, remains;
    int pose;  // -1: the blank crew texture
  };
  const Case cases[] = {{"dead", false, false, 10}, {"gibbed with remains", true, true, 46}, {"gibbed", true, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model(enemy, 0);
    Passenger& m = *enemy.seat[3];
    m.dead = 1;
    m.health = 0.0f;
    m.gibbed = c.gibbed;
    m.remains = c.remains;
    enemy.DrawCrew(3);
    ASSERT_EQ(rec.calls.size(), 2u);
    // Remains need pose 46, which not every character has; without it the blank texture is
    // expected, as for a gibbed member with no remains.
    TextureRecord* want = c.pose < 0 ? GetCrewBlankTexture()
                          : (c.pose == 46 && !CharacterHasPose(enemy.crew[3].character, 46))
                              ? GetCrewBlankTexture()
                              : GetCharacterSprite(c.pose, enemy.crew[3].character, &enemy.crew[3]);
    EXPECT_EQ(rec.calls[1].sprite.texture, want);
  }
  // Every member of a wrecked car lies dead, in the rear seats facing back.
  Model(enemy, 8);
  // One zone at 0 is enough to wreck the car. No member is marked dead here, so the fallen pose
  // must come from the hull.
  enemy.hull.SetZone(0, 0.0f);
  enemy.DrawCrew(-1);
  EXPECT_EQ(enemy.seat[1]->widget.texture, GetCharacterSprite(10, enemy.crew[1].character, &enemy.crew[1]));
  EXPECT_NEAR(enemy.seat[3]->GetHeading(), kPi, 1e-6f);
}

// The driver stays in seat[0], but seatNumber names the place he occupies. DrawCrew(0) must take
// that seat's offset and add a lean to it. Where two rows have the same offset, such as model 9
// seat 1 and model 0 seat 2, the lean is the same too.
TEST_F(CarDrawing, TheDriverSittingInAnotherSeatLeans) {
  struct Case {
    int model;
    int seat;
    float ox, oy;  // the seat's offset
    float dx, dy, heading;
    bool extra;  // the pose-30 copy first
  };
  const Case cases[] = {
      {0, 1, 0.015f, -0.0225f, -0.02f, 0.0f, -0.5f, true},
      {9, 1, -0.015f, 0.029f, -0.004f, -0.025f, 0.0f, false},
      {0, 2, -0.015f, 0.029f, -0.004f, -0.025f, 0.0f, false},
      {11, 2, 0.015f, 0.029f, -0.004f, -0.032f, -0.6f, false},
      {0, 3, 0.015f, 0.029f, -0.004f, -0.032f, -0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model * 10 + c.seat);
    Model(enemy, c.model);
    Passenger& driver = *enemy.seat[0];
    driver.seatNumber = c.seat;
    // Starting from 0, the expected heading is the lean alone.
    driver.SetHeading(0.0f);
    enemy.DrawCrew(0);
    // For model 0, seat 1: x = 0.5 + 0.015 - 0.02 = 0.495 and y = 0.5 - 0.0225 = 0.4775.
    EXPECT_NEAR(driver.widget.x, 0.5f + c.ox + c.dx, 1e-6f);
    EXPECT_NEAR(driver.widget.y, 0.5f + c.oy + c.dy, 1e-6f);
    // No seat sprite: he is not in his own seat.
    ASSERT_EQ(rec.calls.size(), c.extra ? 2u : 1u);
    const CarDrawCall& last = rec.calls.back();
    EXPECT_EQ(last.sprite.texture, driver.widget.texture);
    EXPECT_NEAR(last.sprite.rotation, c.heading, 1e-6f);
    if (c.model == 9) {
      EXPECT_EQ(driver.widget.texture, GetCharacterSprite(48, driver.character, &driver));
    }
    if (c.extra) {
      EXPECT_EQ(rec.calls[0].sprite.texture, GetCharacterSprite(30, enemy.crew[0].character, &enemy.crew[0]));
      EXPECT_NEAR(rec.calls[0].sprite.rotation, 1.0f - kPi / 4, 1e-6f);
      // The extra copy does not follow the lean of -0.02: adding 0.02 undoes it, and the copy then
      // sits 0.007 left of the seat, at 0.508.
      EXPECT_NEAR(rec.calls[0].sprite.x, last.sprite.x + 0.02f - 0.007f, 1e-6f);
    }
  }
}

}  // namespace
}  // namespace draw_crew_test
