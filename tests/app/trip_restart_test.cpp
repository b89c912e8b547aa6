// Whole trips, one after another, played headless through the real shell and
// screen machine with injected keys and clicks, each run in a child process
// that must end with exit code 0:
// - a trip ends in a wreck (the wreck falls behind and stays in view behind the
//   victims list), the victims list is left, and a new trip starts;
// - a trip is left with pause -> Quit after driving to the left edge, and a new
//   trip starts from the main menu.
// The new trip's car must be the car its first trip started with: at (0.5,
// 0.75), with the same hull, armour, mounts and crew, nothing burning, jammed
// or wrecked; and it drives (holding the forward key moves it up the road, the
// right key to the right). The first trip of the run is a freshly started car
// of the same model and difficulty, so it is the measure of "whole": a car does
// not always start at its full hull (model 0 on Medium starts below it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/display_modes.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/app/win_main.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "platform/platform.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "tests/app/app_test_support.h"
#include "tests/support/test_pictures.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_restart_test {
namespace {

constexpr int kChecksFailed = 3;
constexpr int kFrameLimitHit = 4;
constexpr int kNoPack = 5;

using apptest::kKeyEnter;
using apptest::kKeyEscape;
using apptest::kKeyLeft;
using apptest::kKeyRight;
using apptest::kKeyUp;
using apptest::PostKey;
using apptest::PostKeyDown;
using apptest::PostKeyUp;

std::string g_failure;
void Check(bool ok, const std::string& what) {
  if (!ok && g_failure.empty()) g_failure = what;
}

// A left click at a point of the screen (0..1 units).
void PostClick(float x, float y) {
  int px = 0, py = 0;
  ScreenUnitsToClientPixel(x, y, ClientWidth, ClientHeight, &px, &py);
  const intptr_t where =
      static_cast<intptr_t>(plat::MakeLong(static_cast<uint16_t>(px), static_cast<uint16_t>(py)));
  plat::PostMessage({plat::kMsgMouseMove, 0, where});
  plat::PostMessage({plat::kMsgLButtonDown, 1, where});
  plat::PostMessage({plat::kMsgLButtonUp, 0, where});
}

// Writes the frame on show as test-output/trip_restart_<name>[_base].png.
void WriteFrame(const std::string& name) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (!ReadBackBuffer(argb, width, height) || width <= 0) {
    Check(false, "the frame for the picture " + name + " is read back");
    return;
  }
  test_pictures::SaveFrame("trip_restart_" + name + (kIsExtendedEdition ? "" : "_base") + ".png", argb, width, height);
}

// What makes a car whole and ready at a trip's start.
struct CarSnapshot {
  int model = -1, carType = -1;
  float x = 0.0f, y = 0.0f, rotation = 0.0f;
  float zone[4] = {};
  float maxZone = 0.0f, armour = 0.0f, maxArmour = 0.0f;
  float mountHealth[8] = {};
  int mountType[8] = {};
  int builtInWeapon = 0, lookVariant = 0;
  int onFire = 0, oilDripping = 0, wreckExploded = 0, boost = 0, specialActive = 0;
  float fireTimer = 0.0f, jamTimer = 0.0f, swapTimer = 0.0f;
  bool carWrecked = true, tripWrecked = true;
  struct Member {
    bool seated = false;
    int active = 0, dead = 0, counted = 0, character = -1, weapon = -1;
    float health = 0.0f, maxHealth = 0.0f;
  } seat[4];

  static CarSnapshot Take() {
    PlayerCar& car = PlayerCarObject;
    CarSnapshot s;
    s.model = car.model;
    s.carType = car.playerCarType;
    s.x = car.widget.x;
    s.y = car.widget.y;
    s.rotation = car.widget.rotation;
    for (int z = 0; z < 4; ++z) s.zone[z] = car.hull.Zone(z);
    s.maxZone = car.hull.Maximum();
    s.armour = car.hull.Armour();
    s.maxArmour = car.hull.MaxArmour();
    for (int m = 0; m < 8; ++m) {
      s.mountHealth[m] = car.mounts.mountHealth[m];
      s.mountType[m] = car.mounts.mountType[m];
    }
    s.builtInWeapon = car.builtInWeapon;
    s.lookVariant = car.lookVariant;
    s.onFire = car.onFire;
    s.oilDripping = car.oilDripping;
    s.wreckExploded = car.wreckExploded;
    s.boost = car.boost;
    s.specialActive = car.specialActive;
    s.fireTimer = car.fireTimer;
    s.jamTimer = car.weaponJamTimer;
    s.swapTimer = car.seats.driverSwapTimer;
    s.carWrecked = car.CheckWrecked();
    s.tripWrecked = IsPlayerWrecked();
    for (int i = 0; i < 4; ++i) {
      const Passenger* m = car.seat[i];
      Member& out = s.seat[i];
      out.seated = m != nullptr;
      if (!m) continue;
      out.active = m->active;
      out.dead = m->dead;
      out.counted = m->counted;
      out.character = m->character;
      out.weapon = m->weapon;
      out.health = m->health;
      out.maxHealth = m->maxHealth;
    }
    return s;
  }

  std::string Describe() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "model %d type %d at (%.3f, %.3f) rot %.3f zones %.1f %.1f %.1f %.1f of %.1f armour %.1f/%.1f "
                  "fire %d/%.2f jam %.2f oil %d exploded %d wrecked %d/%d crew",
                  model, carType, x, y, rotation, zone[0], zone[1], zone[2], zone[3], maxZone, armour, maxArmour,
                  onFire, fireTimer, jamTimer, oilDripping, wreckExploded, carWrecked ? 1 : 0, tripWrecked ? 1 : 0);
    std::string out = line;
    for (const Member& m : seat) {
      std::snprintf(line, sizeof line, " [%d a%d d%d c%d ch%d w%d %.1f/%.1f]", m.seated ? 1 : 0, m.active, m.dead,
                    m.counted, m.character, m.weapon, m.health, m.maxHealth);
      out += line;
    }
    return out;
  }
};

// The new trip's car against the first trip's (both taken on their first road
// frame): everything but the characters the deck deals, which differ by design.
void CheckSameAsFreshCar(const CarSnapshot& fresh, const CarSnapshot& now) {
  Check(now.model == fresh.model && now.carType == fresh.carType, "the same car model and type");
  Check(std::fabs(now.x - 0.5f) < 0.02f && std::fabs(now.y - 0.75f) < 0.02f, "the car starts at (0.5, 0.75)");
  Check(std::fabs(now.x - fresh.x) < 0.005f && std::fabs(now.y - fresh.y) < 0.005f,
        "the car starts where a fresh car starts");
  Check(now.rotation == fresh.rotation, "the car starts straight");
  for (int z = 0; z < 4; ++z)
    Check(now.zone[z] == fresh.zone[z], "hull zone " + std::to_string(z) + " as a fresh car's");
  Check(now.maxZone == fresh.maxZone, "the hull's full value as a fresh car's");
  Check(now.armour == fresh.armour && now.maxArmour == fresh.maxArmour, "the armour as a fresh car's");
  for (int m = 0; m < 8; ++m) {
    Check(now.mountType[m] == fresh.mountType[m], "mount " + std::to_string(m) + " as a fresh car's");
    Check(now.mountHealth[m] == fresh.mountHealth[m], "mount " + std::to_string(m) + "'s health as a fresh car's");
  }
  Check(now.builtInWeapon == fresh.builtInWeapon && now.lookVariant == fresh.lookVariant,
        "the built-in weapon and look as a fresh car's");
  Check(now.onFire == 0 && now.fireTimer == 0.0f && now.jamTimer == 0.0f && now.oilDripping == 0,
        "nothing burns, jams or drips");
  Check(now.wreckExploded == 0 && now.boost == fresh.boost && now.specialActive == fresh.specialActive,
        "no wreck's explosion, boost or special carried over");
  Check(!now.carWrecked && !now.tripWrecked, "neither the car nor the trip is wrecked");
  for (int i = 0; i < 4; ++i) {
    const CarSnapshot::Member& f = fresh.seat[i];
    const CarSnapshot::Member& n = now.seat[i];
    const std::string seat = "seat " + std::to_string(i) + ": ";
    Check(n.seated == f.seated, seat + "taken as in a fresh car");
    Check(n.active == f.active && n.dead == f.dead && n.counted == f.counted,
          seat + "alive and in play as in a fresh car");
    Check(n.health == f.health && n.maxHealth == f.maxHealth, seat + "health as in a fresh car");
    // The driver's weapon is rolled anew for each trip; the other seats' are the car's.
    if (i != 0) Check(n.weapon == f.weapon, seat + "weapon as in a fresh car");
  }
}

// How the first trip ends.
enum class Ending { kWreck, kPauseQuit };

struct Plan {
  const char* name;
  int modeIndex;  // the mode selection's position: 1 Medium, 5 Arcade Medium
  int carType;
  Ending ending;
} g_plan;

// What the run saw.
struct Seen {
  int trip = 0;  // 0 the first trip, 1 the one after it
  int roadFrames = 0;
  CarSnapshot fresh;  // the first trip's car on its first road frame
  float leftX = 1.0f;
  // A wreck.
  bool wrecked = false;
  int wreckFrames = 0;
  float wreckY0 = 0.0f, wreckMinY = 10.0f, wreckMaxY = -10.0f;
  float listY = -10.0f;
  int listFrames = 0;
  bool listSeen = false;
  // Pause -> Quit.
  int pausedFrames = 0;
  bool quitClicked = false;
  bool menuAfterQuit = false;
  // The new trip.
  bool newTripSeen = false;
  CarSnapshot first;
  float yBeforeUp = 0.0f, yAfterUp = 0.0f;
  float xBeforeRight = 0.0f, xAfterRight = 0.0f;
  float laterHealth = 0.0f;
  bool laterWrecked = true;
  float freshHealth = 0.0f;
  std::vector<int> states;  // the screens the run went through
} g_seen;

PlayerCar& Car() { return PlayerCarObject; }

apptest::MenuWalk g_walk;

// The menus, by keys, one key every fourth frame once a screen has faded in:
// main menu -> New trip, the plan's mode and car, the picture pages and the
// victims list.
void NavigateMenus(int frame, int state, int shownFor) {
  if (IsScreenChangePending() || GetFadeLevel() < 1.0f || frame % 4 != 3) return;
  if (g_walk.Step() != 0 || state == ScreenState::MainMenu) return;
  // The victims list takes a key once its clock has run; the other screens on
  // the way take one too.
  if (shownFor > 60) PostKey(kKeyEnter);
}

// The first trip on the road: its car noted, a drive to the left, then its end.
void FirstTripOnRoad() {
  Seen& s = g_seen;
  const int f = s.roadFrames;
  if (f == 1) s.fresh = CarSnapshot::Take();
  if (f == 5) PostKeyDown(kKeyLeft);
  if (f == 45) PostKeyUp(kKeyLeft);
  if (f > 5) s.leftX = std::min(s.leftX, Car().widget.x);
  if (g_plan.ending == Ending::kWreck) {
    if (f == 50) {
      // A wreck: the hull gone, as the car's own check reads it.
      Car().hull.SetAllZones(0.0f);
      s.wrecked = true;
      s.wreckY0 = Car().widget.y;
    }
    if (f > 50 && IsPlayerWrecked()) {
      ++s.wreckFrames;
      s.wreckMinY = std::min(s.wreckMinY, Car().widget.y);
      s.wreckMaxY = std::max(s.wreckMaxY, Car().widget.y);
      if (s.wreckFrames == 60) WriteFrame(std::string(g_plan.name) + "_wreck");
      // The continue prompt shows after a few seconds; any key then leaves for
      // the victims list.
      if (s.wreckFrames > 120 && s.wreckFrames % 10 == 0) PostKey(kKeyEnter);
    }
    return;
  }
  if (f == 50) PostKey(kKeyEscape);
  if (f > 50 && IsPaused()) ++s.pausedFrames;
  if (s.pausedFrames > 12 && !s.quitClicked && !IsScreenChangePending()) {
    const BoxedSprite& quit = GetPauseButton(1);
    if (quit.texture == nullptr) return;
    WriteFrame(std::string(g_plan.name) + "_paused");
    PostClick(0.5f * (quit.box.left + quit.box.right), 0.5f * (quit.box.top + quit.box.bottom));
    s.quitClicked = true;
  }
}

// The trip after the first one's end: placed, whole, and driving.
void NewTripOnRoad() {
  Seen& s = g_seen;
  const int f = s.roadFrames;
  if (f == 1) {
    s.newTripSeen = true;
    s.first = CarSnapshot::Take();
    s.freshHealth = Car().GetHealthFraction();
  }
  if (f == 20) WriteFrame(std::string(g_plan.name) + "_new_trip");
  if (f == 30) {
    s.yBeforeUp = Car().widget.y;
    PostKeyDown(kKeyUp);
  }
  if (f == 60) {
    PostKeyUp(kKeyUp);
    s.yAfterUp = Car().widget.y;
  }
  if (f == 70) {
    s.xBeforeRight = Car().widget.x;
    PostKeyDown(kKeyRight);
  }
  // Short of the road's edge, which wears a car pressed against it.
  if (f == 82) {
    PostKeyUp(kKeyRight);
    s.xAfterRight = Car().widget.x;
  }
  if (f == 120) {
    s.laterHealth = Car().GetHealthFraction();
    s.laterWrecked = Car().CheckWrecked() || IsPlayerWrecked();
    RequestQuit();
  }
}

// True when the frame about to run may be read back by a picture, or is one of
// the few before such a frame: the wreck, the pause panel, the victims list and
// the new trip's car. Read after the hook's counts of this frame.
bool PictureNear() {
  const Seen& s = g_seen;
  const int ahead = apptest::kFramesShownBeforePicture;
  const auto before = [ahead](int count, int pictureAt) { return count >= pictureAt - ahead && count < pictureAt; };
  const int state = GetScreenState();
  if (state == ScreenState::VictimsList) return s.wrecked && before(s.listFrames, 60);
  if (!IsRoadScreen(state)) return false;
  if (s.trip == 1) return before(s.roadFrames, 20);
  if (g_plan.ending == Ending::kWreck) return s.wrecked && before(s.wreckFrames, 60);
  return s.pausedFrames >= 12 - ahead && !s.quitClicked;
}

void PlayFrame(int frame);

void Hook(int frame) {
  PlayFrame(frame);
  apptest::ShowFrames(PictureNear());
}

void PlayFrame(int frame) {
  static int lastState = -1, shownFor = 0;
  const int state = GetScreenState();
  shownFor = state == lastState ? shownFor + 1 : 0;
  Seen& s = g_seen;
  if (state != lastState && lastState != -1 && IsRoadScreen(lastState) && !IsRoadScreen(state) && s.trip == 0) {
    // The first trip has left the road.
    s.trip = 1;
    s.roadFrames = 0;
  }
  lastState = state;
  if (s.states.empty() || s.states.back() != state) {
    s.states.push_back(state);
  }
  if (s.trip == 1 && !s.newTripSeen && state == ScreenState::MainMenu && s.quitClicked) s.menuAfterQuit = true;
  if (state == ScreenState::VictimsList && s.wrecked) {
    s.listSeen = true;
    if (++s.listFrames == 60) {
      s.listY = Car().widget.y;
      WriteFrame(std::string(g_plan.name) + "_victims_list");
    }
  }
  if (IsRoadScreen(state) && !IsScreenChangePending()) {
    ++s.roadFrames;
    if (s.trip == 0)
      FirstTripOnRoad();
    else
      NewTripOnRoad();
    return;
  }
  NavigateMenus(frame, state, shownFor);
}

bool EnterGameFolder() {
  const char* binary = std::getenv("GV_BINARY_DIR");
  if (!binary) return false;
  const std::string game = std::string(binary) + "/game";
  return apptest::FileExists(game + "/" + kAssetPackFileName) && ::chdir(game.c_str()) == 0;
}

// Frames at 60 per second: the menus take a few seconds each way, the wreck's
// prompt about six, the victims list's clock about five and a half.
constexpr int kSafetyFrames = 60 * 75;

int RunPlan(const Plan& plan) {
  g_plan = plan;
  g_seen = Seen{};
  // The game reads its pack from the working folder: the generated one.
  if (!EnterGameFolder()) return kNoPack;
  // A settings file opens the arcade mode.
  SaveSettings();
  std::string name = kIsExtendedEdition ? "GorevanePlus" : "Gorevane";
  std::vector<char*> argv = {name.data(), nullptr};
  SetShellFrameHook(Hook);
  SetShellFrameLimit(kSafetyFrames);
  apptest::UseShellTestClock();
  g_walk = apptest::MenuWalk({.modeIndex = plan.modeIndex, .carEntry = plan.carType});
  const int code = GameMain(1, argv.data());
  const Seen& s = g_seen;
  std::fprintf(stderr, "%s after %d frames:\n  fresh car: %s\n  new trip:  %s\n", plan.name, GetShellFramesDrawn(),
               s.fresh.Describe().c_str(), s.first.Describe().c_str());
  std::fprintf(stderr,
               "  left x %.3f; wreck y %.3f min %.3f max %.3f over %d frames, behind the list %.3f; forward %.3f -> "
               "%.3f, right %.3f -> %.3f, later hull %.3f of fresh %.3f wrecked %d\n",
               s.leftX, s.wreckY0, s.wreckMinY, s.wreckMaxY, s.wreckFrames, s.listY, s.yBeforeUp, s.yAfterUp,
               s.xBeforeRight, s.xAfterRight, s.laterHealth, s.freshHealth, s.laterWrecked ? 1 : 0);
  std::string screens;
  for (int st : s.states) screens += " " + std::to_string(st);
  std::fprintf(stderr, "  screens:%s\n", screens.c_str());
  if (code != 0) return code;
  if (GetShellFramesDrawn() >= kSafetyFrames) return kFrameLimitHit;
  Check(s.fresh.model >= 0 && !s.fresh.carWrecked, "the first trip started with a car");
  Check(s.leftX < s.fresh.x - 0.1f, "the first trip drove to the left");
  if (plan.ending == Ending::kWreck) {
    Check(s.wreckFrames > 120, "the wreck stayed on the road until the prompt");
    Check(s.wreckMinY >= s.wreckY0 - 0.01f, "the wreck never moves up the screen");
    Check(s.wreckMaxY > s.wreckY0 + 0.05f, "the wreck falls behind");
    Check(s.listSeen, "the victims list came after the wreck");
    Check(s.listY >= s.wreckMaxY - 0.01f && s.listY < 2.0f,
          "behind the victims list the wreck is where the road left it, not above the screen");
  } else {
    Check(s.quitClicked && s.menuAfterQuit, "Quit from the pause panel went to the main menu");
  }
  Check(s.newTripSeen, "a new trip reached the road");
  CheckSameAsFreshCar(s.fresh, s.first);
  Check(s.yAfterUp < s.yBeforeUp - 0.05f, "the new trip's car drives forward with the forward key");
  Check(s.xAfterRight > s.xBeforeRight + 0.03f, "the new trip's car steers right with the right key");
  // Two seconds on the road are not enough for the opening stage to take a
  // tenth of a new car's hull.
  Check(s.laterHealth >= 0.9f * s.freshHealth && !s.laterWrecked, "the new trip's car is still whole two seconds on");
  if (!g_failure.empty()) {
    std::fprintf(stderr, "check failed: %s\n", g_failure.c_str());
    return kChecksFailed;
  }
  return 0;
}

class TripRestartTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void SetUp() override {
    const char* binary = std::getenv("GV_BINARY_DIR");
    if (!binary || !apptest::FileExists(std::string(binary) + "/game/" + kAssetPackFileName))
      GTEST_SKIP() << "no generated asset pack";
    apptest::UseTemporaryUserFolder();
    apptest::DrawUnseenFrames();
  }
};

TEST_F(TripRestartTest, ANewTripAfterAWreckAndTheVictimsListStartsWholeAtItsStart) {
  EXPECT_EXIT(std::exit(RunPlan({"wreck_medium", 1, 0, Ending::kWreck})), ::testing::ExitedWithCode(0), "");
}

TEST_F(TripRestartTest, ANewArcadeTripAfterAWreckStartsWholeAtItsStart) {
  EXPECT_EXIT(std::exit(RunPlan({"wreck_arcade", 5, 33, Ending::kWreck})), ::testing::ExitedWithCode(0), "");
}

TEST_F(TripRestartTest, ANewTripAfterPauseAndQuitStartsWholeAtItsStart) {
  EXPECT_EXIT(std::exit(RunPlan({"pause_quit", 1, 0, Ending::kPauseQuit})), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trip_restart_test
