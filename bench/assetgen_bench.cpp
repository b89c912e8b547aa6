// Generation speed of the asset generator's heaviest steps: painting a road
// tile, DXT5-compressing a full-screen picture with its mip chain, and the
// half-size PNG of the base edition. The whole generation must stay well under
// a minute on two cores; these show where the time goes.
#include <benchmark/benchmark.h>

#include "tools/assetgen/dds.h"
#include "tools/assetgen/painters.h"
#include "tools/common/png_write.h"

namespace {

assetgen::PictureRow RoadRow() {
  assetgen::PictureRow r;
  r.row = 290;
  r.kind = "road";
  r.width = 1280;
  r.height = 1600;
  r.params = {{"region", "1"}, {"variant", "3"}};
  r.shows = "road tile";
  return r;
}

void BM_PaintRoadTile(benchmark::State& state) {
  auto row = RoadRow();
  for (auto _ : state) benchmark::DoNotOptimize(assetgen::PaintPicture(row));
}
BENCHMARK(BM_PaintRoadTile)->Unit(benchmark::kMillisecond);

void BM_Dxt5FullScreenWithMips(benchmark::State& state) {
  assetgen::Image img = assetgen::PaintPicture(RoadRow());
  for (auto _ : state) benchmark::DoNotOptimize(assetgen::EncodeDxt5Dds(img));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(img.bytes().size()));
}
BENCHMARK(BM_Dxt5FullScreenWithMips)->Unit(benchmark::kMillisecond);

void BM_HalfSizePng(benchmark::State& state) {
  assetgen::Image img = assetgen::PaintPicture(RoadRow());
  for (auto _ : state) {
    assetgen::Image half = img.halfSize();
    benchmark::DoNotOptimize(tools::EncodePng(half.bytes(), half.width(), half.height(), true, 1));
  }
}
BENCHMARK(BM_HalfSizePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
