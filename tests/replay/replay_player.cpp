#include "tests/replay/replay_player.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "cars/kill_register.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/core/game_random.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "engine/render/renderer.h"
#include "engine/store/save_file.h"
#include "platform/gfx.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "road_objects/global_objects.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"
#include "tests/support/test_pictures.h"
#include "tests/support/word_runs.h"
#include "tools/common/png_write.h"
#include "trip/trip_state.h"

namespace replay {
namespace {

struct Player {
  const Trace* trace = nullptr;
  PlayOptions options;
  size_t next = 0;
  float mouseX = 0.5f, mouseY = 0.5f;
  uint16_t padButtons = 0;
  uint32_t padPacket = 0;
  unsigned beatForks = 0;  // nonzero while the stage is being beaten
  int beatStage = 0;       // the stage being beaten (a fork without a stop ends it)
  bool closed = false;
  int lastFrame = -1;
  int rasterisedFrames = 0;
  bool handsDone = false;
  std::string handsLines;
  int handsShotFrame = -1;  // the frame the hands' picture is read at, -1 for none
  std::string handsShotPath;
} g_player;

// A key's word in a trace line: its name where the trace has one, else its
// virtual-key number.
std::string KeyWord(int vk) {
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk - 'A' + 'a'));
  if (vk >= '0' && vk <= '9') return std::string(1, static_cast<char>(vk));
  switch (vk) {
    case 13: return "enter";
    case 0x1B: return "escape";
    case ' ': return "space";
    default: return std::to_string(vk);
  }
}

void AddHandsLine(const std::string& words) {
  g_player.handsLines += std::to_string(g_player.lastFrame) + " " + words + "\n";
}

std::string SourceFolder() {
  const char* dir = std::getenv("GV_SOURCE_DIR");
  return dir ? dir : ".";
}

std::string EditionSuffix() { return kIsExtendedEdition ? "" : "_base"; }

// The whole file in one read (the extended edition's save is 16 MiB: read a
// byte at a time it cost some 70 ms); empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadGolden(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) {
  const std::vector<uint8_t> encoded = ReadBytes(GoldenPath(name));
  if (encoded.empty()) {
    error = "no golden file " + GoldenPath(name) + " (GV_UPDATE_GOLDEN=1 writes it)";
    return false;
  }
  if (!word_runs::Decode(encoded, bytes, error)) {
    error = GoldenPath(name) + ": " + error;
    return false;
  }
  return true;
}

// The save file as the game left it against the golden one.
void CheckSave(const TraceEvent& e) {
  const std::vector<uint8_t> file = ReadBytes(GetSaveFilePath());
  if (file.empty()) {
    tripscript::Fail(Describe(e) + ": there is no save file");
    return;
  }
  const char* update = std::getenv("GV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    const std::vector<uint8_t> encoded = word_runs::Encode(file);
    if (!WriteBytes(GoldenPath(e.name), encoded)) tripscript::Fail(Describe(e) + ": cannot write the golden file");
    std::fprintf(stderr, "wrote %s: %zu bytes for a save of %zu\n", GoldenPath(e.name).c_str(), encoded.size(),
                 file.size());
    return;
  }
  std::vector<uint8_t> golden;
  std::string error;
  if (!ReadGolden(e.name, golden, error)) {
    tripscript::Fail(Describe(e) + ": " + error);
    return;
  }
  if (file == golden) return;
  size_t first = 0;
  size_t differing = 0;
  const size_t common = std::min(file.size(), golden.size());
  for (size_t i = common; i-- > 0;) {
    if (file[i] != golden[i]) {
      first = i;
      ++differing;
    }
  }
  // The file for a look with a hex viewer next to the decoded golden.
  const std::string keep = "replay_" + g_player.trace->name + "_" + e.name + EditionSuffix() + ".sav";
  WriteBytes((test_pictures::OutputFolder() / keep).string(), file);
  tripscript::Fail(Describe(e) + ": the save file (" + std::to_string(file.size()) + " bytes) differs from the golden (" +
                   std::to_string(golden.size()) + " bytes) in " + std::to_string(differing) +
                   " bytes, first at byte " + std::to_string(first) + "; kept as test-output/" + keep);
}

// The shots' PNG files are written at zlib's fastest level: they are for a
// look and for comparing two plays' bytes, and the default level took about
// four times as long (some 110 ms a frame against 30) for files a quarter to a
// third smaller.
constexpr int kShotCompressionLevel = 1;

// The frame the last one presented as a PNG file; false when it cannot be read
// back or written.
bool WriteFramePicture(const std::filesystem::path& path) {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  if (!ReadBackBuffer(argb, width, height) || width <= 0) return false;
  std::vector<uint8_t> rgba(argb.size() * 4);  // the alpha bytes are dropped
  for (size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
  }
  return WriteBytes(path.string(), tools::EncodePng(rgba, width, height, false, kShotCompressionLevel));
}

void Shot(const TraceEvent& e) {
  // The folder is made first when it is one of its own.
  const std::filesystem::path folder = test_pictures::OutputFolder(g_player.options.shotFolder);
  if (folder.empty()) return;
  if (!WriteFramePicture(folder / ShotFileName(*g_player.trace, e.name)))
    tripscript::Fail(Describe(e) + ": the shot could not be read back or written");
}

// True when a shot line still to play reads the picture of this frame or of
// one of the next few: the frame must be rasterised.
bool ShotAhead(int frame) {
  const std::vector<TraceEvent>& events = g_player.trace->events;
  for (size_t i = g_player.next; i < events.size() && events[i].frame <= frame + kFramesRasterisedBeforeShot; ++i) {
    if (events[i].op == Op::Shot && events[i].frame > frame) return true;
  }
  return false;
}

void Play(const TraceEvent& e) {
  switch (e.op) {
    case Op::Key:
      e.down ? apptest::PostKeyDown(e.code) : apptest::PostKeyUp(e.code);
      break;
    case Op::Move:
      g_player.mouseX = e.x;
      g_player.mouseY = e.y;
      tripscript::PostMove(e.x, e.y);
      break;
    case Op::Button:
      e.down ? tripscript::PostDown(g_player.mouseX, g_player.mouseY)
             : tripscript::PostUp(g_player.mouseX, g_player.mouseY);
      break;
    case Op::Pad:
      if (e.down) g_player.padButtons |= static_cast<uint16_t>(e.code);
      else g_player.padButtons &= static_cast<uint16_t>(~e.code);
      ++g_player.padPacket;
      break;
    case Op::ExpectState:
      if (GetScreenState() != e.code)
        tripscript::Fail(Describe(e) + ": the screen state is " + std::to_string(GetScreenState()));
      break;
    case Op::ExpectMoney:
      if (GetMoney() != e.code) tripscript::Fail(Describe(e) + ": the money is " + std::to_string(GetMoney()));
      break;
    case Op::ExpectSigns:
      if (tripscript::SignsReady() != (e.code == 1))
        tripscript::Fail(Describe(e) + (e.code == 1 ? ": the route signs are not ready" : ": the route signs are ready"));
      break;
    case Op::ExpectWrecked:
      if ((CurrentRun.playerWrecked != 0) != (e.code == 1))
        tripscript::Fail(Describe(e) + (e.code == 1 ? ": the car is not wrecked" : ": the car is wrecked"));
      break;
    case Op::ExpectStage:
      if (GetStageNumber() != e.code)
        tripscript::Fail(Describe(e) + ": the stage is " + std::to_string(GetStageNumber()));
      break;
    case Op::Shot:
      Shot(e);
      break;
    case Op::Save:
      // The trip saved there and then, as the game saves it.
      SaveGameNow();
      CheckSave(e);
      break;
    case Op::BeatStage:
      g_player.beatForks = static_cast<unsigned>(e.code);
      g_player.beatStage = GetStageNumber();
      break;
    case Op::KillCredits:
      SetKillCredits(e.code);
      break;
    case Op::Close:
      g_player.closed = true;
      tripscript::PushWindowClose();
      break;
    case Op::ContinueFrom:
      break;  // done before the game starts
    case Op::Seed:
      GameSrand(static_cast<uint32_t>(e.code));
      break;
  }
}

// A replayed wave (the director plays some stages twice) starts over with the
// stage still over and its cars, already wrecks, back in view, where they would
// hold back the signs: a stage beaten without a stop keeps its wrecks below the
// screen, as the beating put them, also once it is over. (The beatings with a
// stop leave the wrecks alone once the stage is over: the older traces' courses
// and golden saves come from that.)
void KeepWrecksOutOfView() {
  const int count = std::clamp(GetEnemyCarCount(), 0, 8);
  for (int s = 0; s < count; ++s) {
    EnnemyCar& car = EnnemyCars[s];
    const float half = car.widget.texture ? car.widget.texture->scaledHeight * 0.5f : 0.0f;
    if (!car.CheckWrecked() || car.widget.y - half >= 1.0f) continue;
    car.widget.y = 1.6f;
    car.widget.FitBoxToTexture();
  }
}

void FrameHook(int frame) {
  g_player.lastFrame = frame;
  if (frame == 0) {
    // Waiting for the disk, not drawing frames: no frame passes until the whole
    // pack is in memory.
    while (!HasAssetPackLoaderEnded()) plat::SleepMs(2);
  }
  if (const char* log = std::getenv("GV_REPLAY_LOG"); log && *log == '1') tripscript::TracePhase(frame, 0);
  const std::vector<TraceEvent>& events = g_player.trace->events;
  if (g_player.handsShotFrame == frame) {
    g_player.handsShotFrame = -1;
    if (!WriteFramePicture(g_player.handsShotPath))
      std::fprintf(stderr, "replay: the hands' picture %s could not be read back or written\n",
                   g_player.handsShotPath.c_str());
  }
  while (g_player.next < events.size() && events[g_player.next].frame == frame && !g_player.closed)
    Play(events[g_player.next++]);
  const int state = GetScreenState();
  // The stage is beaten on either road screen until a screen off the road comes
  // after its end (a stop, the victims list). A fork without a stop leads from
  // one road screen to the other, straight into the next stage: its beating
  // ends as the fork is taken. (A stop's beating goes on through the fade to
  // the stop, keeping its fork flags: the stop's course and the saves made
  // there depend on them.)
  if (g_player.beatForks != 0) {
    const bool road = state == ScreenState::Driving || state == ScreenState::DrivingResume;
    if (g_player.beatForks == kBeatStageNoStop && GetStageNumber() != g_player.beatStage) g_player.beatForks = 0;
    else if (road) {
      tripscript::BeatStage(g_player.beatForks);
      if (IsStageOver() && g_player.beatForks == kBeatStageNoStop) KeepWrecksOutOfView();
    } else if (IsStageOver()) {
      g_player.beatForks = 0;
    }
  }
  if (g_player.next == events.size() && !g_player.closed) {
    if (g_player.options.hands && !g_player.handsDone) g_player.handsDone = !g_player.options.hands(frame);
    if (!g_player.options.hands || g_player.handsDone) RequestQuit();
  }
  // The frame about to run, after this frame's shots have read the last one.
  const bool handsShotAhead =
      g_player.handsShotFrame > frame && g_player.handsShotFrame <= frame + kFramesRasterisedBeforeShot;
  const bool rasterise = g_player.options.rasteriseEveryFrame || ShotAhead(frame) || handsShotAhead;
  plat::gfx::SetRasterising(rasterise);
  if (rasterise) ++g_player.rasterisedFrames;
}

bool PadSource(int slot, plat::PadState& out) {
  if (slot != 0) return false;
  out = {};
  out.packetNumber = g_player.padPacket;
  out.buttons = g_player.padButtons;
  return true;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

}  // namespace

void PostHandsKey(int vk, bool down) {
  down ? apptest::PostKeyDown(vk) : apptest::PostKeyUp(vk);
  AddHandsLine("key " + KeyWord(vk) + (down ? " down" : " up"));
}

void PostHandsMouse(float x, float y, bool move, bool buttonDown, bool buttonUp) {
  // The position as its line will read it back, so that the trace replays
  // the very same move.
  char words[64];
  std::snprintf(words, sizeof words, "%.4f %.4f", std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f));
  std::sscanf(words, "%f %f", &x, &y);
  if (move) {
    g_player.mouseX = x;
    g_player.mouseY = y;
    tripscript::PostMove(x, y);
    AddHandsLine(std::string("move ") + words);
  }
  if (buttonDown) {
    tripscript::PostDown(g_player.mouseX, g_player.mouseY);
    AddHandsLine("button left down");
  }
  if (buttonUp) {
    tripscript::PostUp(g_player.mouseX, g_player.mouseY);
    AddHandsLine("button left up");
  }
}

const std::string& HandsLines() { return g_player.handsLines; }

void TakeHandsShot(const std::string& path, const std::string& name) {
  g_player.handsShotFrame = g_player.lastFrame + kFramesRasterisedBeforeShot + 1;
  g_player.handsShotPath = path;
  g_player.handsLines += std::to_string(g_player.handsShotFrame) + " shot " + name + "\n";
}

bool HandsShotPending() { return g_player.handsShotFrame >= 0; }

std::string ShotFileName(const Trace& trace, const std::string& shot) {
  return "replay_" + trace.name + "_" + shot + EditionSuffix() + ".png";
}

std::string CostFileName(const Trace& trace) { return "replay_" + trace.name + EditionSuffix() + ".txt"; }

std::string GoldenPath(const std::string& name) {
  return SourceFolder() + "/tests/replay/golden/" + name + EditionSuffix() + ".gvwr";
}

bool LoadTrace(const std::string& name, Trace& trace, std::string& error) {
  const std::string path = SourceFolder() + "/tests/replay/traces/" + name + ".trace";
  const std::vector<uint8_t> bytes = ReadBytes(path);
  if (bytes.empty()) {
    error = "cannot read " + path;
    return false;
  }
  trace.name = name;
  if (!ParseTrace(std::string(bytes.begin(), bytes.end()), trace, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

int PlayTrace(const Trace& trace, const PlayOptions& options) {
  const double cpuAtStart = CpuSeconds();
  g_player = Player{};
  g_player.trace = &trace;
  g_player.options = options;
  if (const char* every = std::getenv("GV_REPLAY_EVERY_FRAME"); every && std::string(every) == "1")
    g_player.options.rasteriseEveryFrame = true;
  const std::vector<TraceEvent>& events = trace.events;
  if (!events.empty() && events[0].op == Op::ContinueFrom) {
    std::vector<uint8_t> golden;
    std::string error;
    if (!ReadGolden(events[0].name, golden, error) || !WriteBytes(GetSaveFilePath(), golden)) {
      std::fprintf(stderr, "%s: %s\n", Describe(events[0]).c_str(), error.empty() ? "cannot write the save" : error.c_str());
      return kTraceUnreadable;
    }
    g_player.next = 1;
  }
  bool usesPad = false;
  for (const TraceEvent& e : events) usesPad = usesPad || e.op == Op::Pad;
  if (usesPad) plat::SetPadStateOverride(PadSource);
  // The frame limit only stops a trace whose game never ends.
  const int limit = (events.empty() ? 0 : events.back().frame) + 600 + std::max(0, options.handsFrames);
  // What the game does before its first frame is rasterised; the frame hook then
  // chooses frame by frame.
  plat::gfx::SetRasterising(true);
  int code = tripscript::RunTripScenario(FrameHook, apptest::MenuRoute{}, limit);
  plat::gfx::SetRasterising(true);
  if (usesPad) plat::SetPadStateOverride(nullptr);
  // What follows the game's end checks the file it left.
  if (code == 0 || code == tripscript::kChecksFailed) {
    for (; g_player.next < events.size() && tripscript::Failure().empty(); ++g_player.next) {
      const TraceEvent& e = events[g_player.next];
      if (e.op != Op::Save) {
        tripscript::Fail(Describe(e) + ": the game ended at frame " + std::to_string(g_player.lastFrame) +
                         " before this line");
        break;
      }
      CheckSave(e);
    }
    if (!tripscript::Failure().empty()) code = tripscript::kChecksFailed;
  }
  // What the trace cost, on stderr and next to its pictures (a passing test
  // keeps no output), with the frames rasterised.
  char cost[200];
  std::snprintf(cost, sizeof cost, "trace %s: %d frames (%d rasterised), %.2f CPU seconds\n", trace.name.c_str(),
                g_player.lastFrame + 1, g_player.rasterisedFrames, CpuSeconds() - cpuAtStart);
  std::fputs(cost, stderr);
  if (const std::filesystem::path out = test_pictures::OutputFolder(g_player.options.shotFolder); !out.empty())
    std::ofstream(out / CostFileName(trace)) << cost;
  return code;
}

}  // namespace replay
