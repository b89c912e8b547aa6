// The S.W.! stop played through the real shell, headless, in each edition, by
// input alone once the trip is on the road: a new trip on the first car; the
// first stage beaten with R.R.! on both branches of the fork, on a stage whose
// number is a multiple of four in a region past the first, so that the signs
// offer S.W.! instead; the left sign clicked; a special weapon dragged onto the
// driver; the leave button; the next stage starting with the weapon in the
// driver's hands and the price paid.
//
// The script beats the stage by wrecking the enemies and sets the stage number
// and region before the fork is chosen; everything the player does is posted to
// the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_catalogue.h"
#include "stops/sw_stop.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "trip/encounter_state.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace sw_trip_run_test {
namespace {

using namespace tripscript;

// The stage the fork is chosen on (S.W.! stands in for R.R.! on every fourth).
constexpr int kForkStage = 4;

PlayerCar& Car() { return PlayerCarObject; }
SwWidgets& W() { return GetSwStopState().w; }

enum class Phase {
  Menus,
  BeatStage,   // on the road: wreck the enemies, wait for the signs
  ChooseStop,  // the left board clicked
  Buying,      // the purchase and the way out
  CheckStage,  // the next stage's first frames on the road
  Done,
};

struct Run {
  Phase phase = Phase::Menus;
  int roadFrames = 0;
  int offer = -1;  // the item bought
  int price = 0;
  int moneyAtEntry = 0;
  int moneyAtLeave = 0;
  int weaponAtEntry = -1;
  bool sawStop = false;
  bool nextStageChecked = false;
} g_run;

// On the stop: the first offer onto the driver's card, then the leave button.
void QueuePurchase() {
  g_run.offer = GetSwOffer(0);
  g_run.price = GetItemPrice(g_run.offer);
  g_run.moneyAtEntry = GetMoney();
  g_run.weaponAtEntry = Car().seat[0]->weapon;
  Check(g_run.offer >= kFirstSpecialItem && g_run.offer <= kLastSpecialItem, "the stop offers a special weapon");
  Check(GetSwOffer(1) != g_run.offer && GetSwOffer(2) != g_run.offer && GetSwOffer(1) != GetSwOffer(2),
        "the three offers differ");
  QueueDrag([]() -> const BoxedSprite& { return W().offer[0]; },
            []() -> const BoxedSprite& { return W().seatCard[0]; });
  Queue([] {
    Check(GetSwOffer(0) == kSwEmptyOffer, "the bought offer's slot is empty");
    g_run.moneyAtLeave = GetMoney();
  });
  QueueClick([]() -> const BoxedSprite& { return W().leaveButton; });
}

void CheckNextStage() {
  const Passenger* driver = Car().seat[0];
  const int weapon = kFirstSpecialWeapon + (g_run.offer - kFirstSpecialItem);
  Check(GetStageNumber() == kForkStage + 1, "the next stage follows the stop");
  Check(driver != nullptr && driver->weapon == weapon,
        "the driver rides on with the special weapon " + std::to_string(weapon));
  Check(driver != nullptr && driver->upgradeLevel == 0, "the new weapon carries no bonus");
  Check(g_run.moneyAtLeave == g_run.moneyAtEntry + GetWeaponSaleValue(g_run.weaponAtEntry) - g_run.price,
        "the old weapon was sold and the price paid");
  Check(GetMoney() >= g_run.moneyAtLeave, "the money came along");
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  TracePhase(frame, static_cast<int>(g_run.phase));
  switch (g_run.phase) {
    case Phase::Menus:
      if (state == ScreenState::Driving && !IsScreenChangePending()) {
        g_run.phase = Phase::BeatStage;
        g_run.roadFrames = 0;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::BeatStage:
      if (!IsRoadScreen(state)) return;
      if (++g_run.roadFrames < 30) return;
      BeatStage(kForkRoulette);
      if (SignsReady()) {
        // The fork comes on a fourth stage, past the first region, and the
        // car's crew carries no special weapon yet: the stop is S.W.!.
        SetStageNumber(kForkStage);
        SetRegionFlags(1);
        Check(IsSwStopAvailable(), "the first car may visit S.W.!");
        SetMoney(5000);
        QueueClick([]() -> const BoxedSprite& { return RouteSigns.board[0]; });
        g_run.phase = Phase::ChooseStop;
      }
      return;
    case Phase::ChooseStop:
      // A milestone of the trip may show its picture first: a key goes on.
      if (state == ScreenState::PictureScreenReturn && !IsScreenChangePending() && GetFadeLevel() >= 1.0f &&
          StepsDone()) {
        QueueWait(30);
        QueueKey(apptest::kKeySpace);
        return;
      }
      if (state == ScreenState::RussianRoulette) {
        Fail("the fork on a fourth stage leads to S.W.!, not R.R.!");
        return;
      }
      if (state != ScreenState::SwStop || IsScreenChangePending() || GetFadeLevel() < 1.0f || !StepsDone()) return;
      g_run.sawStop = true;
      QueuePurchase();
      g_run.phase = Phase::Buying;
      return;
    case Phase::Buying:
      if (IsRoadScreen(state) && !IsScreenChangePending() && StepsDone()) {
        g_run.phase = Phase::CheckStage;
        g_run.roadFrames = 0;
      }
      return;
    case Phase::CheckStage:
      if (!IsRoadScreen(state) || ++g_run.roadFrames < 5) return;
      CheckNextStage();
      g_run.nextStageChecked = true;
      g_run.phase = Phase::Done;
      RequestQuit();
      return;
    case Phase::Done: return;
  }
}

int SwTripScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 4000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.sawStop && g_run.nextStageChecked ? 0 : kChecksFailed;
}

class SwTripRunTest : public ScenarioTest {};

TEST_F(SwTripRunTest, AForkOnAFourthStageLeadsToSwWhereADraggedSpecialWeaponRidesIntoTheNextStage) {
  EXPECT_EXIT(std::exit(SwTripScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sw_trip_run_test
