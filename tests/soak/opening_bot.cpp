// The opening-stage bot: a player-like policy plays the first stage of new
// trips through the real shell, with keys and the mouse as its only input, and
// reports how many stages it wins and how long each takes.
//
//   gv_opening_bot [--runs N] [--seed S] [--difficulty easy|medium] [--jobs J]
//                  [--idle] [--record DIR] [--report FILE] [--play TRACE]
//                  [--from TRACE] [--keep-clear]
//
// Each run is a child process (the game runs once per process) with a fresh
// user folder on the fixed-step clock. The front end is played as the trace
// new_trip_to_road plays it (the first car of the car selection), with the
// game's random generator seeded by the run's seed (S + run), so that each run
// meets its own early special car. On the road the hands follow one plain
// policy: get alongside the lead car on its side away from the nearer road
// edge, level with it, and steer into it, pushing it off the road; keep clear
// of the edges otherwise; and, when a gunner is aboard, hold the fire button
// with the cursor on the lead car. With --idle the hands touch nothing.
//
// A run ends when the route signs of the fork are ready (won), when the
// player's car is wrecked (lost), or when the stage ends by the lead car
// escaping (timed out). With --record the input of each run is written as a
// replay trace (DIR/opening_<difficulty>_<seed>.trace) that replays the same
// play through the replay player; its first line notes the result and the
// frame it was seen at. --play TRACE plays such a trace back instead of the
// front end and the policy, the hands only watching, and reports its result.
// --from TRACE plays a trace in place of the front end (a continued trip, say)
// and the policy then plays the stage on the road it leaves; with --record the
// trace is written with the hands' input after its own lines. With --keep-clear
// the hands keep clear of the lead car once the car's hull is low, until the
// stage runs out.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/passenger.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "engine/app/screen_state.h"
#include "engine/edition.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/replay/replay_player.h"
#include "tests/replay/replay_trace.h"
#include "tests/soak/bot_common.h"
#include "trip/trip_state.h"

namespace opening_bot {
namespace {

enum Result : int { kNone = 0, kWon = 1, kWrecked = 2, kEscaped = 3, kNoRoad = 4 };

const char* ResultName(int r) {
  switch (r) {
    case kWon: return "won";
    case kWrecked: return "wrecked";
    case kEscaped: return "escaped";
    case kNoRoad: return "never on the road";
    default: return "unfinished";
  }
}

// What a run sends back to the parent.
struct Outcome {
  int result = kNone;
  int leadModel = -1;
  int difficulty = -1;
  float stageSeconds = 0.0f;
  float playerHull = 0.0f;  // the player's four zones summed at the end
  float leadHull = 0.0f;
  int frame = -1;  // the frame the run's end was seen
};

struct Options {
  int runs = 10;
  unsigned seed = 1;
  bool easy = false;
  bool idle = false;
  int jobs = 1;
  std::string record;
  std::string report;
  std::string play;  // a recorded trace to play back, the hands only watching
  std::string from;  // a trace to play first, the hands then playing on from its end
  bool keepClear = false;  // the hands keep clear of the lead car once the hull is low
};

// The front end as new_trip_to_road plays it, with the seed first and, for
// Easy, one step left on the mode selection (Medium is shown first).
std::string FrontEndLines(unsigned seed, bool easy) {
  std::string s = "0 seed " + std::to_string(seed) + "\n";
  s += "75 key enter down\n75 key enter up\n";
  s += "199 key enter down\n199 key enter up\n";
  s += "267 key s down\n267 key s up\n271 key enter down\n271 key enter up\n";
  s += "303 expect state 7\n";
  if (easy) s += "331 key a down\n331 key a up\n";
  s += "335 key enter down\n335 key enter up\n";
  s += "367 expect state 8\n";
  s += "399 key d down\n399 key d up\n403 key enter down\n403 key enter up\n";
  s += "435 expect state 6\n";
  s += "467 key space down\n467 key space up\n";
  return s;
}

struct Hands {
  bool idle = false;
  bool keepClear = false;
  botcommon::RoadHands road;
  int endFrame = -1;
  Outcome out;
};

Hands g_hands;

bool HandsFrame(int frame) {
  Hands& h = g_hands;
  if (h.endFrame >= 0) return frame < h.endFrame;
  const int state = GetScreenState();
  if (state != ScreenState::Driving && state != ScreenState::DrivingResume) {
    // The trip-start shop passes on by itself; anything else this long after the
    // front end means the road never came.
    if (frame > 1200) {
      h.out.result = kNoRoad;
      h.endFrame = frame;
    }
    return true;
  }
  if (IsPaused()) return true;
  const PlayerCar& p = PlayerCarObject;
  EnnemyCar& e = EnnemyCars[0];
  h.out.leadModel = e.model;
  h.out.difficulty = GetDifficulty();
  if (!IsStageOver()) h.out.stageSeconds = static_cast<float>(CurrentRun.stageTime);
  h.out.playerHull = botcommon::HullSum(p);
  h.out.leadHull = botcommon::HullSum(e);
  if (CurrentRun.playerWrecked) {
    h.out.result = kWrecked;
  } else if (IsStageOver()) {
    if (CurrentRun.stageEscaped) {
      h.out.result = kEscaped;
    } else if (tripscript::SignsReady()) {
      h.out.result = kWon;
    }
  }
  if (h.out.result != kNone) {
    h.out.frame = frame;
    h.road.ReleaseAll();
    h.endFrame = frame + 30;
    return true;
  }
  if (IsStageOver()) {
    // Beaten: hands off until the signs are in.
    h.road.ReleaseAll();
    return true;
  }
  if (!h.idle) botcommon::Drive(h.road, h.keepClear ? tripscript::RamOrKeepClear() : tripscript::RamLeadCar());
  return true;
}

// Plays one run in this (child) process.
Outcome PlayOneRun(unsigned seed, const Options& o) {
  g_hands = Hands{};
  g_hands.idle = o.idle;
  g_hands.keepClear = o.keepClear;
  replay::Trace trace;
  trace.name = std::string("opening_") + (o.easy ? "easy_" : "medium_") + std::to_string(seed);
  std::string error;
  std::string front = FrontEndLines(seed, o.easy);
  if (!o.play.empty()) {
    std::ifstream in(o.play);
    front.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    g_hands.idle = true;
  } else if (!o.from.empty()) {
    std::ifstream in(o.from);
    front.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!replay::ParseTrace(front, trace, error)) {
    std::fprintf(stderr, "opening bot: %s\n", error.c_str());
    return {};
  }
  replay::PlayOptions play;
  play.shotFolder = "opening_bot";
  play.hands = HandsFrame;
  play.handsFrames = 60 * 240;
  const int code = replay::PlayTrace(trace, play);
  if (code != 0 && g_hands.out.result == kNone)
    std::fprintf(stderr, "opening bot: seed %u: the game ended with code %d\n", seed, code);
  if (!o.record.empty()) {
    std::filesystem::create_directories(o.record);
    std::ofstream out(o.record + "/" + trace.name + ".trace");
    out << "# " << ResultName(g_hands.out.result) << " against car model " << g_hands.out.leadModel << " after "
        << g_hands.out.stageSeconds << " s of the stage, seen at frame " << g_hands.out.frame << "\n";
    out << front << replay::HandsLines();
  }
  return g_hands.out;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--runs" && more) o.runs = std::atoi(argv[++i]);
    else if (a == "--seed" && more) o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    else if (a == "--difficulty" && more) {
      const std::string d = argv[++i];
      if (d != "easy" && d != "medium") return false;
      o.easy = d == "easy";
    } else if (a == "--jobs" && more) o.jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--idle") o.idle = true;
    else if (a == "--record" && more) o.record = argv[++i];
    else if (a == "--report" && more) o.report = argv[++i];
    else if (a == "--play" && more) o.play = argv[++i];
    else if (a == "--from" && more) o.from = argv[++i];
    else if (a == "--keep-clear") o.keepClear = true;
    else return false;
  }
  return o.runs > 0;
}

int Main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--seed S] [--difficulty easy|medium] [--jobs J] [--idle] [--record DIR] "
                 "[--report FILE] [--play TRACE] [--from TRACE] [--keep-clear]\n",
                 argv[0]);
    return 2;
  }
  if (!botcommon::PrepareGame("opening bot")) return 2;
  std::vector<std::pair<unsigned, Outcome>> results;
  botcommon::RunChildren<Outcome>(
      o.runs, o.seed, o.jobs, [&o](unsigned seed) { return PlayOneRun(seed, o); },
      [&results](unsigned seed, const Outcome& out) {
        results.emplace_back(seed, out);
        std::fprintf(stderr, "seed %u: %s against model %d after %.1f s (player hull %.1f, lead hull %.1f)\n", seed,
                     ResultName(out.result), out.leadModel, out.stageSeconds, out.playerHull, out.leadHull);
      });
  // The figures: per early special car model, and in all.
  std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "opening stage, %s edition, %s, %s hands, seeds %u..%u\n",
                kIsExtendedEdition ? "extended" : "base", o.easy ? "Easy" : "Medium", o.idle ? "idle" : "bot",
                o.seed, o.seed + static_cast<unsigned>(o.runs) - 1);
  text += line;
  int won = 0, wrecked = 0, escaped = 0, other = 0;
  std::vector<float> times;
  for (auto& [seed, out] : results) {
    std::snprintf(line, sizeof line, "  seed %u model %d: %s at %.1f s\n", seed, out.leadModel, ResultName(out.result),
                  out.stageSeconds);
    text += line;
    if (out.result == kWon) {
      ++won;
      times.push_back(out.stageSeconds);
    } else if (out.result == kWrecked) {
      ++wrecked;
    } else if (out.result == kEscaped) {
      ++escaped;
    } else {
      ++other;
    }
  }
  std::sort(times.begin(), times.end());
  std::snprintf(line, sizeof line, "won %d, wrecked %d, escaped %d, other %d of %zu\n", won, wrecked, escaped, other,
                results.size());
  text += line;
  if (!times.empty()) {
    double sum = 0;
    for (float t : times) sum += t;
    std::snprintf(line, sizeof line, "winning time: min %.1f s, median %.1f s, mean %.1f s, max %.1f s\n",
                  times.front(), times[times.size() / 2], sum / static_cast<double>(times.size()), times.back());
    text += line;
  }
  std::fputs(text.c_str(), stdout);
  if (!o.report.empty()) std::ofstream(o.report) << text;
  return 0;
}

}  // namespace
}  // namespace opening_bot

int main(int argc, char** argv) { return opening_bot::Main(argc, argv); }
