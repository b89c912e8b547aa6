// The tutorial's narrated script: one table row per step says where the step
// runs (the road, the shop, or held on one and waited for on the other), how its
// wait runs, what must hold before it ends, the clip played on leaving, the work
// done then and each frame, and the hint the shop shows. The dispatcher runs the
// road's handlers during the first three stages, the shop's handlers at the
// shops of those stages, and the crew's banter after them.
#include "stops/tutorial_script.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "driving/hud_state.h"
#include "driving/tutorial.h"
#include "trip/tutorial_state.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "stops/stop_tooltips.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

constexpr int kEmptyShelf = 77;
constexpr int kNoCharacter = 36;
constexpr int kDriverWeapon = 8;      // the tutorial driver's gun
constexpr int kPistolWeapon = 0;      // the primary weapon of the weapon lesson
constexpr int kRepairSpare = 34;      // the spare weapon whose special is taught
constexpr int kSecondSpare = 37;      // the other spare weapon of the lesson
constexpr int kTutorialTrack = 48;    // the tutorial trip's playlist track

// ---- The car and its crew ----

PlayerCar& Car() { return PlayerCarObject; }
Passenger* Seat(int s) { return Car().seat[s]; }
// Present, not dead, with health and not the empty seat's character.
bool IsActiveSeat(int s) {
  const Passenger* m = Seat(s);
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && m->character != kNoCharacter;
}
bool AnySeatWeapon(int weapon) {
  for (int s = 0; s < 4; ++s)
    if (Seat(s) != nullptr && Seat(s)->weapon == weapon) return true;
  return false;
}
bool AnySeatSpare(int weapon) {
  for (int s = 0; s < 4; ++s)
    if (Seat(s) != nullptr && Seat(s)->spareWeapon == weapon) return true;
  return false;
}
// The first active seat of 1-3 whose primary (or spare) weapon slot is free, -1
// when there is none.
int FirstFreeSeat(bool spare) {
  for (int s = 1; s < 4; ++s)
    if (IsActiveSeat(s) && (spare ? Seat(s)->spareWeapon : Seat(s)->weapon) == kNoWeapon) return s;
  return -1;
}
int FirstActiveSeat() {
  for (int s = 1; s < 4; ++s)
    if (IsActiveSeat(s)) return s;
  return -1;
}
// Gives a missing weapon to the first active seat of 1-3 with a free slot.
void GiveIfMissing(int weapon, bool spare) {
  if (spare ? AnySeatSpare(weapon) : AnySeatWeapon(weapon)) return;
  const int s = FirstFreeSeat(spare);
  if (s < 0) return;
  (spare ? Seat(s)->spareWeapon : Seat(s)->weapon) = weapon;
}
void GiveDriverWeaponToTutorialDriver() {
  for (int s = 0; s < 4; ++s)
    if (Seat(s) != nullptr && Seat(s)->character == kTutorialDriverCharacter) Seat(s)->weapon = kDriverWeapon;
}
// The first active seat with the spare weapon whose special is taught, -1 for none.
int RepairSpareSeat() {
  for (int s = 0; s < 4; ++s)
    if (IsActiveSeat(s) && Seat(s)->spareWeapon == kRepairSpare) return s;
  return -1;
}
bool IsLivingCharacterAboard(int character) {
  for (int s = 0; s < 4; ++s)
    if (IsActiveSeat(s) && Seat(s)->character == character) return true;
  return false;
}
// The tutorial's driver, whose gun and seat the second shop's lessons are about.
bool DriverRides() { return IsLivingCharacterAboard(kTutorialDriverCharacter); }

// ---- The road ----

bool IsEnemyWrecked() { return GetCurrentEnemyCar()->CheckWrecked(); }
void PlaceEnemyAtTop() { GetCurrentEnemyCar()->widget.y = -GetRoadScroll(); }
void PlaceEnemyOnce(uint8_t& placed) {
  if (placed) return;
  PlaceEnemyAtTop();
  placed = 1;
}
bool OfferTaken() {
  const Passenger* offer = GetPassengerOffer();
  return offer == nullptr || offer->character == kNoCharacter;
}

// ---- The seat modules of the last shop lesson ----

bool EveryActiveSeatHasAModule() {
  for (int s = 0; s < 4; ++s)
    if (IsActiveSeat(s) && Car().seats.seatModule[s] == 0) return false;
  return true;
}
void OfferAModuleWhileOneIsMissing() {
  if (EveryActiveSeatHasAModule()) return;
  for (int k = 0; k < kSeatModuleOfferCount; ++k)
    if (GetSeatModuleOffer(k) != 0) return;
  StartSeatModuleLesson();
}

// ---- The table ----

// Where a step runs: on the road, in the shop, or held on one screen (timer at
// 0, nothing happens) and waited for on the other.
enum class Place : uint8_t { Road, Shop, RoadHoldsShopWaits, ShopHoldsRoadWaits };
// How a step's wait runs once no clip plays:
//  Direct   ends as soon as its condition holds (the clip is not waited for);
//  AfterClip ends as soon as its condition holds once no clip plays;
//  Wait     the timer grows; ends past 1.25 s with the condition;
//  Gate     the timer grows only while the condition holds; ends past 1.25 s;
//  Quarter  as Gate at a quarter of the frame time;
//  Final    the timer grows up to 1 and the script ends there.
enum class Timer : uint8_t { Direct, AfterClip, Wait, Gate, Quarter, Final };

struct ScriptRow {
  Place place;
  Timer timer;
  bool (*ready)();  // null: nothing to wait for beyond the timer
  int clip;         // played on leaving (on jumping to the next step)
  void (*leave)();  // done on leaving, before the next step begins
  void (*each)();   // done every frame the step runs, before its wait
  void (*hint)();   // the shop's ghost hint while the step runs there
};

bool Never() { return false; }

const ScriptRow kScript[kTutorialLastStep + 2] = {
    // -1: the road has scrolled a little.
    {Place::Road, Timer::Direct, [] { return GetRoadScroll() >= 3.0f; }, 5, nullptr, nullptr, nullptr},
    // 0: the car's place is remembered.
    {Place::Road, Timer::Wait, nullptr, 6,
     [] {
       Tutorial.rememberedX = Car().widget.x;
       Tutorial.rememberedY = Car().widget.y;
     },
     nullptr, nullptr},
    // 1: the car moves.
    {Place::Road, Timer::Gate, [] { return Tutorial.carMoved != 0; }, 7, nullptr,
     [] {
       const float moved = std::fabs(Car().widget.x - Tutorial.rememberedX) + std::fabs(Car().widget.y - Tutorial.rememberedY);
       if (moved >= 0.05f) Tutorial.carMoved = 1;
     },
     nullptr},
    // 2: an enemy car at the top of the road, once its banner is gone.
    {Place::Road, Timer::Wait, [] { return !IsVersusBannerShowing(); }, 8, nullptr,
     [] { PlaceEnemyOnce(Tutorial.enemyPlacedA); }, nullptr},
    // 3
    {Place::Road, Timer::Wait, nullptr, 38, nullptr, nullptr, nullptr},
    // 4: the ramming lesson starts from no contact.
    {Place::Road, Timer::Wait, nullptr, 9, [] { ClearPlayerContactTime(); }, nullptr, nullptr},
    // 5: a second of contact with the enemy car.
    {Place::Road, Timer::Gate, [] { return GetPlayerContactTime() > 1.0f; }, 10, nullptr, nullptr, nullptr},
    // 6
    {Place::Road, Timer::Wait, nullptr, 39, nullptr, nullptr, nullptr},
    // 7: the stage runs out, then the enemy car is destroyed.
    {Place::Road, Timer::Wait,
     [] {
       if (!Tutorial.timeoutForced) {
         ForceStageTimeout();
         Tutorial.timeoutForced = 1;
       }
       return IsEnemyWrecked();
     },
     11, nullptr, nullptr, nullptr},
    // 8: on to the shop.
    {Place::RoadHoldsShopWaits, Timer::Wait, nullptr, 12, nullptr, nullptr, nullptr},
    // 9: the car upgrade is bought.
    {Place::Shop, Timer::Wait, [] { return GetShelfItem(0) == kEmptyShelf; }, 13, nullptr, nullptr,
     DrawCarUpgradeLessonHint},
    // 10: back to the road.
    {Place::ShopHoldsRoadWaits, Timer::Wait, nullptr, 14, nullptr, nullptr, nullptr},
    // 11: a second enemy car.
    {Place::Road, Timer::Wait, [] { return !IsVersusBannerShowing(); }, 40, nullptr,
     [] { PlaceEnemyOnce(Tutorial.enemyPlacedB); }, nullptr},
    // 12
    {Place::Road, Timer::Wait, nullptr, 15, nullptr, nullptr, nullptr},
    // 13: destroyed.
    {Place::Road, Timer::Wait, IsEnemyWrecked, 16, nullptr, nullptr, nullptr},
    // 14: on to the shop.
    {Place::RoadHoldsShopWaits, Timer::Wait, nullptr, 17, nullptr, nullptr, nullptr},
    // 15: the passenger is hired.
    {Place::Shop, Timer::Wait, OfferTaken, 41, [] { PausePlaylistAndSkip(); }, nullptr, DrawOfferLessonHintA},
    // 16-19: the repair.
    {Place::Shop, Timer::Wait, nullptr, 18, StartCarRepairLesson, nullptr, DrawServiceLessonHint},
    {Place::Shop, Timer::Wait, nullptr, 42, nullptr, nullptr, DrawServiceLessonHint},
    {Place::Shop, Timer::Wait, nullptr, 19, nullptr, nullptr, DrawServiceLessonHint},
    {Place::Shop, Timer::Wait, IsLessonServiceTaken, 20,
     [] {
       GiveDriverWeaponToTutorialDriver();
       ShowShopCategoryMenu();
     },
     nullptr, DrawServiceLessonHint},
    // 20: the driver's gun goes to the player; with the gun sold it comes back
    // and the money goes, so that it can only be moved.
    // Without the driver alive aboard (he fell on the road) there is no gun to
    // hand over: the lesson ends at once and the money stays.
    {Place::Shop, Timer::Wait,
     [] {
       if (!DriverRides()) return true;
       for (int s = 0; s < 4; ++s)
         if (Seat(s) != nullptr && Seat(s)->character == kPlayerCharacter && Seat(s)->weapon == kDriverWeapon) return true;
       return false;
     },
     43, nullptr,
     [] {
       if (AnySeatWeapon(kDriverWeapon) || !DriverRides()) return;
       GiveDriverWeaponToTutorialDriver();
       SetMoney(0);
     },
     DrawLessonHintToSeatCard},
    // 21
    {Place::Shop, Timer::Wait, nullptr, 21, StartSeatModuleLesson, nullptr, nullptr},
    // 22: the player's seat takes a seat module.
    {Place::Shop, Timer::Wait,
     [] {
       for (int s = 0; s < 4; ++s)
         if (Seat(s) != nullptr && Seat(s)->character == kPlayerCharacter && Car().seats.seatModule[s] != 0) return true;
       return false;
     },
     44, nullptr, nullptr, DrawSeatModuleHintA},
    // 23: the seats are remembered.
    {Place::Shop, Timer::Wait, nullptr, 22,
     [] {
       for (int s = 0; s < 4; ++s) Tutorial.rememberedCharacter[s] = Seat(s) != nullptr ? Seat(s)->character : kNoCharacter;
     },
     nullptr, nullptr},
    // 24: a crew member changes seats (25: the player beside the driver with
    // his gun). Both are about the driver: without him alive aboard they end at
    // once, as the player alone on the driver's seat could not move.
    {Place::Shop, Timer::Wait,
     [] {
       if (!DriverRides()) return true;
       for (int s = 0; s < 4; ++s)
         if ((Seat(s) != nullptr ? Seat(s)->character : kNoCharacter) != Tutorial.rememberedCharacter[s]) return true;
       return false;
     },
     45, nullptr, nullptr, DrawLessonHintSeatCards},
    // 25: the player and the gun on the side seats.
    {Place::Shop, Timer::Wait,
     [] {
       auto holds = [](int s, bool character, int value) {
         return Seat(s) != nullptr && (character ? Seat(s)->character : Seat(s)->weapon) == value;
       };
       if (!DriverRides()) return true;
       return (holds(1, true, kPlayerCharacter) || holds(3, true, kPlayerCharacter)) &&
              (holds(1, false, kDriverWeapon) || holds(3, false, kDriverWeapon));
     },
     23, nullptr, nullptr, DrawSeatSwapHint},
    // 26: back on the road the gun is on a gunner's seat; an enemy arrives.
    {Place::ShopHoldsRoadWaits, Timer::Wait, [] { return HasEnemyArrived(0); }, 24, nullptr,
     [] {
       if (Tutorial.stepTimer >= 1.0f) return;
       Tutorial.stepTimer = 1.0f;
       const int s = FirstActiveSeat();
       if (s < 0) return;
       if (!AnySeatWeapon(kDriverWeapon)) Seat(s)->weapon = kDriverWeapon;
       if (Seat(0) != nullptr && Seat(0)->weapon == kDriverWeapon) {
         Seat(s)->weapon = kDriverWeapon;
         Seat(0)->weapon = kNoWeapon;
       }
     },
     nullptr},
    // 27-30
    {Place::Road, Timer::Wait, nullptr, 46, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 25, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, IsEnemyWrecked, 26, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 47, nullptr, nullptr, nullptr},
    // 31: the next shop starts the second lesson (entering it plays this clip).
    {Place::Road, Timer::Wait, Never, 27, nullptr, nullptr, nullptr},
    // 32-34: the second passenger.
    {Place::Shop, Timer::Wait, nullptr, 48, nullptr, nullptr, DrawOfferLessonHintB},
    {Place::Shop, Timer::Gate, OfferTaken, 64, nullptr, nullptr, DrawOfferLessonHintB},
    {Place::Shop, Timer::Wait, nullptr, 49, nullptr, nullptr, nullptr},
    // 35-36: a primary weapon.
    {Place::Shop, Timer::Wait, nullptr, 28,
     [] {
       SetShelfItem(0, 24);
       ShowShopPrimaryWeapons();
     },
     nullptr, nullptr},
    {Place::Shop, Timer::Gate, [] { return GetShelfItem(0) == kEmptyShelf; }, 50,
     [] {
       GiveIfMissing(kDriverWeapon, false);
       GiveIfMissing(kPistolWeapon, false);
     },
     nullptr, DrawPrimaryWeaponHint},
    // 37-39: two second weapons.
    {Place::Shop, Timer::Wait, nullptr, 29,
     [] {
       SetShelfItem(0, 19);
       SetShelfItem(1, 53);
       ShowShopSecondWeapons();
     },
     nullptr, nullptr},
    {Place::Shop, Timer::Wait, nullptr, 51, nullptr, nullptr, DrawSecondWeaponHint},
    {Place::Shop, Timer::Gate, [] { return GetShelfItem(0) == kEmptyShelf && GetShelfItem(1) == kEmptyShelf; }, 52,
     [] {
       GiveIfMissing(kSecondSpare, true);
       GiveIfMissing(kRepairSpare, true);
       StartSeatModuleLesson();
     },
     nullptr, DrawSecondWeaponHint},
    // 40: a seat module for every crew member. The car brings one, the lesson
    // of the second shop one and this lesson one; a module left on an offer
    // slot at an earlier visit went with that visit, so while a crew member
    // lacks one and no offer slot holds one the lesson offers another.
    {Place::Shop, Timer::Gate, EveryActiveSeatHasAModule, 53, nullptr, OfferAModuleWhileOneIsMissing,
     DrawSeatModuleHintB},
    // 41: on the road with every lesson weapon aboard.
    {Place::Road, Timer::AfterClip, [] { return GetRoadScroll() >= 4.0f; }, 30,
     [] {
       if (GetMoney() < 200) SetMoney(200);
       for (int k = 0; k < 4; ++k) Tutorial.rememberedSpecial[k] = Car().specialState[k];
     },
     [] {
       GiveIfMissing(kDriverWeapon, false);
       GiveIfMissing(kPistolWeapon, false);
       GiveIfMissing(kRepairSpare, true);
       GiveIfMissing(kSecondSpare, true);
     },
     nullptr},
    // 42
    {Place::Road, Timer::Wait, nullptr, 54, nullptr, nullptr, nullptr},
    // 43: a seat special is used (or the road goes on); money for it.
    {Place::Road, Timer::Wait,
     [] {
       for (int k = 0; k < 4; ++k)
         if (Car().specialState[k] != Tutorial.rememberedSpecial[k]) return true;
       return GetRoadScroll() >= 20.0f;
     },
     31, nullptr,
     [] {
       if (GetMoney() <= 199) SetMoney(200);
     },
     nullptr},
    // 44-46
    {Place::Road, Timer::Wait, nullptr, 55, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 32, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 56, nullptr, nullptr, nullptr},
    // 47: the repair special held on.
    {Place::Road, Timer::Quarter,
     [] {
       const int s = RepairSpareSeat();
       return s >= 0 && Seat(s)->holdSpare != 0;
     },
     57, nullptr, nullptr, nullptr},
    // 48-49
    {Place::Road, Timer::Wait, nullptr, 33, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 58, nullptr, nullptr, nullptr},
    // 50: and switched off again.
    {Place::Road, Timer::Gate,
     [] {
       const int s = RepairSpareSeat();
       return s < 0 || Seat(s)->holdSpare == 0;
     },
     34, nullptr, nullptr, nullptr},
    // 51-52
    {Place::Road, Timer::Wait, nullptr, 59, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 35, nullptr, nullptr, nullptr},
    // 53: an enemy car on screen.
    {Place::Road, Timer::Wait, nullptr, 60, nullptr,
     [] {
       if (Tutorial.enemyPlacedC) return;
       Tutorial.enemyPlacedC = 1;
       if (!GetCurrentEnemyCar()->widget.IsOnScreen(GetRoadScroll())) PlaceEnemyAtTop();
     },
     nullptr},
    // 54: the enemy has arrived.
    {Place::Road, Timer::Wait, [] { return HasEnemyArrived(0); }, 61, nullptr, nullptr, nullptr},
    // 55
    {Place::Road, Timer::Wait, nullptr, 36,
     [] {
       if (AnySeatSpare(kSecondSpare)) return;
       const int s = FirstFreeSeat(false);
       if (s >= 0) Seat(s)->spareWeapon = kSecondSpare;
     },
     nullptr, nullptr},
    // 56
    {Place::Road, Timer::Wait, nullptr, 62, nullptr, nullptr, nullptr},
    // 57: destroyed.
    {Place::Road, Timer::Gate, IsEnemyWrecked, 37, nullptr, nullptr, nullptr},
    // 58-59
    {Place::Road, Timer::Wait, nullptr, 63, nullptr, nullptr, nullptr},
    {Place::Road, Timer::Wait, nullptr, 65, nullptr, nullptr, nullptr},
    // 60: the end.
    {Place::Road, Timer::Final, nullptr, kNoClip, nullptr, nullptr, nullptr},
};
static_assert(sizeof kScript / sizeof kScript[0] == kTutorialLastStep - kTutorialFirstStep + 1);

const ScriptRow& Row(int step) { return kScript[std::clamp(step, kTutorialFirstStep, kTutorialLastStep) + 1]; }

// Jumps to a handler's first step: that step's clip plays as if the step
// before it had ended.
void JumpTo(int first) {
  if (Tutorial.step < first) ChangeTutorialStep(first, Row(first - 1).clip);
}

void Leave(const ScriptRow& row) {
  if (row.leave) row.leave();
  ChangeTutorialStep(Tutorial.step + 1, row.clip);
}

// Runs the current step's wait on a screen (road or shop); a step held on this
// screen keeps its timer at 0.
void RunStep(bool road) {
  const ScriptRow& row = Row(Tutorial.step);
  const bool here = road ? row.place != Place::Shop : row.place != Place::Road;
  if (!here) return;
  const bool held = road ? row.place == Place::RoadHoldsShopWaits : row.place == Place::ShopHoldsRoadWaits;
  if (held) {
    Tutorial.stepTimer = 0.0f;
    return;
  }
  const float dt = GetRawFrameTime();
  if (row.timer == Timer::Direct) {
    if (row.each) row.each();
    if (row.ready == nullptr || row.ready()) Leave(row);
    return;
  }
  if (row.timer != Timer::AfterClip && row.each) row.each();
  if (IsClipPlaying()) return;
  switch (row.timer) {
    case Timer::AfterClip:
      if (row.each) row.each();
      if (row.ready == nullptr || row.ready()) Leave(row);
      return;
    case Timer::Final:
      Tutorial.stepTimer = std::min(Tutorial.stepTimer + dt, 1.0f);
      return;
    case Timer::Gate:
    case Timer::Quarter:
      if (row.ready != nullptr && !row.ready()) return;
      Tutorial.stepTimer += row.timer == Timer::Quarter ? dt * 0.25f : dt;
      if (Tutorial.stepTimer > kTutorialStepWait) Leave(row);
      return;
    default:
      Tutorial.stepTimer += dt;
      if (Tutorial.stepTimer > kTutorialStepWait && (row.ready == nullptr || row.ready())) Leave(row);
      return;
  }
}

void RiseFade() { Tutorial.fade = std::min(Tutorial.fade + 8.0f * GetRawFrameTime(), 1.0f); }
float FadingAlpha() { return std::clamp(Tutorial.fade - 2.0f * Tutorial.stepTimer, 0.0f, 1.0f); }

// ---- The road's handlers ----

void RoadHandler() {
  const bool late = Tutorial.step >= 32;  // handler D runs on while paused
  if (!late && IsPaused()) return;
  // A step that waits for a shop (8, 14) is held on the road until that shop
  // opens. On a stage past the fork that shop was passed by (a trip saved as it
  // was being entered, and continued): the road goes on from where leaving that
  // shop would have taken it, as for a trip saved in the shop itself.
  const int stage = GetStageNumber();
  if (Tutorial.step == 8 && stage >= 1) JumpTo(10);
  if (Tutorial.step == 14 && stage >= 2) JumpTo(26);
  const int step = Tutorial.step;
  if (step >= 9 && step <= 14) {
    JumpTo(10);
    // The tutorial track (or none) gives way to the playlist once the first
    // enemy car is wrecked.
    const MusicTrack track = GetPlaylistTrack();
    if (GetStageNumber() == 1 && EnnemyCars[0].CheckWrecked() && (track == kTutorialTrack || track == kNoMusicTrack) &&
        !IsScreenChangePending()) {
      PausePlaylistAndSkip();
      StopMusicResumePlaylist();
    }
  } else if (step >= 15 && step <= 31) {
    JumpTo(26);
  } else if (late && Tutorial.step < 41) {
    // A shop lesson left unfinished goes on from the road's part of it.
    Tutorial.step = 41;
  }
  RiseFade();
  RunStep(true);
  const int shown = Tutorial.step;
  if (shown < 0) return;
  if (shown <= 31) {
    if (shown >= 15 && shown < 27) return;
    DrawTutorialStepPicture(shown, TutorialCorner::BottomLeft, FadingAlpha());
  } else if (shown >= 42) {
    DrawTutorialStepPicture(shown, TutorialCorner::BottomRight, FadingAlpha());
  }
}

// ---- The shop's handlers ----

void ShopHandler() {
  const int step = Tutorial.step;
  if (step <= 10)
    JumpTo(8);
  else if (step <= 26)
    JumpTo(14);
  else
    JumpTo(32);
  RiseFade();
  RunStep(false);
  const int shown = Tutorial.step;
  if (const ScriptRow& row = Row(shown); row.hint != nullptr && row.place == Place::Shop) row.hint();
  if (shown >= 8 && shown <= 26) {
    TutorialCorner corner = TutorialCorner::BottomRight;
    if (shown == 10) corner = TutorialCorner::Centre;
    if (shown == 14 || shown == 15 || shown == 26) corner = TutorialCorner::BottomLeft;
    DrawTutorialStepPicture(shown, corner, 1.0f);
  } else if (shown >= 32 && shown <= 40) {
    DrawTutorialStepPicture(shown, TutorialCorner::BottomLeft, FadingAlpha());
  }
}

// ---- Banter ----

void PlayDriverBanter() {
  if (!IsStageOver() || IsPaused()) return;
  if (!IsLivingCharacterAboard(kTutorialDriverCharacter) || !IsLivingCharacterAboard(kPlayerCharacter)) return;
  if (IsClipPlaying()) return;
  TutorialState& t = Tutorial;
  if (t.banterPhase == 0 && t.banterClip >= 0 && t.banterPlaying == t.banterClip) {
    t.stepTimer += GetRawFrameTime();
    if (t.stepTimer > kTutorialStepWait) {
      PlayClip(t.replyClip);
      t.banterPlaying = t.replyClip;
      t.banterPhase = 1;
      t.stepTimer = 0.0f;
    }
  }
  t.banterCountdown -= GetFrameTime();
  if (t.banterCountdown > 0.0f) return;
  t.banterCountdown = 5.0f + 50.0f * Random01();
  t.banterClip = kBanterFirstClip + GameRand() % kBanterClipCount;
  t.replyClip = kReplyFirstClip + GameRand() % kReplyClipCount;
  PlayClip(t.banterClip);
  t.banterPlaying = t.banterClip;
  t.banterPhase = 0;
  t.stepTimer = 0.0f;
}

}  // namespace

void UpdateTutorial() {
  Tutorial.active = 0;
  if (Car().model != kTutorialCarModel || IsScreenChangePending()) return;
  const int state = GetScreenState();
  const int stage = GetStageNumber();
  // A wreck ends the road's lessons. The shop's run on: a car wrecked after
  // its fork was chosen still reaches the shop, whose buttons the lesson keeps
  // off screen until its steps are done.
  if (state == ScreenState::Driving || state == ScreenState::DrivingResume) {
    if (IsPlayerWrecked()) return;
    if (stage > 3) {
      PlayDriverBanter();
    } else {
      RoadHandler();
      Tutorial.active = 1;
    }
  } else if (state == ScreenState::Shop && stage <= 3) {
    ShopHandler();
    Tutorial.active = 1;
  }
  Tutorial.stepTimer = std::min(Tutorial.stepTimer, kTutorialStepWait);
}
