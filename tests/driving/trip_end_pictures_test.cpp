// Frames a player would judge by eye, written under the build folder's
// test-output/ (one file per edition): the victims list over the road, the
// achievements screen with a hovered icon, an achievement banner at rest, the
// pause panel and the wrecked banner. Each frame is also checked where a fault
// would show: text where the list is, an invisible locked icon, the banner flush
// with the top-right corner, the hovered card's preview, the banner's size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "screens/achievements.h"
#include "screens/victims_list.h"
#include "trip/options_state.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/achievements.h"
#include "cars/victims_list.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "tests/support/trip_end_test_support.h"
#include "driving/driving_screen.h"
#include "screens/obituary_notice.h"
#include "driving/picture_card_pictures.h"
#include "driving/prompt_pictures.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "driving/pictures_internal.h"
#include "screens/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace trip_end_pictures_test {
namespace {

// A picture of w x h design pixels of this edition.
TextureRecord* Picture(int w, int h, uint32_t (*pixel)(int, int)) {
  const int div = kIsExtendedEdition ? 1 : 2;
  TextureRecord* r = rt::MakePicture(w / div, h / div, pixel);
  r->scaledWidth = static_cast<float>(w / div) / static_cast<float>(kDesignWidth);
  r->scaledHeight = static_cast<float>(h / div) / static_cast<float>(kDesignHeight);
  return r;
}

uint32_t Road(int x, int y) {
  const int lane = (x / 8) % 40;
  if ((lane == 13 || lane == 26) && (y / 40) % 2 == 0) return 0xFFD8D8C0u;
  return ((x + y) / 3) % 7 == 0 ? 0xFF45474Au : 0xFF3A3C3Fu;
}
uint32_t Panel(int x, int y) { return (x < 4 || y < 4) ? 0xFFE0B040u : 0xC0201818u; }
uint32_t Overlay(int, int y) { return static_cast<uint32_t>(0x60 - y / 16) << 24; }
uint32_t Ending(int x, int y) { return 0xFF000000u | ((x * 3) & 0xFF) << 16 | ((y * 2) & 0xFF) << 8 | 0x60u; }
uint32_t Icon(int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 0xFFF0C020u : 0xFF803010u; }
uint32_t Background(int, int y) { return 0xFF101828u + (static_cast<uint32_t>(y / 20) << 8); }
uint32_t Banner(int x, int) { return x < 6 ? 0xFFFFFFFFu : 0xE0302020u; }
uint32_t Card(int x, int y) { return 0xFF000000u | ((x * 4) & 0xFF) << 16 | ((y * 4) & 0xFF); }
uint32_t Locked(int, int) { return 0xFF505050u; }
uint32_t Wreck(int x, int y) { return ((x / 10 + y / 10) & 1) ? 0xFFC02020u : 0xFF801010u; }
uint32_t Prompt(int, int) { return 0xFFFFFFFFu; }
uint32_t Frame(int x, int y) { return (x < 10 || y < 10) ? 0xFF806040u : 0x00000000u; }
uint32_t Button(int, int) { return 0xFFFFFFFFu; }

void WritePng(const rt::Frame& f, const std::string& name) {
  test_pictures::SaveFrame(name + (kIsExtendedEdition ? "_plus" : "_base") + ".png", f.pixels, f.width, f.height);
}

class TripEndPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    PutScreenState(ScreenState::Driving, ScreenState::Driving, 0.0f);
    LoadFonts();
    road_ = Picture(1280, 800, Road);
    SetPromptPictures(Picture(160, 40, Prompt), Picture(1280, 800, Frame));
    tripend::SetStep(1.0f / 60.0f);
  }
  void TearDown() override {
    // The pictures handed in die with the renderer below.
    SetPromptPictures(nullptr, nullptr);
    for (int i = 0; i < 14; ++i) SetPictureCardPictures(i, nullptr, nullptr);
    SetLockedCardThumbnail(nullptr);
    SetVictimsListPictures(nullptr, nullptr, nullptr, nullptr);
    SetAchievementPictures(nullptr, nullptr, nullptr, nullptr);
    GetPauseButton(0).texture = GetPauseButton(1).texture = nullptr;
    ClearInput();
    ScreenStates.Reset();
    rt::StopRenderer();
  }
  void DrawRoad() {
    Sprite s;
    s.texture = road_;
    s.x = 0.5f;
    s.y = 0.5f;
    DrawSprites(&s, 1, 0.0f, 0.0f);
  }
  static int Px(float x, int width) { return static_cast<int>(x * static_cast<float>(width)); }
  TextureRecord* road_ = nullptr;
};

int CountBright(const rt::Frame& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1 && y < f.height; ++y)
    for (int x = x0; x < x1 && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) > 235 && rt::G(c) > 235 && rt::B(c) > 235;
    }
  return n;
}

TEST_F(TripEndPictures, VictimsListOverTheRoad) {
  SetVictimsListPictures(Picture(300, 160, Panel), Picture(200, 90, Panel), Picture(1280, 800, Overlay),
                                Picture(180, 120, Ending));
  ClearVictimsList();
  SetVictimPlace("Rusty", "Bonefield", "Road");
  AddVictim("Ann", "Lee", 0);
  AddVictim("Bob", nullptr, 0);
  AddVictim(nullptr, nullptr, 4);
  AddVictim(nullptr, nullptr, 4);
  SetVictimPlace(nullptr, "Mudcreek", "Exit 13");
  AddVictim(nullptr, nullptr, 13);
  AddVictim("Greta", "Holm", 7);
  AddVictim(nullptr, nullptr, 1);
  SetEndingState(ScreenState::MainMenu);
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 0.0f);
  EnterVictimsList();
  // Roll the list up so it fills the left of the screen, past the input delay.
  tripend::SetStep(1.0f / 30.0f);
  for (int f = 0; f < 200; ++f) UpdateVictimsList();
  BeginFrame();
  DrawRoad();
  DrawVictimsList();
  const rt::Frame frame = rt::ReadScene();
  WritePng(frame, "victims_list");
  // Text centred on the left 0.3 of the screen (long lines spill a little past
  // it), none between it and the panels.
  EXPECT_GT(CountBright(frame, 0, 0, Px(0.3f, frame.width), frame.height), 200);
  EXPECT_LT(CountBright(frame, Px(0.4f, frame.width), Px(0.3f, frame.height), Px(0.45f, frame.width),
                        Px(0.7f, frame.height)),
            10);
}

TEST_F(TripEndPictures, AchievementsScreenWithOneHovered) {
  SetAchievementPictures(Picture(1280, 800, Background), Picture(420, 150, Banner), Picture(420, 150, Banner),
                                Picture(64, 64, Icon));
  CurrentTrip.difficulty = 1;
  for (int id : {1, 2, 7, 12, 14, 23, 29}) UnlockAchievement(id);
  PutScreenState(ScreenState::Achievements, ScreenState::Achievements, 0.0f);
  // Hover the locked icon 3: its texts show, the icon does not.
  const float x3 = 3 * 0.09375f + 0.075f, y3 = 0.22f;
  SetCursorPosition(x3, y3);
  BeginFrame();
  DrawAchievementsScreen();
  const rt::Frame frame = rt::ReadScene();
  WritePng(frame, "achievements_screen");
  const uint32_t locked = frame.At(Px(x3, frame.width), Px(y3, frame.height));
  const uint32_t open = frame.At(Px(2 * 0.09375f + 0.075f, frame.width), Px(y3, frame.height));
  EXPECT_TRUE(rt::Near(open, 0xFFF0C020u, 8)) << rt::Hex(open);
  EXPECT_FALSE(rt::Near(locked, 0xFFF0C020u, 40)) << rt::Hex(locked);
  // Title and condition lines drawn; the reward line stays empty.
  EXPECT_GT(CountBright(frame, Px(0.05f, frame.width), Px(0.625f, frame.height), frame.width,
                        Px(0.7f, frame.height)), 20);
  EXPECT_GT(CountBright(frame, Px(0.05f, frame.width), Px(0.725f, frame.height), frame.width,
                        Px(0.8f, frame.height)), 20);
  EXPECT_EQ(CountBright(frame, Px(0.05f, frame.width), Px(0.825f, frame.height), frame.width,
                        Px(0.9f, frame.height)), 0);
}

TEST_F(TripEndPictures, AchievementBannerAtRest) {
  SetAchievementPictures(nullptr, Picture(420, 150, Banner), Picture(420, 150, Banner), Picture(64, 64, Icon));
  CurrentTrip.difficulty = 1;
  UnlockAchievement(8);
  for (int f = 0; f < 120; ++f) DrawAchievementBanners();
  ASSERT_NEAR(GetBannerPosition(), 0.0f, 1e-6f);
  BeginFrame();
  DrawRoad();
  DrawAchievementBanners();
  const rt::Frame frame = rt::ReadScene();
  WritePng(frame, "achievement_banner");
  // Flush with the top-right corner: the panel's white left stripe starts at
  // 1 - its width, at the very top.
  const int left = frame.width - 420 * frame.width / 1280;
  EXPECT_TRUE(rt::Near(frame.At(left + 1, 1), 0xFFFFFFFFu, 8)) << rt::Hex(frame.At(left + 1, 1));
  EXPECT_FALSE(rt::Near(frame.At(left - 3, 1), 0xFFFFFFFFu, 8));
}

TEST_F(TripEndPictures, PausePanelWithAHoveredCard) {
  for (int i = 0; i < 14; ++i) SetPictureCardPictures(i, Picture(64, 64, Card), Picture(480, 360, Card));
  SetLockedCardThumbnail(Picture(64, 64, Locked));
  SetDrivingTexture(40, Picture(600, 420, Panel));
  GetPauseButton(0).texture = Picture(140, 50, Button);
  GetPauseButton(1).texture = Picture(140, 50, Button);
  CurrentOptions.cardsSeenMask = 0x0F3B;
  CurrentTrip.paused = true;
  const float cardX = 0.535f + 0.07f * (5 - 7);
  SetCursorPosition(cardX, 0.94f);
  for (int f = 0; f < 20; ++f) {
    UpdatePausePanel();
    BeginFrame();
    DrawRoad();
    DrawPausePanel();
  }
  const rt::Frame frame = rt::ReadScene();
  WritePng(frame, "pause_panel");
  EXPECT_EQ(CurrentRun.pauseHoverCard, 5);
  EXPECT_FLOAT_EQ(CurrentRun.pauseCardZoom, 1.0f);
  // The preview's top-left corner colour (black in the card picture) at its place.
  const float w = 480.0f / 1280.0f, h = 360.0f / 800.0f;
  const uint32_t corner = frame.At(Px(0.5f - w / 2, frame.width) + 2, Px(0.45f - h / 2, frame.height) + 2);
  EXPECT_LT(rt::R(corner) + rt::G(corner) + rt::B(corner), 60) << rt::Hex(corner);
}

TEST_F(TripEndPictures, WreckedBannerShrinksToItsSize) {
  SetDrivingTexture(36, Picture(500, 120, Wreck));
  CurrentRun.playerWrecked = 1;
  for (int f = 0; f < 420; ++f) {
    BeginFrame();
    DrawRoad();
    DrawDrivingWreckBanner();
  }
  const rt::Frame frame = rt::ReadScene();
  WritePng(frame, "wrecked_banner");
  // At rest the banner has its own size, centred at (0.5, 0.375).
  int x0, y0, x1, y1;
  rt::Frame red = frame;
  for (uint32_t& p : red.pixels) p = (rt::R(p) > 120 && rt::G(p) < 40) ? 0xFFFF0000u : 0xFF000000u;
  ASSERT_TRUE(red.Bounds(0xFF000000u, x0, y0, x1, y1));
  EXPECT_NEAR(x1 - x0 + 1, 500 * frame.width / 1280, 3);
  EXPECT_NEAR((y0 + y1) / 2.0, 0.375 * frame.height, 3);
}

}  // namespace
}  // namespace trip_end_pictures_test
