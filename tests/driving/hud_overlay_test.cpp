// The HUD overlay: the money digits and their roll, the hull percentages, the
// faces by quarter of health, the one-seat models, the arcade game type, the
// model-99 loot grid, the boss gauges and the icon lookups, read from the HUD's
// draw log.
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "tests/support/hud_fixture.h"
#include "tuning/tuning.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"
#include "driving/hud_state.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hud_overlay_test {
namespace {

using hudtest::HudScene;

// The digits of a set drawn, in draw order (a percent sign as -1).
std::vector<int> DrawnDigits(TextureRecord* const* set, TextureRecord* percent = nullptr) {
  // The log is searched by texture address, so draws other than digits or the sign drop out by
  // themselves. With no percent picture given, signs are left out of the result.
  std::vector<int> digits;
  for (int i = 0; i < ObservedHudDrawCount(); ++i) {
    const TextureRecord* t = ObservedHudDraw(i).texture;
    if (percent && t == percent) digits.push_back(-1);
    for (int d = 0; d < 10; ++d)
      if (t == set[d]) digits.push_back(d);
  }
  return digits;
}

// One x for each digit drawn, in the same order as DrawnDigits, so entry i of both lists is the
// same draw.
std::vector<float> DrawnDigitXs(TextureRecord* const* set) {
  std::vector<float> xs;
  for (int i = 0; i < ObservedHudDrawCount(); ++i)
    for (int d = 0; d < 10; ++d)
      if (ObservedHudDraw(i).texture == set[d]) xs.push_back(ObservedHudDraw(i).x);
  return xs;
}

class HudOverlay : public HudScene {};

// The counter keeps the low five digits and drops the rest: 123456 shows as 23456, and 7 is filled
// up to 00007.
TEST_F(HudOverlay, MoneyShowsItsLastFiveDigitsWithLeadingZeros) {
  struct Case {
    int money;
    std::vector<int> digits;
  } cases[] = {{7, {0, 0, 0, 0, 7}}, {123456, {2, 3, 4, 5, 6}}, {0, {0, 0, 0, 0, 0}}, {99999, {9, 9, 9, 9, 9}}};
  for (const Case& c : cases) {
    CurrentRun.money = c.money;
    // With no change flagged and the roll timer at zero, the frame shows the true digits at their
    // plain spacing; a roll left running would disturb both.
    CurrentRun.moneyChanged = 0;
    HudState.moneyRollTimer = 0.0f;
    // The log must hold this frame alone, or digits from the case before would be counted too and
    // the size check of five would fail.
    RecordHudDraws(true);
    HudFrame();
    EXPECT_EQ(DrawnDigits(HudPictures.digitsA), c.digits) << c.money;
    const std::vector<float> xs = DrawnDigitXs(HudPictures.digitsA);
    ASSERT_EQ(xs.size(), 5u);
    // The first digit stands one advance to the right of kMoneyX, not on it.
    EXPECT_NEAR(xs[0], kMoneyX() + kMoneyDigitAdvance(), 1e-6f);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], kMoneyDigitAdvance(), 1e-6f);
  }
}

// 10007 has zeros in its three middle places, which must hold still, while the outer 1 and 7 may
// show other digits during the roll.
TEST_F(HudOverlay, AChangeOfMoneyRollsTheNonZeroDigitsForAQuarterSecond) {
  CurrentRun.money = 10007;
  CurrentRun.moneyChanged = 1;
  bool rolled = false;
  int frames = 0;
  do {
    RecordHudDraws(true);
    HudFrame();
    // The change is flagged for the first frame only, so that the roll can run out instead of
    // being started again by each frame.
    CurrentRun.moneyChanged = 0;
    ++frames;
    const std::vector<int> d = DrawnDigits(HudPictures.digitsA);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[1], 0);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[3], 0);
    // A rolling digit may happen to equal the true one in some frame, so a single differing frame
    // is enough to prove the roll.
    if (d[0] != 1 || d[4] != 7) rolled = true;
    const std::vector<float> xs = DrawnDigitXs(HudPictures.digitsA);
    // The digits spread by a quarter at first, closing up as the roll ends.
    if (frames == 1) {
      EXPECT_NEAR(xs[1] - xs[0], kMoneyDigitAdvance() * 1.25f, 1e-6f);
    }
    // In later frames the gap may shrink but must not pass the opening spread; the small margin is
    // for float rounding.
    EXPECT_LE(xs[1] - xs[0], kMoneyDigitAdvance() * 1.25f + 1e-6f);
  } while (HudState.moneyRollTimer > 0.0f && frames < 60);
  EXPECT_TRUE(rolled) << "the digits never rolled";
  // The roll ends on a whole frame, so the measured time may miss the quarter second by up to one
  // and a half frames.
  EXPECT_NEAR(static_cast<float>(frames) * hudtest::kDt, 0.25f, 1.5f * hudtest::kDt);
  // Settled: the true digits at the plain step.
  RecordHudDraws(true);
  HudFrame();
  EXPECT_EQ(DrawnDigits(HudPictures.digitsA), (std::vector<int>{1, 0, 0, 0, 7}));
  const std::vector<float> xs = DrawnDigitXs(HudPictures.digitsA);
  EXPECT_NEAR(xs[1] - xs[0], kMoneyDigitAdvance(), 1e-6f);
}

TEST_F(HudOverlay, HullPercentagesPrintEveryDigitThePercentageHas) {
  PlayerCar& car = PlayerCarObject;
  car.hull.SetMaximum(100.0f);
  car.hull.SetZone(0, 100.0f);
  car.hull.SetZone(1, 4.0f);
  car.hull.SetZone(2, 250.0f);
  car.hull.SetZone(3, 50.0f);
  HudFrame();
  // Zones 0 to 3 read 100%, 04%, 250% and 50%: a single digit gets a leading zero, and a zone
  // above the maximum is not capped at 100.
  const std::vector<int> expected = {1, 0, 0, -1, 0, 4, -1, 2, 5, 0, -1, 5, 0, -1};
  EXPECT_EQ(DrawnDigits(HudPictures.digitsB, HudPictures.hud[0]), expected);
  // A maximum of 0 counts as 1: nothing is divided by zero.
  car.hull.SetMaximum(0.0f);
  // 0.5 over a maximum taken as 1 gives 50% in each of the four zones.
  car.hull.SetAllZones(0.5f);
  RecordHudDraws(true);
  HudFrame();
  EXPECT_EQ(DrawnDigits(HudPictures.digitsB, HudPictures.hud[0]),
            (std::vector<int>{5, 0, -1, 5, 0, -1, 5, 0, -1, 5, 0, -1}));
}

// A living character's face is character * 8, plus the quarter of health lost (0 to 3), plus 4 for
// the second face. Character 2 at 50 of 100 with variant 1 gives 16 + 2 + 4 = 22. A share exactly
// on a quarter belongs to the worse face: 76 gives 16, 75 gives 17. Zero or negative health gives
// 148 for either variant, and model 105 gives character 0 the face 145 at 60 of 100, again for
// either variant.
TEST_F(HudOverlay, FacesFollowTheQuarterOfHealth) {
  struct Case {
    int character;
    float health, max;
    int model;
    // -1 means that the character has no portrait.
    int face;
    uint8_t variant = 0;
  } cases[] = {
      {2, 100.0f, 100.0f, 0, 16},  {2, 76.0f, 100.0f, 0, 16},  {2, 75.0f, 100.0f, 0, 17},
      {2, 50.0f, 100.0f, 0, 18},   {2, 25.0f, 100.0f, 0, 19},  {2, 0.5f, 100.0f, 0, 19},
      {2, 0.0f, 100.0f, 0, 148},   {2, -3.0f, 100.0f, 0, 148}, {17, 90.0f, 100.0f, 0, 136},
      {0, 60.0f, 100.0f, 105, 145}, {0, 60.0f, 100.0f, 0, 1},  {18, 90.0f, 100.0f, 0, -1},
      {35, 90.0f, 100.0f, 0, -1},  {-1, 90.0f, 100.0f, 0, -1},
      // The second face of a character: four entries further on.
      {2, 100.0f, 100.0f, 0, 20, 1}, {2, 50.0f, 100.0f, 0, 22, 1}, {17, 10.0f, 100.0f, 0, 143, 1},
      {0, 90.0f, 100.0f, 0, 4, 1},   {2, 0.0f, 100.0f, 0, 148, 1}, {0, 60.0f, 100.0f, 105, 145, 1},
      {18, 90.0f, 100.0f, 0, -1, 1},
  };
  for (const Case& c : cases) {
    Passenger m;
    m.active = 1;
    m.character = c.character;
    m.health = c.health;
    m.maxHealth = c.max;
    m.faceVariant = c.variant;
    // The plus turns the uint8_t variant into an int, so a failure prints a number and not a raw
    // character.
    EXPECT_EQ(GetPortraitIndex(&m, c.model), c.face) << c.character << " " << c.health << " face " << +c.variant;
  }
}

TEST_F(HudOverlay, ACharacterWithoutAPortraitShowsNoFace) {
  PlayerCar& car = PlayerCarObject;
  Seat(car, 1, 20, 80.0f);
  HudFrame();
  // Seat 1's face would stand one row step from seat 0's, at the same x.
  const float y1 = kCrewPortraitY() + kCrewRowStep();
  for (int i = 0; i < ObservedHudDrawCount(); ++i) {
    const HudDrawRecord& d = ObservedHudDraw(i);
    // Every portrait is tried, because a wrong lookup could put any character's face at this seat.
    for (int p = 0; p < kPortraitCount; ++p) {
      const bool atSeat1 = d.texture == HudPictures.portraits[p] && d.x == kCrewPortraitX() && d.y == y1;
      EXPECT_FALSE(atSeat1) << p;
    }
  }
  // Seat 0 (character 0 at full health) shows its face.
  EXPECT_GE(FindObservedHudDraw(HudPictures.portraits[0]), 0);
}

// Seat 1 is filled and armed on purpose: what is missing from the log is then left out because of
// the model, not because the seat is empty.
TEST_F(HudOverlay, OneSeatModelsShowSeatZeroOnly) {
  for (int model : {68, 69}) {
    PlayerCar& car = PlayerCarObject;
    car.model = model;
    Seat(car, 1, 3, 100.0f);
    car.crew[1].weapon = 2;
    RecordHudDraws(true);
    HudFrame();
    EXPECT_GE(FindObservedHudDraw(HudPictures.portraits[model == 68 ? 149 : 150]), 0) << model;
    // Character 3 at full health would show face 3 * 8 = 24, and weapon 2 would show icon 10.
    EXPECT_EQ(FindObservedHudDraw(HudPictures.portraits[24]), -1) << "seat 1's face";
    EXPECT_EQ(FindObservedHudDraw(HudPictures.icons[10]), -1) << "seat 1's weapon";
    EXPECT_EQ(FindObservedHudDraw(HudPictures.icons[1]), -1) << "seat 1's key label";
    EXPECT_GE(FindObservedHudDraw(HudPictures.icons[0]), 0) << "seat 0's key label";
  }
}

// The same scene is drawn under both game types, so the second half shows that the money and the
// labels were missing because of the type alone.
TEST_F(HudOverlay, TheArcadeGameTypeDrawsNoMoneyAndNoKeyLabels) {
  CurrentTrip.gameType = 1;
  CurrentRun.money = 500;
  HudFrame();
  EXPECT_EQ(FindObservedHudDraw(HudPictures.hud[1]), -1);
  EXPECT_TRUE(DrawnDigits(HudPictures.digitsA).empty());
  // Icons 0 to 7 are the key labels; the weapon icons start at 8.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FindObservedHudDraw(HudPictures.icons[i]), -1) << i;
  CurrentTrip.gameType = 0;
  RecordHudDraws(true);
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[1]), 0);
  EXPECT_GE(FindObservedHudDraw(HudPictures.icons[0]), 0);
}

// Weapons 0, 7, 8, 12 and 15 map to weapon + 8, but 9, 10 and 11 go to 19, 17 and 18, so the row
// cannot be replaced by a plain sum. Different weapons may share an icon: 0 and 16 both give 8.
// Weapon 68, an empty hand, has none.
TEST_F(HudOverlay, WeaponIconsFollowTheirTables) {
  struct Case {
    int weapon;
    int icon;
  } cases[] = {{0, 8},   {7, 15},  {8, 16},  {9, 19},  {10, 17}, {11, 18}, {12, 20}, {15, 23}, {16, 8},
               {27, 18}, {36, 10}, {53, 52}, {54, 45}, {57, 46}, {60, 48}, {68, -1}, {40, -1}, {-5, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(GetWeaponIcon(c.weapon), c.icon < 0 ? nullptr : HudPictures.icons[c.icon]) << c.weapon;
  Passenger m;
  // The spare hand has its own lookup: 53 gives no icon here, though as a main weapon it gives
  // icon 52.
  m.spareWeapon = 33;
  EXPECT_EQ(GetSecondItemIcon(&m), HudPictures.icons[26]);
  m.spareWeapon = 52;
  EXPECT_EQ(GetSecondItemIcon(&m), HudPictures.icons[43]);
  m.spareWeapon = 53;
  EXPECT_EQ(GetSecondItemIcon(&m), nullptr);
  EXPECT_EQ(GetPlaceholderTexture(), HudPictures.icons[33]);
  EXPECT_EQ(GetCrewHealthIcon(nullptr, false), HudPictures.portraits[148]);
  m.active = 0;
  EXPECT_EQ(GetCrewHealthIcon(&m, true), nullptr);
  m.active = 1;
  // For an active member with no health left, the flag decides between the face 148 and no icon;
  // an inactive member gets none even with the flag set.
  m.health = 0.0f;
  EXPECT_EQ(GetCrewHealthIcon(&m, true), HudPictures.portraits[148]);
  EXPECT_EQ(GetCrewHealthIcon(&m, false), nullptr);
}

// The scene of a finished stage with a loot car. A press followed by a frame picks an item up, and
// a release followed by a frame drops it, so each test runs a frame after either step.
class LootGrid : public HudScene {
 protected:
  // Each shop icon is a record of its own, so that a drawn address tells which item was shown.
  TextureRecord icons_[145];
  TextureRecord* table_[145];
  void SetUp() override {
    HudScene::SetUp();
    for (int i = 0; i < 145; ++i) {
      icons_[i] = hudtest::MakeRecord(64, 64);
      table_[i] = &icons_[i];
    }
    SetShopIcons(table_);
    EnnemyCars[0].model = 99;
    // The loot car is in slot 0 by its model although no enemies are counted; the grid must show
    // all the same.
    CurrentRun.enemyCarCount = 0;
    CurrentTrip.stageOver = true;
    CurrentRun.stageEndTime = 0.5f;
    // Shelf items are numbered apart from weapons: item 24 is weapon 0 and item 26 is weapon 2 (24
    // more), while the second weapon 36 is item 52 (16 more).
    SetShelfItem(0, 24);  // primary weapon 0
    SetShelfItem(1, 52);  // second weapon 36
    SetShelfItem(2, 26);
    SetShelfItem(3, 16);
  }
  // Slots run row by row: 0 and 1 on top, 2 and 3 below, with the odd ones on the right.
  static float SlotX(int i) { return (i & 1) ? kItemGridRightX() : kItemGridLeftX(); }
  static float SlotY(int i) { return i < 2 ? kItemGridTopY() : kItemGridBottomY(); }
};

TEST_F(LootGrid, AnItemDroppedOutsideEveryFaceStaysInItsSlot) {
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[5]), 0);
  PressAt(SlotX(0), SlotY(0));
  HudFrame();
  EXPECT_EQ(HudState.heldLootSlot, 0);
  EXPECT_EQ(ObservedLastUiSound(), 76);
  // The icon table has an order of its own: item 24 is shown by entry 33.
  EXPECT_EQ(GetHeldItemCursor(), table_[33]);
  ReleaseAt(0.5f, 0.95f);
  // The count is taken before the frame that handles the drop, so that a sound requested there
  // would show up as a difference.
  const int uiSounds = ObservedUiSoundRequestCount();
  HudFrame();
  EXPECT_EQ(HudState.heldLootSlot, -1);
  EXPECT_EQ(ObservedUiSoundRequestCount(), uiSounds) << "a refused drop plays the car's own sound 77";
  // A refused drop changes nothing: the item keeps its slot, the car keeps its loot model and the
  // hand stays empty (68).
  EXPECT_EQ(GetShelfItem(0), 24);
  EXPECT_EQ(EnnemyCars[0].model, 99);
  EXPECT_EQ(PlayerCarObject.crew[0].weapon, 68);
  RecordHudDraws(true);
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[5]), 0) << "the grid is still there";
}

TEST_F(LootGrid, AnItemGivenToACrewMemberEndsTheLootForTheStage) {
  PlayerCarObject.crew[0].weapon = 2;  // goes back to the shelf as item 26
  HudFrame();
  PressAt(SlotX(0), SlotY(0));
  HudFrame();
  ReleaseAt(kCrewPortraitX(), kCrewPortraitY());
  HudFrame();
  // The drop is an exchange: item 24 becomes weapon 0 in the hand, and the old weapon 2 takes its
  // slot as 2 + 24 = 26.
  EXPECT_EQ(PlayerCarObject.crew[0].weapon, 0);
  EXPECT_EQ(GetShelfItem(0), 26);
  EXPECT_EQ(ObservedLastUiSound(), 78);
  // Clearing the model ends the loot after one item, though three other slots are still filled.
  EXPECT_EQ(EnnemyCars[0].model, 0);
  RecordHudDraws(true);
  HudFrame();
  EXPECT_EQ(FindObservedHudDraw(HudPictures.hud[5]), -1) << "the grid is gone";
  EXPECT_EQ(GetHeldItemCursor(), nullptr);
}

TEST_F(LootGrid, ASecondWeaponGoesToTheSpareHandAndAnEmptyHandGivesAnEmptySlot) {
  Seat(PlayerCarObject, 1, 3, 100.0f);
  HudFrame();
  PressAt(SlotX(1), SlotY(1));
  HudFrame();
  ReleaseAt(kCrewPortraitX(), kCrewPortraitY() + kCrewRowStep());
  HudFrame();
  // Item 52 goes to the spare hand as weapon 36 and leaves the main hand empty at 68.
  EXPECT_EQ(PlayerCarObject.crew[1].spareWeapon, 36);
  EXPECT_EQ(PlayerCarObject.crew[1].weapon, 68);
  // 77 is the shelf's mark for an empty slot here; it has nothing to do with the sound of the same
  // number.
  EXPECT_EQ(GetShelfItem(1), 77);
}

// The driver is crew member 0 of the loot car. With no health there, the items are neither drawn
// nor picked up.
TEST_F(LootGrid, NoSlotShowsWhileTheLootCarsDriverIsDead) {
  EnnemyCars[0].crew[0].health = 0.0f;
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[6]), 0);
  EXPECT_EQ(FindObservedHudDraw(icons_ + 33), -1);  // item 24's icon
  PressAt(SlotX(0), SlotY(0));
  HudFrame();
  EXPECT_EQ(HudState.heldLootSlot, -1);
}

class BossGauges : public HudScene {};

TEST_F(BossGauges, AGaugeEmptiesWithItsZoneAndAZeroReferenceShowsEmpty) {
  EnnemyCar& boss = EnnemyCars[0];
  boss.model = 27;
  boss.hull.SetMaximum(200.0f);
  boss.hull.SetZone(0, 100.0f);
  CurrentRun.enemyCarCount = 1;
  CurrentTrip.stageNumber = 4;
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[8]), 0);
  const TextureRecord* fillTex = HudPictures.hud[11];  // the value changed since the last frame
  const int fill = FindObservedHudDraw(fillTex);
  ASSERT_GE(fill, 0);
  // The zone holds 100 of 200, so the fill has half its full height. Its centre moves from 0.475
  // by a quarter of that height, which keeps one end fixed: 0.475 + H/4 + H/4 equals the full
  // gauge's 0.475 + H/2.
  EXPECT_NEAR(ObservedHudDraw(fill).h, fillTex->scaledHeight * 0.5f, 1e-6f);
  EXPECT_NEAR(ObservedHudDraw(fill).y, 0.475f + fillTex->scaledHeight * 0.25f, 1e-6f);
  // Unchanged the next frame: the steady fill.
  RecordHudDraws(true);
  HudFrame();
  EXPECT_GE(FindObservedHudDraw(HudPictures.hud[10]), 0);

  // A boss whose maximum is 0 from the stage start: empty gauges, no 0/0.
  boss.hull.SetMaximum(0.0f);
  // The stage number moves on together with the maximum, so that this frame counts as the start of
  // a stage whose boss has a maximum of 0.
  CurrentTrip.stageNumber = 5;
  RecordHudDraws(true);
  HudFrame();
  int fills = 0;
  for (int i = 0; i < ObservedHudDrawCount(); ++i) {
    const HudDrawRecord& d = ObservedHudDraw(i);
    // A fill may be the changed or the steady picture, so both are counted.
    if (d.texture != HudPictures.hud[10] && d.texture != HudPictures.hud[11]) continue;
    ++fills;
    EXPECT_EQ(d.h, 0.0f);
    EXPECT_TRUE(std::isfinite(d.y));
  }
  // All four fills must still be drawn; without this count the loop would also pass on a frame
  // that drew none.
  EXPECT_EQ(fills, 4);
}

TEST_F(BossGauges, NoGaugesOnceTheStageIsOverOrForTheEscortBosses) {
  EnnemyCars[0].model = 27;
  CurrentRun.enemyCarCount = 1;
  CurrentTrip.stageOver = true;
  HudFrame();
  EXPECT_EQ(FindObservedHudDraw(HudPictures.hud[8]), -1);
  // The stage is running again, so only the model can keep the gauges away in the second half.
  CurrentTrip.stageOver = false;
  EnnemyCars[0].model = 108;
  RecordHudDraws(true);
  HudFrame();
  EXPECT_EQ(FindObservedHudDraw(HudPictures.hud[8]), -1);
}

}  // namespace
}  // namespace hud_overlay_test
