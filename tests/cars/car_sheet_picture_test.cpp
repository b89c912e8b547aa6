// Every car the player can drive, drawn by the five passes (body, crew,
// overlays and weapon props, top layer) and composited in software from the
// generated pack's pictures, written under the build folder's test-output/ as
// three sheets (names ending _base in the base edition): player_cars_fresh.png (full health), player_cars_damaged.png
// (holes, blood, zones at levels 1 to 3, a mount shed, a dead gunner, half the
// armour) and player_cars_burning.png (every zone at its last quarter, the wreck
// burn, two dead, no armour). Cells run left to right, ten to a row, in the
// order of the player's car choices 0..33 (each model once).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/edition.h"
#include "engine/render/paint_surface.h"
#include "cars/car_drawing.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "cars/cars.h"
#include "cars/vehicle_texture_bank.h"
#include "enemies/enemy_setup.h"
#include "tests/support/recording_observer.h"
#include "tests/support/test_pictures.h"
#include "tuning/tuning.h"
#include "tests/support/hull_values.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace car_sheet_picture_test {
namespace {

constexpr int kCellW = 220, kCellH = 360, kColumns = 10;
constexpr float kScreenW = 1280.0f, kScreenH = 800.0f;

// The car sprites drawn while the test collects them.
struct Recorder {
  std::vector<CarDrawCall> calls;
};

// A picture to sample: 0xAARRGGBB words.
struct Picture {
  int w = 0, h = 0;
  const uint32_t* pixels = nullptr;
  std::vector<uint32_t> own;
  uint32_t At(float u, float v) const {
    const int x = std::clamp(static_cast<int>(u * w), 0, w - 1), y = std::clamp(static_cast<int>(v * h), 0, h - 1);
    return pixels[static_cast<size_t>(y) * w + x];
  }
};

class CarSheetPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = test_pictures::OutputFolder();
    if (out_.empty()) GTEST_SKIP() << "GV_BINARY_DIR not set";
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    test_pictures::RegisterCrewAndVehiclePictures();
    previous_ = CollectCarSprites(&rec_.calls);
  }
  void TearDown() override {
    if (!pack_.IsOpen()) return;
    CollectCarSprites(previous_);
    PlayerCar& car = PlayerCarObject;
    car.looks.lookSurface = car.looks.hitSurface = car.looks.overlaySurface = nullptr;
    car.widget.texture = nullptr;
    for (Passenger& m : car.crew) {
      m.widget.texture = nullptr;
      m.woundSurface = nullptr;
    }
    car.model = 0;
    // The decoded pictures are the test's own: taken back before the reset.
    pack_.Release();
  }

  // Gives a bank record its decoded picture as 32-bit rows, as the loader would.
  plat::Texture* Attach(TextureRecord* r) { return pack_.Attach(r); }

  // The pixels of a record: a paint surface's own copy, else the pack picture.
  const Picture* PictureOf(TextureRecord* r) {
    if (r == nullptr) return nullptr;
    auto found = pictures_.find(r);
    if (found != pictures_.end() && found->second.pixels) {
      // Surfaces change between states: always read them afresh.
      return &found->second;
    }
    for (int i = 0; i < GetPaintSurfaceCount(); ++i) {
      PaintSurface* s = GetPaintSurface(i);
      if (s && (s->texture == r || s->backTexture == r) && s->pixels) {
        Picture& p = pictures_[r];
        p.w = s->pixelWidth;
        p.h = s->pixelHeight;
        p.pixels = s->pixels;
        return &p;
      }
    }
    plat::Texture* t = Attach(r);
    if (t == nullptr || t->pixels.empty()) return nullptr;
    Picture& p = pictures_[r];
    p.w = t->width;
    p.h = t->height;
    p.own.resize(static_cast<size_t>(p.w) * p.h);
    for (size_t i = 0; i < p.own.size(); ++i) {
      const uint8_t* b = &t->pixels[i * 4];
      p.own[i] = (uint32_t{b[3]} << 24) | (uint32_t{b[2]} << 16) | (uint32_t{b[1]} << 8) | b[0];
    }
    p.pixels = p.own.data();
    return &p;
  }

  struct Canvas {
    int width, height;
    std::vector<float> rgb;
    Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const float back = ((x / 8 + y / 8) & 1) ? 90.0f : 60.0f;
          for (int k = 0; k < 3; ++k) rgb[(static_cast<size_t>(y) * w + x) * 3 + k] = back;
        }
    }
    void Write(const std::filesystem::path& path) const {
      std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
      for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        for (int k = 0; k < 3; ++k) rgba[i * 4 + k] = static_cast<uint8_t>(std::clamp(rgb[i * 3 + k], 0.0f, 255.0f));
      test_pictures::WritePng(path, rgba, width, height);
    }
  };

  // Composites one recorded call as the sprite programs draw it: the unit quad
  // moved by the pivot, turned, moved back, stretched to the sprite's size and
  // placed; the plain, dust and masked colour rules. (cx, cy): the screen point
  // at the cell's centre. Returns the number of pixels written.
  int Composite(Canvas& canvas, const CarDrawCall& call, int x0, int y0, float cx, float cy) {
    const Sprite& s = call.sprite;
    if (!(s.flags & kSpriteDrawn)) return 0;
    const Picture* pic = PictureOf(s.texture);
    if (pic == nullptr) return 0;
    const Picture* mask = call.kind == CarDrawKind::kDust || call.kind == CarDrawKind::kMasked ? PictureOf(call.mask) : nullptr;
    if ((call.kind == CarDrawKind::kDust || call.kind == CarDrawKind::kMasked) && mask == nullptr) return 0;
    float sw = s.texture->scaledWidth, sh = s.texture->scaledHeight;
    if (call.kind == CarDrawKind::kScaled) sw *= call.scale, sh *= call.scale;
    if (call.kind == CarDrawKind::kSized) sw = call.width, sh = call.height;
    const float pw = sw * kScreenW, ph = sh * kScreenH;
    if (!(pw > 0.0f && ph > 0.0f)) return 0;
    const bool centred = s.flags & kSpriteCentred;
    const float c = std::cos(s.rotation), sn = std::sin(s.rotation);
    const float px = (s.x - cx) * kScreenW + kCellW * 0.5f, py = (s.y - cy) * kScreenH + kCellH * 0.5f;
    const float reach = std::sqrt(pw * pw + ph * ph) * (1.0f + std::fabs(s.pivotX) + std::fabs(s.pivotY));
    int written = 0;
    for (int y = std::max(0, static_cast<int>(py - reach)); y < std::min(kCellH, static_cast<int>(py + reach) + 1); ++y)
      for (int x = std::max(0, static_cast<int>(px - reach)); x < std::min(kCellW, static_cast<int>(px + reach) + 1); ++x) {
        const float dx = (x + 0.5f - px) / pw + s.pivotX, dy = (y + 0.5f - py) / ph + s.pivotY;
        const float qx = c * dx + sn * dy - s.pivotX, qy = -sn * dx + c * dy - s.pivotY;
        float u = centred ? qx + 0.5f : qx, v = centred ? qy + 0.5f : qy;
        if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
        if (s.flags & kSpriteMirrored) u = 1.0f - u;
        const uint32_t t = pic->At(u, v);
        float col[4] = {((t >> 16) & 255) / 255.0f, ((t >> 8) & 255) / 255.0f, (t & 255) / 255.0f, (t >> 24) / 255.0f};
        if (mask) {
          const uint32_t m = mask->At(u, v);
          const float mr = ((m >> 16) & 255) / 255.0f, mg = ((m >> 8) & 255) / 255.0f, mb = (m & 255) / 255.0f,
                      ma = (m >> 24) / 255.0f;
          if (call.kind == CarDrawKind::kDust) {
            const float mm[3] = {mr, mg, mb};
            for (int k = 0; k < 3; ++k) col[k] = kDustColour(k) + (col[k] * mm[k] - kDustColour(k)) * ma;
          } else {
            for (float& ch : col) ch *= mr;
          }
        }
        for (int k = 0; k < 4; ++k) col[k] = col[k] * s.colour[k] + s.addColour[k];
        const float a = std::clamp(col[3], 0.0f, 1.0f);
        if (a <= 0.0f) continue;
        float* d = &canvas.rgb[(static_cast<size_t>(y0 + y) * canvas.width + x0 + x) * 3];
        for (int k = 0; k < 3; ++k) d[k] = std::clamp(col[k], 0.0f, 1.0f) * 255.0f * a + d[k] * (1.0f - a);
        ++written;
      }
    return written;
  }

  // Sets the player's car up as the model, with four crew, as a car choice does.
  void SetUpCar(int model) {
    test_pictures::ShowPlayerCarUndamaged(pack_, model);
    PlayerCar& car = PlayerCarObject;
    car.SetHealth(100.0f, 100.0f);
    car.builtInWeapon = model == 17 ? 65 : kNoWeapon;
    car.bossPhase = 0;
    car.lookVariant = 0;
    car.boost = 0;
    car.sideFlag = 0;
    for (Debris& d : car.looks.debris) d.part = -1;
    const int characters[4] = {1, 5, 9, 14};
    for (int i = 0; i < 4; ++i) {
      Passenger& m = car.crew[i];
      m.Reset();
      m.active = 1;
      m.dead = 0;
      m.gibbed = m.remains = 0;
      m.character = characters[i];
      m.seatNumber = i;
      m.health = m.maxHealth = 100.0f;
      m.weapon = (i == 2 && (model == 17 || model == 62)) ? 63 : (i == 1 ? 55 : 0);
      m.SetHeading(0.0f);
      m.widget.texture = GetCharacterSprite(0, m.character, &m);
      m.woundSurface = GetPlayerCrewSurface(i);
      PaintSurface::FillWhite(m.woundSurface);
      car.seat[i] = &m;
      Attach(m.widget.texture);
    }
    if (car.IsSmallCarModel()) {
      car.mounts.mountType[0] = 1;
      car.mounts.mountType[3] = 4;
      car.mounts.mountType[4] = 2;
      car.mounts.mountType[5] = 3;
      car.mounts.mountHealth[0] = car.mounts.mountHealth[3] = car.mounts.mountHealth[4] = car.mounts.mountHealth[5] = 100.0f;
    }
    car.UpdateHitLayout();
  }

  void Damage(bool burning) {
    PlayerCar& car = PlayerCarObject;
    const Rect* z = car.hull.zoneRect;
    for (int k = 0; k < 50; ++k) {
      const Rect& r = z[k & 3];
      car.PaintBulletHoles(r.left + (r.right - r.left) * (0.2f + 0.6f * (k % 5) / 4.0f),
                           r.top + (r.bottom - r.top) * (0.2f + 0.6f * (k % 7) / 6.0f), k & 1);
    }
    car.PaintBloodHit((z[1].left + z[1].right) * 0.5f, (z[1].top + z[1].bottom) * 0.5f);
    car.PaintExplosionHit((z[3].left + z[3].right) * 0.5f, (z[3].top + z[3].bottom) * 0.5f);
    const float zones[4] = {70.0f, 45.0f, 20.0f, 60.0f};
    for (int i = 0; i < 4; ++i) car.hull.SetZone(i, burning ? 10.0f : zones[i]);
    SetHullArmour(car.hull, burning ? 0.0f : car.hull.MaxArmour() * 0.5f, car.hull.MaxArmour());
    if (car.IsSmallCarModel()) car.mounts.mountHealth[3] = 0.0f;
    car.crew[3].dead = 1;
    car.crew[3].health = 0.0f;
    if (burning) {
      car.PaintWreckBurn();
      car.onFire = 1;
      car.crew[2].dead = 1;
      car.crew[2].health = 0.0f;
    }
  }

  std::filesystem::path out_;
  test_pictures::PackPictures pack_;
  Recorder rec_;
  std::vector<CarDrawCall>* previous_ = nullptr;
  std::map<TextureRecord*, Picture> pictures_;
};

TEST_F(CarSheetPicture, EveryPlayerCarFreshDamagedAndBurning) {
  std::vector<int> models;
  for (int type = 0; type <= 33; ++type) {
    const int m = PlayerCarTypeToCarModel(type);
    if (std::find(models.begin(), models.end(), m) == models.end()) models.push_back(m);
  }
  ASSERT_EQ(models.size(), 28u);
  for (int p = 750; p < 790; ++p) Attach(GetVehicleBankTexture(p));
  const int rows = (static_cast<int>(models.size()) + kColumns - 1) / kColumns;
  const char* names[3] = {"player_cars_fresh", "player_cars_damaged", "player_cars_burning"};
  const std::string suffix = kIsExtendedEdition ? ".png" : "_base.png";
  std::vector<std::vector<int>> written(3, std::vector<int>(models.size(), 0));
  for (int state = 0; state < 3; ++state) {
    Canvas canvas(kColumns * kCellW, rows * kCellH);
    GameSrand(2024);
    for (size_t n = 0; n < models.size(); ++n) {
      SCOPED_TRACE(models[n]);
      SetUpCar(models[n]);
      if (state > 0) Damage(state == 2);
      PlayerCar& car = PlayerCarObject;
      rec_.calls.clear();
      car.DrawCar();
      car.DrawCrew(-1);
      car.DrawOverlays();
      car.DrawTopLayer();
      ASSERT_FALSE(rec_.calls.empty());
      const int x0 = static_cast<int>(n % kColumns) * kCellW, y0 = static_cast<int>(n / kColumns) * kCellH;
      for (const CarDrawCall& call : rec_.calls) written[state][n] += Composite(canvas, call, x0, y0, 0.5f, 0.5f);
      // The body at least covers a good part of its picture.
      EXPECT_GT(written[state][n], 2000);
    }
    canvas.Write(out_ / (names[state] + suffix));
  }
  for (const char* name : names) EXPECT_TRUE(std::filesystem::exists(out_ / (name + suffix)));
}

// Every enemy model as the set-up leaves it in region 2 on stage 5 (mounts,
// crew, looks), drawn by the five passes: one sheet for a reviewer.
TEST_F(CarSheetPicture, EveryEnemyModelAsSetUpInOneRegion) {
  // The hull looks the set-up copies into the slot's look surface.
  for (int p = 0; p < 440; ++p) Attach(GetHullTexture(p));
  constexpr int kModels = 110;
  const int rows = (kModels + kColumns - 1) / kColumns;
  Canvas canvas(kColumns * kCellW, rows * kCellH);
  int wellDrawn = 0;
  for (int model = 0; model < kModels; ++model) {
    SCOPED_TRACE(model);
    SetRegionFlags(1 << 1);
    CurrentTrip.stageNumber = 5;
    SelectEnemyCar(1);
    GameSrand(7000 + static_cast<uint32_t>(model));
    SetUpEnemyCar({.x = 0.5f,
                   .y = 0.5f,
                   .hull = 100.0f,
                   .crewHealth = 100.0f,
                   .seatMask = 7,
                   .drivePattern = 0,
                   .model = model,
                   .aim = {2, 3, 4},
                   .weapon = {0, 1, 2}});
    EnnemyCar& car = EnnemyCars[1];
    car.widget.x = 0.5f;
    car.widget.y = 0.5f;
    car.UpdateHitLayout();
    rec_.calls.clear();
    car.DrawCar();
    car.DrawCrew(-1);
    car.DrawOverlays();
    car.DrawTopLayer();
    EXPECT_FALSE(rec_.calls.empty());
    const int x0 = (model % kColumns) * kCellW, y0 = (model / kColumns) * kCellH;
    int written = 0;
    for (const CarDrawCall& call : rec_.calls) written += Composite(canvas, call, x0, y0, 0.5f, 0.5f);
    wellDrawn += written > 1000 ? 1 : 0;
  }
  const std::string name = kIsExtendedEdition ? "enemy_models.png" : "enemy_models_base.png";
  canvas.Write(out_ / name);
  EXPECT_TRUE(std::filesystem::exists(out_ / name));
  // A few models are mostly parts or effects; nearly every one shows a body.
  EXPECT_GE(wellDrawn, 100);
}

}  // namespace
}  // namespace car_sheet_picture_test
