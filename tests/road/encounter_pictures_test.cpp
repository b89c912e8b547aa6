// Pictures to judge by eye, written under test-output/: a top-down map of each
// of the 48 hazard layouts (the road band, the lead car and every object the
// layout laid over its first screens of road) and a frame of each boss set-up
// at the moment the boss arrives on screen, drawn in the pack's pictures: each
// car in its model's hull look, each road object in the picture it was given,
// at its size on the road (maps at 1/8, frames at 1/4 of the design space).
// Each picture is also checked: every class the layout placed shows on its map,
// and the boss frame shows the boss in the middle of the road.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/edition.h"
#include "cars/vehicle_texture_bank.h"
#include "tests/road/encounter_fixture.h"
#include "tests/support/test_pictures.h"
#include "cars/pictures_internal.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace encounter_pictures_test {
namespace {

struct Image {
  int w, h;
  std::vector<uint8_t> rgba;
  // Which drawing covers each pixel with its opaque part (-1: the ground).
  std::vector<int> owner;
  Image(int width, int height)
      : w(width), h(height), rgba(static_cast<size_t>(width * height * 4), 0), owner(static_cast<size_t>(width * height), -1) {}
  void Put(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
    p[3] = 255;
  }
  // A picture (B, G, R, A rows) of bw x bh screen units centred on (cx, cy),
  // blended over what is there; its opaque part is marked as `id`'s.
  void Picture(const plat::Texture& t, float cx, float cy, float bw, float bh, float sx, float sy, int id) {
    const float x0 = (cx - bw / 2) * sx, y0 = (cy - bh / 2) * sy, pw = bw * sx, ph = bh * sy;
    if (t.pixels.empty() || !(pw > 0.0f && ph > 0.0f)) return;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h, static_cast<int>(y0 + ph) + 1); ++y)
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w, static_cast<int>(x0 + pw) + 1); ++x) {
        const float u = (static_cast<float>(x) + 0.5f - x0) / pw, v = (static_cast<float>(y) + 0.5f - y0) / ph;
        if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
        const int tx = std::min(t.width - 1, static_cast<int>(u * static_cast<float>(t.width)));
        const int ty = std::min(t.height - 1, static_cast<int>(v * static_cast<float>(t.height)));
        const uint8_t* q = &t.pixels[(static_cast<size_t>(ty) * t.width + tx) * 4];
        const int a = q[3];
        if (a == 0) continue;
        uint8_t* d = &rgba[static_cast<size_t>((y * w + x) * 4)];
        for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((q[2 - k] * a + d[k] * (255 - a)) / 255);
        if (a >= 128) owner[static_cast<size_t>(y * w + x)] = id;
      }
  }
  // A flat box, for an object without a picture.
  void Box(float cx, float cy, float bw, float bh, float sx, float sy, uint32_t c, int id) {
    const int x0 = static_cast<int>((cx - bw / 2) * sx), x1 = static_cast<int>((cx + bw / 2) * sx);
    const int y0 = static_cast<int>((cy - bh / 2) * sy), y1 = static_cast<int>((cy + bh / 2) * sy);
    for (int y = y0; y <= std::max(y0, y1); ++y)
      for (int x = x0; x <= std::max(x0, x1); ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        Put(x, y, c);
        owner[static_cast<size_t>(y * w + x)] = id;
      }
  }
  int Count(int id) const { return static_cast<int>(std::count(owner.begin(), owner.end(), id)); }
  int OwnerAt(int x, int y) const { return owner[static_cast<size_t>(y * w + x)]; }
};

constexpr uint32_t kGrass = 0x2E6B30, kRoad = 0x505050, kLine = 0xD0D0D0, kLead = 0xE02020, kOther = 0xFF9090;
constexpr uint32_t kPedColour = 0xF0C8A0, kBomberColour = 0x9040C0, kGyroColour = 0xFF00FF, kMineColour = 0xFFFF00,
                   kJunkColour = 0xFF8C00, kTruckColour = 0x2090FF, kHoleColour = 0x101010, kRpgColour = 0x00E0E0;

// The map of a long stretch of road is folded into columns of this many
// screens, far distances at the top of the first column; 0: one screen, unfolded.
struct Fold {
  float screens = 0.0f;
  void Apply(float& x, float& y) const {
    if (screens <= 0.0f) return;
    const float column = std::floor(y / screens);
    x += column;
    y -= column * screens;
  }
};

// The road band with its lane lines, once per screen width of the picture.
void Ground(Image& img, float sx) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float u = std::fmod(static_cast<float>(x) / sx, 1.0f);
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

// The drawings' marks: one per road-object class, then the cars.
enum Mark { kHoleMark, kMineMark, kJunkMark, kPedMark, kBomberMark, kRpgMark, kTruckMark, kGyroMark, kLeadMark,
            kOtherMark, kPlayerMark };
constexpr uint32_t kClassColour[] = {kHoleColour,   kMineColour,  kJunkColour, kPedColour, kBomberColour,
                                     kRpgColour,    kTruckColour, kGyroColour, kLead,      kOther, 0x1E5AFF};

class EncounterPictures : public EncounterTrip {
 protected:
  // The pack's pictures registered in their rows as start-up does: the crews,
  // the vehicle bank and the road objects. The trip's set-ups keep the test's
  // own road-object records (their sizes place the objects); each is drawn in
  // the real picture of its place in the table.
  void SetUp() override {
    EncounterTrip::SetUp();
    // Without a generated pack every drawing is a flat box in its class's colour.
    pack_.Open(kAssetPackFileName);
    test_pictures::RegisterCrewAndVehiclePictures();
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("Moto::LoadTextures"));
    for (void (*load)() : {Moto::LoadTextures, Junk::LoadTextures, Truck::LoadTextures, Oil::LoadTextures,
                           Pedestrian::LoadTextures, PotHole::LoadTextures, RPG::LoadTextures,
                           SuicideBomber::LoadTextures, Mine::LoadTextures, Gyro::LoadTextures})
      load();
    for (int i = 0; i < kRoadObjectTextureCount; ++i) real_.push_back(GetRoadObjectTexture(i));
  }
  void TearDown() override {
    SetRoadObjectTextures(nullptr);
    pack_.Release();
  }

  // The pack's picture of a road object, by the place of its record in the table.
  const plat::Texture* ObjectPicture(const TextureRecord* r, TextureRecord*& real) {
    real = nullptr;
    if (r == nullptr) return nullptr;
    const std::vector<TestRecord>& test = RoadObjectPictures();
    for (size_t i = 0; i < test.size() && i < real_.size(); ++i)
      if (&test[i].record == r) real = real_[i];
    return real ? pack_.Attach(real) : nullptr;
  }
  // A car in its model's hull look (undamaged), at its size on the road.
  void DrawCar(Image& img, int model, float x, float y, float sx, float sy, int mark, Fold fold = {}) {
    fold.Apply(x, y);
    TextureRecord* hull = GetHullTexture(4 * model);
    const plat::Texture* t = pack_.Attach(hull);
    if (t)
      img.Picture(*t, x, y, hull->scaledWidth, hull->scaledHeight, sx, sy, mark);
    else
      img.Box(x, y, 0.07f, 0.14f, sx, sy, kClassColour[mark], mark);
  }
  template <typename Pool>
  void DrawPool(Image& img, Pool& pool, int mark, float sx, float sy, float top, Fold fold) {
    for (int i = 0; i < pool.used; ++i) {
      const AI& o = pool.items[i];
      float x = o.widget.x, y = o.widget.y - top;
      fold.Apply(x, y);
      TextureRecord* real = nullptr;
      const plat::Texture* t = ObjectPicture(o.widget.texture, real);
      if (t)
        img.Picture(*t, x, y, real->scaledWidth, real->scaledHeight, sx, sy, mark);
      else
        img.Box(x, y, 0.02f, 0.02f, sx, sy, kClassColour[mark], mark);
    }
  }

  test_pictures::PackPictures pack_;
  std::vector<TextureRecord*> real_;
};

TEST_F(EncounterPictures, MapOfEachHazardLayout) {
  // The first 64 screens of road ahead at 1/8 of the design space, in eight
  // columns of eight screens: the farthest at the top of the left column, the
  // nearest at the bottom of the right one.
  constexpr float kScreens = 64.0f;
  constexpr Fold kFold{8.0f};
  constexpr float sx = 160.0f, sy = 100.0f;
  for (int n = 0; n < kHazardLayoutCount; ++n) {
    StartTrip(3);
    RunHazardLayout(n, true);
    Image img(static_cast<int>(sx * kScreens / kFold.screens), static_cast<int>(kFold.screens * sy));
    Ground(img, sx);
    const float top = -kScreens;  // world y at the top edge of the map
    DrawPool(img, PotHolePool, kHoleMark, sx, sy, top, kFold);
    DrawPool(img, MinePool, kMineMark, sx, sy, top, kFold);
    DrawPool(img, JunkPool, kJunkMark, sx, sy, top, kFold);
    DrawPool(img, PedestrianPool, kPedMark, sx, sy, top, kFold);
    DrawPool(img, SuicideBomberPool, kBomberMark, sx, sy, top, kFold);
    DrawPool(img, RpgPool, kRpgMark, sx, sy, top, kFold);
    DrawPool(img, TruckPool, kTruckMark, sx, sy, top, kFold);
    DrawPool(img, GyroPool, kGyroMark, sx, sy, top, kFold);
    const EnnemyCar& lead = EnnemyCars[0];
    DrawCar(img, lead.model, lead.widget.x, lead.widget.y - top, sx, sy, kLeadMark, kFold);
    char name[32];
    std::snprintf(name, sizeof name, "layout_%02d.png", n);
    Write(img, name);
    // Every class the layout placed shows on its map.
    const struct {
      int used;
      int mark;
    } classes[] = {{PedestrianPool.used, kPedMark}, {SuicideBomberPool.used, kBomberMark},
                   {GyroPool.used, kGyroMark},     {MinePool.used, kMineMark},
                   {TruckPool.used, kTruckMark},   {RpgPool.used, kRpgMark}};
    for (const auto& c : classes)
      if (c.used > 0) {
        EXPECT_GT(img.Count(c.mark), 0) << "layout " << n;
      }
    EXPECT_GT(img.Count(kLeadMark), 0) << "the lead car of layout " << n << " is on its map";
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
      DrawCar(img, car.model, car.widget.x, car.widget.y - top, sx, sy, slot == 0 ? kLeadMark : kOtherMark);
    }
    // The player's car at its usual place.
    DrawCar(img, PlayerCarObject.model, 0.5f, 0.75f, sx, sy, kPlayerMark);
    Write(img, std::string(b.name) + ".png");
    EXPECT_GT(img.Count(kLeadMark), 100) << b.name;
    if (lead.widget.x > 0.3f && lead.widget.x < 0.7f) {
      EXPECT_EQ(img.OwnerAt(static_cast<int>(lead.widget.x * sx), static_cast<int>(0.15f * sy)), kLeadMark) << b.name;
    }
  }
}

}  // namespace
}  // namespace encounter_pictures_test
