// Asset pack benchmarks:
//  - LoaderVsPlainRead: the loader thread's read throughput against a plain
//    sequential read of the same file in the same iteration; the ratio
//    (loader time / plain time) is the figure to watch.
//  - StartToReady: from starting the loader to IsAssetPackLoaded with no pending
//    picture, with every start-up loader registered and the creation step run once
//    per frame, as the main menu waits for it. Each iteration also times a plain
//    read of the same pack into a fresh buffer (ready_over_plain is the figure to
//    watch) and into a buffer already in place (ready_over_prefaulted: the copy
//    alone), and the program's resident memory once every picture is created
//    (rss_MiB, against pack_MiB).
// bench_assets runs the extended edition, bench_assets_base the base edition.
// The generated pack of this edition is used (GV_BINARY_DIR/game, or the working
// directory); without it a 256 MB file of patterned bytes stands in for the
// throughput figures and StartToReady is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "effects/texture_loaders.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "cars/texture_loaders.h"
#include "road_objects/texture_loaders.h"
#include "engine/game_interface.h"
#include "driving/texture_loaders.h"
#include "trip/name_tables.h"
#include "screens/texture_loaders.h"
#include "stops/texture_loaders.h"
#include "engine/assets/assets_test_seams.h"

namespace {

std::filesystem::path GeneratedPack() {
  std::filesystem::path p;
  if (const char* bin = std::getenv("GV_BINARY_DIR")) p = std::filesystem::path(bin) / "game" / kAssetPackFileName;
  if (!p.empty() && std::filesystem::exists(p)) return p;
  if (std::filesystem::exists(kAssetPackFileName)) return std::filesystem::absolute(kAssetPackFileName);
  return {};
}

std::filesystem::path StandInPack() {
  static std::filesystem::path path = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "gv_bench_pack.gvx";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    std::vector<char> chunk(1 << 20);
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 131);
    for (int i = 0; i < 256; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    return p;
  }();
  return path;
}

std::filesystem::path BenchPack() {
  const std::filesystem::path p = GeneratedPack();
  return p.empty() ? StandInPack() : p;
}

// The plain read: a fresh buffer of the file's size (as the loader allocates one)
// filled by one sequential read.
double PlainRead(const std::filesystem::path& path, size_t size) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  size_t done = 0;
  while (done < size) {
    const size_t got = std::fread(buffer.get() + done, 1, size - done, f);
    if (got == 0) break;
    done += got;
  }
  std::fclose(f);
  benchmark::DoNotOptimize(buffer.get());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same read into a buffer whose pages are already in place: the copy alone,
// the floor any loader can reach.
double PrefaultedRead(const std::filesystem::path& path, size_t size) {
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  std::memset(buffer.get(), 0, size);
  const auto start = std::chrono::steady_clock::now();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  size_t done = 0;
  while (done < size) {
    const size_t got = std::fread(buffer.get() + done, 1, size - done, f);
    if (got == 0) break;
    done += got;
  }
  std::fclose(f);
  benchmark::DoNotOptimize(buffer.get());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double LoaderRead(const std::filesystem::path& path) {
  ResetAssetPackForTest();
  const auto start = std::chrono::steady_clock::now();
  StartAssetPackLoaderFrom(path.string());
  while (!HasAssetPackLoaderEnded()) std::this_thread::yield();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  JoinAssetPackLoader();
  return seconds;
}

void LoaderVsPlainRead(benchmark::State& state) {
  const std::filesystem::path path = BenchPack();
  const size_t size = std::filesystem::file_size(path);
  PlainRead(path, size);  // warm the page cache for both
  double loaderTotal = 0, plainTotal = 0;
  for (auto _ : state) {
    const double plainSeconds = PlainRead(path, size);
    const double loaderSeconds = LoaderRead(path);
    loaderTotal += loaderSeconds;
    plainTotal += plainSeconds;
    state.SetIterationTime(loaderSeconds);
  }
  ResetAssetPackForTest();
  const double mb = static_cast<double>(size) / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
  state.counters["loader_MBps"] = mb / loaderTotal;
  state.counters["plain_MBps"] = mb / plainTotal;
  state.counters["loader_over_plain_time"] = loaderTotal / plainTotal;
  state.SetLabel(GeneratedPack().empty() ? "stand-in 256 MB file" : "generated pack");
}
BENCHMARK(LoaderVsPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int MainMenuState() { return 3; }
bool AlwaysUsable() { return true; }

void RegisterEverything() {
  void (*const loaders[])() = {
      LoadSplash25Texture,       LoadTooltipTextures,        LoadLogoTextures,
      LoadTitleTextures,         LoadMainMenuTextures,       LoadOptionsTextures,
      LoadAchievementTextures,   InitDrivingTextures,        LoadPictureSequenceTextures,
      LoadCarSelectionTextures,  LoadModeSelectionTextures,  LoadShopTextures,
      LoadPictureScreenTextures, LoadPictureScreen11Textures, LoadObituaryTextures,
      BuildCarModelDecks,        LoadCreditsTextures,        LoadBadEndingTextures,
      LoadGoodEndingTextures,    LoadSplash19Textures,       LoadEndingPictureTextures,
      LoadSlotMachineTextures,   LoadRouletteTextures,       LoadSeatWalkTextures,
      LoadTripStartShopTextures, LoadPictureCardTextures,    LoadVictimsListTextures,
      LoadConfirmDialogTextures, LoadLaboratoryTextures,     LoadWsStopTextures,
      LoadSwStopTextures,        LoadRerollStopTextures,
  };
  for (auto load : loaders) load();
}

// One "Name: n kB" figure of a /proc file in bytes, 0 when unknown.
int64_t ProcFigure(const char* file, const char* format) {
  FILE* f = std::fopen(file, "r");
  if (!f) return 0;
  char line[256];
  long long kib = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, format, &kib) == 1) break;
  }
  std::fclose(f);
  return static_cast<int64_t>(kib) * 1024;
}

// The program's resident set (VmRSS of /proc/self/status) in bytes.
int64_t ResidentBytes() { return ProcFigure("/proc/self/status", "VmRSS: %lld kB"); }
// How much of it is in transparent huge pages.
int64_t HugePageBytes() { return ProcFigure("/proc/self/smaps_rollup", "AnonHugePages: %lld kB"); }

void StartToReady(benchmark::State& state) {
  const std::filesystem::path path = GeneratedPack();
  if (path.empty()) {
    state.SkipWithError("no generated pack");
    return;
  }
  const size_t size = std::filesystem::file_size(path);
  PlainRead(path, size);  // warm the page cache for both
  int64_t frames = 0;
  double readyTotal = 0, plainTotal = 0, prefaultedTotal = 0, loaderTotal = 0;
  int64_t firstResident = 0, maxResident = 0, hugePages = 0;
  for (auto _ : state) {
    ResetAssetPackForTest();
    ResetTexturesForTest(MainMenuState, AlwaysUsable);
    RegisterEverything();
    InitFrameTimer();
    const double plainSeconds = PlainRead(path, size);
    const double prefaultedSeconds = PrefaultedRead(path, size);
    const auto start = std::chrono::steady_clock::now();
    StartAssetPackLoaderFrom(path.string());
    frames = 0;
    double loaderSeconds = 0;
    while (!(IsAssetPackLoaded() && GetPendingTextureCount() == 0)) {
      TickFrameTimer();
      CreatePendingTextures();
      ++frames;
      if (loaderSeconds == 0 && IsAssetPackLoaded())
        loaderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double readySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int64_t resident = ResidentBytes();
    if (firstResident == 0) {
      firstResident = resident;
      hugePages = HugePageBytes();
    }
    if (resident > maxResident) maxResident = resident;
    ReleaseAllTextures();
    JoinAssetPackLoader();
    readyTotal += readySeconds;
    plainTotal += plainSeconds;
    prefaultedTotal += prefaultedSeconds;
    loaderTotal += loaderSeconds;
    state.SetIterationTime(readySeconds);
  }
  ResetAssetPackForTest();
  ResetTexturesForTest(MainMenuState, AlwaysUsable);
  const double n = static_cast<double>(state.iterations());
  const double mib = 1024.0 * 1024.0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["plain_read_ms"] = plainTotal / n * 1000.0;
  state.counters["ready_ms"] = readyTotal / n * 1000.0;
  state.counters["pack_read_ms"] = loaderTotal / n * 1000.0;
  state.counters["ready_over_plain"] = readyTotal / plainTotal;
  state.counters["prefaulted_read_ms"] = prefaultedTotal / n * 1000.0;
  state.counters["ready_over_prefaulted"] = readyTotal / prefaultedTotal;
  // The first iteration is the program's own start; later ones may keep freed heap.
  state.counters["rss_MiB"] = static_cast<double>(firstResident) / mib;
  state.counters["rss_max_MiB"] = static_cast<double>(maxResident) / mib;
  state.counters["huge_pages_MiB"] = static_cast<double>(hugePages) / mib;
  state.counters["pack_MiB"] = static_cast<double>(size) / mib;
  state.counters["rss_over_pack_MiB"] = static_cast<double>(firstResident - static_cast<int64_t>(size)) / mib;
  state.SetLabel(kIsExtendedEdition ? "extended edition" : "base edition");
}
BENCHMARK(StartToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
