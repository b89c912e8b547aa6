// The endings, the seat walk, the post-ending splash and the credits as a player
// sees them, drawn headless from the generated pack's pictures and written under
// the build folder's test-output/ (names ending _plus or _base). Each frame is
// also checked where a fault would show: words missing, a portrait over the
// ending's words, the flash not showing, credits outside their column.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "trip/trip_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "cars/car_objects.h"
#include "platform/platform.h"
#include "screens/credits.h"
#include "screens/credits_state.h"
#include "screens/endings.h"
#include "driving/prompt_pictures.h"
#include "screens/seat_walk.h"
#include "screens/texture_loaders.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "driving/pictures_internal.h"
#include "screens/pictures_internal.h"
#include "engine/assets/assets_test_seams.h"
#include "engine/audio/audio_test_seams.h"

namespace S = ScreenState;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace endings_pictures_test {
namespace {

int g_state = 0;
int TestScreenState() { return g_state; }
bool Usable() { return IsRendererUsable(); }

void Save(const rt::Frame& f, const std::string& name) {
  test_pictures::SaveFrame(name + (kIsExtendedEdition ? "_plus" : "_base") + ".png", f.pixels, f.width, f.height);
}

// The game clock at about `seconds`: the blinking prompt (alpha |sin t|) is fully
// lit at t = pi / 2.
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

int WhiteIn(const rt::Frame& f, float x0, float y0, float x1, float y1) {
  int n = 0;
  for (int y = Px(y0, f.height); y < Px(y1, f.height) && y < f.height; ++y)
    for (int x = Px(x0, f.width); x < Px(x1, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) > 225 && rt::G(c) > 225 && rt::B(c) > 225;
    }
  return n;
}

float MeanBrightness(const rt::Frame& f, float x0, float y0, float x1, float y1) {
  double sum = 0;
  int n = 0;
  for (int y = Px(y0, f.height); y < Px(y1, f.height); ++y)
    for (int x = Px(x0, f.width); x < Px(x1, f.width); ++x, ++n) {
      const uint32_t c = f.At(x, y);
      sum += (rt::R(c) + rt::G(c) + rt::B(c)) / 3.0;
    }
  return n ? static_cast<float>(sum / n) : 0.0f;
}

class EndingPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    g_state = S::MainMenu;
    ResetTexturesForTest(TestScreenState, Usable);
    test_pictures::StartRowsOnPackDirectory();
    LoadFonts();
    // Every picture these screens draw, in the pack's order.
    Load("LoadSplash25Texture", LoadSplash25Texture);
    TextureRecord* prompt = Row(test_pictures::FirstLoaderRow("LoadPictureScreenTextures"));
    TextureRecord* frame = Row(test_pictures::FirstLoaderRow("LoadPictureScreenTextures") + 1);
    SetPromptPictures(prompt, frame);
    Load("LoadCreditsTextures", LoadCreditsTextures);
    Load("LoadBadEndingTextures", LoadBadEndingTextures);
    Load("LoadGoodEndingTextures", LoadGoodEndingTextures);
    Load("LoadSplash19Textures", LoadSplash19Textures);
    Load("LoadEndingPictureTextures", LoadEndingPictureTextures);
    Load("LoadSeatWalkTextures", LoadSeatWalkTextures);
    SetFrameDelta(1.0f / 60.0f);
    StopMusic();
    EndClipForTest();
    CurrentTrip.difficulty = 1;
  }
  void TearDown() override {
    SetPromptPictures(nullptr, nullptr);
    for (int s = S::BadEnding; s <= S::EndingSplash; ++s) SetEndingPictures(s, nullptr, nullptr);
    SetPostEndingSplashPicture(nullptr);
    SetSeatWalkPortrait(0, nullptr);
    SetCreditsPictures(nullptr, nullptr);
    ClearInput();
    StopMusic();
    EndClipForTest();
    ScreenStates.Reset();
    pack_.Release();
    rt::StopRenderer();
  }
  TextureRecord* Row(int row) {
    test_pictures::RegisterFillersUpTo(row);
    TextureRecord* r = RegisterTexture("pack picture", 0, 0);
    pack_.Attach(r);
    return r;
  }
  void Load(const char* name, void (*load)()) {
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow(name));
    const int before = GetTextureCount();
    load();
    ASSERT_GT(GetTextureCount(), before) << name;
    for (int i = before; i < GetTextureCount(); ++i) ASSERT_NE(pack_.Attach(GetTexture(i)), nullptr) << name;
  }
  test_pictures::PackPictures pack_;
};

struct EndingScreen {
  int state;
  void (*enter)();
  void (*update)();
  void (*draw)();
  const char* name;
};
const EndingScreen kScreens[4] = {
    {S::BadEnding, EnterBadEndingScreen, UpdateBadEndingScreen, DrawBadEndingScreen, "ending_bad"},
    {S::GoodEnding, EnterGoodEndingScreen, UpdateGoodEndingScreen, DrawGoodEndingScreen, "ending_good"},
    {S::EndingPicture, EnterEndingPictureScreen, UpdateEndingPictureScreen, DrawEndingPictureScreen,
     "ending_picture"},
    {S::EndingSplash, EnterSplash19, UpdateSplash19, DrawSplash19, "ending_splash"},
};

// Each ending after its narration: the title at the top, its line at the foot,
// the prompt blinking in its corner.
TEST_F(EndingPictures, TheFourEndingsAfterTheirNarration) {
  for (const EndingScreen& e : kScreens) {
    SCOPED_TRACE(e.name);
    PutScreenState(e.state, e.state, 1.0f);
    g_state = e.state;
    e.enter();
    // Half a second into the narration the overlay is half in: its words are
    // not yet white.
    for (int i = 0; i < 60; ++i) {
      e.update();
      BeginFrame();
      e.draw();
    }
    const rt::Frame early = rt::ReadScene();
    if (e.state == S::BadEnding) Save(early, "ending_bad_fading_in");
    EXPECT_EQ(WhiteIn(early, 0.05f, 0.0f, 0.95f, 0.19f), 0) << "the title before the overlay is in";
    EndClipForTest();
    for (int i = 0; i < 60 * 8; ++i) {
      e.update();
      BeginFrame();
      e.draw();
    }
    EXPECT_TRUE(IsEndingWaitOver(e.state));
    SetGameClock(kLit);
    BeginFrame();
    e.draw();
    const rt::Frame f = rt::ReadScene();
    Save(f, e.name);
    EXPECT_GT(WhiteIn(f, 0.05f, 0.0f, 0.95f, 0.19f), 400) << "the title";
    EXPECT_GT(WhiteIn(f, 0.05f, 0.8f, 0.95f, 0.9f), 300) << "the line at the foot";
    TextureRecord* prompt = GetContinuePromptTexture();
    ASSERT_NE(prompt, nullptr);
    EXPECT_GT(WhiteIn(f, 0.98f - prompt->scaledWidth, 0.98f - prompt->scaledHeight, 0.98f, 0.98f), 40)
        << "the prompt";
    if (e.state == S::GoodEnding) {
      EXPECT_EQ(GetGoodEndingSlide(), 0.0f) << "the overlay has come to rest";
    }
    ScreenStates.Reset();
  }
}

// The seat walk over the ending picture: the survivor's portrait in the middle
// flashing white as he appears, clear of the ending's words.
TEST_F(EndingPictures, SeatWalkShowsThePortraitBetweenTheWords) {
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    car.crew[s].Reset();
    car.crew[s].character = s == 0 ? 0 : 36;
    car.crew[s].active = s == 0 ? 1 : 0;
    car.seat[s] = &car.crew[s];
  }
  car.crew[2].character = 5;
  car.crew[2].active = 1;
  PutScreenState(S::EndingPicture, S::EndingPicture, 1.0f);
  EnterEndingPictureScreen();
  EndClipForTest();
  for (int i = 0; i < 120; ++i) UpdateEndingPictureScreen();
  PutScreenState(S::SeatWalk, S::SeatWalk, 1.0f);
  g_state = S::SeatWalk;
  SetSeatWalkEnding(S::EndingPicture);
  EnterSeatWalk();
  ASSERT_EQ(GetSeatWalkSeat(), 2);
  // The first frame: the portrait is white with the flash.
  UpdateSeatWalk();
  BeginFrame();
  DrawSeatWalk();
  const rt::Frame flash = rt::ReadScene();
  Save(flash, "seat_walk_flash");
  EXPECT_GT(MeanBrightness(flash, 0.42f, 0.3f, 0.58f, 0.6f), 235.0f) << "the white flash";
  // Past three seconds: the flash is gone and the prompt shows.
  for (int i = 0; i < 200; ++i) {
    UpdateSeatWalk();
    BeginFrame();
    DrawSeatWalk();
  }
  EXPECT_EQ(GetSeatWalkFlash(), 0.0f);
  SetGameClock(kLit);
  BeginFrame();
  DrawSeatWalk();
  const rt::Frame f = rt::ReadScene();
  Save(f, "seat_walk");
  EXPECT_LT(MeanBrightness(f, 0.42f, 0.3f, 0.58f, 0.6f), 200.0f) << "the face shows once the flash is over";
  EXPECT_GT(WhiteIn(f, 0.4f, 0.62f, 0.6f, 0.76f), 60) << "the portrait's plate";
  EXPECT_GT(WhiteIn(f, 0.05f, 0.0f, 0.95f, 0.19f), 400) << "the ending's title";
  EXPECT_GT(WhiteIn(f, 0.05f, 0.8f, 0.95f, 0.9f), 300) << "the ending's foot line";
  TextureRecord* prompt = GetContinuePromptTexture();
  EXPECT_GT(WhiteIn(f, 0.98f - prompt->scaledWidth, 0.98f - prompt->scaledHeight, 0.98f, 0.98f), 40)
      << "the prompt";
  // Nothing of the portrait over the words: its box stays between them.
  TextureRecord* portrait = GetTexture(GetTextureCount() - 17 + 4);  // character 5
  ASSERT_NE(portrait, nullptr);
  EXPECT_GT(0.5f - portrait->scaledHeight / 2, 0.19f);
  EXPECT_LT(0.5f + portrait->scaledHeight / 2, 0.8f);
}

TEST_F(EndingPictures, PostEndingSplash) {
  PutScreenState(S::PostEndingSplash, S::PostEndingSplash, 1.0f);
  g_state = S::PostEndingSplash;
  EnterSplash25();
  for (int i = 0; i < 400; ++i) UpdateSplash25();
  SetGameClock(kLit);
  BeginFrame();
  DrawSplash25();
  const rt::Frame f = rt::ReadScene();
  Save(f, "post_ending_splash");
  EXPECT_GT(WhiteIn(f, 0.05f, 0.0f, 0.95f, 0.19f), 400) << "the title";
  TextureRecord* prompt = GetContinuePromptTexture();
  EXPECT_GT(WhiteIn(f, 0.98f - prompt->scaledWidth, 0.98f - prompt->scaledHeight, 0.98f, 0.98f), 40);
}

// The credits a few seconds in: "Credits" and the first names in the right
// third, over the dark side of the background.
TEST_F(EndingPictures, CreditsRollInTheRightThird) {
  PutScreenState(S::Credits, S::Credits, 1.0f);
  g_state = S::Credits;
  EnterCredits();
  CreditsRoll.scroll = 0.9f;
  BeginFrame();
  DrawCredits();
  const rt::Frame f = rt::ReadScene();
  Save(f, "credits");
  EXPECT_GT(WhiteIn(f, 0.66f, 0.08f, 0.99f, 0.15f), 30) << "\"Credits\" at the top";
  EXPECT_GT(WhiteIn(f, 0.66f, 0.15f, 0.99f, 0.95f), 1000) << "the names below";
  EXPECT_EQ(WhiteIn(f, 0.6f, 0.0f, 0.655f, 1.0f), 0) << "text left of the column";
  EXPECT_GT(WhiteIn(f, 0.05f, 0.05f, 0.58f, 0.3f), 300) << "the game's name on the background";
  // Further on, the roll has moved up: the first line is gone.
  CreditsRoll.scroll = 3.0f;
  BeginFrame();
  DrawCredits();
  const rt::Frame later = rt::ReadScene();
  Save(later, "credits_later");
  EXPECT_GT(WhiteIn(later, 0.66f, 0.0f, 0.99f, 1.0f), 1000);
}

}  // namespace
}  // namespace endings_pictures_test
