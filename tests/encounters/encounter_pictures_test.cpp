// Pictures to judge by eye, written under test-output/: a top-down map of each
// of the 48 hazard layouts (the road band, the lead car and every object the
// layout laid over its first screens of road) and a frame of each boss set-up
// at the moment the boss arrives on screen. Each picture is also checked: the
// layout's objects show in their own colours, and the boss frame shows the
// boss in the middle of the road.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/encounters/encounter_fixture.h"
#include "tests/support/test_pictures.h"

namespace {

struct Image {
  int w, h;
  std::vector<uint8_t> rgba;
  Image(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width * height * 4), 0) {}
  void Put(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
    p[3] = 255;
  }
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  void Box(float cx, float cy, float bw, float bh, float sx, float sy, uint32_t c) {
    const int x0 = static_cast<int>((cx - bw / 2) * sx), x1 = static_cast<int>((cx + bw / 2) * sx);
    const int y0 = static_cast<int>((cy - bh / 2) * sy), y1 = static_cast<int>((cy + bh / 2) * sy);
    for (int y = y0; y <= std::max(y0, y1); ++y)
      for (int x = x0; x <= std::max(x0, x1); ++x) Put(x, y, c);
  }
  int Count(uint32_t c) const {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += At(x, y) == c;
    return n;
  }
};

constexpr uint32_t kGrass = 0x2E6B30, kRoad = 0x505050, kLine = 0xD0D0D0, kLead = 0xE02020, kOther = 0xFF9090;
constexpr uint32_t kPedColour = 0xF0C8A0, kBomberColour = 0x9040C0, kGyroColour = 0xFF00FF, kMineColour = 0xFFFF00,
                   kJunkColour = 0xFF8C00, kTruckColour = 0x2090FF, kHoleColour = 0x101010, kRpgColour = 0x00E0E0;

void Ground(Image& img, float sx) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float u = static_cast<float>(x) / sx;
      uint32_t c = (u >= 0.175f && u <= 0.825f) ? kRoad : kGrass;
      for (float lane : {0.343156f, 0.5f, 0.661966f})
        if (std::abs(u - lane) < 0.004f && (y / 6) % 2 == 0) c = kLine;
      img.Put(x, y, c);
    }
}

void Write(const Image& img, const std::string& name) {
  const std::filesystem::path dir = test_pictures::OutputFolder("encounters");
  if (!dir.empty()) test_pictures::WritePng(dir / name, img.rgba, img.w, img.h);
}

template <typename Pool>
void DrawPool(Image& img, Pool& pool, uint32_t colour, float sx, float sy, float top) {
  for (int i = 0; i < pool.used; ++i) {
    const AI& o = pool.items[i];
    const float bw = o.widget.texture ? o.widget.texture->scaledWidth : 0.02f;
    const float bh = o.widget.texture ? o.widget.texture->scaledHeight : 0.02f;
    img.Box(o.widget.x, o.widget.y - top, std::max(bw, 0.02f), std::max(bh, 0.02f), sx, sy, colour);
  }
}

class EncounterPictures : public EncounterTrip {};

TEST_F(EncounterPictures, MapOfEachHazardLayout) {
  // The first 64 screens of road ahead, far distances at the top.
  constexpr float kScreens = 64.0f;
  constexpr float sx = 160.0f, sy = 12.0f;
  for (int n = 0; n < kHazardLayoutCount; ++n) {
    StartTrip(3);
    RunHazardLayout(n, true);
    Image img(static_cast<int>(sx), static_cast<int>(kScreens * sy));
    Ground(img, sx);
    const float top = -kScreens;  // world y at the top edge of the map
    DrawPool(img, PotHolePool, kHoleColour, sx, sy, top);
    DrawPool(img, MinePool, kMineColour, sx, sy, top);
    DrawPool(img, JunkPool, kJunkColour, sx, sy, top);
    DrawPool(img, PedestrianPool, kPedColour, sx, sy, top);
    DrawPool(img, SuicideBomberPool, kBomberColour, sx, sy, top);
    DrawPool(img, RpgPool, kRpgColour, sx, sy, top);
    DrawPool(img, TruckPool, kTruckColour, sx, sy, top);
    DrawPool(img, GyroPool, kGyroColour, sx, sy, top);
    const EnnemyCar& lead = EnnemyCars[0];
    img.Box(lead.widget.x, lead.widget.y - top, 0.08f, 0.16f, sx, sy, kLead);
    char name[32];
    std::snprintf(name, sizeof name, "layout_%02d.png", n);
    Write(img, name);
    // Every class the layout placed shows on its map.
    const struct {
      int used;
      uint32_t colour;
    } classes[] = {{PedestrianPool.used, kPedColour}, {SuicideBomberPool.used, kBomberColour},
                   {GyroPool.used, kGyroColour},     {MinePool.used, kMineColour},
                   {TruckPool.used, kTruckColour},   {RpgPool.used, kRpgColour}};
    for (const auto& c : classes)
      if (c.used > 0) EXPECT_GT(img.Count(c.colour), 0) << "layout " << n;
    EXPECT_GT(img.Count(kLead), 0) << "the lead car of layout " << n << " is on its map";
  }
}

TEST_F(EncounterPictures, FrameOfEachBossAsItArrives) {
  const struct {
    const char* name;
    void (*setUp)();
  } bosses[] = {{"boss27", SetUpBoss27},   {"boss28a", SetUpBoss28A},   {"boss28b", SetUpBoss28B},
                {"boss28c", SetUpBoss28C}, {"boss29", SetUpBoss29},     {"boss30", SetUpBoss30},
                {"boss31", SetUpBoss31},   {"boss32", SetUpBoss32},     {"boss33a", SetUpBoss33A},
                {"boss33b", SetUpBoss33B}, {"boss33c", SetUpBoss33C},   {"boss34", SetUpBoss34},
                {"boss35", SetUpBoss35},   {"boss106", SetUpBoss106},   {"boss107", SetUpBoss107},
                {"boss108", SetUpBoss108}, {"boss109", SetUpBoss109},   {"mirror", SetUpMirrorCar},
                {"run100", SetUpSpecialRun100}, {"run101", SetUpSpecialRun101}, {"run102", SetUpSpecialRun102},
                {"run103", SetUpSpecialRun103}, {"bigwave", SetUpBigWave}};
  constexpr float sx = 320.0f, sy = 200.0f;
  for (const auto& b : bosses) {
    StartTrip(9);
    SetRegion(4);
    b.setUp();
    // The road has scrolled until the lead car's top edge enters the screen.
    const EnnemyCar& lead = EnnemyCars[0];
    const float top = lead.widget.y - 0.15f;
    Image img(static_cast<int>(sx), static_cast<int>(sy));
    Ground(img, sx);
    for (int slot = GetEnemyCarCount() - 1; slot >= 0; --slot) {
      const EnnemyCar& car = EnnemyCars[slot];
      img.Box(car.widget.x, car.widget.y - top, 0.07f, 0.14f, sx, sy, slot == 0 ? kLead : kOther);
    }
    // The player's car at its usual place.
    img.Box(0.5f, 0.75f, 0.07f, 0.14f, sx, sy, 0x1E5AFF);
    Write(img, std::string(b.name) + ".png");
    EXPECT_GT(img.Count(kLead), 100) << b.name;
    if (lead.widget.x > 0.3f && lead.widget.x < 0.7f)
      EXPECT_EQ(img.At(static_cast<int>(lead.widget.x * sx), static_cast<int>(0.15f * sy)), kLead) << b.name;
  }
}

}  // namespace
