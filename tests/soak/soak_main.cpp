// The soak: a bot plays the real game headless, through the real shell and
// input layer, with random legal input for a set wall time, and checks the
// game's invariants every frame.
//
//   gv_soak [--seconds N] [--seed S] [--report FILE] [--run R]
//
// Each game run is a child process (the game runs once per process) with a
// fresh user folder, on the fixed-step clock, so the game's own start-up seed
// is the clock's; the bot's random numbers come from --seed and the run number.
// When the game quits (the bot chose Quit, say) the next run starts, until the
// time is up. --run R plays only run R of the seed, to reproduce a fault.
//
// The bot posts what a player's hands would post: keys the game reads, mouse
// moves and clicks anywhere on the screen, pad buttons. It is biased to play:
// it mostly walks the front end into a new trip, drives, often wrecks the
// stage's enemies so that the stage ends and the fork comes, picks a route sign
// at random, and now and then pauses and quits to the menu. At every fork it
// saves the trip, loads it back through the game's load path from the file,
// saves again and compares the two saved streams byte for byte.
//
// Every failed invariant is printed with its run and frame and counted; the
// program exits 1 when any invariant failed, any round trip differed or any run
// ended by a crash, a sanitizer report or a nonzero exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "effects/projectiles.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "engine/store/save_file.h"
#include "actors/ai_table_state.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "effects/bullets.h"
#include "fuzz/save_seeds.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "driving/hud_state.h"
#include "screens/mode_selection.h"
#include "driving/obituary_state.h"
#include "cars/victims_list_state.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "stops/laboratory.h"
#include "stops/reroll_stop.h"
#include "stops/russian_roulette.h"
#include "stops/shop_screen.h"
#include "stops/slot_machine.h"
#include "stops/sw_stop.h"
#include "stops/trip_start_shop.h"
#include "stops/ws_stop.h"
#include "driving/driving_screen.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

namespace soak_main {
namespace {

using Clock = std::chrono::steady_clock;

// ---- The figures of one run, sent from the child to the parent ----

enum StopKind { kStopShop, kStopSlot, kStopRoulette, kStopLab, kStopWs, kStopSw, kStopReroll, kStopTripStartShop,
                kStopKindCount };
constexpr const char* kStopNames[kStopKindCount] = {"shop", "slot machine", "roulette", "laboratory",
                                                    "W.S. stop", "S.W. stop", "reroll", "trip-start shop"};

int StopKindOf(int state) {
  switch (state) {
    case ScreenState::Shop: return kStopShop;
    case ScreenState::SlotMachine: return kStopSlot;
    case ScreenState::RussianRoulette: return kStopRoulette;
    case ScreenState::Laboratory: return kStopLab;
    case ScreenState::WsStop: return kStopWs;
    case ScreenState::SwStop: return kStopSw;
    case ScreenState::RerollStop: return kStopReroll;
    case ScreenState::TripStartShop: return kStopTripStartShop;
    default: return -1;
  }
}

struct Figures {
  int64_t frames = 0;
  int64_t runs = 0;
  int64_t tripsStarted = 0;
  int64_t forks = 0;
  int64_t saves = 0;
  int64_t loads = 0;
  int64_t roundTripMismatches = 0;
  int64_t secondRoundTripMismatches = 0;  // of those, the ones a second load and save changed again
  uint32_t differingSections = 0;         // bit per save section (bit 17 the header) seen differing
  int64_t saveFailures = 0;  // a save that left no file of the save's size
  int64_t loadFailures = 0;  // the game's own save refused by its own load
  int64_t quitsToMenu = 0;   // the pause panel's Quit pressed by the bot
  int64_t stuckRuns = 0;     // runs the bot ended after one screen held it too long
  int64_t failedRuns = 0;    // crashes, sanitizer reports, nonzero exit codes
  int64_t invariantFailures = 0;
  int64_t stops[kStopKindCount] = {};
  uint64_t statesVisited = 0;  // bit per screen state
};

void Add(Figures& total, const Figures& run) {
  total.frames += run.frames;
  total.runs += run.runs;
  total.tripsStarted += run.tripsStarted;
  total.forks += run.forks;
  total.saves += run.saves;
  total.loads += run.loads;
  total.roundTripMismatches += run.roundTripMismatches;
  total.secondRoundTripMismatches += run.secondRoundTripMismatches;
  total.differingSections |= run.differingSections;
  total.saveFailures += run.saveFailures;
  total.loadFailures += run.loadFailures;
  total.quitsToMenu += run.quitsToMenu;
  total.stuckRuns += run.stuckRuns;
  total.failedRuns += run.failedRuns;
  total.invariantFailures += run.invariantFailures;
  for (int k = 0; k < kStopKindCount; ++k) total.stops[k] += run.stops[k];
  total.statesVisited |= run.statesVisited;
}

// ---- The bot (child process) ----

struct HeldKey {
  int vk;
  int64_t until;  // the frame it is let go
};

struct Bot {
  std::mt19937_64 rng;
  int run = 0;
  uint64_t seed = 0;
  Clock::time_point deadline;
  Figures fig;
  std::set<std::string> reported;  // failure texts already printed
  int printedRepeats = 0;           // failures printed again after their first time
  bool quitRequested = false;

  int lastState = -1;
  int64_t stateSince = 0;  // frame the current screen began
  bool walking = true;      // the front end is walked by the menu walk
  apptest::MenuRoute route;  // the walk's route
  bool log = false;          // GV_SOAK_LOG=1: each change of screen on stderr

  // Driving.
  int stageSeen = -1;
  bool beating = false;
  int64_t beatFrom = 0;
  unsigned forkStops = 0;
  bool forkDone = false;
  int64_t forkClickAt = 0;

  // Stops: the frame the bot heads for the leave button.
  int64_t leaveAt = 0;

  std::vector<HeldKey> keys;
  float mouseX = 0.5f, mouseY = 0.5f;
  int64_t mouseUpAt = -1;
  uint16_t padButtons = 0;
  uint32_t padPacket = 0;
  int64_t padUpAt[16] = {};
} g_bot;

double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(g_bot.rng); }
int Pick(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(g_bot.rng)); }
bool Chance(double p) { return Uniform() < p; }

void Invariant(bool ok, int64_t frame, const std::string& what) {
  if (ok) return;
  ++g_bot.fig.invariantFailures;
  // Each failure the first time, and the first twenty of a run whatever they say.
  const bool fresh = g_bot.reported.insert(what).second;
  if (fresh || ++g_bot.printedRepeats <= 20) {
    std::fprintf(stderr, "soak: INVARIANT FAILED run %d frame %lld screen %d: %s\n", g_bot.run,
                 static_cast<long long>(frame), GetScreenState(), what.c_str());
  }
}

template <class Pool>
void CheckPool(const Pool& pool, const char* name, int64_t frame) {
  Invariant(pool.used >= 0 && pool.used <= Pool::kCapacity, frame,
            std::string(name) + " uses " + std::to_string(pool.used) + " of " + std::to_string(Pool::kCapacity));
}

void CheckCount(int count, int capacity, const char* name, int64_t frame) {
  Invariant(count >= 0 && count <= capacity, frame,
            std::string(name) + " holds " + std::to_string(count) + " of " + std::to_string(capacity));
}

void CheckInvariants(int64_t frame) {
  const int state = GetScreenState();
  const bool knownState = state >= ScreenState::Logo && state <= ScreenState::LastState &&
                          (state != ScreenState::TextureBrowser || HasTextureBrowser());
  Invariant(knownState, frame, "the screen state " + std::to_string(state) + " is not one the game knows");
  const int money = GetMoney();
  Invariant(money >= 0, frame, "the money " + std::to_string(money) + " is below 0");
  const int credits = GetKillCredits();
  Invariant(credits >= 0 && credits <= kMaxKillCredits, frame,
            "the kill credits " + std::to_string(credits) + " are outside 0.." + std::to_string(kMaxKillCredits));
  CheckPool(JunkPool, "the junk pool", frame);
  CheckPool(TruckPool, "the truck pool", frame);
  CheckPool(OilPool, "the oil pool", frame);
  CheckPool(PedestrianPool, "the pedestrian pool", frame);
  CheckPool(PotHolePool, "the pot-hole pool", frame);
  CheckPool(RpgPool, "the RPG pool", frame);
  CheckPool(SuicideBomberPool, "the suicide-bomber pool", frame);
  CheckPool(MotoPool, "the motorbike pool", frame);
  CheckPool(GyroPool, "the gyro pool", frame);
  CheckPool(MinePool, "the mine pool", frame);
  CheckPool(BulletPool, "the bullet pool", frame);
  CheckCount(WorldListA.count, kWorldListCapacity, "world list A", frame);
  CheckCount(WorldListB.count, kWorldListCapacity, "world list B", frame);
  CheckCount(GetWorldObjectCount(), kWorldObjectCapacity, "the world object list", frame);
  CheckCount(GetEnemyCarCount(), 8, "the enemy car slots", frame);
  CheckCount(AiTableEntries.count, AiTable::kCapacity, "the AI table", frame);
  CheckCount(TripVictims.count, kVictimsListCapacity, "the victims list", frame);
  CheckCount(Obituaries.waitingCount, kObituaryQueueCapacity, "the obituary queue", frame);
  const BoxedSprite& car = PlayerCarObject.widget;
  Invariant(std::isfinite(car.x) && std::isfinite(car.y) && std::isfinite(car.rotation), frame,
            "the player car's position is not a number (" + std::to_string(car.x) + ", " + std::to_string(car.y) +
                ", heading " + std::to_string(car.rotation) + ")");
}

// ---- Input ----

// The keys the game reads: arrows, WASD, Enter, Escape, Space, Tab, Backspace,
// Shift, Control, the digits, F1..F8 (the shop's tabs), and X, O, R (the
// texture browser's chord on the main menu).
constexpr int kKeys[] = {37, 38, 39, 40, 'W', 'A', 'S', 'D', 13, 27, ' ', 9, 8, 16, 17, '0', '1', '2', '3',
                         '4', '5', '6', '7', '8', '9', 112, 113, 114, 115, 116, 117, 118, 119, 'X', 'O', 'R'};
constexpr int kDriveKeys[] = {37, 38, 39, 40, 'W', 'A', 'S', 'D', ' '};
constexpr uint16_t kPadBits[] = {plat::kPadDpadUp, plat::kPadDpadDown, plat::kPadDpadLeft, plat::kPadDpadRight, plat::kPadStart, plat::kPadBack,
                                 plat::kPadLeftThumb, plat::kPadRightThumb, plat::kPadLeftShoulder, plat::kPadRightShoulder,
                                 plat::kPadA, plat::kPadB, plat::kPadX, plat::kPadY};

void PressKey(int vk, int64_t frame, int holdFrames) {
  for (const HeldKey& k : g_bot.keys)
    if (k.vk == vk) return;  // already down
  apptest::PostKeyDown(vk);
  g_bot.keys.push_back({vk, frame + holdFrames});
}

void ReleaseDueKeys(int64_t frame) {
  for (size_t i = 0; i < g_bot.keys.size();) {
    if (g_bot.keys[i].until <= frame) {
      apptest::PostKeyUp(g_bot.keys[i].vk);
      g_bot.keys[i] = g_bot.keys.back();
      g_bot.keys.pop_back();
    } else {
      ++i;
    }
  }
  if (g_bot.mouseUpAt >= 0 && g_bot.mouseUpAt <= frame) {
    tripscript::PostUp(g_bot.mouseX, g_bot.mouseY);
    g_bot.mouseUpAt = -1;
  }
  for (int b = 0; b < 16; ++b) {
    if ((g_bot.padButtons & (1u << b)) && g_bot.padUpAt[b] <= frame) {
      g_bot.padButtons = static_cast<uint16_t>(g_bot.padButtons & ~(1u << b));
      ++g_bot.padPacket;
    }
  }
}

void MoveMouse(float x, float y) {
  g_bot.mouseX = x;
  g_bot.mouseY = y;
  tripscript::PostMove(x, y);
}

void ClickMouse(int64_t frame, int holdFrames) {
  if (g_bot.mouseUpAt >= 0) return;
  tripscript::PostDown(g_bot.mouseX, g_bot.mouseY);
  g_bot.mouseUpAt = frame + holdFrames;
}

void PressPad(int64_t frame) {
  const int i = Pick(static_cast<int>(std::size(kPadBits)));
  const uint16_t bit = kPadBits[i];
  if (g_bot.padButtons & bit) return;
  g_bot.padButtons = static_cast<uint16_t>(g_bot.padButtons | bit);
  int b = 0;
  while (((bit >> b) & 1u) == 0) ++b;
  g_bot.padUpAt[b] = frame + 1 + Pick(20);
  ++g_bot.padPacket;
}

bool PadSource(int slot, plat::PadState& out) {
  if (slot != 0) return false;
  out = {};
  out.packetNumber = g_bot.padPacket;
  out.buttons = g_bot.padButtons;
  return true;
}

// One random legal input: a key, a mouse move, a click or a pad button.
void RandomInput(int64_t frame, double escapeWeight) {
  const double r = Uniform();
  if (r < escapeWeight) {
    PressKey(27, frame, 1 + Pick(4));
  } else if (r < 0.45) {
    PressKey(kKeys[Pick(static_cast<int>(std::size(kKeys)))], frame, 1 + Pick(30));
  } else if (r < 0.65) {
    MoveMouse(static_cast<float>(Uniform()), static_cast<float>(Uniform()));
  } else if (r < 0.90) {
    MoveMouse(static_cast<float>(Uniform()), static_cast<float>(Uniform()));
    ClickMouse(frame, 1 + Pick(6));
  } else {
    PressPad(frame);
  }
}

// ---- The save round trip at a fork ----

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where two save files first differ and in how many bytes, and the sections
// the differing bytes lie in (found by their tags in the first file).
std::string DescribeDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t first = 0, differing = 0;
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = common; i-- > 0;) {
    if (a[i] != b[i]) {
      first = i;
      ++differing;
    }
  }
  std::vector<std::pair<size_t, std::string>> starts;
  const SaveSection* sections = GetSaveSections();
  size_t from = 16;
  for (int k = 0; k < kSaveSectionCount; ++k) {
    uint8_t tag[4];
    for (int i = 0; i < 4; ++i) tag[i] = static_cast<uint8_t>(sections[k].tag >> (8 * i));
    const auto at = std::search(a.begin() + static_cast<long>(std::min(from, a.size())), a.end(), tag, tag + 4);
    if (at == a.end()) break;
    from = static_cast<size_t>(at - a.begin());
    starts.emplace_back(from, sections[k].name);
    from += 4;
  }
  // The differing bytes as runs section+first..last (offsets from the
  // section's tag), the first few of them in file order.
  std::string runs;
  int listed = 0;
  for (size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    size_t last = i;
    while (last + 1 < common && a[last + 1] != b[last + 1]) ++last;
    std::string name = "header";
    int bit = kSaveSectionCount;
    size_t base = 0;
    for (size_t k = 0; k < starts.size(); ++k) {
      if (starts[k].first <= i) {
        name = starts[k].second;
        bit = static_cast<int>(k);
        base = starts[k].first;
      }
    }
    g_bot.fig.differingSections |= 1u << bit;
    if (++listed <= 10) {
      runs += (runs.empty() ? "" : ", ") + name + "+" + std::to_string(i - base);
      if (last > i) runs += ".." + std::to_string(last - base);
    } else if (listed == 11) {
      runs += ", ...";
    }
    i = last;
  }
  return std::to_string(differing) + " bytes differ, first at byte " + std::to_string(first) + " (" +
         std::to_string(a.size()) + " vs " + std::to_string(b.size()) + " bytes), at " + runs;
}

void KeepFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The trip in the file loaded through the game's own load path (the file read
// into the image, then the load) and saved again; false when the load refused it.
bool LoadAndSaveAgain(int64_t frame, std::vector<uint8_t>& saved) {
  ReadSaveFile();
  Invariant(IsSavedGameValid(), frame, "the save file just written does not read back as a valid save");
  LoadSavedGame();
  ++g_bot.fig.loads;
  if (GetRequestedScreenState() == ScreenState::MainMenu && IsScreenChangePending()) {
    ++g_bot.fig.loadFailures;
    Invariant(false, frame, "the game refused the save it had just written");
    return false;
  }
  // The load resumes the trip paused, as Continue does; the pause panel's
  // resume takes it back to the running trip that was saved, so that the two
  // files compare the trip and not the panel.
  ClearPaused();
  SaveGameNow();
  ++g_bot.fig.saves;
  saved = ReadFileBytes(GetSaveFilePath());
  return true;
}

// Whether two save files hold the same trip: the same stream, byte for byte
// (its length, the fourth header word, counts the header too).
// The bytes after the stream's end mean nothing (a save leaves there what an
// earlier, longer one wrote, and a load zeroes them), and the checksum covers
// them too, so neither is compared.
bool SameTrip(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.size() < 16) return a == b;
  uint32_t length = 0;
  std::memcpy(&length, a.data() + 12, 4);
  if (length < 16) return a == b;
  const size_t end = std::min(a.size(), static_cast<size_t>(length));
  return std::equal(a.begin(), a.begin() + 8, b.begin()) &&
         std::equal(a.begin() + 12, a.begin() + static_cast<long>(end), b.begin() + 12);
}

// Save, load, save: the two files must hold the same trip. A second load and
// save tells a difference the first load makes once (and then keeps) from one
// that every load makes.
void RoundTrip(int64_t frame) {
  // A crew record whose name was never rolled (an empty seat) saves its name
  // prefix as "none", which loads as the last prefix: the first load changes
  // those records once and for all. They take that prefix before the save, so
  // the two files compare what a load must keep.
  GiveUnnamedCrewTheLoadedPrefix();
  SaveGameNow();
  ++g_bot.fig.saves;
  const std::vector<uint8_t> first = ReadFileBytes(GetSaveFilePath());
  if (first.size() != kSaveFileSize || !IsSaveImageValid(first.data())) {
    ++g_bot.fig.saveFailures;
    Invariant(false, frame, "the save at the fork left no valid save file (" + std::to_string(first.size()) + " bytes)");
    return;
  }
  std::vector<uint8_t> second, third;
  if (!LoadAndSaveAgain(frame, second)) return;
  if (SameTrip(second, first)) return;
  ++g_bot.fig.roundTripMismatches;
  // Kept in the build's test-output folder, next to the tests' own outputs, not
  // under a guessable name in the shared temporary folder.
  const std::filesystem::path outputs = std::filesystem::path(GV_SOAK_BINARY_DIR) / "test-output";
  std::error_code ec;
  std::filesystem::create_directories(outputs, ec);
  const std::string keep = (outputs / (std::string("gv_soak") + (kIsExtendedEdition ? "" : "_base") + "_seed" +
                                       std::to_string(g_bot.seed) + "_run" + std::to_string(g_bot.run) + "_frame" +
                                       std::to_string(frame)))
                               .string();
  KeepFile(keep + "_1.sav", first);
  KeepFile(keep + "_2.sav", second);
  std::string again = "the second round trip was refused";
  if (LoadAndSaveAgain(frame, third)) {
    KeepFile(keep + "_3.sav", third);
    if (SameTrip(third, second)) {
      again = "a second load and save gives the same bytes again";
    } else {
      ++g_bot.fig.secondRoundTripMismatches;
      again = "a second load and save differs too: " + DescribeDifference(second, third);
    }
  }
  std::fprintf(stderr, "soak: ROUND TRIP MISMATCH seed %llu run %d frame %lld: %s; %s; kept as %s_{1,2,3}.sav\n",
               static_cast<unsigned long long>(g_bot.seed), g_bot.run, static_cast<long long>(frame),
               DescribeDifference(first, second).c_str(), again.c_str(), keep.c_str());
}

// ---- The bot's frame ----

// The leave button of the stop on show, null elsewhere.
const BoxedSprite* LeaveButton(int state) {
  switch (state) {
    case ScreenState::Shop: return &GetShopScreenState().w.leaveButton;
    case ScreenState::SlotMachine: return &GetSlotMachineState().buttons.leave;
    case ScreenState::RussianRoulette: return &GetRouletteState().leaveButton;
    case ScreenState::Laboratory: return &GetLabState().w.leave;
    case ScreenState::WsStop: return &GetWsStopState().w.leaveButton;
    case ScreenState::SwStop: return &GetSwStopState().w.leaveButton;
    case ScreenState::RerollStop: return &GetRerollStopState().leaveButton;
    case ScreenState::TripStartShop: return &GetTripStartShopState().leaveButton;
    default: return nullptr;
  }
}

// The way out of a stop: the shop's category menu first (F1), then the leave
// button; tried again every ten seconds while the stop stays.
void HeadForTheExit(int state, int64_t frame) {
  if (frame < g_bot.leaveAt || !tripscript::StepsDone() || IsScreenChangePending() || !LeaveButton(state)) return;
  if (state == ScreenState::Shop) tripscript::QueueKey(112);
  tripscript::QueueClick([state]() -> const BoxedSprite& {
    static const BoxedSprite none{};
    const BoxedSprite* b = LeaveButton(state);
    return b ? *b : none;
  });
  g_bot.leaveAt = frame + 600;
}

bool IsFrontEnd(int state) {
  switch (state) {
    case ScreenState::Logo: case ScreenState::Title: case ScreenState::MainMenu:
    case ScreenState::ModeSelection: case ScreenState::CarSelection: case ScreenState::PictureSequence:
      return true;
    default:
      return false;
  }
}

// A route through the front end for this visit of the main menu: mostly a new
// trip in one of the first modes with one of the first cars, sometimes
// Continue, the other pages, or Quit; now and then no walk at all.
void ChooseRoute() {
  const double r = Uniform();
  g_bot.walking = r < 0.95;
  apptest::MenuRoute route;
  if (r < 0.80) {
    route.button = kNewTripButton;
    // Easy or Medium, open from the start; now and then another mode, which a
    // fresh profile may not have unlocked (the walk then gives it up).
    route.modeIndex = Chance(0.85) ? Pick(2) : Pick(kModeDisplayCount);
  } else if (r < 0.86) {
    route.button = kContinueButton;
  } else if (r < 0.92) {
    const int pages[] = {kCreditsButton, kOptionsButton, kAchievementsButton, kHowToPlayButton};
    route.button = pages[Pick(4)];
  } else {
    route.button = kQuitButton;
  }
  g_bot.route = route;
  tripscript::Walk().SetRoute(route);
}

// The car for the route, from the offered list as the screen shows it: the
// first car most often, or another of the list.
void ChooseCar() {
  const int count = GetCarSelectionCount();
  const int position = count > 1 && Chance(0.4) ? Pick(count) : 0;
  const int entry = GetCarSelectionEntry(position);
  g_bot.route.carEntry = entry == kLockedCarEntry ? GetCarSelectionEntry(0) : entry;
  tripscript::Walk().SetRoute(g_bot.route);
}

void NoteScreen(int state, int64_t frame) {
  if (state == g_bot.lastState) return;
  if (state >= 0 && state < 64) g_bot.fig.statesVisited |= uint64_t{1} << state;
  if (const int kind = StopKindOf(state); kind >= 0) ++g_bot.fig.stops[kind];
  if (g_bot.lastState == ScreenState::CarSelection && state != ScreenState::ModeSelection &&
      state != ScreenState::MainMenu && state != ScreenState::CarSelection) {
    ++g_bot.fig.tripsStarted;
  }
  if (state == ScreenState::MainMenu) {
    ChooseRoute();
    g_bot.stageSeen = -1;  // the next trip's first stage is a new one
  }
  // At a stop the bot plays a while, then heads for the way out.
  if (StopKindOf(state) >= 0) g_bot.leaveAt = frame + 120 + Pick(3000);
  if (state == ScreenState::CarSelection) ChooseCar();
  g_bot.lastState = state;
  g_bot.stateSince = frame;
}

void Drive(int64_t frame) {
  const int stage = GetStageNumber();
  if (stage != g_bot.stageSeen) {
    g_bot.stageSeen = stage;
    g_bot.beating = Chance(0.9);
    g_bot.beatFrom = frame + 30 + Pick(600);
    // Random stops for the fork's two signs, never none.
    const unsigned kinds[] = {tripscript::kForkShop, tripscript::kForkSlot, tripscript::kForkRoulette,
                              tripscript::kForkLab};
    g_bot.forkStops = 0;
    for (int side = 0; side < 2; ++side) g_bot.forkStops |= kinds[Pick(4)] & (side == 0 ? 0x55u : 0xAAu);
    g_bot.forkDone = false;
  }
  if (IsPaused()) {
    // The pause panel: mostly back to the road, sometimes Quit, else random.
    if (tripscript::StepsDone() && Chance(0.05)) {
      if (Chance(0.9)) {
        PressKey(27, frame, 1);
      } else {
        ++g_bot.fig.quitsToMenu;
        tripscript::QueueClick([]() -> const BoxedSprite& { return GetPauseButton(1); });
      }
    } else if (Chance(0.02)) {
      RandomInput(frame, 0.0);
    }
    return;
  }
  if (IsStageOver()) {
    if (!g_bot.forkDone && tripscript::SignsReady() && !IsScreenChangePending()) {
      g_bot.forkDone = true;
      ++g_bot.fig.forks;
      RoundTrip(frame);
      g_bot.forkClickAt = frame + 10 + Pick(120);
    }
    if (g_bot.forkDone && frame >= g_bot.forkClickAt && tripscript::StepsDone() && !IsScreenChangePending() &&
        !RouteSigns.chosen[0] && !RouteSigns.chosen[1]) {
      const int side = Pick(2);
      tripscript::QueueClick([side]() -> const BoxedSprite& { return RouteSigns.board[side]; });
      g_bot.forkClickAt = frame + 120;
    }
    if (Chance(0.02)) RandomInput(frame, 0.0);
    return;
  }
  if (g_bot.beating && frame >= g_bot.beatFrom) tripscript::BeatStage(g_bot.forkStops);
  // The hands on the wheel: steering and fire held for a while, the mouse aiming
  // and firing, a pause now and then.
  if (Chance(0.12)) PressKey(kDriveKeys[Pick(static_cast<int>(std::size(kDriveKeys)))], frame, 5 + Pick(60));
  if (Chance(0.05)) MoveMouse(static_cast<float>(Uniform()), static_cast<float>(Uniform()));
  if (Chance(0.03)) ClickMouse(frame, 1 + Pick(40));
  if (Chance(0.01)) PressPad(frame);
  if (tripscript::StepsDone() && Chance(1.0 / 4000.0)) PressKey(27, frame, 1);
}

void FrameHook(int frameNumber) {
  const int64_t frame = frameNumber;
  if (frame == 0) {
    // No frame passes until the whole pack is in memory.
    while (!HasAssetPackLoaderEnded()) plat::SleepMs(2);
  }
  g_bot.fig.frames = frame + 1;
  CheckInvariants(frame);
  if (g_bot.quitRequested) return;
  if (Clock::now() >= g_bot.deadline) {
    g_bot.quitRequested = true;
    RequestQuit();
    return;
  }
  ReleaseDueKeys(frame);
  tripscript::PlayNextStep();
  const int state = GetScreenState();
  NoteScreen(state, frame);
  if (g_bot.log) tripscript::TracePhase(static_cast<int>(frame), g_bot.beating ? 1 : 0);
  const int64_t held = frame - g_bot.stateSince;
  // One screen for twenty minutes of game time: the bot gives the run up.
  if (held > 72000) {
    std::fprintf(stderr, "soak: run %d held on screen %d (%s) since frame %lld; ending the run\n", g_bot.run, state,
                 apptest::ScreenStateName(state), static_cast<long long>(g_bot.stateSince));
    ++g_bot.fig.stuckRuns;
    g_bot.quitRequested = true;
    RequestQuit();
    return;
  }
  if (IsFrontEnd(state)) {
    // A route the menu cannot take (Continue without a saved trip, say) is
    // given up for another every fifteen seconds.
    if (state == ScreenState::MainMenu && held > 0 && held % 900 == 0) ChooseRoute();
    // A mode the profile has not unlocked is given up for Medium.
    if (state == ScreenState::ModeSelection && held == 600 && g_bot.route.modeIndex != 1) {
      g_bot.route.modeIndex = 1;
      tripscript::Walk().SetRoute(g_bot.route);
    }
    // A walk that has not left the screen in a minute becomes random input.
    if (held > 3600 && state != ScreenState::MainMenu) g_bot.walking = false;
    if (g_bot.walking) {
      tripscript::StepMenus(static_cast<int>(frame));
      if (Chance(0.01)) RandomInput(frame, 0.0);
    } else if (Chance(0.15)) {
      RandomInput(frame, state == ScreenState::MainMenu ? 0.002 : 0.05);
    }
    return;
  }
  if (state == ScreenState::Driving && !IsScreenChangePending()) {
    Drive(frame);
    return;
  }
  if (StopKindOf(state) >= 0) HeadForTheExit(state, frame);
  // Stops, pictures, notices and pages: random input, with Escape more likely
  // the longer the bot has been there.
  const double escape = held > 18000 ? 0.3 : (held > 3600 ? 0.08 : 0.02);
  if (Chance(0.12)) RandomInput(frame, escape);
  if (held > 1800 && Chance(0.02)) PressKey(Chance(0.5) ? 13 : ' ', frame, 1);
}

// Plays one game run in this (child) process; returns the game's exit code.
int PlayOneRun(int run, uint64_t seed, Clock::time_point deadline) {
  g_bot = Bot{};
  g_bot.rng.seed(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(run));
  g_bot.run = run;
  g_bot.seed = seed;
  g_bot.deadline = deadline;
  g_bot.fig.runs = 1;
  const char* log = std::getenv("GV_SOAK_LOG");
  g_bot.log = log && *log == '1';
  plat::SetPadStateOverride(PadSource);
  const int code = tripscript::RunTripScenario(FrameHook, apptest::MenuRoute{}, 1 << 30);
  plat::SetPadStateOverride(nullptr);
  return code;
}

// ---- The parent: one child per game run until the time is up ----

struct Options {
  double seconds = 60.0;
  uint64_t seed = 1;
  std::string report;
  int onlyRun = -1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seconds" && hasValue) {
      o.seconds = std::atof(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      o.seed = std::strtoull(argv[++i], nullptr, 0);
    } else if (a == "--report" && hasValue) {
      o.report = argv[++i];
    } else if (a == "--run" && hasValue) {
      o.onlyRun = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--seconds N] [--seed S] [--report FILE] [--run R]\n", argv[0]);
      return false;
    }
  }
  return o.seconds > 0.0;
}

std::string Describe(const Figures& f, const Options& o, double wallSeconds) {
  std::string s;
  char line[256];
  auto add = [&](const char* name, long long v) {
    std::snprintf(line, sizeof line, "%-26s %lld\n", name, v);
    s += line;
  };
  std::snprintf(line, sizeof line, "soak %s edition, seed %llu, %.0f s of wall time\n",
                kIsExtendedEdition ? "extended" : "base", static_cast<unsigned long long>(o.seed), wallSeconds);
  s += line;
  add("frames", f.frames);
  add("game runs", f.runs);
  add("failed runs", f.failedRuns);
  add("trips started", f.tripsStarted);
  add("forks", f.forks);
  add("saves", f.saves);
  add("loads", f.loads);
  add("round-trip mismatches", f.roundTripMismatches);
  add("  differing again", f.secondRoundTripMismatches);
  if (f.differingSections != 0) {
    s += "  sections that differed:";
    const SaveSection* sections = GetSaveSections();
    for (int k = 0; k <= kSaveSectionCount; ++k)
      if (f.differingSections & (1u << k)) s += std::string(" ") + (k < kSaveSectionCount ? sections[k].name : "header");
    s += "\n";
  }
  add("save failures", f.saveFailures);
  add("load failures", f.loadFailures);
  add("pause-panel Quit clicks", f.quitsToMenu);
  add("runs ended held", f.stuckRuns);
  add("invariant failures", f.invariantFailures);
  s += "stops visited:\n";
  for (int k = 0; k < kStopKindCount; ++k) {
    std::snprintf(line, sizeof line, "  %-24s %lld\n", kStopNames[k], static_cast<long long>(f.stops[k]));
    s += line;
  }
  s += "screen states visited:";
  for (int st = 1; st < 64; ++st)
    if (f.statesVisited & (uint64_t{1} << st)) s += " " + std::to_string(st) + ":" + apptest::ScreenStateName(st);
  s += "\nscreen states never seen:";
  for (int st = 1; st <= ScreenState::LastState; ++st)
    if (!(f.statesVisited & (uint64_t{1} << st))) s += " " + std::to_string(st) + ":" + apptest::ScreenStateName(st);
  s += "\n";
  return s;
}

int Main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  setenv("GV_SOURCE_DIR", GV_SOAK_SOURCE_DIR, 0);
  setenv("GV_BINARY_DIR", GV_SOAK_BINARY_DIR, 0);
  if (!tripscript::HasGamePack()) {
    std::fprintf(stderr, "soak: no asset pack in %s/game\n", std::getenv("GV_BINARY_DIR"));
    return 2;
  }
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::milliseconds(static_cast<int64_t>(o.seconds * 1000.0));
  Figures total;
  for (int run = o.onlyRun >= 0 ? o.onlyRun : 1; Clock::now() < deadline; ++run) {
    const std::string folder = apptest::UseTemporaryUserFolder();
    int fds[2];
    if (::pipe(fds) != 0) {
      std::perror("soak: pipe");
      return 2;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("soak: fork");
      return 2;
    }
    if (pid == 0) {
      ::close(fds[0]);
      const int code = PlayOneRun(run, o.seed, deadline);
      Figures f = g_bot.fig;
      if (::write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) std::perror("soak: write");
      ::close(fds[1]);
      // exit, not _exit: the leak checker and the game's own shut-down run.
      std::exit(code == tripscript::kFrameLimitHit ? 0 : code);
    }
    ::close(fds[1]);
    Figures f;
    const ssize_t got = ::read(fds[0], &f, sizeof f);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof f)) f = Figures{.runs = 1};
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == static_cast<ssize_t>(sizeof f);
    if (!clean) {
      f.failedRuns = 1;
      if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "soak: RUN FAILED run %d (seed %llu): killed by signal %d (its figures are lost)\n", run,
                     static_cast<unsigned long long>(o.seed), WTERMSIG(status));
      } else {
        std::fprintf(stderr, "soak: RUN FAILED run %d (seed %llu): exit code %d%s\n", run,
                     static_cast<unsigned long long>(o.seed), WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                     got == static_cast<ssize_t>(sizeof f) ? "" : ", no figures (died before the end)");
      }
    }
    std::fprintf(stderr, "soak: run %d ended after %lld frames: %lld trips, %lld forks, %lld invariant failures\n", run,
                 static_cast<long long>(f.frames), static_cast<long long>(f.tripsStarted),
                 static_cast<long long>(f.forks), static_cast<long long>(f.invariantFailures));
    Add(total, f);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (o.onlyRun >= 0) break;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const std::string text = Describe(total, o, wall);
  std::fputs(text.c_str(), stdout);
  if (!o.report.empty()) {
    std::ofstream out(o.report);
    out << text;
    if (!out) std::fprintf(stderr, "soak: cannot write %s\n", o.report.c_str());
  }
  const bool failed = total.invariantFailures > 0 || total.roundTripMismatches > 0 || total.failedRuns > 0 ||
                      total.saveFailures > 0 || total.loadFailures > 0;
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace soak_main

int main(int argc, char** argv) { return soak_main::Main(argc, argv); }
