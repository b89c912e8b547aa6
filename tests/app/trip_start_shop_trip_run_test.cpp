// The trip-start perk shop played through the real shell, headless, in each
// edition, by input alone: a new trip on the first car with kill credits to
// spend; in the shop one card dragged onto the car with the mouse and another
// bought with the keys (the focus moved to it, Enter, the focus moved to the
// car, Enter); the leave button clicked; the trip then starts on the road with
// both perks applied and the credits paid.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/edition.h"
#include "cars/car_objects.h"
#include "screens/front_end.h"
#include "stops/trip_start_shop.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "cars/kill_register.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_start_shop_trip_run_test {
namespace {

using namespace tripscript;

constexpr int kKeyEnter = 13, kKeyUp = 0x26, kKeyRight = 0x27;
constexpr int kCredits = 5000;
// The table the script deals: offer 0 (tough hull, perk byte 1, 1000 credits)
// goes by mouse, offer 1 (fast fire, 750 credits) by keys.
constexpr int kTable[6] = {7, 14, 18, 5, 10, 8};

enum class Phase { Menus, Shop, Leaving, Road, Done };

struct Run {
  Phase phase = Phase::Menus;
  bool creditsGiven = false;
  int roadFrames = 0;
  bool checked = false;
} g_run;


TripStartShopState& P() { return GetTripStartShopState(); }

void QueueShopping() {
  for (int i = 0; i < 6; ++i) P().offers[i] = kTable[i];
  QueueDrag([]() -> const BoxedSprite& { return P().offerCards[0]; },
            []() -> const BoxedSprite& { return P().dropZone; });
  Queue([] { Check(P().bought[0] == 7, "the card dragged onto the car is bought"); });
  QueueKey(kKeyRight);
  QueueKey(kKeyEnter);
  QueueKey(kKeyUp);
  QueueKey(kKeyEnter);
  Queue([] {
    Check(P().bought[1] == 14, "the card carried by the keys is bought");
    Check(GetKillCredits() == kCredits - 1000 - 750, "both cards were paid");
  });
  QueueClick([]() -> const BoxedSprite& { return P().leaveButton; });
}

void Hook(int frame) {
  PlayNextStep();
  const int state = GetScreenState();
  switch (g_run.phase) {
    case Phase::Menus:
      if (!g_run.creditsGiven && state == ScreenState::MainMenu) {
        SetKillCredits(kCredits);
        g_run.creditsGiven = true;
      }
      if (state == ScreenState::TripStartShop && !IsScreenChangePending() && GetFadeLevel() >= 1.0f) {
        Check(PlayerCarObject.model == 0, "the first car");
        QueueShopping();
        g_run.phase = Phase::Shop;
        return;
      }
      StepMenus(frame);
      return;
    case Phase::Shop:
      if (state != ScreenState::TripStartShop) {
        Check(StepsDone(), "the shop stays open until the leave button");
        g_run.phase = Phase::Leaving;
      }
      return;
    case Phase::Leaving:
      if (state == ScreenState::Driving && !IsScreenChangePending()) g_run.phase = Phase::Road;
      return;
    case Phase::Road: {
      if (++g_run.roadFrames < 5) return;
      const PlayerCar& car = PlayerCarObject;
      Check(car.perks[1] == 1, "the tough hull applies on the road");
      Check(car.fireRateFactor == 1.1f, "the fast fire applies on the road");
      Check(GetKillCredits() == kCredits - 1750, "the credits stay paid");
      g_run.checked = true;
      g_run.phase = Phase::Done;
      RequestQuit();
      return;
    }
    case Phase::Done: return;
  }
}

int PerkShopScenario() {
  g_run = Run{};
  const int code = RunTripScenario(Hook, {.button = kNewTripButton}, 4000, PhaseOf(g_run.phase));
  if (code != 0) return code;
  return g_run.checked ? 0 : kChecksFailed;
}

class PerkShopTripRunTest : public ScenarioTest {};

TEST_F(PerkShopTripRunTest, PerksBoughtByMouseAndKeysApplyToTheNewTrip) {
  EXPECT_EXIT(std::exit(PerkShopScenario()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trip_start_shop_trip_run_test
