// One whole frame of each screen, from the update to the present, on the game's
// own start-up (the generated pack's pictures, the real screens and their enter
// steps) in a hidden window of the edition's size, with the GPU work finished
// inside the measured time. bench_frame_time is the extended edition at
// 1280x800, bench_frame_time_base the base edition at 640x400.
//
// Every benchmark also measures the fill unit in the same run: one full-screen
// textured quad, opaque, drawn into the back buffer at the window's size and
// waited for. Counters:
//   frame_ms     the frame (mean over the repetition's frames)
//   fill_ms      the fill unit (median of its samples)
//   frame_fu     the frame in fill units
//   draws, quads, uploads   the device's draw calls, quads and picture uploads
//                per frame; row_uploads the uploads of changed rows only
// FillUnit times the unit itself; FillUnit/blended the same quad with blending
// on, FillUnit/clear one clear of the back buffer, both in fill units (time_fu).
// PostPass/glow_clear and PostPass/glow_read time the post pass alone, in fill
// units, when the glow target holds only its clear (the program that knows its
// value) and when it was drawn into (the program that reads it);
// PostPass/no_shift with the no-chroma-shift option too (the scene read once).
// The /passes variants wait for the GPU between the frame's passes and add
// <pass>_ms and <pass>_fu for each: clears (the three targets cleared at the
// frame's start), update (the screen's update, CPU), scene (the screen's layers
// into the scene target, the glow capture included), glow (the road's glow
// overlay and silhouette replay into the glow target), post (the composite into
// the back buffer), uploads (paint surfaces) and present (the copy into the
// window and the swap). Waiting between passes costs a little, so the parts add
// up to somewhat more than the plain frame.
//
// Screens: the main menu, the mode selection, the car selection, the road in a
// fight (eight enemy cars, both world lists full, the HUD and the encounter
// banner), the road at a fork (the route signs in, the banner, the world lists
// full; the signs only come in once the enemies are gone, so the two cannot
// share a frame), the victims list and the shop. The road's world objects are
// plain pictures of fixed sizes as in bench_driving; everything else is the
// pack's. The game runs on fixed steps of 1/60 s.
//
// GV_BENCH_WINDOW=1920x1200 opens the window at that size (a desktop's) instead of
// the edition's: the frame is then scaled into it by the present, and the fill
// unit is a quad of the window's size.
//
// A frame that fills the window is composited straight into it; GV_PRESENT_COPY=1
// sends every frame through the back buffer's own target and the present's
// copy instead, for comparison. The fill unit is always drawn into the back
// buffer's own target. GV_POST_FILTER_ALL=1 composites with the programs that
// filter every read instead of reading aligned texels as texels.
// GV_POST_SCAN_WHOLE=1 composites with the programs that read the whole scan
// lines picture instead of its first column when its rows are one colour each.
// GV_SPRITES_BLENDED=1 blends every sprite, opaque pictures too.
//
// Run: ./bench_frame_time --benchmark_repetitions=5 (GV_BINARY_DIR names the build
// folder; by default the folder above this program's). The last frame of each
// screen is written to test-output/frame_bench_<screen>[_base].png.
// ./bench_frame_time --same-pixels checks instead that each screen's frame has the
// same pixels with the cuts of the frame's work on and off (exit status 0).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/scan_lines_state.h"
#include "engine/render/shaders.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "road_objects/global_objects.h"
#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "screens/car_selection.h"
#include "driving/hud_state.h"
#include "cars/victims_list.h"
#include "tools/common/png_write.h"
#include "tuning/tuning.h"
#include "road/encounter_director.h"
#include "trip/encounter_state.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"

namespace {

namespace gfx = plat::gfx;
using Clock = std::chrono::steady_clock;

bool g_ready = false;
std::string g_failure;
std::filesystem::path g_outputDir;

// ---------------------------------------------------------------------------
// Start-up: the game as the shell starts it, in a hidden window of the edition's
// size, then frames until the pack's pictures are all made.
void StartGame() {
  ApplyBakedTuningValues();
  NoVsync = 1;
  SetFrameTimerNoVsync(true);
  UseFixedFrameSteps(1.0f / 60.0f);
  // GV_BENCH_WINDOW=<w>x<h>: a window of another size (a desktop's), which the
  // frame is scaled into by the present.
  int windowWidth = kDesignWidth, windowHeight = kDesignHeight;
  if (const char* size = std::getenv("GV_BENCH_WINDOW")) {
    int w = 0, h = 0;
    if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= 7680 && h <= 4320) {
      windowWidth = w;
      windowHeight = h;
    }
  }
  MainWindow = gfx::CreateTestWindow(windowWidth, windowHeight);
  if (!MainWindow) {
    g_failure = "no OpenGL window";
    return;
  }
  WindowUsable = 1;
  InitialiseSystems();
  if (!RendererUsable) {
    g_failure = std::string("no renderer: ") + GetRenderErrorText();
    return;
  }
  for (int i = 0; i < 6000 && !(IsAssetPackLoaded() && GetPendingTextureCount() == 0); ++i) {
    TickFrameTimer();
    CreatePendingTextures();
    if (!IsAssetPackLoaded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!IsAssetPackLoaded()) {
    g_failure = "the asset pack was not read (run from the build folder or set GV_BINARY_DIR)";
    return;
  }

  g_ready = true;
}

// ---------------------------------------------------------------------------
// The frame, as the shell's loop turn draws it, ending with the GPU's work done.
// With a pass clock, the GPU is waited for between passes and each pass's time
// is added to it.
struct PassClock {
  std::map<std::string, double> seconds;
  Clock::time_point last;
  void Start() { last = Clock::now(); }
  void Mark(const char* pass) {
    gfx::Finish();
    const Clock::time_point now = Clock::now();
    seconds[pass] += std::chrono::duration<double>(now - last).count();
    last = Clock::now();
  }
};
PassClock* g_passClock = nullptr;

// EndFrame names the pass that starts; the time up to here belongs to the one before.
void ProbeEndFrame(const char* pass) {
  if (!g_passClock) return;
  if (std::strcmp(pass, "post") == 0) g_passClock->Mark("glow");
  else if (std::strcmp(pass, "uploads") == 0) g_passClock->Mark("post");
  else if (std::strcmp(pass, "present") == 0) g_passClock->Mark("uploads");
}

// Per-frame holds of a screen's state (the road kept at capacity), run before the frame.
using Hold = void (*)();

void Frame(Hold hold, PassClock* passes) {
  if (hold) hold();
  g_passClock = passes;
  if (passes) passes->Start();
  BeginFrame();
  if (passes) passes->Mark("clears");
  TickFrameTimer();
  PollPads();
  UpdateScreens();
  if (passes) passes->Mark("update");
  DrawScreens();
  DrawMouseCursor();
  if (passes) passes->Mark("scene");
  if (IsRoadScreen(GetScreenState())) DrawDrivingOverlay();
  EndFrame();
  gfx::Finish();
  if (passes) passes->Mark("present");
  g_passClock = nullptr;
  UpdateAudio();
  ClearFrameInput();
}

// Requests the screen and draws frames until it is on and faded in (its enter
// step runs on the way, as in the game).
bool EnterScreen(int state) {
  if (GetScreenState() != state) RequestScreen(state);
  for (int i = 0; i < 600; ++i) {
    if (GetScreenState() == state && !IsScreenChangePending() && GetFadeLevel() >= 1.0f) return true;
    Frame(nullptr, nullptr);
  }
  return GetScreenState() == state;
}

// ---------------------------------------------------------------------------
// The fill unit: one opaque full-screen textured quad into the back buffer.
gfx::Program* g_fillProgram = nullptr;
plat::Texture g_fillPicture;

bool MakeFillUnit() {
  if (g_fillProgram) return true;
  static const char* kVertex =
      "in vec3 inPosition;\n"
      "in vec2 inTexCoord;\n"
      "out vec2 vUv;\n"
      "void main() { vUv = inTexCoord; gl_Position = ToTargetRows(vec4(inPosition, 1.0)); }\n";
  static const char* kPixel =
      "uniform sampler2D sTexture0;\n"
      "in vec2 vUv;\n"
      "out vec4 colour;\n"
      "void main() { colour = texture(sTexture0, vUv); }\n";
  gfx::Shader* vs = nullptr;
  gfx::Shader* ps = nullptr;
  std::string errors;
  if (gfx::CompileShader(gfx::ShaderKind::Vertex, kVertex, &vs, &errors) < 0 ||
      gfx::CompileShader(gfx::ShaderKind::Pixel, kPixel, &ps, &errors) < 0 ||
      gfx::CreateProgram(vs, ps, &g_fillProgram, &errors) < 0) {
    std::fprintf(stderr, "fill unit program: %s\n", errors.c_str());
    return false;
  }
  gfx::ReleaseShader(vs);
  gfx::ReleaseShader(ps);
  const int w = kDesignWidth, h = kDesignHeight;
  g_fillPicture.width = w;
  g_fillPicture.height = h;
  g_fillPicture.format = plat::PixelFormat::A8R8G8B8;
  g_fillPicture.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &g_fillPicture.pixels[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 7 + y);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = 0xFF;
    }
  return true;
}

// The fill unit: the median time of one full-screen quad, each waited for on its
// own. (Several opaque quads in a row cost little more than one: the software
// rasteriser drops what an opaque, unblended draw covers in a whole tile, so
// the quads are not batched per sample.)
double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double MeasureFillUnit() {
  if (!MakeFillUnit()) return 0.0;
  constexpr int kSamples = 21;
  // Always the back buffer's own target, whatever the last frame drew into, so
  // the unit is the same thing with and without the composite in the window.
  gfx::SetBackBufferInWindow(false);
  gfx::SetRenderTarget(GetBackBufferSurface());
  gfx::SetAlphaBlend(false);
  SelectQuad(kQuadCentred);
  gfx::UseProgram(g_fillProgram);
  gfx::BindTexture(0, &g_fillPicture);
  gfx::DrawQuad();  // the first draw uploads the picture
  gfx::Finish();
  std::vector<double> samples;
  for (int s = 0; s < kSamples; ++s) {
    const Clock::time_point start = Clock::now();
    gfx::DrawQuad();
    gfx::Finish();
    samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  gfx::BindTexture(0, nullptr);
  return Median(samples);
}

// ---------------------------------------------------------------------------
// The road at capacity, as bench_driving fills it: the world lists full of plain
// pictures (half of them on screen), eight enemy cars of the encounter tables
// on screen, the encounter banner in.
struct Picture {
  plat::Texture texture;
  TextureRecord record;
};

Picture* MakePicture(int w, int h, uint32_t argb) {
  static std::vector<Picture*> keep;
  Picture* p = new Picture;
  p->texture.width = w;
  p->texture.height = h;
  p->texture.format = plat::PixelFormat::A8R8G8B8;
  p->texture.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    p->texture.pixels[i * 4 + 0] = argb & 0xFF;
    p->texture.pixels[i * 4 + 1] = (argb >> 8) & 0xFF;
    p->texture.pixels[i * 4 + 2] = (argb >> 16) & 0xFF;
    p->texture.pixels[i * 4 + 3] = (argb >> 24) & 0xFF;
  }
  p->record.width = w;
  p->record.height = h;
  p->record.scaledWidth = static_cast<float>(w) / 1280.0f;
  p->record.scaledHeight = static_cast<float>(h) / 800.0f;
  p->record.texture = &p->texture;
  keep.push_back(p);
  return p;
}

float Unit() { return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax); }

template <typename Pool>
void FillPool(Pool& pool, TextureRecord* picture, bool ground) {
  for (auto& o : pool.items) {
    o.active = 1;
    o.dead = 0;
    o.widget.texture = picture;
    o.widget.x = 0.15f + 0.7f * Unit();
    o.widget.y = (GameRand() & 1) ? Unit() - 0.5f : -2.0f - 3.0f * Unit();
    o.widget.FitBoxToTexture();
    if (ground)
      AppendToWorldListB(&o);
    else
      AppendToWorldListA(&o);
  }
}

float g_carX[8], g_carY[8];
bool g_roadReady = false;

void PlaceEnemyCars() {
  for (int i = 0; i < 8; ++i) {
    EnnemyCar& e = EnnemyCars[i];
    e.widget.x = g_carX[i];
    e.widget.y = g_carY[i];
    e.prevPosition[0] = e.widget.x;
    e.prevPosition[1] = e.widget.y;
    e.hull.SetAllZones(std::max(e.hull.Maximum(), 100.0f));
    CurrentRun.enemyArrived[i] = 1;
  }
}

// The trip started with the car the selection shows, straight onto the road, then
// the road filled.
bool SetUpRoad() {
  if (g_roadReady) return EnterScreen(ScreenState::Driving);
  if (!EnterScreen(ScreenState::CarSelection)) return false;
  StartTripWithShownCar();
  RequestScreen(ScreenState::Driving);
  if (!EnterScreen(ScreenState::Driving)) return false;
  GameSrand(18);
  CurrentTrip.stageNumber = 5;
  for (int slot = 0; slot < 8; ++slot) SpawnExtraCar(slot, 0.0f, false, -1, -1);
  CurrentRun.enemyCarCount = 8;
  for (int i = 0; i < 8; ++i) {
    g_carX[i] = 0.2f + 0.6f * static_cast<float>(i % 4) / 3.0f;
    g_carY[i] = 0.15f + 0.3f * static_cast<float>(i / 4);
  }
  PlaceEnemyCars();
  Picture* small = MakePicture(24, 24, 0xFFC08030u);
  Picture* flat = MakePicture(40, 40, 0xFF202020u);
  FillPool(JunkPool, &small->record, false);
  FillPool(PedestrianPool, &small->record, false);
  FillPool(OilPool, &flat->record, true);
  FillPool(PotHolePool, &flat->record, true);
  StartVersusBanner();
  g_roadReady = true;
  return true;
}

void HoldRoadCommon() {
  CurrentTrip.roadScroll = 0.5f;
  CurrentRun.roadTilePhase = 0.5f;
  CurrentRun.stageTime = 10.0;
  PlayerCarObject.hull.SetAllZones(std::max(PlayerCarObject.hull.Maximum(), 100.0f));
  VersusBanner.showing = 1;
  VersusBanner.clock = 1.0f;
}

void HoldFight() {
  HoldRoadCommon();
  CurrentTrip.stageOver = false;
  CurrentRun.enemyCarCount = 8;
  PlaceEnemyCars();
}

void HoldFork() {
  HoldRoadCommon();
  CurrentTrip.stageOver = true;
  CurrentRun.stageEndTime = 3.0f;
  CurrentRun.enemyCarCount = 0;
  RouteSigns.slide = 1.0f;
  RouteSigns.chosen[0] = RouteSigns.chosen[1] = 0;
}

bool SetUpFight() { return SetUpRoad(); }

bool SetUpFork() {
  if (!SetUpRoad()) return false;
  EncounterState& e = CurrentEncounter;
  e.forkStopFlags[0] = e.forkStopFlags[3] = 1;
  for (int i = 0; i < 4; ++i) e.leftForkSpawnKinds[i] = e.rightForkSpawnKinds[i] = 1 + i;
  MakePlaceNames(false);
  return true;
}

// The victims list of a bloody trip: three places, a hundred victims each.
bool SetUpVictims() {
  if (GetScreenState() == ScreenState::VictimsList) return true;
  if (!SetUpRoad()) return false;
  ClearVictimsList();
  const char* places[3][3] = {{"Rusty", "Mill", "town"}, {"Old", "Quarry", "pit"}, {"Red", "Ford", "crossing"}};
  GameSrand(5);
  for (auto& p : places) {
    SetVictimPlace(p[0], p[1], p[2]);
    for (int i = 0; i < 100; ++i) AddVictim(nullptr, nullptr, i % kVictimKindTags);
  }
  return EnterScreen(ScreenState::VictimsList);
}

// The shop at a stop past the first stages, so the shelves are stocked.
bool SetUpShop() {
  if (GetScreenState() == ScreenState::Shop) return true;
  if (!SetUpRoad()) return false;
  CurrentTrip.stageNumber = 5;
  CurrentTrip.stageOver = false;
  return EnterScreen(ScreenState::Shop);
}

// A stop reached from the road past the first stages, as a fork would reach it.
bool SetUpStop(int state) {
  if (GetScreenState() == state) return true;
  if (!SetUpRoad()) return false;
  CurrentTrip.stageNumber = 5;
  CurrentTrip.stageOver = false;
  return EnterScreen(state);
}
bool SetUpSlotMachine() { return SetUpStop(ScreenState::SlotMachine); }
bool SetUpRoulette() { return SetUpStop(ScreenState::RussianRoulette); }
bool SetUpSwStop() { return SetUpStop(ScreenState::SwStop); }
bool SetUpWsStop() { return SetUpStop(ScreenState::WsStop); }
bool SetUpLaboratory() { return SetUpStop(ScreenState::Laboratory); }

// The perk shop before a trip, with credits enough for every offer so it stays open.
bool SetUpTripStartShop() {
  if (GetScreenState() == ScreenState::TripStartShop) return true;
  SetKillCredits(100000);
  return EnterScreen(ScreenState::TripStartShop);
}

bool SetUpMainMenu() { return EnterScreen(ScreenState::MainMenu); }
bool SetUpModeSelection() { return EnterScreen(ScreenState::ModeSelection); }
bool SetUpCarSelection() { return EnterScreen(ScreenState::CarSelection); }

struct Screen {
  const char* name;
  int state;
  bool (*setUp)();
  Hold hold;
};

const Screen kScreens[] = {
    {"main_menu", ScreenState::MainMenu, SetUpMainMenu, nullptr},
    {"mode_selection", ScreenState::ModeSelection, SetUpModeSelection, nullptr},
    {"car_selection", ScreenState::CarSelection, SetUpCarSelection, nullptr},
    {"driving_fight", ScreenState::Driving, SetUpFight, HoldFight},
    {"driving_fork", ScreenState::Driving, SetUpFork, HoldFork},
    {"victims_list", ScreenState::VictimsList, SetUpVictims, nullptr},
    {"shop", ScreenState::Shop, SetUpShop, nullptr},
    {"slot_machine", ScreenState::SlotMachine, SetUpSlotMachine, nullptr},
    {"roulette", ScreenState::RussianRoulette, SetUpRoulette, nullptr},
    {"sw_stop", ScreenState::SwStop, SetUpSwStop, nullptr},
    {"ws_stop", ScreenState::WsStop, SetUpWsStop, nullptr},
    {"laboratory", ScreenState::Laboratory, SetUpLaboratory, nullptr},
    {"trip_start_shop", ScreenState::TripStartShop, SetUpTripStartShop, nullptr},
};

// The window's frame as a PNG under test-output/ (once per screen and program run).
void WritePicture(const char* name) {
  static std::map<std::string, bool> written;
  if (written[name] || g_outputDir.empty()) return;
  written[name] = true;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadBackBuffer(pixels, w, h)) return;
  std::vector<uint8_t> rgba(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgba[i * 4 + 0] = (pixels[i] >> 16) & 0xFF;
    rgba[i * 4 + 1] = (pixels[i] >> 8) & 0xFF;
    rgba[i * 4 + 2] = pixels[i] & 0xFF;
    rgba[i * 4 + 3] = 0xFF;
  }
  const std::vector<uint8_t> png = tools::EncodePng(rgba, w, h, false);
  std::filesystem::create_directories(g_outputDir);
  const std::string file =
      std::string("frame_bench_") + name + (kIsExtendedEdition ? "" : "_base") + ".png";
  std::ofstream out(g_outputDir / file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// One screen's frames. The benchmark's time is the frame; frame_ms repeats the
// repetition's mean next to its own fill unit, and frame_fu divides the two.
void RunScreen(benchmark::State& state, int index, bool byPass) {
  if (!g_ready) {
    state.SkipWithError(g_failure.c_str());
    return;
  }
  const Screen& screen = kScreens[index];
  if (!screen.setUp()) {
    state.SkipWithError("the screen could not be reached");
    return;
  }
  for (int i = 0; i < 5; ++i) Frame(screen.hold, nullptr);
  PassClock passes;
  int64_t offScreen = 0;
  double total = 0.0;
  const gfx::Counters before = gfx::GetCounters();
  for (auto _ : state) {
    const auto start = Clock::now();
    Frame(screen.hold, byPass ? &passes : nullptr);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    const int now = GetScreenState();
    if (now != screen.state && !(IsRoadScreen(now) && IsRoadScreen(screen.state))) ++offScreen;
  }
  const gfx::Counters after = gfx::GetCounters();
  WritePicture(screen.name);
  const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  // What the device did per frame: draw calls, quads and picture uploads.
  state.counters["draws"] = static_cast<double>(after.draws - before.draws) / frames;
  state.counters["quads"] = static_cast<double>(after.quads - before.quads) / frames;
  state.counters["uploads"] = static_cast<double>(after.textureUploads - before.textureUploads) / frames;
  state.counters["row_uploads"] = static_cast<double>(after.partialUploads - before.partialUploads) / frames;
  const double frame = total / frames;
  const double fill = MeasureFillUnit();
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["fill_ms"] = fill * 1e3;
  if (fill > 0.0) state.counters["frame_fu"] = frame / fill;
  if (byPass) {
    for (const auto& [pass, seconds] : passes.seconds) {
      const double s = seconds / frames;
      state.counters[pass + "_ms"] = s * 1e3;
      if (fill > 0.0) state.counters[pass + "_fu"] = s / fill;
    }
  }
  if (offScreen > 0) state.counters["frames_off_screen"] = static_cast<double>(offScreen);
  state.SetLabel(std::string(screen.name) + (byPass ? " by pass" : "") +
                 (kIsExtendedEdition ? " 1280x800" : " 640x400"));
}

// ---------------------------------------------------------------------------
// --same-pixels: instead of timing, draws each screen's frame with every cut of
// the frame's pixel work on (the game's way) and with every one off (a frame
// through the back buffer's own target, the post pass's general program, every
// sprite blended, one quad per draw), from the same game state, and compares
// the read-back pixels. Each screen is drawn twice with the cuts on first: a
// screen whose drawing moves on by itself between two draws cannot be compared
// (two are known to; any other fails the check).
struct Cuts {
  bool on;
  void Apply() const {
    AllowBackBufferInWindow(on);
    PostProcessShader.allowedSkips = on ? PostProcessShaderProgram::kVariants - 1 : 0;
    SetOpaqueSpritesUnblended(on);
    SetQuadBatching(on);
  }
};

// One frame's drawing with no update: what the screen shows of its state now.
// The draw's own moving parts (the scan lines' roll, the random draws of the
// chroma shake) start each time from where they stood.
struct DrawStart {
  uint32_t random = GetGameRandState();
  float scanLinePhase = ScanLines.phase;
};

bool DrawnPixels(const DrawStart& start, const Cuts& cuts, std::vector<uint32_t>& pixels) {
  GameSrand(start.random);
  ScanLines.phase = start.scanLinePhase;
  cuts.Apply();
  BeginFrame();
  DrawScreens();
  DrawMouseCursor();
  if (IsRoadScreen(GetScreenState())) DrawDrivingOverlay();
  EndFrame();
  gfx::Finish();
  int w = 0, h = 0;
  return ReadBackBuffer(pixels, w, h) && w > 0 && h > 0;
}

// The post program's cuts by name, as the check reports what it compared.
std::string PostCutNames(int skips) {
  using P = PostProcessShaderProgram;
  const std::pair<int, const char*> names[] = {{P::kGlowTargetClear, " glow-clear"},
                                               {P::kNoChannelShift, " no-shift"},
                                               {P::kConstantLight, " constant-light"},
                                               {P::kTexelAligned, " texel-aligned"},
                                               {P::kScanColumn, " scan-column"}};
  std::string out;
  for (const auto& [bit, name] : names)
    if (skips & bit) out += name;
  return out.empty() ? " none" : out;
}

size_t CountDifferent(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

int CheckSamePixels() {
  if (!g_ready) {
    std::fprintf(stderr, "%s\n", g_failure.c_str());
    return 2;
  }
  int failures = 0;
  for (const Screen& screen : kScreens) {
    if (!screen.setUp()) {
      std::printf("%-16s could not be reached\n", screen.name);
      ++failures;
      continue;
    }
    for (int i = 0; i < 5; ++i) Frame(screen.hold, nullptr);
    std::vector<uint32_t> on, again, off;
    const DrawStart start;
    const bool readOn = DrawnPixels(start, Cuts{true}, on);
    const int postCuts = PostProcessShader.SelectedVariant();
    const bool read = readOn && DrawnPixels(start, Cuts{true}, again) && DrawnPixels(start, Cuts{false}, off);
    Cuts{true}.Apply();
    if (!read) {
      std::printf("%-16s no frame read back\n", screen.name);
      ++failures;
    } else if (const size_t moved = CountDifferent(on, again); moved != 0) {
      // The victims list runs its background world as it draws, and the S.W.!
      // stop's crew column moves as it is drawn: two draws of one state differ.
      const bool known = std::strcmp(screen.name, "victims_list") == 0 || std::strcmp(screen.name, "sw_stop") == 0;
      std::printf("%-16s drawing moves on by itself (%zu pixels), not compared%s\n", screen.name, moved,
                  known ? "" : " (unexpected)");
      if (!known) ++failures;
    } else if (const size_t differ = CountDifferent(on, off); differ != 0) {
      std::printf("%-16s %zu of %zu pixels differ with the cuts off\n", screen.name, differ, on.size());
      ++failures;
    } else {
      std::printf("%-16s same %zu pixels (post program cuts:%s)\n", screen.name, on.size(),
                  PostCutNames(postCuts).c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}

// The fill unit alone (one quad waited for per iteration), and two neighbours that
// size the candidate cuts: the same
// quad with blending on (what an opaque picture costs drawn as every sprite is),
// and one clear of the back buffer.
enum class FillKind { Opaque, Blended, Clear };

void BM_FillUnit(benchmark::State& state, FillKind kind) {
  if (!g_ready) {
    state.SkipWithError(g_failure.c_str());
    return;
  }
  if (!MakeFillUnit()) {
    state.SkipWithError("no fill program");
    return;
  }
  gfx::SetBackBufferInWindow(false);
  gfx::SetRenderTarget(GetBackBufferSurface());
  gfx::SetAlphaBlend(kind == FillKind::Blended);
  SelectQuad(kQuadCentred);
  gfx::UseProgram(g_fillProgram);
  gfx::BindTexture(0, &g_fillPicture);
  gfx::DrawQuad();
  gfx::Finish();
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (kind == FillKind::Clear)
      gfx::Clear(0xFF000000u);
    else
      gfx::DrawQuad();
    gfx::Finish();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  gfx::BindTexture(0, nullptr);
  const double fill = MeasureFillUnit();
  state.counters["fill_ms"] = fill * 1e3;
  if (fill > 0.0) state.counters["time_fu"] = each / fill;
  state.SetLabel(kIsExtendedEdition ? "1280x800" : "640x400");
}

// The post pass alone on the main menu's scene, repeated and waited for each
// time: with the glow target clear, or selected (so read) though still black.
enum class PostKind { GlowClear, GlowRead, NoShift };
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_PostPass(benchmark::State& state, PostKind kind) {
  if (!g_ready) {
    state.SkipWithError(g_failure.c_str());
    return;
  }
  const bool readGlow = kind == PostKind::GlowRead;
  const uint8_t option = CurrentOptions.noChromaShift;
  CurrentOptions.noChromaShift = kind == PostKind::NoShift ? 1 : 0;
  BeginFrame();
  if (readGlow) SelectGlowTarget();
  gfx::SetRenderTarget(GetBackBufferSurface());
  PostProcessPass();
  gfx::Finish();
  const Clock::time_point start = Clock::now();
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    PostProcessPass();
    gfx::Finish();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  EndFrame();
  CurrentOptions.noChromaShift = option;
  const double fill = MeasureFillUnit();
  state.counters["fill_ms"] = fill * 1e3;
  if (fill > 0.0) state.counters["time_fu"] = each / fill;
  state.SetLabel(kIsExtendedEdition ? "1280x800" : "640x400");
}

void RegisterAll() {
  benchmark::RegisterBenchmark("FillUnit", BM_FillUnit, FillKind::Opaque)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("FillUnit/blended", BM_FillUnit, FillKind::Blended)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("FillUnit/clear", BM_FillUnit, FillKind::Clear)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  const std::pair<const char*, PostKind> posts[] = {
      {"PostPass/glow_read", PostKind::GlowRead},
      {"PostPass/glow_clear", PostKind::GlowClear},
      {"PostPass/no_shift", PostKind::NoShift}};
  for (const auto& [name, kind] : posts)
    benchmark::RegisterBenchmark(name, BM_PostPass, kind)->Unit(benchmark::kMillisecond)->UseRealTime();
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < static_cast<int>(std::size(kScreens)); ++i) {
      const std::string name = std::string("Frame/") + kScreens[i].name + (pass ? "/passes" : "");
      benchmark::RegisterBenchmark(name.c_str(), [i, pass](benchmark::State& state) { RunScreen(state, i, pass != 0); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("GV_HEADLESS", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  // Settings and saves go to a fresh folder, never the player's.
  char pattern[] = "/tmp/gv_frame_bench_XXXXXX";
  if (const char* dir = mkdtemp(pattern)) setenv("APPDATA", dir, 1);
  // The pack is read from the build folder's game/ (where the programs start).
  std::filesystem::path build;
  if (const char* bin = std::getenv("GV_BINARY_DIR")) build = bin;
  else build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  std::error_code ec;
  std::filesystem::current_path(build / "game", ec);
  g_outputDir = build / "test-output";

  const bool samePixels = argc > 1 && std::strcmp(argv[argc - 1], "--same-pixels") == 0;
  if (samePixels) --argc;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  StartGame();
  if (samePixels) return CheckSamePixels();
  SetFramePassProbe(ProbeEndFrame);
  // GV_PRESENT_COPY=1: every frame goes through the back buffer's own target
  // and the present's copy, as before frames were composited into the window.
  if (const char* copy = std::getenv("GV_PRESENT_COPY"); copy && std::strcmp(copy, "1") == 0)
    AllowBackBufferInWindow(false);
  // GV_POST_FILTER_ALL=1: the composite filters every read, as before frames
  // drawn texel for pixel read the texels that need no filtering as texels.
  if (const char* all = std::getenv("GV_POST_FILTER_ALL"); all && std::strcmp(all, "1") == 0)
    PostProcessShader.allowedSkips &= ~PostProcessShaderProgram::kTexelAligned;
  // GV_POST_SCAN_WHOLE=1: the composite reads the whole scan lines picture,
  // as before pictures of one colour per row were read as their first column.
  if (const char* whole = std::getenv("GV_POST_SCAN_WHOLE"); whole && std::strcmp(whole, "1") == 0)
    PostProcessShader.allowedSkips &= ~PostProcessShaderProgram::kScanColumn;
  // GV_SPRITES_BLENDED=1: every sprite is blended, opaque ones too.
  if (const char* blended = std::getenv("GV_SPRITES_BLENDED"); blended && std::strcmp(blended, "1") == 0)
    SetOpaqueSpritesUnblended(false);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
