// The enemy car's frame: crew shooting and its stagger, model 35's new members,
// models 44-51, model 99's zones, falling back, and the special models.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/crew_gunner.h"
#include "tests/support/recording_observer.h"
#include "engine/input/input.h"
#include "tests/support/enemy_fixture.h"
#include "cars/car_slots.h"
#include "enemies/enemy_car.h"

using namespace enemy_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace enemy_update_test {
namespace {

EnnemyCar& ShooterCar(int model) {
  Wave w;
  w.model = model;
  w.weapon[0] = 0;
  w.weapon[1] = 1;
  w.weapon[2] = 2;
  EnnemyCar& car = SetUpWave(w);
  car.widget.x = 0.5f;
  car.widget.y = 0.2f;
  PlayerCarObject.widget.x = 0.5f;
  PlayerCarObject.widget.y = 0.8f;
  return car;
}

}  // namespace

TEST(EnemyShootCrew, StaggersOnlyWhenEveryServedTimerIsZero) {
  EnnemyCar& car = ShooterCar(0);
  for (int k = 1; k < 4; ++k) {
    // A member's timer counts up by rate times elapsed time and is ready at 1. Firing puts it back
    // to 0, which is the state the stagger looks for.
    car.crew[k].weaponTimer = 1.0f;  // ready: each fires this step
    car.gunner[k].burstGating = 0;
  }
  car.crew[3].weapon = 5;
  ResetObservedEvents();
  car.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 3);
  EXPECT_GE(car.crew[1].weaponTimer, 0.0f);
  EXPECT_LT(car.crew[1].weaponTimer, 0.5f);
  // The sum is checked because a single staggered timer may itself come out at 0. Two zeros
  // together would mean that no stagger had taken place.
  EXPECT_GT(car.crew[1].weaponTimer + car.crew[2].weaponTimer, 0.0f);
  EXPECT_EQ(car.crew[3].weaponTimer, 0.0f);  // weapon 5 keeps 0

  // One gunner still counting: no stagger.
  car.crew[1].weaponTimer = 1.0f;
  car.crew[2].weaponTimer = 1.0f;
  // At the 16 shots per second that the gunner rate table gives weapon 1, this timer reaches only
  // 0.2 + 16 * 0.016 = 0.456. It stays between 0 and 1, so the two members who did fire keep their
  // plain zeros.
  car.crew[3].weaponTimer = 0.2f;
  car.crew[3].weapon = 1;
  car.ShootCrew(0.016f);
  EXPECT_EQ(car.crew[1].weaponTimer, 0.0f);
  EXPECT_EQ(car.crew[2].weaponTimer, 0.0f);

  // Bosses and the mirror pattern never stagger.
  for (int k = 1; k < 4; ++k) car.crew[k].weaponTimer = 1.0f;
  // Member 3 now carries weapon 1, so his zero counts as evidence too. In the first case weapon 5
  // would have kept him at 0 whatever the stagger did.
  car.aiDriver.pattern = 62;
  car.ShootCrew(0.016f);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(car.crew[k].weaponTimer, 0.0f);
}

TEST(EnemyShootCrew, HoldsFireTooCloseOrAboveTheScreen) {
  EnnemyCar& car = ShooterCar(0);
  for (int k = 1; k < 4; ++k) {
    car.crew[k].weaponTimer = 1.0f;
    car.gunner[k].burstGating = 0;
  }
  ResetObservedEvents();
  PlayerCarObject.widget.y = 0.25f;  // distance squared 0.0025
  car.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 0);
  // Holding fire withholds only the shot. The three gunners are still updated, so they go on
  // aiming and keep their timers ready.
  EXPECT_EQ(ObservedEventCount("GunnerUpdate"), 3);
  PlayerCarObject.widget.y = 0.8f;
  car.widget.y = -0.2f;
  car.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 0);
  // The limit lies between -0.2 and -0.1. The timers are not rearmed here: all three members fire
  // at once because the two held frames left their charge unspent.
  car.widget.y = -0.1f;
  car.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 3);
  // Dead or absent members are not served; the convoy's driver is.
  car.crew[2].dead = 1;
  car.crew[3].active = 0;
  ResetObservedEvents();
  car.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerUpdate"), 1);
  // Model 95 serves seat 0 as well as seats 1 to 3, hence four updates where an ordinary car with
  // a full crew gets three.
  EnnemyCar& convoy = ShooterCar(95);
  ResetObservedEvents();
  convoy.ShootCrew(0.016f);
  EXPECT_EQ(ObservedEventCount("GunnerUpdate"), 4);
}

TEST(EnemyModel35, RevivesOneMemberPerDeadSeatPerFrameWhileStockLasts) {
  Wave w;
  w.slot = 0;  // the boss leads its stage: its stock is rolled there
  w.model = 35;
  // This has to come before SetUpWave, because the stock is rolled and the first crew is filled
  // during set-up. The checks that follow need a stock above 0.
  ResetEnemyLaunchStockStage();
  EnnemyCar& car = SetUpWave(w);
  EXPECT_GT(car.launchStock, 0);
  for (const Passenger& p : car.crew) EXPECT_FALSE(p.dead);  // filled from the stock at set-up
  car.launchStock = 10;
  for (int k : {1, 3}) {
    car.seat[k]->dead = 1;
    car.seat[k]->health = 0.0f;
  }
  ResetObservedEnemyCarEffects();
  // Each dead seat costs one unit of stock, so two dead seats take 10 down to 8 in a single call.
  // Each revival also produces one blast.
  car.UpdateModel35(0.016f);
  EXPECT_EQ(car.launchStock, 8);
  EXPECT_FALSE(car.seat[1]->dead);
  EXPECT_FALSE(car.seat[3]->dead);
  EXPECT_FLOAT_EQ(car.seat[1]->health, car.seat[1]->maxHealth);
  EXPECT_LT(car.seat[1]->character, 24);
  // A newcomer starts with at least 0.66 of a shot already counted, so he joins the fight sooner
  // than a member starting from 0.
  EXPECT_GE(car.seat[3]->weaponTimer, 0.66f);
  EXPECT_EQ(ObservedEnemyCarEffects().blasts, 2);
  // A live crew takes nothing.
  car.UpdateModel35(0.016f);
  EXPECT_EQ(car.launchStock, 8);
  // One left in stock for three dead seats.
  car.launchStock = 1;
  // Seats are served in order from 0. The last unit goes to the driver's seat, and seats 1 and 2
  // stay dead because nothing is left for them.
  for (int k : {0, 1, 2}) car.seat[k]->dead = 1;
  car.UpdateModel35(0.016f);
  EXPECT_EQ(car.launchStock, 0);
  EXPECT_FALSE(car.seat[0]->dead);
  EXPECT_TRUE(car.seat[1]->dead);
  EXPECT_TRUE(car.seat[2]->dead);
  // Stock spent and the crew all out: the car is destroyed.
  for (Passenger* p : car.seat) {
    p->dead = 1;
    p->health = 0.0f;
  }
  car.UpdateModel35(0.016f);
  for (float z : car.hull.Zones()) EXPECT_EQ(z, 0.0f);
}

TEST(EnemyModels44to51, ChangeDrivePatternEveryFiveSeconds) {
  // Each model draws its new pattern from four neighbours starting at its base: model 45, for
  // example, may get 20, 21, 22 or 23.
  struct Case {
    int model, base;
  } cases[] = {{44, 44}, {45, 20}, {46, 44}, {47, 44}, {48, 16}, {49, 40}, {50, 16}, {51, 12}};
  for (const Case& c : cases) {
    Wave w;
    w.model = c.model;
    // Pattern 3 lies below every base in the table, the lowest being 12, so a pattern inside a
    // model's range proves that a new one was drawn.
    w.drivePattern = 3;
    EnnemyCar& car = SetUpWave(w);
    car.UpdateModels44to51(4.9f);
    EXPECT_EQ(car.aiDriver.pattern, 3);
    // The clock reaches 4.9 + 0.2 = 5.1 and passes the five-second mark. The surplus 0.1 is
    // dropped: the timer restarts from exactly 0.
    car.UpdateModels44to51(0.2f);
    EXPECT_GE(car.aiDriver.pattern, c.base) << c.model;
    EXPECT_LE(car.aiDriver.pattern, c.base + 3) << c.model;
    EXPECT_EQ(car.specialTimer, 0.0f);
  }
}

TEST(EnemyUpdate, FramePassesFlashesModel99AndFallBack) {
  Wave w;
  w.model = 99;
  EnnemyCar& car = SetUpWave(w);
  SelectEnemyCar(1);
  car.widget.y = 0.5f;
  car.hull.SetZone(2, 33.0f);
  // The flash colour fades by one unit per second, so a frame of 0.25 s takes it from 1.0 to 0.75.
  car.seat[1]->widget.addColour[0] = 1.0f;
  car.seat[3]->health = 0.0f;  // the crew controller marks him dead
  car.Update(0.25f);
  EXPECT_FLOAT_EQ(car.seat[1]->widget.addColour[0], 0.75f);
  EXPECT_FLOAT_EQ(GetModel99ZoneHealth(2), 33.0f);
  EXPECT_EQ(GetModel99ZoneHealth(7), 0.0f);
  EXPECT_EQ(car.seat[3]->dead, 1);
  // Below the screen it keeps the last values.
  car.widget.y = 1.4f;
  // The hull really changes to 5 here, but a car at y 1.4 no longer publishes its zones. Readers
  // of GetModel99ZoneHealth go on seeing 33 from the last frame on the screen.
  car.hull.SetZone(2, 5.0f);
  car.Update(0.016f);
  EXPECT_FLOAT_EQ(GetModel99ZoneHealth(2), 33.0f);

  // Past the fall-back time an ordinary car only falls back.
  Wave plain;
  plain.model = 36;
  EnnemyCar& other = SetUpWave(plain);
  other.widget.y = 0.3f;
  CurrentRun.stageTime = 200.0;
  other.seat[3]->health = 0.0f;
  other.Update(0.1f);
  EXPECT_GT(other.widget.y, 0.3f);
  EXPECT_EQ(other.seat[3]->dead, 0);  // no crew controller while falling back
}

TEST(EnemyUpdate, WreckedCarsOfModels37And41LoseTheirCrew) {
  Wave w;
  w.model = 37;
  EnnemyCar& car = SetUpWave(w);
  SelectEnemyCar(1);
  // Only zone 1 is emptied, and the frame already treats the car as wrecked.
  car.hull.SetZone(1, 0.0f);
  car.Update(0.016f);
  for (int k = 0; k < 4; ++k)
    if (car.seat[k]->active) {
      EXPECT_TRUE(car.seat[k]->gibbed) << k;
    }
}

TEST(EnemySpecials, Model74ChargesThirtyThreeEveryThreeSecondsHeld) {
  PlayerCar& player = PlayerCarObject;
  player.model = 74;
  player.hull.SetAllZones(10.0f);
  SetMoney(1000);
  SetMouseButtonState(0, true);
  // The 12.5 seconds cost three charges, 3 * 33 = 99, which leaves 901. Dividing the time by three
  // seconds would suggest four, so take the expected count from a run when changing the step or
  // the duration.
  for (int i = 0; i < 50; ++i) player.UpdateSpecialModel(0.25f);  // 12.5 s held
  EXPECT_EQ(GetMoney(), 1000 - 3 * 33);
  EXPECT_EQ(player.specialActive, 1);
  SetMouseButtonState(0, false);
  for (int i = 0; i < 50; ++i) player.UpdateSpecialModel(0.25f);
  EXPECT_EQ(GetMoney(), 1000 - 3 * 33);
  EXPECT_EQ(player.specialActive, 0);
  // An enemy car of model 74 never charges the player.
  SetMouseButtonState(0, true);
  // Player and enemy cars run the same UpdateSpecialModel, and the button is still held down. The
  // enemy's 12.5 seconds must leave the player's money at 901.
  EnnemyCar& enemy = EnnemyCars[2];
  enemy.model = 74;
  enemy.hull.SetAllZones(10.0f);
  for (int i = 0; i < 50; ++i) enemy.UpdateSpecialModel(0.25f);
  EXPECT_EQ(GetMoney(), 1000 - 3 * 33);
  // The button state lives outside the cars and outlasts the test, so it is released here to keep
  // later tests from starting with it held.
  SetMouseButtonState(0, false);
}

TEST(EnemySpecials, Model108RefillsAtMostItsStockOnePerFrame) {
  Wave lead;
  lead.slot = 0;
  lead.model = 108;
  EnnemyCar& boss = SetUpWave(lead);
  boss.launchStock = 3;
  // Slots 1 to 7 become spent cars, with no hull left and a place below the screen. That is the
  // state in which the boss may take a slot over.
  for (int s = 1; s < 8; ++s) {
    EnnemyCars[s].model = 0;
    EnnemyCars[s].widget.y = 1.5f;
    EnnemyCars[s].hull.SetAllZones(0.0f);
  }
  SelectEnemyCar(0);
  for (int frame = 1; frame <= 6; ++frame) {
    boss.UpdateSpecialModel(0.016f);
    // Refilling sets up a car in another slot. The boss must be the current enemy again
    // afterwards, or the rest of its frame would act on the newcomer.
    EXPECT_EQ(GetCurrentEnemyIndex(), 0) << "the boss's frame runs on itself";
    int refilled = 0;
    for (int s = 1; s < 8; ++s) refilled += EnnemyCars[s].model == 108 ? 1 : 0;
    // The stock of 3 allows one refill per frame: the count runs 1, 2, 3 and then stays at 3 for
    // frames 4 to 6. Slots are taken from the lowest upwards, so 1 to 3 change and slot 4 keeps
    // model 0.
    EXPECT_EQ(refilled, std::min(frame, 3));
  }
  EXPECT_EQ(boss.launchStock, 0);
  EXPECT_EQ(EnnemyCars[1].model, 108);
  EXPECT_EQ(EnnemyCars[4].model, 0);
  EXPECT_GT(EnnemyCars[1].hull.Zone(0), 0.0f);
}

TEST(EnemySpecials, MedicHealsTheWeakestWoundedMember) {
  EnnemyCar& car = EnnemyCars[2];
  Wave w;
  w.slot = 2;
  w.model = 56;
  SetUpWave(w);
  for (Passenger& p : car.crew) {
    p.active = 1;
    p.dead = 0;
    p.maxHealth = 100.0f;
    p.health = 100.0f;
  }
  car.crew[1].health = 60.0f;
  car.crew[2].health = 40.0f;
  car.crew[3].health = 0.0f;  // never chosen
  // A clock of 0 makes the medic look for a patient, and -1 stands for none chosen yet.
  car.specialState[1] = 0.0f;
  car.specialTarget[1] = -1;
  // Member 2 has the lowest health above 0, so he is chosen ahead of member 1 at 60. One second of
  // treatment brings him from 40 to 43.
  car.UpdateSpecialModel(1.0f);
  EXPECT_EQ(car.specialTarget[1], 2);
  EXPECT_FLOAT_EQ(car.crew[2].health, 43.0f);
  car.crew[2].health = 100.0f;  // healed to full: stays chosen, gains nothing
  // Member 1 is still at 60 and would now be the better choice, but no new search takes place
  // while the medic's clock is running.
  car.UpdateSpecialModel(1.0f);
  EXPECT_EQ(car.specialTarget[1], 2);
  EXPECT_FLOAT_EQ(car.crew[2].health, 100.0f);
  // Nobody wounded: the search runs again next frame.
  car.crew[1].health = 100.0f;
  car.specialState[1] = 0.0f;
  car.UpdateSpecialModel(1.0f);
  EXPECT_EQ(car.specialState[1], 0.0f);
}

TEST(EnemySpecials, Model106DeploysEscortsAnd109BurstsDebrisByStep) {
  EnnemyCar& car = EnnemyCars[2];
  Wave w;
  w.slot = 2;
  w.model = 106;
  SetUpWave(w);
  // Slot 1 holds a wreck that has left the screen: the boss sends a model-98
  // car into it, and the boss stays the current car.
  SetEnemyCarCount(3);
  EnnemyCar& spent = EnnemyCars[1];
  spent.model = 5;
  spent.hull.SetAllZones(0.0f);
  spent.widget.y = 1.5f;
  SelectEnemyCar(2);
  car.UpdateSpecialModel(0.016f);
  EXPECT_EQ(spent.model, 98);
  EXPECT_FALSE(spent.CheckWrecked());
  EXPECT_LT(spent.widget.y, 0.0f) << "the new car starts above the screen";
  EXPECT_EQ(CurrentRun.currentEnemyIndex, 2);
  w.model = 109;
  SetUpWave(w);
  // The old value 4 differs from both expected steps, so the 1 and the 0 below can only come from
  // the update. Zone 0 at 30 percent of the maximum gives step 1.
  car.specialCount = 4;
  car.hull.SetZone(0, car.hull.Maximum() * 0.3f);
  car.UpdateSpecialModel(0.016f);
  EXPECT_EQ(car.specialCount, 1);
  car.hull.SetMaximum(0.0f);  // no maximum: step 0, no division
  car.UpdateSpecialModel(0.016f);
  EXPECT_EQ(car.specialCount, 0);
}

TEST(EnemySpecials, ConvoyWagonsFollowTheCarAheadAnd93FiresSideways) {
  Wave lead;
  lead.slot = 0;
  lead.model = 90;
  EnnemyCar& first = SetUpWave(lead);
  first.widget.x = 0.4f;
  first.widget.y = 0.1f;
  Wave wagon;
  wagon.slot = 1;
  wagon.model = 93;
  EnnemyCar& second = SetUpWave(wagon);
  // A timer below 0 means the wagon's shot is due. Firing sets it to a value above 0.
  second.convoyTimer = -0.01f;
  ResetObservedEnemyCarEffects();
  second.UpdateConvoyCar();
  EXPECT_FLOAT_EQ(second.widget.x, 0.4f);
  // The wagon hangs 0.6 of the leading car's sprite height behind it. Without a loaded texture the
  // height counts as 0, and both cars are expected at the same y.
  const float h = first.widget.texture ? first.widget.texture->scaledHeight : 0.0f;
  EXPECT_FLOAT_EQ(second.widget.y, 0.1f + 0.6f * h);
  EXPECT_EQ(ObservedEnemyCarEffects().type13Silent, 1);
  EXPECT_GT(second.convoyTimer, 0.0f);
  EXPECT_NEAR(ObservedEnemyCarEffects().last13[3], -1.1f, 0.2f);
  // This call follows straight on and fires again although the timer is now above 0, so a positive
  // timer does not hold this wagon's fire.
  second.UpdateConvoyCar();
  EXPECT_EQ(ObservedEnemyCarEffects().type13Silent, 2);
}

TEST(EnemySpecials, Weapon66OfModel102FiresFourBeamsAndFlashesEveryFifth) {
  Wave w;
  w.model = 102;
  EnnemyCar& car = SetUpWave(w);
  ResetObservedEnemyCarEffects();
  Passenger* m = car.seat[2];
  m->shotCounter = 0;
  car.FireWeapon66Model102(m, 0.016f);
  EXPECT_EQ(ObservedEnemyCarEffects().type10, 4);
  EXPECT_EQ(ObservedEnemyCarEffects().muzzleFlash5, 0);
  EXPECT_EQ(m->shotCounter, 4);
  // The counter goes on from 4: the first beam of this call is the fifth, which flashes and
  // restarts the count, and the other three leave it at 3.
  car.FireWeapon66Model102(m, 0.016f);
  EXPECT_EQ(ObservedEnemyCarEffects().muzzleFlash5, 1);
  EXPECT_EQ(m->shotCounter, 3);
}

TEST(EnemyUpdate, DriverPoseFollowsTheSidewaysMove) {
  Wave w;
  w.model = 0;
  EnnemyCar& car = SetUpWave(w);
  SelectEnemyCar(1);
  Passenger* driver = car.seat[0];
  struct Case {
    float dx;
    int pose;
  } cases[] = {{0.01f, 13}, {-0.01f, 12}, {0.001f, 11}, {0.0f, 11}};
  for (const Case& c : cases) {
    car.prevPosition[0] = 0.5f;
    car.widget.x = 0.5f + c.dx;
    car.Update(0.016f);
    EXPECT_EQ(driver->widget.texture, GetCharacterSprite(c.pose, driver->character, driver)) << c.dx;
  }
  driver->dead = 1;
  car.Update(0.016f);
  EXPECT_EQ(driver->widget.texture, GetCharacterSprite(10, driver->character, driver));
  // The driver is still marked dead here, so the blank texture shows that being gibbed without
  // remains takes precedence over the dead pose 10.
  driver->gibbed = 1;
  driver->remains = 0;
  car.Update(0.016f);
  EXPECT_EQ(driver->widget.texture, GetCrewBlankTexture());
}

TEST(EnemySpecials, TurretModelsArmTheirTurretSeat) {
  struct Case {
    int model, lo, hi;
  } cases[] = {{17, 62, 66}, {21, 62, 66}, {26, 62, 66}, {48, 63, 63}, {49, 65, 65}};
  for (const Case& c : cases)
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Wave w;
      w.model = c.model;
      w.seed = seed;
      w.aim[1] = 2;  // below 8: replaced from the bag
      EnnemyCar& car = SetUpWave(w);
      EXPECT_GE(car.crew[2].weapon, c.lo) << c.model;
      EXPECT_LE(car.crew[2].weapon, c.hi) << c.model;
    }
  Wave w;
  w.model = 17;
  w.aim[1] = 50;  // 8 and above: kept
  EXPECT_EQ(SetUpWave(w).gunner[2].aimPattern, 50);
}

TEST(EnemySpecials, Model59RerollsThePlayersSeatModulesAnd63Crawls) {
  EnnemyCar& car = EnnemyCars[2];
  car.model = 59;
  car.hull.SetAllZones(10.0f);
  PlayerCar& player = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    // The player's seats are wired by hand, since no set-up has run for his car here. Member 3 is
    // the dead one whose module must survive the reroll.
    player.seat[s] = &player.crew[s];
    player.crew[s].active = 1;
    player.crew[s].dead = s == 3;
    player.seats.seatModule[s] = 0;
  }
  car.specialState[2] = 15.0f;  // the clock has reached the reroll time (no frame has run)
  car.UpdateSpecialModel(0.05f);
  EXPECT_EQ(car.specialState[2], 0.0f);
  for (int s = 0; s < 3; ++s) {
    EXPECT_GE(player.seats.seatModule[s], 1);
    EXPECT_LT(player.seats.seatModule[s], 45);
  }
  EXPECT_EQ(player.seats.seatModule[3], 0);  // a dead member's seat keeps its module
  // The clock only reaches 3.05 of the 15 seconds. A reroll gives modules from 1 to 44, so a 0
  // still in place proves that none happened.
  car.specialState[2] = 3.0f;
  player.seats.seatModule[0] = 0;
  car.UpdateSpecialModel(0.05f);
  EXPECT_EQ(player.seats.seatModule[0], 0);

  car.model = 63;
  struct Case {
    // The car sinks faster as its lowest zone empties: not at all at 0.2, 1/32 of the screen per
    // second at 0.05, and 1/16 at 0.01 or below. With a step of one second the distance equals the
    // speed.
    float lowest, fall;
  } cases[] = {{0.2f, 0.0f}, {0.05f, 0.03125f}, {0.01f, 0.0625f}, {0.0f, 0.0625f}};
  for (const Case& c : cases) {
    car.hull.SetAllZones(10.0f);
    // The other zones stay at 10, which shows that the lowest single zone sets the speed and not
    // the hull's total.
    car.hull.SetZone(1, c.lowest);
    car.widget.y = 0.5f;
    car.UpdateSpecialModel(1.0f);
    EXPECT_FLOAT_EQ(car.widget.y, 0.5f + c.fall) << c.lowest;
  }
}

TEST(EnemySetUpCrew, UpgradedMembersBecomeCharacter33WithHeavyWeapons) {
  int upgraded = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Wave w;
    w.model = 2;
    w.region = 4;
    w.seed = seed;
    EnnemyCar& car = SetUpWave(w);
    int count = 0;
    for (int k = 1; k < 4; ++k) {
      const Passenger& m = car.crew[k];
      if (m.character != 33) continue;
      ++count;
      EXPECT_GE(m.weapon, 53);
      EXPECT_LE(m.weapon, 60);
      EXPECT_EQ(m.widget.pivotY, 0.0f);
    }
    if (count > 0) ++upgraded;
    // The weapon upgrade takes one member at most; a character-33 crew takes all.
    if (car.crew[0].character != 33) {
      EXPECT_LE(count, 1);
    }
  }
  // More than a tenth of the 300 waves must contain an upgraded member. Without this floor the
  // loop's checks would also pass if no upgrade ever took place.
  EXPECT_GT(upgraded, 30);
}
}  // namespace enemy_update_test
