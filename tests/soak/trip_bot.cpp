// The trip bot: a player-like policy plays whole trips through the real shell,
// with keys and the mouse as its only input, from the logo to a wreck or an
// ending, and reports how each trip ended.
//
//   gv_trip_bot [--trips N] [--seed S] [--difficulty easy|medium|hard]
//               [--car first|training] [--hints on|off] [--signs left|right|seed]
//               [--jobs J] [--record DIR] [--play TRACE] [--from TRACE]
//
// Each trip is a child process (the game runs once per process) with a fresh
// user folder on the fixed-step clock, the game's random generator seeded by
// the trip's seed (S + trip), and only the frames a picture reads rasterised.
// The hands walk the front end (the options first when hints are off, then New
// trip, the mode, the car, the picture pages), fight each stage with the
// opening bot's ramming policy (tests/soak/bot_common.h), choose a route sign
// at each fork (always left, always right, or by the seed), and at each stop
// use what it offers where they can and leave by its button:
//  - the shop: its first-visit lesson while it runs (hire into the second
//    seat, arm him from the driver's weapon, a repair, a seat module, the
//    closing click), then the offered passenger hired into an empty seat and
//    every offer on the shelves, the services and the seat modules tried once
//    (the shop refuses what the money does not cover), back to the category
//    menu and out; on the training trip, what each narrated lesson asks (the
//    shop stays open while a lesson of the shop runs), and on the road the
//    repair special's seat key when its lessons ask for it;
//  - R.R.!: a passenger chosen, the cylinder spun and one pull;
//  - SLOT!: one spin; !@#$: one re-roll; W.S!: one upgrade; LAB! and S.W.!:
//    no use; the trip-start perk shop: its first offer dragged to the bag;
//  - picture pages and notices: Space, Enter or a click until they go.
// On the road the hands drop back for a moment when a shove has moved nothing
// for four seconds, and sway from side to side while no enemy is in view.
// A trip ends when the car is wrecked, an ending screen comes, or the watchdog
// finds it stuck: neither the screen state, the stage, the money, the distance
// left nor the hulls of the fight changed for 60 s of game time (a long fight
// that still does damage is not stuck). A stuck trip writes its input as
// a replay trace and its last frame as a PNG (stuck_<edition>_<seed>.trace and
// .png) into the record folder or the current folder; with --record every
// trip's input is written there as a trace. --play TRACE plays such a trace
// back instead (one trip, the hands only watching) and reports how it ends;
// its shot line writes the picture into the build's test-output/trip_bot/.
// --from TRACE plays such a trace first and then the hands play the trip on
// from its end (one trip; with --record the trace and the hands' input after
// it are written as <trace>_on.trace), to carry a trimmed trace further.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actors/passenger.h"
#include "cars/car_objects.h"
#include "cars/car_slots.h"
#include "cars/cars.h"
#include "driving/hud_state.h"
#include "driving/new_trip.h"
#include "economy/shop_catalogue.h"
#include "economy/shop_stock.h"
#include "enemies/enemy_car.h"
#include "engine/app/screen_state.h"
#include "engine/edition.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "screens/options_screen.h"
#include "stops/laboratory.h"
#include "stops/reroll_stop.h"
#include "stops/russian_roulette.h"
#include "stops/shop_screen.h"
#include "stops/slot_machine.h"
#include "stops/sw_stop.h"
#include "stops/trip_start_shop.h"
#include "stops/ws_stop.h"
#include "tests/app/trip_script.h"
#include "tests/replay/replay_player.h"
#include "tests/replay/replay_trace.h"
#include "tests/soak/bot_common.h"
#include "trip/car_models.h"
#include "trip/options_state.h"
#include "trip/trip_state.h"
#include "trip/tutorial_state.h"

namespace trip_bot {
namespace {

enum Result : int { kNone = 0, kWrecked = 1, kEnding = 2, kStuck = 3, kGameEnded = 4 };

const char* ResultName(int r) {
  switch (r) {
    case kWrecked: return "wrecked";
    case kEnding: return "ending";
    case kStuck: return "stuck";
    case kGameEnded: return "game ended";
    default: return "unfinished";
  }
}

bool IsEndingState(int state) {
  switch (state) {
    case ScreenState::BadEnding: case ScreenState::GoodEnding: case ScreenState::EndingPicture:
    case ScreenState::EndingSplash: case ScreenState::SeatWalk: case ScreenState::PostEndingSplash:
    case ScreenState::Credits:
      return true;
    default:
      return false;
  }
}

// What a trip sends back to the parent (a plain record through a pipe).
struct Outcome {
  int result = kNone;
  int stage = -1;       // the stage reached
  int state = 0;        // the screen state at the end
  int money = 0;
  int kmLeft = 0;
  int stops = 0;        // stops visited
  int frame = -1;       // the frame the end was seen
  int shopLesson = -1;  // the lesson's step when stuck in the shop, -1 elsewhere
  char note[96] = {};   // what the bot saw where it stuck
};

enum Signs { kSignLeft, kSignRight, kSignSeed };

struct Options {
  int trips = 10;
  unsigned seed = 1;
  int difficulty = 0;  // 0 easy, 1 medium, 2 hard
  bool training = false;
  bool hints = true;
  Signs signs = kSignSeed;
  int jobs = 1;
  std::string record;
  std::string output;  // the record folder or the current folder, absolute
  std::string play;    // a recorded trace to play back, the hands only watching
  std::string from;    // a recorded trace to play first, the hands then playing on from its end
};

// ---- The hands' queue: one input step a frame ----

using Point = std::function<std::pair<float, float>()>;

Point At(const BoxedSprite& w) {
  const BoxedSprite* p = &w;
  return [p] { return std::make_pair(p->x, p->y); };
}
Point AtPoint(float x, float y) {
  return [x, y] { return std::make_pair(x, y); };
}

struct Bot {
  Options o;
  unsigned seed = 0;
  botcommon::RoadHands road;
  std::deque<std::function<void()>> steps;
  int endFrame = -1;
  Outcome out;
  // Screens.
  int state = -1;
  int stateSince = 0;
  int tripStarted = 0;  // the trip's car has been chosen
  bool firstFrame = true;
  bool optionsDone = false;
  // The watchdog.
  std::array<int, 6> watched = {-1, -1, -1, -1, -1, -1};
  int watchedSince = 0;
  // The stop on show: what was done there.
  int stopActs = 0;
  int seatMoves = 0;  // the training shop's seat changes in this lesson
  int lessonSeen = -1;  // the training trip's step the shop last saw
  bool stopLeaving = false;
  std::vector<int> tried;  // offers tried in the shop this visit
  unsigned forkCount = 0;
  int stageOverSince = -1;  // the driving frame the stage's end was first seen
  // A shove that moves nothing: every four seconds the target's distance from
  // the road's middle and its hull are compared with before; when neither moved
  // while the cars touch, the car drops back for a second and a half.
  int checkFrame = 0;
  int checkTarget = -1;
  float checkOffset = 0.0f, checkHull = 0.0f;
  int backOffUntil = -1;
  int backOffSide = 0;  // the key steered away from the target
} g_bot;

// GV_TRIP_BOT_LOG=1: each change of screen and each shop step on stderr.
bool Logging() {
  static const bool on = [] {
    const char* v = std::getenv("GV_TRIP_BOT_LOG");
    return v != nullptr && *v == '1';
  }();
  return on;
}

void Move(Point p) {
  g_bot.steps.push_back([p] {
    const auto [x, y] = p();
    replay::PostHandsMouse(x, y, true, false, false);
  });
}
void Wait(int frames) {
  for (int i = 0; i < frames; ++i) g_bot.steps.push_back([] {});
}
void Click(Point p) {
  if (Logging()) std::fprintf(stderr, "    click %.3f %.3f\n", p().first, p().second);
  Move(p);
  g_bot.steps.push_back([] { replay::PostHandsMouse(0, 0, false, true, false); });
  g_bot.steps.push_back([] { replay::PostHandsMouse(0, 0, false, false, true); });
  Wait(2);
}
void Drag(Point from, Point to) {
  if (Logging())
    std::fprintf(stderr, "    drag %.3f %.3f to %.3f %.3f\n", from().first, from().second, to().first, to().second);
  Move(from);
  g_bot.steps.push_back([] { replay::PostHandsMouse(0, 0, false, true, false); });
  g_bot.steps.push_back([from, to] {
    const auto [ax, ay] = from();
    const auto [bx, by] = to();
    replay::PostHandsMouse(0.5f * (ax + bx), 0.5f * (ay + by), true, false, false);
  });
  Move(to);
  g_bot.steps.push_back([] { replay::PostHandsMouse(0, 0, false, false, true); });
  Wait(3);
}
void Tap(int vk) {
  if (Logging()) std::fprintf(stderr, "    key %d\n", vk);
  g_bot.steps.push_back([vk] {
    replay::PostHandsKey(vk, true);
    replay::PostHandsKey(vk, false);
  });
  Wait(2);
}

constexpr int kEnter = 13, kEscape = 27, kSpace = ' ', kF1 = 112;
// Weapons the training trip's lessons name: none, the driver's gun, and the
// spare whose repair special is taught.
constexpr int kNoWeapon = 68, kDriverGun = 8, kRepairSpare = 34;

// ---- The front end ----

void FrontEnd(int state, int held) {
  Bot& b = g_bot;
  if (held < 40 || IsScreenChangePending()) return;
  switch (state) {
    case ScreenState::Logo:
    case ScreenState::Title:
      if (held % 40 == 0) Tap(kEnter);
      break;
    case ScreenState::MainMenu: {
      if (!IsMainMenuEnabled() || held % 60 != 0) break;
      const int button = !b.o.hints && !b.optionsDone ? kOptionsButton : kNewTripButton;
      float x = 0.5f, y = 0.5f;
      GetMainMenuButtonCentre(button, &x, &y);
      Click(AtPoint(x, y));
      break;
    }
    case ScreenState::Options:
      if (held % 40 != 0) break;
      if ((GetSkipHintsOption() != 0) == !b.o.hints) {
        b.optionsDone = true;
        Click(At(GetOptionsWidget(kOptionsBack)));
      } else {
        Click(At(GetOptionsWidget(kOptionsSwitch1)));
      }
      break;
    case ScreenState::ModeSelection: {
      if (held % 8 != 0) break;
      const int want = b.o.difficulty == 0 ? 0 : (b.o.difficulty == 1 ? 1 : 3);
      const int at = GetModeSelectionIndex();
      if (at == want) {
        if (held % 64 == 0) Tap(kEnter);  // a locked mode stays: Enter again now and then
      } else {
        Tap(at < want ? 'D' : 'A');
      }
      break;
    }
    case ScreenState::CarSelection: {
      if (held % 8 != 0) break;
      const int want = b.o.training ? kTutorialCarType : 0;
      if (GetShownCarEntry() == want) {
        if (held % 64 == 0) Tap(kEnter);
      } else {
        Tap(GetCarSelectionIndex() < (b.o.training ? 0 : 1) ? 'D' : 'A');
      }
      break;
    }
    default:
      break;
  }
}

// ---- The road ----

bool Alive(const Passenger* m);
const Passenger* Seat(int s);

// The enemy to fight: the car the game works on when it is in play, else the
// first one in view that is not a wreck; -1 for none.
int TargetEnemy() {
  const int count = std::clamp(GetEnemyCarCount(), 0, 8);
  auto inPlay = [](int s) {
    EnnemyCar& e = EnnemyCars[s];
    return CurrentRun.enemyArrived[s] && !tripscript::IsWreck(e) && e.widget.y > -0.2f && e.widget.y < 1.2f;
  };
  const int current = GetCurrentEnemyIndex();
  if (current >= 0 && current < count && inPlay(current)) return current;
  for (int s = 0; s < count; ++s)
    if (inPlay(s)) return s;
  return -1;
}

// No enemy in view: sway from side to side low in the middle of the road, as a
// waiting player does (the training trip's first lesson waits for the car to
// move, and a wreck left against the car after the stage falls behind).
void Sway(bool wide) {
  Bot& b = g_bot;
  const PlayerCar& p = PlayerCarObject;
  const int turn = CurrentRun.drivingFrameCount / (wide ? 180 : 120);
  const float wantX = turn % 2 == 0 ? (wide ? 0.3f : 0.42f) : (wide ? 0.7f : 0.58f);
  // Wide: high on the screen, away from whatever lies behind the car.
  const float top = wide ? 0.25f : 0.62f, bottom = wide ? 0.35f : 0.72f;
  if (b.road.firing) b.road.ReleaseAll();
  b.road.Hold(botcommon::kKeyA, p.widget.x > wantX + 0.02f);
  b.road.Hold(botcommon::kKeyD, p.widget.x < wantX - 0.02f);
  b.road.Hold(botcommon::kKeyW, p.widget.y > bottom);
  b.road.Hold(botcommon::kKeyS, p.widget.y < top);
}

void Road() {
  Bot& b = g_bot;
  if (IsPaused()) {
    // The pause panel (the game paused itself): back to the road.
    if (b.steps.empty()) Tap(kEscape);
    return;
  }
  if (!IsStageOver()) b.stageOverSince = -1;
  if (IsStageOver()) {
    if (!tripscript::SignsReady()) {
      // The signs come a few seconds after the stage's end; ten seconds
      // without them, the car sways wide high on the road (a wreck kept in
      // view behind it holds them back).
      if (b.stageOverSince < 0 || CurrentRun.drivingFrameCount < b.stageOverSince)
        b.stageOverSince = CurrentRun.drivingFrameCount;
      Sway(CurrentRun.drivingFrameCount - b.stageOverSince > 600);
      return;
    }
    b.road.ReleaseAll();
    if (tripscript::SignsReady() && !IsScreenChangePending() && b.steps.empty() && !RouteSigns.chosen[0] &&
        !RouteSigns.chosen[1]) {
      int side = b.o.signs == kSignLeft ? 0 : 1;
      if (b.o.signs == kSignSeed) side = static_cast<int>(((b.seed * 2654435761u) >> (b.forkCount % 29)) & 1u);
      ++b.forkCount;
      // The final run shows one sign, the left board, in the middle.
      if (RouteSigns.board[side].x > 1.5f) side = 0;
      Click(At(RouteSigns.board[side]));
      Wait(60);
    }
    return;
  }
  // The training trip's lessons of the repair special: its seat's number key
  // switches it on (step 47) and off again (step 50).
  if (PlayerCarObject.model == kTutorialCarModel && (GetTutorialStep() == 47 || GetTutorialStep() == 50)) {
    for (int s = 0; s < 4; ++s) {
      const Passenger* m = Seat(s);
      if (!Alive(m) || m->spareWeapon != kRepairSpare) continue;
      if ((m->holdSpare != 0) != (GetTutorialStep() == 47)) {
        Tap('1' + s);
        Wait(30);
        return;
      }
      break;
    }
  }
  const int target = TargetEnemy();
  const int frame = CurrentRun.drivingFrameCount;
  if (target < 0) {
    Sway(false);
    return;
  }
  if (frame < b.backOffUntil) {
    b.road.Hold(botcommon::kKeyW, false);
    b.road.Hold(botcommon::kKeyS, true);
    b.road.Hold(botcommon::kKeyA, b.backOffSide == botcommon::kKeyA);
    b.road.Hold(botcommon::kKeyD, b.backOffSide == botcommon::kKeyD);
    return;
  }
  EnnemyCar& e = EnnemyCars[target];
  const float offset = std::fabs(e.widget.x - 0.5f), hull = botcommon::HullSum(e);
  if (frame - b.checkFrame >= 240 || frame < b.checkFrame || target != b.checkTarget) {
    const PlayerCar& p = PlayerCarObject;
    const bool touching = std::fabs(p.widget.x - e.widget.x) < 0.6f * (tripscript::CarWidth(p) + tripscript::CarWidth(e)) &&
                          std::fabs(p.widget.y - e.widget.y) < tripscript::CarHeight(p);
    const bool still = target == b.checkTarget && offset < b.checkOffset + 0.03f && hull >= b.checkHull - 0.01f;
    if (touching && still && CurrentRun.enemyArrived[target] && !tripscript::IsWreck(e)) {
      b.backOffUntil = frame + 90;
      b.backOffSide = p.widget.x < e.widget.x ? botcommon::kKeyA : botcommon::kKeyD;
    }
    b.checkFrame = frame;
    b.checkTarget = target;
    b.checkOffset = offset;
    b.checkHull = hull;
  }
  botcommon::SteerAtEnemy(b.road, target);
}

// ---- The stops ----

bool Alive(const Passenger* m) {
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && m->character != kEmptySeatCharacter;
}
const Passenger* Seat(int s) { return PlayerCarObject.seat[s]; }

// The seat a dragged offer goes to: the first living member (from the second
// seat on) that wants it, else the driver.
int SeatFor(bool wantsEmptyPrimary) {
  for (int s = 1; s < 4; ++s)
    if (Alive(Seat(s)) && (!wantsEmptyPrimary || Seat(s)->weapon == kNoWeapon)) return s;
  for (int s = 1; s < 4; ++s)
    if (Alive(Seat(s))) return s;
  return 0;
}

// The player's own seat on the training trip, -1 when he is not aboard.
int PlayerSeat() {
  for (int s = 0; s < 4; ++s)
    if (Alive(Seat(s)) && Seat(s)->character == kPlayerCharacter) return s;
  return -1;
}

// The first living member without a seat module (the player first), else the
// seat SeatFor chooses.
int SeatWithoutModule() {
  const int player = PlayerSeat();
  if (player >= 0 && PlayerCarObject.seats.seatModule[player] == 0) return player;
  for (int s = 0; s < 4; ++s)
    if (Alive(Seat(s)) && PlayerCarObject.seats.seatModule[s] == 0) return s;
  return SeatFor(false);
}

bool Tried(int key) { return std::find(g_bot.tried.begin(), g_bot.tried.end(), key) != g_bot.tried.end(); }

// The first-visit lesson, one step at a time.
void ShopLesson(const ShopScreenState& sh) {
  const ShopWidgets& w = sh.w;
  auto open = [&](int tab) {
    if (sh.mask == kShopTabMask[tab]) return true;
    if (sh.mask != kShopMaskMenu) Tap(kF1);
    else Click(At(w.tab[tab]));
    return false;
  };
  switch (sh.lessonStep) {
    case 0: open(0); break;
    case 1:
      if (open(0)) Drag(At(w.offerCard), At(w.seatCard[1]));
      break;
    case 2:
      for (int s : {0, 2, 3}) {
        if (Seat(s) != nullptr && Seat(s)->weapon != kNoWeapon) {
          Drag(At(w.primaryBadge[s]), At(w.seatCard[1]));
          return;
        }
      }
      for (int s : {0, 2, 3}) {
        if (Seat(s) != nullptr && Seat(s)->spareWeapon != kNoWeapon) {
          Drag(At(w.secondBadge[s]), At(w.seatCard[1]));
          return;
        }
      }
      Wait(30);
      break;
    case 3:
      if (!open(3)) break;
      for (int k = 0; k < kServiceSlotCount; ++k) {
        if (GetServiceSlot(k) >= 4 && GetServiceSlot(k) != kNoService) {
          Drag(At(w.service[k]), At(w.carPicture));
          return;
        }
      }
      Wait(30);
      break;
    case 4:
      if (!open(1)) break;
      for (int k = 0; k < kSeatModuleOfferCount; ++k) {
        if (GetSeatModuleOffer(k) != 0) {
          Drag(At(w.moduleOffer[k]), At(w.seatTile[1]));
          return;
        }
      }
      Wait(30);
      break;
    case 5:
      Wait(30);
      Click(AtPoint(0.5f, 0.5f));
      break;
    default: break;
  }
}

// One offer of the shop tried (hire, shelf, service, module), true when one was.
bool ShopTryOffer(const ShopScreenState& sh) {
  const ShopWidgets& w = sh.w;
  const Passenger* offer = GetPassengerOffer();
  if (!Tried(100) && offer != nullptr && offer->character != kEmptySeatCharacter && w.offerCard.texture != nullptr) {
    g_bot.tried.push_back(100);
    for (int s = 1; s < 4; ++s) {
      if (Seat(s) != nullptr && !Alive(Seat(s))) {
        Drag(At(w.offerCard), At(w.seatCard[s]));
        return true;
      }
    }
  }
  for (int k = 0; k < kServiceSlotCount; ++k) {
    const int kind = GetServiceSlot(k);
    if (kind == kNoService || Tried(200 + k) || GetServicePrice(kind) > GetMoney()) continue;
    g_bot.tried.push_back(200 + k);
    Drag(At(w.service[k]), kind >= 4 ? At(w.carPicture) : At(w.seatCard[SeatFor(false)]));
    return true;
  }
  for (int k = 0; k < kShelfSlotCount; ++k) {
    const int item = GetShelfItem(k);
    if (item == kNoShopItem || item >= 69 || Tried(300 + k) || GetItemPrice(item) > GetMoney()) continue;
    g_bot.tried.push_back(300 + k);
    if (item <= 5) Drag(At(w.shelf[k]), At(w.carBadge));
    else if (item <= 15) Drag(At(w.shelf[k]), At(w.seatTile[SeatFor(false)]));
    else Drag(At(w.shelf[k]), At(w.seatCard[SeatFor(true)]));
    return true;
  }
  for (int k = 0; k < kSeatModuleOfferCount; ++k) {
    if (GetSeatModuleOffer(k) == 0 || Tried(400 + k)) continue;
    g_bot.tried.push_back(400 + k);
    Drag(At(w.moduleOffer[k]), At(w.seatTile[SeatWithoutModule()]));
    return true;
  }
  return false;
}

// The training trip's shop: the narrated lessons ask for one thing at a time;
// the hands do what the lesson on show asks. True when they did something.
bool TutorialShopStep(const ShopScreenState& sh) {
  const ShopWidgets& w = sh.w;
  const int player = PlayerSeat();
  switch (GetTutorialStep()) {
    case 20:
      // The driver's gun to the player.
      for (int s = 0; s < 4; ++s) {
        if (s != player && Seat(s) != nullptr && Seat(s)->weapon == kDriverGun && player >= 0) {
          Drag(At(w.primaryBadge[s]), At(w.seatCard[player]));
          return true;
        }
      }
      return false;
    case 22:
      // A seat module for the player's seat.
      for (int k = 0; k < kSeatModuleOfferCount && player >= 0; ++k) {
        if (GetSeatModuleOffer(k) != 0) {
          Drag(At(w.moduleOffer[k]), At(w.seatTile[player]));
          return true;
        }
      }
      return false;
    case 24:
      // A crew member changes seats: the player to the other side seat.
      if (player < 0 || g_bot.seatMoves >= 1) return false;
      ++g_bot.seatMoves;
      Drag(At(w.seatCard[player]), At(w.seatCard[player == 1 ? 3 : 1]));
      return true;
    case 25: {
      // The player and the driver's gun on the side seats.
      if (player != 1 && player != 3 && player >= 0) {
        Drag(At(w.seatCard[player]), At(w.seatCard[player == 2 ? 3 : 1]));
        return true;
      }
      const bool gunOnSide = (Seat(1) != nullptr && Seat(1)->weapon == kDriverGun) || (Seat(3) != nullptr && Seat(3)->weapon == kDriverGun);
      if (!gunOnSide && player >= 0) {
        for (int s = 0; s < 4; ++s) {
          if (Seat(s) != nullptr && Seat(s)->weapon == kDriverGun) {
            Drag(At(w.primaryBadge[s]), At(w.seatCard[player]));
            return true;
          }
        }
      }
      return false;
    }
    default:
      return false;
  }
}

// The training trip's lesson holds the shop open while its step is one of the
// shop's.
bool TutorialHoldsShop() {
  if (PlayerCarObject.model != kTutorialCarModel) return false;
  const int step = GetTutorialStep();
  return (step >= 9 && step <= 9) || (step >= 15 && step <= 25) || (step >= 32 && step <= 40);
}

void Shop(int held) {
  Bot& b = g_bot;
  const ShopScreenState& sh = GetShopScreenState();
  if (Logging()) {
    static std::string last;
    char line[160];
    std::snprintf(line, sizeof line, "lesson step %d, training step %d, mask %d, money %d, leaving %d", sh.lessonStep,
                  GetTutorialStep(), sh.mask, GetMoney(), b.stopLeaving ? 1 : 0);
    if (line != last) std::fprintf(stderr, "  shop, held %d: %s\n", held, line);
    last = line;
  }
  if (sh.lessonStep < kShopLessonOver) {
    ShopLesson(sh);
    return;
  }
  if (TutorialHoldsShop()) {
    // The lesson on show first, then whatever the board offers; the categories
    // in turn from the menu; never out while the lesson holds the shop.
    b.stopLeaving = false;
    // Each lesson tries the board afresh.
    if (GetTutorialStep() != b.lessonSeen) {
      b.lessonSeen = GetTutorialStep();
      b.tried.clear();
      b.seatMoves = 0;
    }
    if (TutorialShopStep(sh)) {
      Wait(20);
      return;
    }
    if (sh.mask == kShopMaskMenu) {
      const int tab = b.stopActs++ % kShopTabCount;
      if (!IsShopTabEmpty(tab)) Click(At(sh.w.tab[tab]));
      return;
    }
    if (ShopTryOffer(sh)) return;
    Wait(60);
    return;
  }
  if (PlayerCarObject.model == kTutorialCarModel && held < 180) return;  // the lesson's last words
  if (!b.stopLeaving) {
    if (sh.mask == kShopMaskMenu) {
      // Everything on the board at once when the shop allows it, else the
      // categories one by one.
      if (IsShopShowAllAllowed()) {
        Click(At(sh.w.showAll));
      } else {
        const int tab = b.stopActs % kShopTabCount;
        ++b.stopActs;
        if (b.stopActs > 2 * kShopTabCount) b.stopLeaving = true;
        else if (!IsShopTabEmpty(tab)) Click(At(sh.w.tab[tab]));
      }
      return;
    }
    if (ShopTryOffer(sh)) return;
    if (sh.mask == kShopMaskAll || IsShopShowAllAllowed()) b.stopLeaving = true;
    b.tried.clear();
    // Back to the menu for the next category (or the way out).
    if (IsTutorialTrip()) Click(At(sh.w.backButton));
    else Tap(kF1);
    return;
  }
  if (sh.mask != kShopMaskMenu) {
    if (IsTutorialTrip()) Click(At(sh.w.backButton));
    else Tap(kF1);
    return;
  }
  if (held % 30 == 0) Click(At(sh.w.leaveButton));
}

// A stop other than the shop: its one use, then its leave button.
void Stop(int state, int held) {
  Bot& b = g_bot;
  const BoxedSprite* leave = nullptr;
  switch (state) {
    case ScreenState::SlotMachine: {
      SlotMachineState& m = GetSlotMachineState();
      leave = &m.buttons.leave;
      if (b.stopActs == 0) {
        ++b.stopActs;
        Click(At(m.buttons.spin));
        Wait(30);
        return;
      }
      if (m.spinning || m.loseFlash || m.winFlash || !m.leaveShown) return;
      break;
    }
    case ScreenState::RussianRoulette: {
      RouletteState& r = GetRouletteState();
      leave = &r.leaveButton;
      if (b.stopActs == 0) {
        ++b.stopActs;
        for (int s = 1; s < 4; ++s) {
          if (Alive(Seat(s))) {
            Click(At(r.cards[s]));
            Wait(10);
            Click(At(r.revolver));
            return;
          }
        }
        b.stopActs = 3;  // nobody to stake: leave
        return;
      }
      if (r.step == kRouletteSpinning || r.step == kRouletteOpponentTurn || r.step == kRoulettePlayerEmpty ||
          r.step == kRouletteOpponentEmpty)
        return;
      if (b.stopActs == 1 && r.step == kRoulettePlayerTurn) {
        ++b.stopActs;
        Click(At(r.revolver));
        Wait(10);
        return;
      }
      if (!r.leaveEnabled) {
        // The shot's notice: any key or click takes it away.
        if (held % 60 == 0) Click(At(r.revolver));
        return;
      }
      break;
    }
    case ScreenState::RerollStop: {
      RerollStopState& r = GetRerollStopState();
      leave = &r.leaveButton;
      if (b.stopActs == 0) {
        ++b.stopActs;
        Click(At(r.rerollButton));
        Wait(240);
        return;
      }
      break;
    }
    case ScreenState::WsStop: {
      WsStopState& ws = GetWsStopState();
      leave = &ws.w.leaveButton;
      if (b.stopActs == 0) {
        ++b.stopActs;
        if (IsWsUpgradeAvailable()) {
          Click(At(ws.w.upgradeButton));
          Wait(30);
          return;
        }
      }
      break;
    }
    case ScreenState::Laboratory: leave = &GetLabState().w.leave; break;
    case ScreenState::SwStop: leave = &GetSwStopState().w.leaveButton; break;
    case ScreenState::TripStartShop: {
      TripStartShopState& p = GetTripStartShopState();
      leave = &p.leaveButton;
      if (b.stopActs == 0) {
        ++b.stopActs;
        for (int i = 0; i < kPerkOfferCount; ++i) {
          if (p.offers[i] != kNoPerk && p.offerCards[i].texture != nullptr) {
            Drag(At(p.offerCards[i]), At(p.dropZone));
            Wait(30);
            return;
          }
        }
      }
      break;
    }
    default: return;
  }
  if (leave != nullptr && held % 30 == 0) Click(At(*leave));
}

bool IsStop(int state) {
  switch (state) {
    case ScreenState::Shop: case ScreenState::SlotMachine: case ScreenState::RussianRoulette:
    case ScreenState::Laboratory: case ScreenState::WsStop: case ScreenState::SwStop:
    case ScreenState::RerollStop: case ScreenState::TripStartShop:
      return true;
    default:
      return false;
  }
}

// ---- The frame ----

// The hulls of the fight in tenths, for the watchdog: a fight that still does
// damage is not stuck, however long it takes.
int FightHull(bool player) {
  if (player) return static_cast<int>(botcommon::HullSum(PlayerCarObject) * 10.0f);
  float sum = 0.0f;
  for (int s = 0; s < std::clamp(GetEnemyCarCount(), 0, 8); ++s) sum += botcommon::HullSum(EnnemyCars[s]);
  return static_cast<int>(sum * 10.0f);
}

std::string EditionName() { return kIsExtendedEdition ? "extended" : "base"; }

std::string OutputFolder() { return g_bot.o.output; }

void Finish(int result, int frame) {
  Bot& b = g_bot;
  b.out.result = result;
  b.out.frame = frame;
  b.out.state = GetScreenState();
  b.out.stage = GetStageNumber();
  b.out.money = GetMoney();
  b.out.kmLeft = GetKmLeft();
  b.road.ReleaseAll();
  b.steps.clear();
  b.endFrame = frame + 30;
  if (result == kStuck) {
    if (b.out.state == ScreenState::Shop) b.out.shopLesson = GetShopScreenState().lessonStep;
    std::snprintf(b.out.note, sizeof b.out.note, "%s, stage %d, %d frames held, shop lesson %d, training step %d%s",
                  apptest::ScreenStateName(b.out.state), b.out.stage, frame - b.watchedSince, b.out.shopLesson,
                  PlayerCarObject.model == kTutorialCarModel ? GetTutorialStep() : -1,
                  IsStageOver() ? ", stage over" : "");
    std::filesystem::create_directories(OutputFolder());
    replay::TakeHandsShot(OutputFolder() + "/stuck_" + EditionName() + "_" + std::to_string(b.seed) + ".png", "stuck");
  }
}

bool HandsFrame(int frame) {
  Bot& b = g_bot;
  if (b.endFrame >= 0) return frame < b.endFrame || replay::HandsShotPending();
  const int state = GetScreenState();
  if (state != b.state) {
    if (Logging())
      std::fprintf(stderr, "frame %d: %s, stage %d, money %d, km left %d\n", frame, apptest::ScreenStateName(state), GetStageNumber(),
                   GetMoney(), GetKmLeft());
    if (IsStop(state)) ++b.out.stops;
    b.state = state;
    b.stateSince = frame;
    b.stopActs = 0;
    b.seatMoves = 0;
    b.stopLeaving = false;
    b.tried.clear();
    b.steps.clear();
    if (state != ScreenState::Driving && state != ScreenState::DrivingResume) b.road.ReleaseAll();
  }
  if (state == ScreenState::CarSelection) b.tripStarted = 1;
  // The hands start at a played trace's end: past the front end, the trace
  // started the trip, and a wreck or an ending ends it as in play.
  if (b.firstFrame && (!b.o.play.empty() || !b.o.from.empty())) {
    const bool frontEnd = state == ScreenState::Logo || state == ScreenState::Title ||
                          state == ScreenState::MainMenu || state == ScreenState::Options ||
                          state == ScreenState::ModeSelection;
    if (!frontEnd) b.tripStarted = 1;
  }
  b.firstFrame = false;
  const int held = frame - b.stateSince;
  // The ends of a trip.
  if (b.tripStarted && (CurrentRun.playerWrecked || IsPlayerWrecked())) {
    Finish(kWrecked, frame);
    return true;
  }
  if (b.tripStarted && IsEndingState(state)) {
    Finish(kEnding, frame);
    return true;
  }
  // The watchdog: a minute of game time with nothing it watches changing.
  const std::array<int, 6> now = {state, GetStageNumber(), GetMoney(), GetKmLeft(), FightHull(true),
                                  FightHull(false)};
  if (now != b.watched) {
    b.watched = now;
    b.watchedSince = frame;
  } else if (frame - b.watchedSince >= 3600) {
    Finish(kStuck, frame);
    return true;
  }
  if (GetStageNumber() > b.out.stage) b.out.stage = GetStageNumber();
  if (!b.o.play.empty()) return true;  // a trace played back: the hands only watch
  // One queued input step a frame.
  if (!b.steps.empty()) {
    auto step = std::move(b.steps.front());
    b.steps.pop_front();
    step();
    return true;
  }
  if (IsScreenChangePending()) return true;
  switch (state) {
    case ScreenState::Logo: case ScreenState::Title: case ScreenState::MainMenu: case ScreenState::Options:
    case ScreenState::ModeSelection: case ScreenState::CarSelection:
      FrontEnd(state, held);
      return true;
    case ScreenState::Driving: case ScreenState::DrivingResume:
      Road();
      return true;
    case ScreenState::Shop:
      if (held >= 30) Shop(held);
      return true;
    default:
      break;
  }
  if (IsStop(state)) {
    if (held >= 30) Stop(state, held);
    return true;
  }
  // Picture pages, notices, the victims list: a key or a click now and then.
  if (held >= 60 && held % 45 == 0) {
    const int turn = (held / 45) % 3;
    if (turn == 0) Tap(kSpace);
    else if (turn == 1) Tap(kEnter);
    else Click(AtPoint(0.5f, 0.5f));
  }
  return true;
}

// Plays one trip in this (child) process.
Outcome PlayOneTrip(unsigned seed, const Options& o) {
  g_bot = Bot{};
  g_bot.o = o;
  g_bot.seed = seed;
  replay::Trace trace;
  const char* diff[] = {"easy", "medium", "hard"};
  trace.name = std::string("trip_") + diff[o.difficulty] + (o.training ? "_training" : "") +
               (o.hints ? "" : "_nohints") + "_" + std::to_string(seed);
  std::string front = "0 seed " + std::to_string(seed) + "\n";
  if (!o.play.empty()) {
    std::ifstream in(o.play);
    front.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    trace.name = std::filesystem::path(o.play).stem().string();
  } else if (!o.from.empty()) {
    std::ifstream in(o.from);
    front.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    trace.name = std::filesystem::path(o.from).stem().string() + "_on";
  }
  std::string error;
  if (!replay::ParseTrace(front, trace, error)) {
    std::fprintf(stderr, "trip bot: %s\n", error.c_str());
    return {};
  }
  replay::PlayOptions play;
  play.shotFolder = "trip_bot";
  play.hands = HandsFrame;
  play.handsFrames = 60 * 60 * 90;  // an hour and a half of game time
  const int code = replay::PlayTrace(trace, play);
  if (g_bot.out.result == kNone) {
    g_bot.out.result = kGameEnded;
    g_bot.out.state = GetScreenState();
    g_bot.out.money = GetMoney();
    std::snprintf(g_bot.out.note, sizeof g_bot.out.note, "the game ended with code %d on %s", code,
                  apptest::ScreenStateName(g_bot.out.state));
  }
  const bool stuck = g_bot.out.result == kStuck;
  if (o.play.empty() && (!o.record.empty() || stuck)) {
    const std::string name = stuck ? "stuck_" + EditionName() + "_" + std::to_string(seed) : trace.name;
    std::filesystem::create_directories(OutputFolder());
    std::ofstream out(OutputFolder() + "/" + name + ".trace");
    out << "# trip bot, " << EditionName() << " edition, " << diff[o.difficulty] << ", "
        << (o.training ? "training car" : "first car") << ", hints " << (o.hints ? "on" : "off") << ": "
        << ResultName(g_bot.out.result) << " at stage " << g_bot.out.stage << " on screen "
        << apptest::ScreenStateName(g_bot.out.state) << ", seen at frame " << g_bot.out.frame << "\n";
    out << front << replay::HandsLines();
  }
  return g_bot.out;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    const std::string v = more ? argv[i + 1] : "";
    if (a == "--trips" && more) o.trips = std::atoi(argv[++i]);
    else if (a == "--seed" && more) o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    else if (a == "--difficulty" && more) {
      ++i;
      if (v == "easy") o.difficulty = 0;
      else if (v == "medium") o.difficulty = 1;
      else if (v == "hard") o.difficulty = 2;
      else return false;
    } else if (a == "--car" && more) {
      ++i;
      if (v != "first" && v != "training") return false;
      o.training = v == "training";
    } else if (a == "--hints" && more) {
      ++i;
      if (v != "on" && v != "off") return false;
      o.hints = v == "on";
    } else if (a == "--signs" && more) {
      ++i;
      if (v == "left") o.signs = kSignLeft;
      else if (v == "right") o.signs = kSignRight;
      else if (v == "seed") o.signs = kSignSeed;
      else return false;
    } else if (a == "--jobs" && more) o.jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--record" && more) o.record = argv[++i];
    else if (a == "--play" && more) o.play = std::filesystem::absolute(argv[++i]).string();
    else if (a == "--from" && more) o.from = std::filesystem::absolute(argv[++i]).string();
    else return false;
  }
  return o.trips > 0;
}

int Main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: %s [--trips N] [--seed S] [--difficulty easy|medium|hard] [--car first|training] "
                 "[--hints on|off] [--signs left|right|seed] [--jobs J] [--record DIR] [--play TRACE] [--from TRACE]\n",
                 argv[0]);
    return 2;
  }
  if (!botcommon::PrepareGame("trip bot")) return 2;
  if (!o.play.empty() || !o.from.empty()) o.trips = 1;
  // The game runs in the build's game folder: the outputs' folder is made absolute first.
  o.output = std::filesystem::absolute(o.record.empty() ? std::string(".") : o.record).string();
  int wrecked = 0, endings = 0, stuck = 0, other = 0;
  std::map<int, int> wreckedAtStage;
  std::printf("trip bot, %s edition, %s, %s car, hints %s, seeds %u..%u\n", EditionName().c_str(),
              o.difficulty == 0 ? "Easy" : (o.difficulty == 1 ? "Medium" : "Hard"), o.training ? "training" : "first",
              o.hints ? "on" : "off", o.seed, o.seed + static_cast<unsigned>(o.trips) - 1);
  std::fflush(stdout);
  botcommon::RunChildren<Outcome>(
      o.trips, o.seed, o.jobs, [&o](unsigned seed) { return PlayOneTrip(seed, o); },
      [&](unsigned seed, const Outcome& out) {
        std::printf("seed %u: %s, stage %d, screen %s, money %d, km left %d, stops %d, frame %d%s%s\n", seed,
                    ResultName(out.result), out.stage, apptest::ScreenStateName(out.state), out.money, out.kmLeft, out.stops,
                    out.frame, out.note[0] ? ": " : "", out.note);
        std::fflush(stdout);
        if (out.result == kWrecked) {
          ++wrecked;
          ++wreckedAtStage[out.stage];
        } else if (out.result == kEnding) {
          ++endings;
        } else if (out.result == kStuck) {
          ++stuck;
        } else {
          ++other;
        }
      });
  for (const auto& [stage, n] : wreckedAtStage) std::printf("wrecked at stage %d: %d\n", stage, n);
  if (other > 0) std::printf("ended otherwise: %d\n", other);
  std::printf("trips: %d, wrecked: %d, endings: %d, stuck: %d\n", o.trips, wrecked, endings, stuck);
  return 0;
}

}  // namespace
}  // namespace trip_bot

int main(int argc, char** argv) { return trip_bot::Main(argc, argv); }
