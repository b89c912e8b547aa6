// Sprite drawing speed: the same seeded list of N sprites over M pictures drawn
// through DrawSprites with quad batching on, with it off, and, in the same process
// on the same offscreen window, through SDL_Renderer. Each frame is timed to a GPU
// sync point with vsync off. The library's runs report ms per frame and a hash of
// each side's last frame. Then a table runs the three sides of every (N, M) back
// to back, round after round, and shows per (N, M) the median ms per frame, the
// median of the ratios ours / SDL_Renderer taken within each round (with the
// spread), the same ratios of process CPU time (every driver thread included:
// the work done, which the machine's other load moves far less than the wall
// clock), and whether the batched and unbatched frames were identical. The
// pictures are 32x32; a second set of rows draws 5000 sprites of 8x8 pictures,
// the size of particles and glyphs, where the per-sprite work outweighs the
// pixels.
//
// Run: SDL_VIDEODRIVER=offscreen GV_HEADLESS=1 ./bench_render [--table-only] [--rounds=5]
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "tests/support/screen_states.h"
#include "tests/support/seeded_lcg.h"
#include "tuning/tuning.h"

namespace {

constexpr int kPictureSide = 32;
constexpr int kSmallPictureSide = 8;

using test_pictures::Lcg;

struct SpritePlan {
  int picture;
  float x, y;  // centre, screen units
  float rotation;
  float r, g, b, a;
  bool mirrored;
};

std::vector<SpritePlan> MakePlans(int n, int m) {
  Lcg rng{12345u};
  std::vector<SpritePlan> plans(static_cast<size_t>(n));
  for (SpritePlan& s : plans) {
    s.picture = static_cast<int>(rng.Next() % static_cast<uint32_t>(m));
    s.x = rng.Unit();
    s.y = rng.Unit();
    s.rotation = rng.Unit() * 6.2831853f;
    s.r = rng.Unit();
    s.g = rng.Unit();
    s.b = rng.Unit();
    s.a = 0.5f + 0.5f * rng.Unit();
    s.mirrored = (rng.Next() & 1) != 0;
  }
  return plans;
}

// Picture k: a side x side BGRA image with a seeded colour and a soft alpha edge.
std::vector<uint8_t> MakePixels(int k, int side) {
  Lcg rng{static_cast<uint32_t>(k) * 7919u + 1u};
  const uint8_t r = static_cast<uint8_t>(rng.Next()), g = static_cast<uint8_t>(rng.Next()),
                b = static_cast<uint8_t>(rng.Next());
  std::vector<uint8_t> px(static_cast<size_t>(side * side * 4));
  const int step = 256 / side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const size_t i = (static_cast<size_t>(y) * side + x) * 4;
      const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
      px[i + 0] = static_cast<uint8_t>(b ^ (x * step));
      px[i + 1] = g;
      px[i + 2] = static_cast<uint8_t>(r ^ (y * step));
      px[i + 3] = edge ? 128 : 255;
    }
  }
  return px;
}

uint32_t Fnv(const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

plat::WindowHandle g_window = nullptr;
SDL_GLContext g_ourContext = nullptr;
// Sides: ours batched, ours unbatched, SDL_Renderer.
enum Side { kBatched, kUnbatched, kSdl, kSides };
const char* const kSideNames[kSides] = {"ours batched", "ours unbatched", "SDL_Renderer"};
// The library's runs: N, M and the picture side (both sizes).
const std::vector<std::vector<int64_t>> kSizes = {{1000, 5000}, {1, 16, 256}, {kPictureSide, kSmallPictureSide}};
// N, M and the picture side.
using Key = std::tuple<int, int, int>;
// The table's cases: every (N, M) of 32x32 pictures, then 5000 small sprites.
std::vector<Key> TableCases() {
  std::vector<Key> cases;
  for (int64_t n : kSizes[0]) {
    for (int64_t m : kSizes[1]) cases.emplace_back(static_cast<int>(n), static_cast<int>(m), kPictureSide);
  }
  for (int64_t m : kSizes[1]) cases.emplace_back(5000, static_cast<int>(m), kSmallPictureSide);
  return cases;
}

// Per side and (N, M): seconds per frame, wall clock and CPU time of the whole
// process (every driver thread included), one entry per round of the table.
struct Timing {
  std::vector<double> wall, cpu;
};
std::map<Key, Timing> g_timing[kSides];
std::map<Key, uint32_t> g_hashes[kSides];
std::map<Key, int> g_hashLines[kSides];

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Prints a frame's hash once per side and case.
void PrintHash(int side, const Key& key, uint32_t hash) {
  g_hashes[side][key] = hash;
  if (g_hashLines[side][key]++ == 0) {
    std::fprintf(stderr, "%s N=%d M=%d %dx%d frame hash %08x\n", kSideNames[side], std::get<0>(key), std::get<1>(key),
                 std::get<2>(key), std::get<2>(key), hash);
  }
}

bool StartOurs() {
  if (g_window) return RendererUsable;
  ApplyBakedTuningValues();
  g_window = plat::gfx::CreateTestWindow(1280, 800);
  if (!g_window) return false;
  MainWindow = g_window;
  NoVsync = 1;
  InitRenderer();
  g_ourContext = SDL_GL_GetCurrentContext();
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  return RendererUsable;
}

// Our scene of N sprites over M pictures, built once per (N, M).
struct OurScene {
  std::vector<plat::Texture> textures;
  std::vector<TextureRecord> records;
  std::vector<Sprite> sprites;
};

OurScene& GetOurScene(const Key& key) {
  static std::map<Key, OurScene> scenes;
  auto it = scenes.find(key);
  if (it != scenes.end()) return it->second;
  const int n = std::get<0>(key), m = std::get<1>(key), side = std::get<2>(key);
  OurScene& sc = scenes[key];
  sc.textures.resize(static_cast<size_t>(m));
  sc.records.resize(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    sc.textures[k].width = sc.textures[k].height = side;
    sc.textures[k].pixels = MakePixels(k, side);
    sc.records[k].width = sc.records[k].height = side;
    sc.records[k].scaledWidth = side / 1280.0f;
    sc.records[k].scaledHeight = side / 800.0f;
    sc.records[k].texture = &sc.textures[k];
  }
  sc.sprites.resize(static_cast<size_t>(n));
  const std::vector<SpritePlan> plans = MakePlans(n, m);
  for (int i = 0; i < n; ++i) {
    Sprite& s = sc.sprites[i];
    const SpritePlan& p = plans[i];
    s.texture = &sc.records[p.picture];
    s.x = p.x;
    s.y = p.y;
    s.rotation = p.rotation;
    s.colour[0] = p.r;
    s.colour[1] = p.g;
    s.colour[2] = p.b;
    s.colour[3] = p.a;
    if (p.mirrored) s.flags |= kSpriteMirrored;
  }
  return sc;
}

// Each frame clears the one target it draws into, as the SDL_Renderer side does
// (BeginFrame would also clear the glow target and the back buffer).
void OurFrame(OurScene& sc) {
  plat::gfx::Clear(0xFF000000u);
  DrawSprites(sc.sprites.data(), static_cast<int>(sc.sprites.size()), 0, 0);
  plat::gfx::Finish();
}

// SDL_Renderer makes its own context current; ours is made current again here.
void BeginOurs(Side side) {
  if (g_ourContext) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(g_window), g_ourContext);
  SetQuadBatching(side == kBatched);
  BeginFrame();
}

uint32_t OurHash() {
  std::vector<uint32_t> frame;
  int w = 0, h = 0;
  ReadSceneTarget(frame, w, h);
  return Fnv(frame.data(), frame.size() * 4);
}

void DrawOurs(benchmark::State& state, Side side) {
  const Key key{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  const int n = std::get<0>(key);
  if (!StartOurs()) {
    state.SkipWithError("no renderer");
    return;
  }
  OurScene& sc = GetOurScene(key);
  BeginOurs(side);
  OurFrame(sc);  // a warm-up frame uploads the pictures
  for (auto _ : state) OurFrame(sc);
  const uint32_t hash = OurHash();
  state.counters["hash"] = static_cast<double>(hash);
  PrintHash(side, key, hash);
  state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
  SetQuadBatching(true);
}

void BM_DrawSpritesBatched(benchmark::State& state) { DrawOurs(state, kBatched); }
void BM_DrawSpritesUnbatched(benchmark::State& state) { DrawOurs(state, kUnbatched); }

// SDL_Renderer on the same offscreen video driver and software GL: a 1280x800
// target texture, one copy per sprite. It gets a hidden window of its own: on
// ours it would recreate the window for the context version it wants, leaving
// our context without a surface, so the sides could not take turns.
SDL_Renderer* g_sdl = nullptr;
SDL_Texture* g_sdlTarget = nullptr;
SDL_Window* g_sdlWindow = nullptr;

bool StartSdl() {
  if (g_sdl) return true;
  if (!StartOurs()) return false;
  g_sdlWindow = SDL_CreateWindow("SDL_Renderer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 800,
                                 SDL_WINDOW_HIDDEN);
  if (!g_sdlWindow) return false;
  g_sdl = SDL_CreateRenderer(g_sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!g_sdl) {
    std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(g_sdl, &info);
  std::fprintf(stderr, "SDL_Renderer driver: %s\n", info.name);
  g_sdlTarget = SDL_CreateTexture(g_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 800);
  return g_sdlTarget != nullptr;
}

struct SdlScene {
  std::vector<SDL_Texture*> textures;
  std::vector<SpritePlan> plans;
  int side = kPictureSide;
};

SdlScene& GetSdlScene(const Key& key) {
  static std::map<Key, SdlScene> scenes;
  auto it = scenes.find(key);
  if (it != scenes.end()) return it->second;
  const int n = std::get<0>(key), m = std::get<1>(key), side = std::get<2>(key);
  SdlScene& sc = scenes[key];
  sc.side = side;
  sc.textures.resize(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    std::vector<uint8_t> px = MakePixels(k, side);
    sc.textures[k] = SDL_CreateTexture(g_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    SDL_UpdateTexture(sc.textures[k], nullptr, px.data(), side * 4);
    SDL_SetTextureBlendMode(sc.textures[k], SDL_BLENDMODE_BLEND);
  }
  sc.plans = MakePlans(n, m);
  return sc;
}

void SdlFrame(SdlScene& sc) {
  SDL_SetRenderTarget(g_sdl, g_sdlTarget);
  SDL_SetRenderDrawColor(g_sdl, 0, 0, 0, 255);
  SDL_RenderClear(g_sdl);
  for (const SpritePlan& s : sc.plans) {
    SDL_Texture* t = sc.textures[s.picture];
    SDL_SetTextureColorMod(t, static_cast<Uint8>(s.r * 255), static_cast<Uint8>(s.g * 255),
                           static_cast<Uint8>(s.b * 255));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(s.a * 255));
    const float side = static_cast<float>(sc.side);
    const SDL_FRect dst{s.x * 1280.0f - side / 2.0f, s.y * 800.0f - side / 2.0f, side, side};
    SDL_RenderCopyExF(g_sdl, t, nullptr, &dst, s.rotation * 57.29578, nullptr,
                      s.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  SDL_RenderFlush(g_sdl);
  glFinish();
}

uint32_t SdlHash() {
  std::vector<uint32_t> pixels(1280 * 800);
  SDL_RenderReadPixels(g_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4);
  return Fnv(pixels.data(), pixels.size() * 4);
}

void BM_SdlRenderer(benchmark::State& state) {
  const Key key{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  const int n = std::get<0>(key);
  if (!StartSdl()) {
    state.SkipWithError("no SDL_Renderer");
    return;
  }
  SdlScene& sc = GetSdlScene(key);
  SdlFrame(sc);
  for (auto _ : state) SdlFrame(sc);
  const uint32_t hash = SdlHash();
  state.counters["hash"] = static_cast<double>(hash);
  PrintHash(kSdl, key, hash);
  state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
}

// The table: rounds in which every (N, M) draws with each side in turn, back to
// back, for about a quarter of a second each, so that the three sides of a case
// see the same load on a shared machine. Ratios are taken within each round and
// the table shows their median, with the spread (lowest and highest) of the
// batched/SDL ratio.
void RunTable(int rounds) {
  if (!StartSdl()) {
    std::fprintf(stderr, "no SDL_Renderer: no table\n");
    return;
  }
  std::map<Key, std::vector<double>> ratios[2], cpuRatios[2];
  const std::vector<Key> cases = TableCases();
  for (int round = 0; round < rounds; ++round) {
    for (const Key& key : cases) {
      {
        double wall[kSides] = {}, cpu[kSides] = {};
        for (int side = 0; side < kSides; ++side) {
          std::function<void()> frame;
          if (side == kSdl) {
            SdlScene& sc = GetSdlScene(key);
            frame = [&sc] { SdlFrame(sc); };
            SDL_RenderFlush(g_sdl);
          } else {
            OurScene& sc = GetOurScene(key);
            BeginOurs(static_cast<Side>(side));
            frame = [&sc] { OurFrame(sc); };
          }
          frame();  // warm-up (uploads)
          int frames = 0;
          const double cpu0 = ProcessCpuSeconds();
          const auto t0 = std::chrono::steady_clock::now();
          double elapsed = 0.0;
          while (frames < 3 || elapsed < 0.25) {
            frame();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          }
          wall[side] = elapsed / frames;
          cpu[side] = (ProcessCpuSeconds() - cpu0) / frames;
          g_timing[side][key].wall.push_back(wall[side]);
          g_timing[side][key].cpu.push_back(cpu[side]);
          if (round == 0) PrintHash(side, key, side == kSdl ? SdlHash() : OurHash());
          if (side != kSdl) SetQuadBatching(true);
        }
        for (int side = 0; side < 2; ++side) {
          ratios[side][key].push_back(wall[side] / wall[kSdl]);
          cpuRatios[side][key].push_back(cpu[side] / cpu[kSdl]);
        }
      }
    }
  }
  std::printf("\nmedian of %d interleaved rounds; ms per frame (wall), ratios ours/SDL within each round\n", rounds);
  std::printf("%6s %4s %5s | %10s %10s %10s | %11s %13s %15s | %13s %15s | %s\n", "N", "M", "size", "batched",
              "unbatched", "SDL", "batched/SDL", "unbatched/SDL", "batched/SDL min-max", "cpu batched/SDL",
              "cpu unbatched/SDL", "batched frame = unbatched");
  for (const Key& key : cases) {
    {
      const bool same = g_hashes[kBatched].count(key) && g_hashes[kUnbatched].count(key) &&
                        g_hashes[kBatched][key] == g_hashes[kUnbatched][key];
      std::vector<double> r = ratios[0][key];
      std::sort(r.begin(), r.end());
      std::printf("%6d %4d %2dx%-2d | %10.3f %10.3f %10.3f | %11.3f %13.3f %7.3f-%-7.3f | %13.3f %15.3f | %s\n",
                  std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<2>(key), Median(g_timing[kBatched][key].wall) * 1e3, Median(g_timing[kUnbatched][key].wall) * 1e3,
                  Median(g_timing[kSdl][key].wall) * 1e3, Median(ratios[0][key]), Median(ratios[1][key]),
                  r.empty() ? 0.0 : r.front(), r.empty() ? 0.0 : r.back(), Median(cpuRatios[0][key]),
                  Median(cpuRatios[1][key]), same ? "yes" : "NO");
    }
  }
}

}  // namespace

// Each side makes its own context current, so the order does not matter.
BENCHMARK(BM_DrawSpritesBatched)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawSpritesUnbatched)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SdlRenderer)->ArgsProduct(kSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // Software GL (llvmpipe, what headless runs get) allocates and frees blocks of
  // more than 128 KB on draws that follow a state change; by default glibc hands
  // them back to the system every time and the page faults of taking them again
  // cost more than the drawing, by an amount that depends on what ran earlier in
  // the process. Keeping freed memory in the heap takes that out for all three
  // sides alike.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // --rounds=R sets the table's rounds (default 5; 0 leaves the table out);
  // --table-only skips the per-case runs of the benchmark library.
  int rounds = 5;
  bool tableOnly = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      rounds = std::atoi(argv[i] + 9);
    } else if (std::strcmp(argv[i], "--table-only") == 0) {
      tableOnly = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!tableOnly) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) RunTable(rounds);
  return 0;
}
