// Sprite drawing speed: the same seeded list of N sprites over M pictures drawn
// through DrawSprites with quad batching on, with it off, and, in the same process
// on the same offscreen window, through SDL_Renderer. Each frame is timed to a GPU
// sync point with vsync off. Counters: ms per frame, the ratios ours / SDL_Renderer
// (on the SDL rows, for the same N and M), and a hash of each side's last frame.
// After the runs a table sums it all up, one line per (N, M) with the median of
// the repetitions, and whether the batched and unbatched frames were identical.
// The machine's other work moves single runs a lot: use repetitions.
//
// Run: SDL_VIDEODRIVER=offscreen GV_HEADLESS=1 ./bench_render --benchmark_repetitions=5
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/texture_table.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/gfx.h"
#include "platform/gfx_test_window.h"
#include "tuning/tuning.h"

namespace {

constexpr int kPictureSide = 32;

struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  }
  float Unit() { return static_cast<float>(Next()) / 32767.0f; }
};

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

// Picture k: a 32x32 BGRA image with a seeded colour and a soft alpha edge.
std::vector<uint8_t> MakePixels(int k) {
  Lcg rng{static_cast<uint32_t>(k) * 7919u + 1u};
  const uint8_t r = static_cast<uint8_t>(rng.Next()), g = static_cast<uint8_t>(rng.Next()),
                b = static_cast<uint8_t>(rng.Next());
  std::vector<uint8_t> px(kPictureSide * kPictureSide * 4);
  for (int y = 0; y < kPictureSide; ++y) {
    for (int x = 0; x < kPictureSide; ++x) {
      const size_t i = (static_cast<size_t>(y) * kPictureSide + x) * 4;
      const bool edge = x == 0 || y == 0 || x == kPictureSide - 1 || y == kPictureSide - 1;
      px[i + 0] = static_cast<uint8_t>(b ^ (x * 8));
      px[i + 1] = g;
      px[i + 2] = static_cast<uint8_t>(r ^ (y * 8));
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
// Sides: ours batched, ours unbatched, SDL_Renderer.
enum Side { kBatched, kUnbatched, kSdl, kSides };
const char* const kSideNames[kSides] = {"ours batched", "ours unbatched", "SDL_Renderer"};
// Seconds per frame of every run of a case (--benchmark_repetitions runs it more
// than once); the table shows the median.
std::map<std::pair<int, int>, std::vector<double>> g_secondsPerFrame[kSides];
std::map<std::pair<int, int>, uint32_t> g_hashes[kSides];
std::map<std::pair<int, int>, int> g_hashLines[kSides];

// Prints a frame's hash once per side and size (the library runs each case more
// than once while it settles the iteration count).
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

double MedianSeconds(int side, std::pair<int, int> key) {
  auto it = g_secondsPerFrame[side].find(key);
  return it == g_secondsPerFrame[side].end() ? 0.0 : Median(it->second);
}

void PrintHash(int side, int n, int m, uint32_t hash) {
  g_hashes[side][{n, m}] = hash;
  if (g_hashLines[side][{n, m}]++ == 0) {
    std::fprintf(stderr, "%s N=%d M=%d frame hash %08x\n", kSideNames[side], n, m, hash);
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
  SetScreenStateForTest(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  return RendererUsable;
}

void DrawOurs(benchmark::State& state, Side side) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  if (!StartOurs()) {
    state.SkipWithError("no renderer");
    return;
  }
  SetQuadBatching(side == kBatched);
  std::vector<plat::Texture> textures(static_cast<size_t>(m));
  std::vector<TextureRecord> records(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    textures[k].width = textures[k].height = kPictureSide;
    textures[k].pixels = MakePixels(k);
    records[k].width = records[k].height = kPictureSide;
    records[k].scaledWidth = kPictureSide / 1280.0f;
    records[k].scaledHeight = kPictureSide / 800.0f;
    records[k].texture = &textures[k];
  }
  std::vector<Sprite> sprites(static_cast<size_t>(n));
  const std::vector<SpritePlan> plans = MakePlans(n, m);
  for (int i = 0; i < n; ++i) {
    Sprite& s = sprites[i];
    const SpritePlan& p = plans[i];
    s.texture = &records[p.picture];
    s.x = p.x;
    s.y = p.y;
    s.rotation = p.rotation;
    s.colour[0] = p.r;
    s.colour[1] = p.g;
    s.colour[2] = p.b;
    s.colour[3] = p.a;
    if (p.mirrored) s.flags |= kSpriteMirrored;
  }
  // One warm-up frame uploads the pictures.
  BeginFrame();
  DrawSprites(sprites.data(), n, 0, 0);
  plat::gfx::Finish();
  // Each timed frame clears the one target it draws into, as the SDL_Renderer
  // side does (BeginFrame would also clear the glow target and the back buffer).
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    plat::gfx::Clear(0xFF000000u);
    DrawSprites(sprites.data(), n, 0, 0);
    plat::gfx::Finish();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) {
    g_secondsPerFrame[side][{n, m}].push_back(seconds / static_cast<double>(state.iterations()));
  }
  std::vector<uint32_t> frame;
  int w = 0, h = 0;
  ReadSceneTarget(frame, w, h);
  const uint32_t hash = Fnv(frame.data(), frame.size() * 4);
  state.counters["hash"] = static_cast<double>(hash);
  PrintHash(side, n, m, hash);
  state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
  for (auto& t : textures) plat::gfx::ReleaseTexture(&t);
  SetQuadBatching(true);
}

void BM_DrawSpritesBatched(benchmark::State& state) { DrawOurs(state, kBatched); }
void BM_DrawSpritesUnbatched(benchmark::State& state) { DrawOurs(state, kUnbatched); }

// SDL_Renderer on the same window: a 1280x800 target texture, one copy per sprite.
SDL_Renderer* g_sdl = nullptr;
SDL_Texture* g_sdlTarget = nullptr;

bool StartSdl() {
  if (g_sdl) return true;
  if (!StartOurs()) return false;
  g_sdl = SDL_CreateRenderer(static_cast<SDL_Window*>(g_window), -1,
                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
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

void SdlSync() {
  SDL_RenderFlush(g_sdl);
  glFinish();
}

void BM_SdlRenderer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
  if (!StartSdl()) {
    state.SkipWithError("no SDL_Renderer");
    return;
  }
  std::vector<SDL_Texture*> textures(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    std::vector<uint8_t> px = MakePixels(k);
    textures[k] = SDL_CreateTexture(g_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPictureSide,
                                    kPictureSide);
    SDL_UpdateTexture(textures[k], nullptr, px.data(), kPictureSide * 4);
    SDL_SetTextureBlendMode(textures[k], SDL_BLENDMODE_BLEND);
  }
  const std::vector<SpritePlan> plans = MakePlans(n, m);
  auto frame = [&] {
    SDL_SetRenderTarget(g_sdl, g_sdlTarget);
    SDL_SetRenderDrawColor(g_sdl, 0, 0, 0, 255);
    SDL_RenderClear(g_sdl);
    for (const SpritePlan& s : plans) {
      SDL_Texture* t = textures[s.picture];
      SDL_SetTextureColorMod(t, static_cast<Uint8>(s.r * 255), static_cast<Uint8>(s.g * 255),
                             static_cast<Uint8>(s.b * 255));
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(s.a * 255));
      const SDL_FRect dst{s.x * 1280.0f - kPictureSide / 2.0f, s.y * 800.0f - kPictureSide / 2.0f,
                          static_cast<float>(kPictureSide), static_cast<float>(kPictureSide)};
      SDL_RenderCopyExF(g_sdl, t, nullptr, &dst, s.rotation * 57.29578, nullptr,
                        s.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SdlSync();
  };
  frame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations() > 0) {
    const double sdl = seconds / static_cast<double>(state.iterations());
    g_secondsPerFrame[kSdl][{n, m}].push_back(sdl);
    if (const double ours = MedianSeconds(kBatched, {n, m}); ours > 0.0) {
      state.counters["ratio_batched_to_sdl"] = ours / sdl;
    }
    if (const double ours = MedianSeconds(kUnbatched, {n, m}); ours > 0.0) {
      state.counters["ratio_unbatched_to_sdl"] = ours / sdl;
    }
  }
  std::vector<uint32_t> pixels(1280 * 800);
  SDL_RenderReadPixels(g_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4);
  const uint32_t hash = Fnv(pixels.data(), pixels.size() * 4);
  state.counters["hash"] = static_cast<double>(hash);
  PrintHash(kSdl, n, m, hash);
  state.counters["sprites_per_s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}

const std::vector<std::vector<int64_t>> kSizes = {{1000, 5000}, {1, 16, 256}};

// One line per (N, M): median milliseconds per frame of each side and the ratios.
void PrintTable() {
  std::printf("\n%6s %4s | %12s %12s %12s | %13s %13s %9s | %s\n", "N", "M", "batched ms", "unbatched ms",
              "SDL ms", "batched/SDL", "unbatched/SDL", "speed-up", "batched frame = unbatched");
  for (int64_t n : kSizes[0]) {
    for (int64_t m : kSizes[1]) {
      const std::pair<int, int> key{static_cast<int>(n), static_cast<int>(m)};
      double ms[kSides];
      for (int side = 0; side < kSides; ++side) {
        ms[side] = MedianSeconds(side, key) * 1000.0;
      }
      auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 0.0; };
      const bool same = g_hashes[kBatched].count(key) && g_hashes[kUnbatched].count(key) &&
                        g_hashes[kBatched][key] == g_hashes[kUnbatched][key];
      std::printf("%6d %4d | %12.3f %12.3f %12.3f | %13.3f %13.3f %9.2f | %s\n", key.first, key.second,
                  ms[kBatched], ms[kUnbatched], ms[kSdl], ratio(ms[kBatched], ms[kSdl]),
                  ratio(ms[kUnbatched], ms[kSdl]), ratio(ms[kUnbatched], ms[kBatched]), same ? "yes" : "NO");
    }
  }
}

}  // namespace

// Ours first: SDL_Renderer takes over the window's GL context once it starts.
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
