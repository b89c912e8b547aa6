// The HUD drawn headless from the generated pack's pictures and written under
// the build folder's test-output/ (names ending _base in the base edition):
// the whole HUD with a boss and its gauges, the first-stage hint over it, the
// route signs fully in, the banner's crew line-up (also with the longest names)
// and a boss picture, the model-99 loot grid, and the arcade game's HUD after a
// deal of rewards waiting for the seats. Each frame is also checked where a
// fault would show.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_random.h"
#include "engine/assets/asset_pack.h"
#include "engine/edition.h"
#include "driving/hud_state.h"
#include "trip/trip_state.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "economy/pending_seat_items.h"
#include "trip/name_tables.h"
#include "tests/support/hud_fixture.h"
#include "tests/support/stop_picture.h"
#include "tests/render/render_test_support.h"
#include "tuning/tuning.h"
#include "stops/texture_loaders.h"
#include "enemies/enemy_car.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace hud_picture_test {
namespace {

using hudtest::HudScene;

constexpr int kHudFirstRow = 2803;
constexpr int kHintRow = 484;  // the driving screen's first-stage hint picture
constexpr int kShopFirstRow = 3846;
constexpr uint32_t kRoadColour = 0xFF3A3C3Fu;

// The road under the HUD, by a pixel of the 1280 by 800 screen.
uint32_t RoadPixel(int x, int y) {
  if (x >= 630 && x < 650 && (y / 80) % 2 == 0) return 0xFFD8D8C0u;
  if (x < 224 || x >= 1056) return 0xFF2E5D22u;
  return kRoadColour;
}

// The same road by a pixel of the edition's design size, so that the base
// edition shows the same road as the extended one.
uint32_t DesignRoadPixel(int x, int y) { return RoadPixel(x * 1280 / kDesignWidth, y * 800 / kDesignHeight); }

class HudPicture : public stoppicture::StopPicture<HudPicture> {
 public:
  // The pack is read, and the HUD's and the shop's pictures made from it, once
  // for all the pictures.
  static void LoadRows() {
    // The rows before the HUD's and between the HUD's and the shop's are passed
    // over, not registered: only the pictures drawn here are made (the hint's
    // among them), which spares decoding some four thousand others.
    while (GetNextAssetRow() < kHudFirstRow) {
      if (GetNextAssetRow() == kHintRow)
        hint_ = RegisterTexture("hint", 0, 0);
      else
        AdvanceAssetRow();
    }
    LoadHudTextures();
    SkipRowsUpTo(kShopFirstRow);
    LoadShopTextures();
  }

 protected:
  static inline TextureRecord* hint_ = nullptr;

  void SetUpStop() override {
    road_ = rt::MakePicture(kDesignWidth, kDesignHeight, DesignRoadPixel);
    road_->scaledWidth = road_->scaledHeight = 1.0f;
    SetUpTrip();
  }

  // A crew of four in various health, weapons in hand, a dented car.
  static void SetUpTrip() {
    PlayerCar& car = PlayerCarObject;
    car.model = 10;
    Seat(car, 0, 0, 100.0f);
    Seat(car, 1, 5, 70.0f);
    Seat(car, 2, 9, 30.0f);
    Seat(car, 3, 12, 10.0f);
    car.crew[1].weapon = 3;
    car.crew[2].weapon = 21;
    car.crew[2].spareWeapon = 37;
    car.crew[3].weapon = 12;
    car.hull.SetMaximum(100.0f);
    car.hull.SetZone(0, 100.0f);
    car.hull.SetZone(1, 64.0f);
    car.hull.SetZone(2, 31.0f);
    car.hull.SetZone(3, 8.0f);
    CurrentRun.money = 4270;
    CurrentTrip.stageNumber = 3;
  }

  // The road, then `under` (drawn as the driving screen draws the first-stage
  // hint: from the top-left corner), then the HUD.
  void DrawFrame(const char* name, TextureRecord* under = nullptr) {
    rt::BeginFrameOn(road_);
    if (under) {
      Sprite h;
      h.texture = under;
      h.flags = static_cast<uint8_t>(h.flags & ~kSpriteCentred);
      h.x = h.y = 0.0f;
      DrawSprites(&h, 1, 0.0f, 0.0f);
    }
    RecordHudDraws(true);
    DrawHudOverlay();
    SaveFrame(name);
  }

  // The share of pixels in a box (screen units) that differ from the road.
  double Covered(float x0, float y0, float x1, float y1) const {
    int n = 0, hit = 0;
    const int w = frame_.width, h = frame_.height;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
        ++n;
        hit += !rt::Near(frame_.At(x, y), RoadPixel(x * 1280 / w, y * 800 / h), 12);
      }
    return n ? static_cast<double>(hit) / n : 0.0;
  }

  TextureRecord* road_ = nullptr;
};

TEST_F(HudPicture, TheWholeHudWithABossAndItsGauges) {
  EnnemyCar& boss = EnnemyCars[0];
  boss.model = 27;
  boss.hull.SetMaximum(400.0f);
  boss.hull.SetZone(0, 400.0f);
  boss.hull.SetZone(1, 250.0f);
  boss.hull.SetZone(2, 90.0f);
  boss.hull.SetZone(3, 10.0f);
  CurrentRun.enemyCarCount = 1;
  DrawFrame("hud_whole_with_boss");
  EXPECT_GT(Covered(0.02f, 0.27f, 0.09f, 0.33f), 0.3) << "seat 0's face";
  EXPECT_GT(Covered(0.02f, 0.87f, 0.09f, 0.93f), 0.3) << "seat 3's face";
  EXPECT_GT(Covered(0.91f, 0.45f, 0.98f, 0.5f), 0.3) << "a boss gauge";
  // The crew column and hull gauge keep to the left edge and the boss gauges
  // and kill counter to the right one: the road between them stays clear.
  EXPECT_LT(Covered(0.12f, 0.02f, 0.88f, 0.98f), 0.005) << "the road in the middle";
  EXPECT_GE(FindObservedHudDraw(HudPictures.digitsA[4]), 0) << "the money";
}

// Two members of one character with different faces look different on the
// HUD; two with the same face look alike. Seats 1 and 3 show face 0, seat 2
// face 1, all of character 5 at full health with the same empty hands.
TEST_F(HudPicture, MembersOfOneCharacterShowTheirOwnFaces) {
  PlayerCar& car = PlayerCarObject;
  for (int s = 1; s < 4; ++s) {
    Seat(car, s, 5, 100.0f);
    car.crew[s].weapon = 68;
    car.crew[s].spareWeapon = 68;
    car.crew[s].faceVariant = s == 2 ? 1 : 0;
  }
  DrawFrame("hud_two_faces_of_one_character");
  // The middle of each face: clear of the health bar on its left and of the
  // seat's key label at its top right.
  const auto face = [&](int seat) {
    std::vector<uint32_t> px;
    const int w = frame_.width, h = frame_.height;
    const float top = kCrewPortraitY() + static_cast<float>(seat) * kCrewRowStep();
    for (int y = static_cast<int>((top - 0.04f) * h); y < static_cast<int>((top + 0.04f) * h); ++y)
      for (int x = static_cast<int>(0.03f * w); x < static_cast<int>(0.08f * w); ++x) px.push_back(frame_.At(x, y));
    return px;
  };
  const auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += !rt::Near(a[i], b[i], 12);
    return static_cast<double>(n) / static_cast<double>(a.size());
  };
  ASSERT_GT(Covered(0.03f, 0.46f, 0.08f, 0.54f), 0.9) << "seat 1 shows a face";
  EXPECT_GT(differing(face(1), face(2)), 0.03) << "face 0 and face 1 of character 5";
  EXPECT_LT(differing(face(1), face(3)), 0.001) << "two members with face 0";
  EXPECT_GE(FindObservedHudDraw(HudPictures.portraits[8 * 5 + 0]), 0);
  EXPECT_GE(FindObservedHudDraw(HudPictures.portraits[8 * 5 + 4]), 0);
}

TEST_F(HudPicture, TheRouteSignsFullyIn) {
  StageOverForSigns();
  EncounterState& e = CurrentEncounter;
  for (uint8_t& f : e.forkStopFlags) f = 0;
  e.forkStopFlags[0] = 1;  // SHOP! on the left
  e.forkStopFlags[3] = 1;  // SLOT! on the right (odd stage)
  e.leftForkKm = 7;
  e.rightForkKm = 19;
  e.leftForkSpawnKinds[0] = 1;
  e.leftForkSpawnKinds[1] = 4;
  e.rightForkSpawnKinds[0] = 9;
  e.rightForkSpawnKinds[2] = 8;
  e.forkEncounterCode[1] = 1;
  CurrentTrip.kmLeft = 500;
  GameSrand(11);
  ResetRouteSigns();
  MakePlaceNames(false);
  RouteSigns.slide = 1.0f;
  DrawFrame("hud_route_signs");
  EXPECT_GT(Covered(0.25f, 0.1f, 0.41f, 0.2f), 0.3) << "the left board";
  EXPECT_GT(Covered(0.59f, 0.1f, 0.75f, 0.2f), 0.3) << "the right board";
  EXPECT_GE(FindObservedHudDraw(HudPictures.routeSigns[5]), 0) << "the SLOT! picture";
}

TEST_F(HudPicture, TheBannerCrewLineUp) {
  EnnemyCar& car = EnnemyCars[0];
  car.model = 2;
  CurrentRun.enemyCarCount = 1;
  const char* names[3][2] = {{"Rook", "Haldane"}, {"Mave", nullptr}, {"Jory Quill", nullptr}};
  for (int s = 0; s < 3; ++s) {
    Seat(car, s, 6, 100.0f);
    car.crew[s].SetMimicValue(static_cast<float>(3 + s * 4));
    car.crew[s].firstName = names[s][0];
    car.crew[s].secondName = names[s][1];
  }
  car.crew[1].weapon = 4;
  car.crew[2].weapon = 9;
  StartVersusBanner();
  for (int i = 0; i < 80; ++i) {
    DrawHudOverlay();
    ClearFrameInput();
  }
  DrawFrame("hud_banner_line_up");
  EXPECT_TRUE(IsVersusBannerLineUp());
  EXPECT_GT(Covered(0.45f, 0.25f, 0.55f, 0.3f), 0.3) << "the group title";
}

// The opening stage's hint over the road, under the HUD: it says what to do in
// a strip along the top, and the HUD at the left edge looks as it does without it.
TEST_F(HudPicture, TheFirstStageHintLeavesTheHudAsItIs) {
  ASSERT_NE(hint_, nullptr);
  DrawFrame("hud_without_hint");
  const rt::Frame plain = frame_;
  DrawFrame("driving_first_hint", hint_);
  EXPECT_GT(Covered(0.2f, 0.02f, 0.4f, 0.1f), 0.5) << "the hint's strip";
  EXPECT_LT(Covered(0.2f, 0.14f, 0.8f, 0.9f), 0.005) << "the road below the strip";
  int changed = 0;
  for (int y = 0; y < frame_.height; ++y)
    for (int x = 0; x < frame_.width * 12 / 100; ++x) changed += !rt::Near(frame_.At(x, y), plain.At(x, y), 2);
  EXPECT_EQ(changed, 0) << "the hint shows through the HUD's column";
}

// The widest first name and the widest surname the name tables roll, on every
// seat of a line-up: each box backs its whole name.
TEST_F(HudPicture, TheBannerWithTheLongestNames) {
  const char* widest[2] = {"", ""};
  GameSrand(5);
  for (int i = 0; i < 20000; ++i) {
    for (const char* n : {RandomMaleFirstName(), RandomFemaleFirstName()})
      if (TextWidthBold(n) > TextWidthBold(widest[0])) widest[0] = n;
    const char* n = RandomSurname();
    if (TextWidthBold(n) > TextWidthBold(widest[1])) widest[1] = n;
  }
  EnnemyCar& car = EnnemyCars[0];
  car.model = 2;
  CurrentRun.enemyCarCount = 1;
  for (int s = 0; s < 4; ++s) {
    Seat(car, s, 6, 100.0f);
    car.crew[s].SetMimicValue(static_cast<float>(1 + s * 2));
    car.crew[s].firstName = widest[0];
    car.crew[s].secondName = widest[1];
    car.crew[s].weapon = s;
  }
  StartVersusBanner();
  for (int i = 0; i < 80; ++i) {
    DrawHudOverlay();
    ClearFrameInput();
  }
  DrawFrame("banner_longest_names");
  const float w = std::max(TextWidthBold(widest[0]), TextWidthBold(widest[1]));
  std::printf("widest names: %s %s, %.4f of the screen\n", widest[0], widest[1], w);
  // Just inside both ends of seat 0's box, under its second line: the box's
  // dark fill, not the road.
  const float x = kVersusNamePos(0, 0), y = kVersusNamePos(0, 1) + 0.043f;
  for (float px : {x + 0.002f, x + w - 0.002f}) {
    const uint32_t c = frame_.At(static_cast<int>(px * frame_.width), static_cast<int>(y * frame_.height));
    EXPECT_LT(rt::R(c) + rt::G(c) + rt::B(c), 150) << px << " " << rt::Hex(c);
  }
}

TEST_F(HudPicture, TheBannerBossPicture) {
  EnnemyCars[0].model = 30;
  CurrentRun.enemyCarCount = 1;
  StartVersusBanner();
  for (int i = 0; i < 80; ++i) {
    DrawHudOverlay();
    ClearFrameInput();
  }
  DrawFrame("hud_banner_boss");
  EXPECT_EQ(GetVersusBannerPicture(), 141);
  EXPECT_GT(Covered(0.45f, 0.45f, 0.55f, 0.55f), 0.3) << "the boss picture";
}

// A special car's own picture: its name and, under it, a line of what it does,
// on a dark band across the top of the picture (the picture at (0.5, 0.5),
// 0.5 of the screen wide and tall, in both editions).
TEST_F(HudPicture, TheBannerSpecialCarPicture) {
  struct Case {
    int model, picture;
    const char* name;
  } cases[] = {{36, 152, "hud_banner_special_car_36"}, {48, 164, "hud_banner_special_car_48"},
               {43, 158, "hud_banner_special_car_43"},  {75, 179, "hud_banner_special_car_75"},
               {6, 178, "hud_banner_special_car_6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ResetVersusBanner();
    EnnemyCars[0].model = c.model;
    CurrentRun.enemyCarCount = 1;
    StartVersusBanner();
    for (int i = 0; i < 80; ++i) {
      DrawHudOverlay();
      ClearFrameInput();
    }
    DrawFrame(c.name);
    EXPECT_EQ(GetVersusBannerPicture(), c.picture);
    EXPECT_GT(Covered(0.3f, 0.27f, 0.7f, 0.3f), 0.5) << "the name band";
    EXPECT_GT(Covered(0.45f, 0.45f, 0.55f, 0.55f), 0.3) << "the car";
  }
}

TEST_F(HudPicture, TheModel99LootGrid) {
  EnnemyCars[0].model = 99;
  CurrentRun.enemyCarCount = 0;
  StageOverForSigns();
  CurrentRun.stageEndTime = 0.5f;
  SetShelfItem(0, 24);
  SetShelfItem(1, 52);
  SetShelfItem(2, 30);
  SetShelfItem(3, 60);
  DrawFrame("hud_loot_grid");
  EXPECT_GT(Covered(0.42f, 0.5f, 0.48f, 0.55f), 0.3) << "slot 0's item";
  EXPECT_GT(Covered(0.52f, 0.66f, 0.58f, 0.71f), 0.3) << "slot 3's item";
}

// The arcade game deals a shop visit as rewards waiting for the seats: each
// dealt seat shows its reward's picture at the right edge of the screen, level
// with the seat's face, and the seat's number on the side tile above it.
TEST_F(HudPicture, TheArcadeHudAfterADealOfPendingSeatItems) {
  CurrentTrip.gameType = 1;
  SetRegionFlags(0);
  GameSrand(3);
  DealPendingSeatItems(0);
  DrawFrame("hud_arcade_pending_seat_items");
  int dealt = 0;
  for (int s = 0; s < 4; ++s) {
    if (DecodePendingSeatItem(GetPendingSeatItem(s)).kind == PendingKind::None) continue;
    ++dealt;
    const float y = 0.3f + 0.2f * static_cast<float>(s);
    EXPECT_GT(Covered(0.93f, y - 0.02f, 0.96f, y + 0.02f), 0.3) << "seat " << s << "'s reward";
    const float tileY = kCrewSideTileY() + 0.2f * static_cast<float>(s);
    EXPECT_GT(Covered(kCrewSideTileX() - 0.008f, tileY - 0.01f, kCrewSideTileX() + 0.008f, tileY + 0.01f), 0.3)
        << "seat " << s << "'s number by its reward";
  }
  EXPECT_EQ(dealt, 4) << "the first region rewards every seat";
  // The road between the crew column and the rewards stays clear.
  EXPECT_LT(Covered(0.12f, 0.02f, 0.85f, 0.98f), 0.005) << "the road in the middle";
  DealPendingSeatItems(1);
}

}  // namespace
}  // namespace hud_picture_test
