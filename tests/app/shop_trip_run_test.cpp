// The shop played through the real shell, headless, in each edition, by input
// alone once the trip is on the road: a new trip on the first car; the first
// stage beaten and the left sign clicked to SHOP!; the first visit's lesson
// played through with the mouse and the menu key (the heals tab, the offered
// passenger hired into the second seat, a weapon moved to him, a repair dropped
// on the car, a seat module fitted, the closing click); the way out; the next
// stage starting with what was bought. Then a second fork to SHOP!, where the
// tabs are clicked and a weapon from the shelf, a repair and the offered
// passenger are bought by dragging, and the third stage starts with them.
//
// The script beats each stage by wrecking the enemies and chooses what the
// shop stocks (one weapon, one repair, one seat module), so that the run does
// not hang on the dice; everything the player does is posted to the window.
#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "economy/shop_stock.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace shop_trip_run_test {
namespace {

using namespace tripscript;

// Function keys as the window posts them: F1 the category menu, F2.. the tabs.
constexpr int kKeyF1 = 0x70;
// The tabs in their order on the menu (the masks of kShopTabMask).
constexpr int kTabHeals = 0, kTabSeatModules = 1, kTabPrimary = 2, kTabCarUpgrades = 3;
// What the script stocks.
constexpr int kShelfWeapon = 20;  // a primary weapon
constexpr int kRepairService = 4;
constexpr int kSeatModule = 1;

ShopWidgets& W() { return GetShopScreenState().w; }
PlayerCar& Car() { return PlayerCarObject; }
float HullTotal() {
  float sum = 0.0f;
  for (float z : Car().hull.Zones()) sum += z;
  return sum;
}

enum class Phase {
  Menus,
  BeatStage,    // on the road: wreck the enemies, wait for the signs
  ChooseShop,   // the left board clicked
  Lesson,       // the first visit: the lesson's steps
  Leaving,      // the script's purchases and the way out
  CheckStage,   // the next stage's first frames on the road
  Done,
};

struct Run {
  Phase phase = Phase::Menus;
  int visit = 0;  // shop visits begun
  int roadFrames = 0;
  int lessonStepQueued = -1;
  int moneyAtEntry = 0;
  float hullAtEntry = 0.0f;
  // What the visit bought, for the next stage's check.
  int hiredCharacter = -1;
  int hiredSeat = -1;
  int weaponSeat = -1;
  int weapon = -1;
  float hullAtLeave = 0.0f;
  int moduleSeat = -1;
  int moduleAtLeave = 0;
  int moneyAtLeave = 0;
  bool lessonEnded = false;
  bool sawNewPassenger = false;  // the hire's picture on the way out
  bool thirdStageChecked = false;
} g_run;

// What the script stocks at entry: a weapon on the first shelf slot and a
// passenger on offer (the lesson's visit keeps its shelf empty and always
// offers one), a repair and a seat module; the undo point is taken again.
void StockShop(bool lesson) {
  if (!lesson) {
    SetShelfItem(0, kShelfWeapon);
    // A passenger on offer (after the first stages an offer is a matter of
    // chance), noted as the one the visit began with.
    for (int i = 0; i < 100 && GetPassengerOffer() == nullptr; ++i) RollPassengerOffer();
    NoteShopOfferAtEntry();
  }
  SetServiceSlot(0, kRepairService);
  SetSeatModuleOffer(0, kSeatModule);
  // A damaged car, so that a repair shows.
  Car().hull.SetAllZones(0.5f * Car().hull.Maximum());
  SetMoney(5000);
  SaveShopState();
}

int FirstSeatFor(bool (*fits)(const Passenger*)) {
  for (int s = 1; s < 4; ++s)
    if (Car().HasSeat(s) && Car().seat[s] != nullptr && fits(Car().seat[s])) return s;
  return -1;
}

void NoteLeave() {
  g_run.hullAtLeave = HullTotal();
  g_run.moneyAtLeave = GetMoney();
  if (g_run.moduleSeat >= 0) g_run.moduleAtLeave = Car().seats.seatModule[g_run.moduleSeat];
}

// The way out: back to the category menu, then the leave button.
void QueueLeave() {
  QueueKey(kKeyF1);
  Queue(NoteLeave);
  QueueClick([]() -> const BoxedSprite& { return W().leaveButton; });
}

// The lesson, one step at a time: each step's input is queued when the lesson
// shows that step.
void PlayLesson() {
  const int step = GetShopLessonStep();
  if (!StepsDone() || step == g_run.lessonStepQueued) return;
  g_run.lessonStepQueued = step;
  switch (step) {
    case 0:  // the heals tab (the lesson turns the category keys off)
      QueueClick([]() -> const BoxedSprite& { return W().tab[kTabHeals]; });
      break;
    case 1: {  // the offered passenger onto the second seat
      const Passenger* offer = GetPassengerOffer();
      Check(offer != nullptr, "the first visit offers a passenger");
      if (!offer) return;
      g_run.hiredCharacter = offer->character;
      g_run.hiredSeat = 1;
      QueueDrag([]() -> const BoxedSprite& { return W().offerCard; },
                []() -> const BoxedSprite& { return W().seatCard[1]; });
      break;
    }
    case 2:  // the driver's weapon to the new passenger
      g_run.weaponSeat = 1;
      g_run.weapon = Car().seat[0]->weapon;
      QueueDrag([]() -> const BoxedSprite& { return W().primaryBadge[0]; },
                []() -> const BoxedSprite& { return W().seatCard[1]; });
      break;
    case 3:  // the repair, from the car upgrades tab onto the car
      QueueKey(kKeyF1);  // back to the category menu
      QueueClick([]() -> const BoxedSprite& { return W().tab[kTabCarUpgrades]; });
      QueueDrag([]() -> const BoxedSprite& { return W().service[0]; },
                []() -> const BoxedSprite& { return W().carPicture; });
      break;
    case 4:  // a seat module for the new passenger
      g_run.moduleSeat = 1;
      QueueClick([]() -> const BoxedSprite& { return W().backButton; });
      QueueClick([]() -> const BoxedSprite& { return W().tab[kTabSeatModules]; });
      QueueDrag([]() -> const BoxedSprite& { return W().moduleOffer[0]; },
                []() -> const BoxedSprite& { return W().seatTile[1]; });
      break;
    case 5:  // the closing click, a moment after the step began
      QueueWait(30);
      QueueClick([]() -> const BoxedSprite& { return W().carPicture; });
      break;
    case kShopLessonOver:
      g_run.lessonEnded = true;
      QueueLeave();
      g_run.phase = Phase::Leaving;
      break;
    default: break;
  }
}

// The second visit: tabs clicked, a shelf weapon, a repair and the offer bought
// by dragging.
void QueueSecondVisit() {
  const int weaponSeat = FirstSeatFor([](const Passenger* m) { return m->active != 0 && !m->dead; });
  Check(weaponSeat >= 0, "a living passenger to arm");
  g_run.weaponSeat = weaponSeat;
  g_run.weapon = GetShopItemWeapon(kShelfWeapon);
  QueueClick([]() -> const BoxedSprite& { return W().tab[kTabPrimary]; });
  const int seat = weaponSeat;
  QueueDrag([]() -> const BoxedSprite& { return W().shelf[0]; },
            [seat]() -> const BoxedSprite& { return W().seatCard[seat]; });
  QueueKey(kKeyF1 + 1 + kTabCarUpgrades);
  QueueDrag([]() -> const BoxedSprite& { return W().service[0]; },
            []() -> const BoxedSprite& { return W().carPicture; });
  // The offer onto an empty seat, or over the passenger of the second seat
  // (a hire keeps the seat's weapons).
  const Passenger* offer = GetPassengerOffer();
  Check(offer != nullptr, "the second visit offers a passenger");
  int target = FirstSeatFor([](const Passenger* m) { return m->character == kEmptySeatCharacter; });
  if (target < 0) target = 1;
  if (offer != nullptr) {
    g_run.hiredCharacter = offer->character;
    g_run.hiredSeat = target;
    QueueKey(kKeyF1 + 1 + kTabHeals);
    QueueDrag([]() -> const BoxedSprite& { return W().offerCard; },
              [target]() -> const BoxedSprite& { return W().seatCard[target]; });
  }
  QueueLeave();
}

// The first frames of the stage after a visit: what was bought came along.
void CheckBoughtState() {
  const PlayerCar& car = Car();
  const std::string visit = "visit " + std::to_string(g_run.visit) + ": ";
  Check(g_run.hiredSeat < 0 || g_run.sawNewPassenger, visit + "the hire showed the new passenger's picture");
  g_run.sawNewPassenger = false;
  Check(GetStageNumber() == g_run.visit, visit + "the next stage is stage " + std::to_string(g_run.visit));
  if (g_run.hiredSeat >= 0) {
    const Passenger* m = car.seat[g_run.hiredSeat];
    Check(m != nullptr && m->character == g_run.hiredCharacter && m->active && !m->dead,
          visit + "the hired passenger rides in seat " + std::to_string(g_run.hiredSeat));
  }
  if (g_run.weaponSeat >= 0 && g_run.weapon >= 0) {
    const Passenger* m = car.seat[g_run.weaponSeat];
    Check(m != nullptr && m->weapon == g_run.weapon, visit + "the weapon is in seat " + std::to_string(g_run.weaponSeat));
  }
  Check(g_run.hullAtLeave > g_run.hullAtEntry + 1.0f, visit + "the repair raised the hull");
  Check(HullTotal() >= g_run.hullAtLeave - 1.0f, visit + "the repaired hull came along");
  Check(g_run.moneyAtLeave < g_run.moneyAtEntry, visit + "the purchases were paid");
  if (g_run.moduleSeat >= 0) {
    Check(g_run.moduleAtLeave == kSeatModule, visit + "the module was fitted");
    Check(car.seats.seatModule[g_run.moduleSeat] == kSeatModule, visit + "the module came along");
  }
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  static Phase lastPhase = Phase::Done;
  static int lastState = -1, lastStep = -1;
  const int step = state == ScreenState::Shop ? GetShopLessonStep() : -1;
  if (g_run.phase != lastPhase || state != lastState || step != lastStep) {
    std::fprintf(stderr, "frame %d: phase %d, screen %d, lesson step %d, stage %d\n", frame,
                 static_cast<int>(g_run.phase), state, step, GetStageNumber());
    lastPhase = g_run.phase;
    lastState = state;
    lastStep = step;
  }
  switch (g_run.phase) {
    case Phase::Menus:
      if (state == ScreenState::Driving && !IsScreenChangePending()) {
        Check(Car().model == 0, "the first car is the one the lesson is for");
        g_run.phase = Phase::BeatStage;
        g_run.roadFrames = 0;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::BeatStage:
      if (!IsRoadScreen(state)) return;
      if (++g_run.roadFrames < 30) return;
      BeatStage(kForkShop);
      if (SignsReady()) {
        QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
        g_run.phase = Phase::ChooseShop;
      }
      return;
    case Phase::ChooseShop:
      if (state != ScreenState::Shop || IsScreenChangePending() || GetFadeLevel() < 1.0f || !StepsDone()) return;
      ++g_run.visit;
      g_run.hiredSeat = g_run.weaponSeat = g_run.moduleSeat = -1;
      g_run.weapon = -1;
      StockShop(g_run.visit == 1);
      g_run.moneyAtEntry = GetMoney();
      g_run.hullAtEntry = HullTotal();
      if (g_run.visit == 1) {
        Check(GetShopLessonStep() == 0, "the first visit begins the lesson");
        g_run.phase = Phase::Lesson;
      } else {
        Check(GetShopLessonStep() == kShopLessonOver, "the second visit has no lesson");
        QueueSecondVisit();
        g_run.phase = Phase::Leaving;
      }
      return;
    case Phase::Lesson:
      if (state != ScreenState::Shop) {
        Fail("the shop stays open through the lesson");
        return;
      }
      PlayLesson();
      return;
    case Phase::Leaving:
      // A hire shows the new passenger's picture on the way out: a key, a
      // moment after it is in, goes on to the road.
      if (state == ScreenState::PictureScreenToRoad && !IsScreenChangePending() && GetFadeLevel() >= 1.0f &&
          StepsDone()) {
        QueueWait(30);
        QueueKey(apptest::kKeySpace);
        g_run.sawNewPassenger = true;
        return;
      }
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::CheckStage;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::CheckStage:
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 5) return;
      CheckBoughtState();
      if (g_run.visit == 1) {
        g_run.phase = Phase::BeatStage;
        g_run.roadFrames = 0;
      } else {
        g_run.thirdStageChecked = true;
        g_run.phase = Phase::Done;
        RequestQuit();
      }
      return;
    case Phase::Done: return;
  }
}

int ShopTripScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 6000, [] {
    return "phase " + std::to_string(static_cast<int>(g_run.phase)) + ", visit " + std::to_string(g_run.visit) +
           ", lesson step " + std::to_string(GetShopLessonStep());
  });
  if (code != 0) return code;
  if (!g_run.lessonEnded) return kChecksFailed;
  return g_run.thirdStageChecked ? 0 : kChecksFailed;
}

class ShopTripRunTest : public ScenarioTest {};

TEST_F(ShopTripRunTest, TheFirstVisitsLessonAndASecondVisitsPurchasesByInputAloneCarryIntoTheNextStages) {
  EXPECT_EXIT(std::exit(ShopTripScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace shop_trip_run_test
