// Screens a player judges by eye, drawn headless from the generated pack's own
// pictures (the pictures built into the program for the main menu) and written
// under the build folder's test-output/ (names ending _plus or _base): the main
// menu, the mode selection with its frame faded in, the car selection with a
// finished car, the pause panel, the wrecked banner with its prompt, the victims
// list after three seconds, the achievements screen with a banner, and the
// picture page before the first road. Each
// frame is also checked where a fault would show: a button off the screen or
// under the frame, a picture over the names, a page with nothing on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "engine/game_interface.h"
#include "screens/achievements.h"
#include "screens/victims_list.h"
#include "trip/options_state.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "platform/platform.h"
#include "cars/achievements.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"
#include "screens/obituary_notice.h"
#include "screens/picture_screens.h"
#include "trip/picture_sequence.h"
#include "economy/shop_stock.h"
#include "screens/texture_loaders.h"
#include "cars/victims_list.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "tests/support/trip_end_test_support.h"
#include "driving/driving_screen.h"
#include "cars/kill_register.h"
#include "driving/picture_card_pictures.h"
#include "driving/prompt_pictures.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "driving/pictures_internal.h"
#include "screens/pictures_internal.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace screen_pictures_test {
namespace {

constexpr uint32_t kRoadGrey = 0xFF3A3C3Fu;
// The pause panel's place among the driving screen's rows: after the 150 road
// tiles, 24 road pieces, the training and the 4 transition tiles, 4 banners.
constexpr int kPausePanelPlace = 183;

uint32_t Road(int x, int y) {
  const int lane = (x * 1280 / kDesignWidth / 8) % 40;
  if ((lane == 13 || lane == 26) && (y * 800 / kDesignHeight / 40) % 2 == 0) return 0xFFD8D8C0u;
  return kRoadGrey;
}

int g_state = 0;
int TestScreenState() { return g_state; }
bool Usable() { return IsRendererUsable(); }

void Save(const rt::Frame& f, const std::string& name) {
  test_pictures::SaveFrame(name + (kIsExtendedEdition ? "_plus" : "_base") + ".png", f.pixels, f.width, f.height);
}

// Sets the game clock to about `seconds` (in steps of 1/60 s) by driving the
// frame timer with a counter of our own: the blinking prompts and buttons
// (alpha |sin t|) are fully lit at t = pi / 2.
void SetGameClock(float seconds) {
  uint64_t now = 0;
  const uint64_t step = plat::CounterFrequency() / 60;
  plat::SetCounterOverride([&now] { return now; });
  InitFrameTimer();
  for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
    now += step;
    TickFrameTimer();
  }
  plat::SetCounterOverride(nullptr);
}
constexpr float kLit = 1.5708f;

int Px(float v, int size) { return static_cast<int>(v * static_cast<float>(size)); }

// Pixels of a box (screen units) that are near white: letters of a text.
int WhiteIn(const rt::Frame& f, float x0, float y0, float x1, float y1) {
  int n = 0;
  for (int y = Px(y0, f.height); y < Px(y1, f.height) && y < f.height; ++y)
    for (int x = Px(x0, f.width); x < Px(x1, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) > 225 && rt::G(c) > 225 && rt::B(c) > 225;
    }
  return n;
}

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    g_state = ScreenState::MainMenu;
    ResetTexturesForTest(TestScreenState, Usable);
    test_pictures::StartRowsOnPackDirectory();
    LoadFonts();
    road_ = rt::MakePicture(kDesignWidth, kDesignHeight, Road);
    road_->scaledWidth = road_->scaledHeight = 1.0f;
    tripend::SetStep(1.0f / 60.0f);
  }
  void TearDown() override {
    SetVictimsListPictures(nullptr, nullptr, nullptr, nullptr);
    SetPromptPictures(nullptr, nullptr);
    for (int i = 0; i < 14; ++i) SetPictureCardPictures(i, nullptr, nullptr);
    SetLockedCardThumbnail(nullptr);
    SetDrivingTexture(40, nullptr);
    SetAchievementPictures(nullptr, nullptr, nullptr, nullptr);
    ResetPictureScreens();
    ResetObituaryNotice();
    PlayerCarObject.model = 0;
    GetPauseButton(0).texture = GetPauseButton(1).texture = nullptr;
    CurrentTrip.paused = false;
    ClearInput();
    ScreenStates.Reset();
    pack_.Release();
    rt::StopRenderer();
  }
  // The record of pack row `row` with its picture (rows in rising order).
  TextureRecord* Row(int row) {
    test_pictures::RegisterFillersUpTo(row);
    TextureRecord* r = RegisterTexture("pack picture", 0, 0);
    pack_.Attach(r);
    return r;
  }
  TextureRecord* LoaderRow(const char* loader, int place) { return Row(test_pictures::FirstLoaderRow(loader) + place); }
  // Every record registered so far gets its picture.
  void AttachAll(int from) {
    for (int i = from; i < GetTextureCount(); ++i) pack_.Attach(GetTexture(i));
  }
  void DrawRoad() {
    Sprite s;
    s.texture = road_;
    s.x = s.y = 0.5f;
    DrawSprites(&s, 1, 0.0f, 0.0f);
  }
  test_pictures::PackPictures pack_;
  TextureRecord* road_ = nullptr;
};

TEST_F(ScreenPictures, MainMenu) {
  // The menu takes clicks once the pack is read and its pictures are made: read
  // it as start-up does.
  const std::filesystem::path pack = std::filesystem::path(std::getenv("GV_BINARY_DIR")) / "game" / kAssetPackFileName;
  StartAssetPackLoaderFrom(pack.string());
  for (int i = 0; i < 1200 && !IsAssetPackLoaded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(IsAssetPackLoaded());
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadMainMenuTextures"));
  LoadMainMenuTextures();
  for (int i = 0; i < 5000 && GetPendingTextureCount() > 0; ++i) CreatePendingTextures();
  for (int i = 0; i < 64; ++i) CreatePendingTextures();  // the built-in pictures
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  EnterMainMenu();
  SetCursorPosition(0.3f, 0.5f);
  UpdateMainMenu();
  ASSERT_TRUE(IsMainMenuEnabled());
  BeginFrame();
  DrawMainMenu();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_main_menu");
  // Every button's word is on the screen: white letters at its place, and the
  // screen's right edge clear of any button.
  // (Continue is dimmed to half without a saved game.)
  for (int i = kNewTripButton; i < kMainMenuButtonCount; ++i) {
    float x, y;
    GetMainMenuButtonCentre(i, &x, &y);
    EXPECT_GT(WhiteIn(f, x - 0.08f, y - 0.03f, x + 0.08f, y + 0.03f), 20) << "button " << i;
    EXPECT_LT(x + 0.1f, 1.0f) << "button " << i;
  }
  EXPECT_EQ(WhiteIn(f, 0.99f, 0.0f, 1.0f, 1.0f), 0) << "a button runs off the right edge";
}

TEST_F(ScreenPictures, ModeSelectionWithItsFrameFadedIn) {
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadModeSelectionTextures"));
  const int before = GetTextureCount();
  LoadModeSelectionTextures();
  AttachAll(before);
  PutScreenState(ScreenState::ModeSelection, ScreenState::ModeSelection, 1.0f);
  EnterModeSelection();
  SetCursorPosition(0.1f, 0.1f);
  tripend::SetStep(1.0f / 20.0f);
  for (int i = 0; i < 60; ++i) UpdateModeSelection();  // three seconds: the frame is in
  SetGameClock(kLit);
  BeginFrame();
  DrawModeSelection();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_mode_selection");
  // Go blinks; whatever its alpha, nothing of the frame is over its box: the
  // pixels at its bottom edge are the background's or Go's, not the frame's
  // wood colour.
  int wood = 0;
  for (int x = Px(0.80f, f.width); x < Px(0.90f, f.width); ++x) {
    const uint32_t c = f.At(x, Px(0.99f, f.height));
    wood += rt::Near(c, 0xFF785C34u, 24);
  }
  EXPECT_EQ(wood, 0);
  EXPECT_GT(WhiteIn(f, 0.1f, 0.0f, 0.9f, 0.12f), 300) << "the heading";
  EXPECT_GT(WhiteIn(f, 0.8f, 0.93f, 0.9f, 0.985f), 30) << "GO";
  // Hard, locked on a fresh profile: the lock over its picture, its name below.
  SetModeSelectionIndex(3);
  SelectShownMode(true);
  ASSERT_FALSE(IsShownModeUnlocked());
  BeginFrame();
  DrawModeSelection();
  const rt::Frame locked = rt::ReadScene();
  Save(locked, "screen_mode_selection_locked");
  EXPECT_GT(WhiteIn(locked, 0.2f, 0.6f, 0.5f, 0.78f), 50) << "LOCKED";
  EXPECT_EQ(WhiteIn(locked, 0.2f, 0.79f, 0.5f, 0.86f), 0) << "a white word over the mode's name";
}

TEST_F(ScreenPictures, PausePanel) {
  // The driving screen's own rows: the pause panel, then two rows on its buttons.
  const int driving = test_pictures::FirstLoaderRow("InitDrivingTextures");
  SetDrivingTexture(40, Row(driving + kPausePanelPlace));
  GetPauseButton(0).texture = Row(driving + kPausePanelPlace + 2);
  GetPauseButton(1).texture = Row(driving + kPausePanelPlace + 3);
  TextureRecord* prompt = LoaderRow("LoadPictureScreenTextures", 0);
  SetPromptPictures(prompt, LoaderRow("LoadPictureScreenTextures", 1));
  const int cards = test_pictures::FirstLoaderRow("LoadPictureCardTextures");
  TextureRecord* pictures[14];
  for (int i = 0; i < 14; ++i) pictures[i] = Row(cards + i);
  for (int i = 0; i < 14; ++i) SetPictureCardPictures(i, Row(cards + 14 + i), pictures[i]);
  SetLockedCardThumbnail(Row(cards + 28));
  CurrentOptions.cardsSeenMask = 0x0F3B;
  CurrentTrip.paused = true;
  SetCursorPosition(0.3f, 0.3f);
  for (int i = 0; i < 3; ++i) {
    UpdatePausePanel();
    BeginFrame();
    DrawRoad();
    DrawPausePanel();
  }
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_pause_panel");
  // Both buttons show their words, side by side, with panel between them.
  EXPECT_GT(WhiteIn(f, 0.38f, 0.76f, 0.45f, 0.79f), 20) << "CONTINUE";
  EXPECT_GT(WhiteIn(f, 0.52f, 0.76f, 0.58f, 0.79f), 20) << "QUIT";
  EXPECT_EQ(WhiteIn(f, 0.479f, 0.745f, 0.4825f, 0.8f), 0) << "the buttons touch";
  EXPECT_GT(WhiteIn(f, 0.4f, 0.03f, 0.6f, 0.1f), 100) << "the heading";
}

TEST_F(ScreenPictures, VictimsListAfterThreeSeconds) {
  TextureRecord* prompt = LoaderRow("LoadPictureScreenTextures", 0);
  SetPromptPictures(prompt, nullptr);
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadVictimsListTextures"));
  const int before = GetTextureCount();
  LoadVictimsListTextures();
  AttachAll(before);
  ClearVictimsList();
  SetVictimPlace("Rusty", "Bonefield", "Road");
  // The widest named driver's line (kind 3, the named drivers), beside the
  // ending picture.
  AddVictim("Scotty Dooch and the meddling kids", nullptr, 3);
  AddVictim("Annabel", "Leigh-Hawthorne", 0);
  AddVictim("Bob", nullptr, 0);
  AddVictim(nullptr, nullptr, 4);
  SetVictimPlace(nullptr, "Mudcreek", "Exit 13");
  AddVictim(nullptr, nullptr, 13);
  AddVictim("Greta", "Holm", 7);
  AddVictim(nullptr, nullptr, 1);
  SetKmLeft(666);
  SetKillCredits(1200);
  SetRunKills(34);
  SetEndingState(ScreenState::MainMenu);
  PutScreenState(ScreenState::VictimsList, ScreenState::VictimsList, 1.0f);
  EnterVictimsList();
  // Three and a half seconds on its clock: the prompt is up and the list has risen.
  tripend::SetStep(1.0f / 20.0f);
  for (int i = 0; i < 400 && GetVictimsListClock() < 3.5f; ++i) UpdateVictimsList();
  SetGameClock(kLit);
  BeginFrame();
  DrawRoad();
  DrawVictimsList();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_victims_list");
  ASSERT_GT(GetVictimsListClock(), 3.0f);
  EXPECT_GT(WhiteIn(f, 0.0f, 0.0f, 0.3f, 1.0f), 300) << "the names";
  // The kilometres' digits stand on their panel's dark field, under no title.
  EXPECT_GT(WhiteIn(f, 0.55f, 0.31f, 0.65f, 0.36f), 30) << "666";
}

TEST_F(ScreenPictures, ThePicturePageBeforeTheFirstRoad) {
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadPictureSequenceTextures"));
  int before = GetTextureCount();
  LoadPictureSequenceTextures();
  AttachAll(before);
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadPictureScreenTextures"));
  before = GetTextureCount();
  LoadPictureScreenTextures();
  AttachAll(before);
  SetPictureSequencePage(0);
  SetPictureSequenceReturn(ScreenState::TripStartShop);
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  tripend::SetStep(1.0f / 20.0f);
  for (int i = 0; i < 12; ++i) UpdatePictureSequence();
  SetGameClock(kLit);
  BeginFrame();
  DrawPictureSequence();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_picture_page");
  EXPECT_GT(WhiteIn(f, 0.2f, 0.0f, 0.8f, 0.14f), 300) << "the page's heading";
  EXPECT_GT(WhiteIn(f, 0.1f, 0.25f, 0.9f, 0.75f), 500) << "the page's words";
  EXPECT_GT(WhiteIn(f, 0.7f, 0.9f, 0.98f, 0.98f), 50) << "the continue prompt";
}

TEST_F(ScreenPictures, CarSelectionWithAFinishedCar) {
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadCarSelectionTextures"));
  const int before = GetTextureCount();
  LoadCarSelectionTextures();
  AttachAll(before);
  PutScreenState(ScreenState::CarSelection, ScreenState::CarSelection, 1.0f);
  EnterCarSelection();
  SetCarSelectionIndex(1);
  CurrentRun.finishedCarMask[0] = -1;  // every car finished: the badge shows
  SetCursorPosition(0.1f, 0.5f);
  UpdateCarSelection();
  BeginFrame();
  DrawCarSelection();
  const rt::Frame f = rt::ReadScene();
  CurrentRun.finishedCarMask[0] = 0;
  Save(f, "screen_car_selection");
  EXPECT_GT(WhiteIn(f, 0.8f, 0.9f, 0.95f, 0.95f), 30) << "START";
  EXPECT_GT(WhiteIn(f, 0.45f, 0.67f, 0.55f, 0.71f), 30) << "the car's name";
  EXPECT_GT(WhiteIn(f, 0.6f, 0.25f, 0.7f, 0.4f), 30) << "the finished ribbon";
}

TEST_F(ScreenPictures, WreckedBannerWithItsPrompt) {
  const int driving = test_pictures::FirstLoaderRow("InitDrivingTextures");
  SetDrivingTexture(36, Row(driving + kPausePanelPlace - 4));
  SetPromptPictures(LoaderRow("LoadPictureScreenTextures", 0), nullptr);
  CurrentRun.playerWrecked = 1;
  CurrentRun.bannerTime = CurrentRun.wreckPromptTime = 0.0f;
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  for (int i = 0; i < 420; ++i) DrawDrivingWreckBanner();
  // The clock off the road (no game-speed factor), then back on the road.
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  SetGameClock(kLit);
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  BeginFrame();
  DrawRoad();
  DrawDrivingWreckBanner();
  const rt::Frame f = rt::ReadScene();
  CurrentRun.playerWrecked = 0;
  SetDrivingTexture(36, nullptr);
  Save(f, "screen_wrecked_banner");
  EXPECT_GT(WhiteIn(f, 0.3f, 0.3f, 0.7f, 0.45f), 300) << "WRECKED";
  EXPECT_GT(WhiteIn(f, 0.75f, 0.92f, 0.98f, 0.98f), 50) << "the continue prompt";
}

TEST_F(ScreenPictures, AchievementsWithABanner) {
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadAchievementTextures"));
  const int before = GetTextureCount();
  LoadAchievementTextures();
  AttachAll(before);
  CurrentTrip.difficulty = 1;
  for (int id : {1, 2, 7, 12, 14, 23, 29}) UnlockAchievement(id);
  PutScreenState(ScreenState::Achievements, ScreenState::Achievements, 1.0f);
  SetCursorPosition(2 * 0.09375f + 0.075f, 0.22f);  // over achievement 2
  for (int i = 0; i < 120; ++i) DrawAchievementBanners();  // the first banner comes to rest
  BeginFrame();
  DrawAchievementsScreen();
  DrawAchievementBanners();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_achievements");
  EXPECT_GT(WhiteIn(f, 0.3f, 0.0f, 0.6f, 0.1f), 100) << "the heading";
  EXPECT_GT(WhiteIn(f, 0.05f, 0.625f, 0.95f, 0.66f), 20) << "the hovered achievement's title";
  EXPECT_GT(WhiteIn(f, 0.62f, 0.1f, 1.0f, 0.14f), 20) << "the banner's title line";
}

// The pictures of the picture screens and the notices: the prompt and frame,
// the passenger pictures, the milestone pictures and the portraits.
void LoadPictureScreensFromPack(test_pictures::PackPictures& pack) {
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadPictureSequenceTextures"));
  int before = GetTextureCount();
  LoadPictureSequenceTextures();
  test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadPictureScreenTextures"));
  LoadPictureScreenTextures();
  LoadPictureScreen11Textures();
  LoadObituaryTextures();
  for (int i = before; i < GetTextureCount(); ++i) pack.Attach(GetTexture(i));
}

TEST_F(ScreenPictures, HowToPageAfterTwoTurns) {
  LoadPictureScreensFromPack(pack_);
  SetPictureSequencePage(-1);
  SetPictureSequenceReturn(ScreenState::MainMenu);
  PutScreenState(ScreenState::PictureSequence, ScreenState::PictureSequence, 1.0f);
  EnterPictureSequence();
  tripend::SetStep(1.0f / 16.0f);
  for (int turn = 0; turn < 2; ++turn) {
    for (int i = 0; i < 6; ++i) {
      UpdatePictureSequence();
      DrawPictureSequence();
    }
    tripend::ReleaseKey(' ');
    UpdatePictureSequence();
    DrawPictureSequence();
    ClearFrameInput();
  }
  ASSERT_EQ(GetPictureSequencePage(), 2);
  for (int i = 0; i < 6; ++i) UpdatePictureSequence();
  SetGameClock(kLit);
  BeginFrame();
  DrawPictureSequence();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_how_to_page");
  EXPECT_GT(WhiteIn(f, 0.2f, 0.0f, 0.8f, 0.14f), 300) << "the page's heading";
  EXPECT_GT(WhiteIn(f, 0.1f, 0.25f, 0.9f, 0.75f), 500) << "the page's words";
  EXPECT_GT(WhiteIn(f, 0.7f, 0.9f, 0.98f, 0.98f), 50) << "the continue prompt";
}

TEST_F(ScreenPictures, MilestoneOverTheRoad) {
  LoadPictureScreensFromPack(pack_);
  SetMilestonePicture(1);
  SetPictureScreenReturn(ScreenState::DrivingResume);
  PutScreenState(ScreenState::PictureScreenReturn, ScreenState::PictureScreenReturn, 1.0f);
  EnterPictureScreen11();
  tripend::SetStep(1.0f / 16.0f);
  for (int i = 0; i < 52; ++i) UpdatePictureScreen11();
  for (int i = 0; i < 20; ++i) DrawPictureScreen11();  // the flash has faded
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  SetGameClock(kLit);
  PutScreenState(ScreenState::PictureScreenReturn, ScreenState::PictureScreenReturn, 1.0f);
  BeginFrame();
  DrawRoad();
  DrawPictureScreen11();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_milestone");
  EXPECT_LE(GetPictureScreenFlash(ScreenState::PictureScreenReturn), 0.0f);
  EXPECT_GT(WhiteIn(f, 0.2f, 0.15f, 0.8f, 0.3f), 300) << "HALF WAY THERE";
  EXPECT_GT(WhiteIn(f, 0.75f, 0.92f, 0.98f, 0.98f), 50) << "the continue prompt";
  // The road shows round the picture: its grey in the left margin.
  EXPECT_TRUE(rt::Near(f.At(Px(0.1f, f.width), Px(0.5f, f.height)), kRoadGrey, 40)) << std::hex << f.At(Px(0.1f, f.width), Px(0.5f, f.height));
}

TEST_F(ScreenPictures, NewPassengerOverTheShop) {
  LoadPictureScreensFromPack(pack_);
  PlayerCarObject.model = kTutorialCarModel;
  SetStageNumber(3);  // the training car's third stage offers the horse
  RollPassengerOffer();
  ASSERT_EQ(GetOfferedCharacter(), 6);
  // Characters 1..16 have a picture; the player's own, 17 and "none" (36) none.
  EXPECT_NE(GetPassengerPicture(1), nullptr);
  EXPECT_NE(GetPassengerPicture(16), nullptr);
  for (int c : {-1, 0, 17, 36}) EXPECT_EQ(GetPassengerPicture(c), nullptr) << c;
  PutScreenState(ScreenState::PictureScreenToRoad, ScreenState::PictureScreenToRoad, 1.0f);
  EnterPictureScreen12();
  tripend::SetStep(1.0f / 16.0f);
  for (int i = 0; i < 52; ++i) UpdatePictureScreen12();
  for (int i = 0; i < 20; ++i) DrawPictureScreen12();  // the flash has faded
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  SetGameClock(kLit);
  PutScreenState(ScreenState::PictureScreenToRoad, ScreenState::PictureScreenToRoad, 1.0f);
  BeginFrame();
  DrawPictureScreen12();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_new_passenger");
  EXPECT_GT(WhiteIn(f, 0.25f, 0.2f, 0.75f, 0.3f), 200) << "NEW PASSENGER";
  EXPECT_GT(WhiteIn(f, 0.25f, 0.62f, 0.75f, 0.8f), 200) << "who joins";
  EXPECT_GT(WhiteIn(f, 0.75f, 0.92f, 0.98f, 0.98f), 50) << "the continue prompt";
}

TEST_F(ScreenPictures, ObituaryOverTheRoad) {
  LoadPictureScreensFromPack(pack_);
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    car.crew[s].Reset();
    car.crew[s].character = s == 1 ? 3 : kEmptySeatCharacter;
    car.crew[s].health = s == 1 ? 0.0f : 10.0f;
    car.seat[s] = &car.crew[s];
  }
  static const char kPrefix[] = "Uber";
  car.crew[1].namePrefix = kPrefix;
  car.crew[1].firstName = "Ann";
  car.crew[1].secondName = "Lee";
  SetKmLeft(123);
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  ASSERT_TRUE(CheckFallenPassengers(ScreenState::ResumeAfterNotice));
  // The road's own update is not wanted here: the notice's clock runs past its
  // three seconds over a screen that stands still (the slot machine), and the
  // notice then stands over the road again; its draws alone until its flash has
  // faded.
  tripend::SetStep(1.0f / 16.0f);
  PutScreenState(ScreenState::Obituary, ScreenState::Obituary, 1.0f);
  SetObituaryReturn(ScreenState::SlotMachine, ScreenState::ResumeAfterNotice);
  for (int i = 0; i < 52; ++i) UpdateObituaryScreen();
  SetObituaryReturn(ScreenState::Driving, ScreenState::ResumeAfterNotice);
  ASSERT_GT(GetObituaryClock(), 3.0f);
  for (int i = 0; i < 20; ++i) DrawObituaryScreen();
  PutScreenState(ScreenState::MainMenu, ScreenState::MainMenu, 1.0f);
  SetGameClock(kLit);
  PutScreenState(ScreenState::Obituary, ScreenState::Obituary, 1.0f);
  ASSERT_EQ(GetObituaryCharacter(), 3);
  EXPECT_NE(GetObituaryPortrait(0), nullptr);
  EXPECT_NE(GetObituaryPortrait(17), nullptr);
  for (int c : {-1, 18, 36}) EXPECT_EQ(GetObituaryPortrait(c), nullptr) << c;
  BeginFrame();
  DrawRoad();
  DrawObituaryScreen();
  const rt::Frame f = rt::ReadScene();
  Save(f, "screen_obituary");
  EXPECT_GT(WhiteIn(f, 0.3f, 0.8f, 0.7f, 0.84f), 30) << "the name line";
  EXPECT_GT(WhiteIn(f, 0.2f, 0.84f, 0.8f, 0.91f), 30) << "the obituary lines";
  EXPECT_GT(WhiteIn(f, 0.42f, 0.55f, 0.58f, 0.66f), 30) << "the portrait's words";
  EXPECT_GT(WhiteIn(f, 0.75f, 0.92f, 0.98f, 0.98f), 50) << "the continue prompt";
  EXPECT_TRUE(rt::Near(f.At(Px(0.25f, f.width), Px(0.5f, f.height)), kRoadGrey, 40)) << "the road beside the notice";
}

}  // namespace
}  // namespace screen_pictures_test
