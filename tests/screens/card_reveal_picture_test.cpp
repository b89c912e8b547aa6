// The card reveal and the pause panel's card gallery as a player sees them,
// drawn headless from the generated pack and written under the build folder's
// test-output/ (names ending _plus or _base): the reveal after three seconds,
// and the pause panel with a card's full picture grown over it. Each frame is
// checked where a fault would show: the card off its place, over the continue
// prompt, the pause buttons or the row of thumbnails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/edition.h"
#include "stops/trip_start_shop.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "platform/platform.h"
#include "screens/picture_cards.h"
#include "screens/picture_screens.h"
#include "driving/prompt_pictures.h"
#include "tests/render/render_test_support.h"
#include "tests/support/screen_states.h"
#include "tests/support/test_pictures.h"
#include "tests/support/trip_end_test_support.h"
#include "tuning/tuning.h"
#include "driving/driving_screen.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "driving/pictures_internal.h"
#include "screens/pictures_internal.h"
#include "driving/texture_loaders.h"
#include "screens/texture_loaders.h"
#include "engine/assets/assets_test_seams.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace card_reveal_picture_test {
namespace {

// The pause panel's place among the driving screen's rows: after the 150 road
// tiles, 24 road pieces, the training and the 4 transition tiles, 4 banners.
constexpr int kPausePanelPlace = 183;
constexpr float kLit = 1.5708f;  // the blinking prompt is fully lit at t = pi / 2

int g_state = 0;
int TestScreenState() { return g_state; }
bool Usable() { return IsRendererUsable(); }

void Save(const rt::Frame& f, const std::string& name) {
  test_pictures::SaveFrame(name + (kIsExtendedEdition ? "_plus" : "_base") + ".png", f.pixels, f.width, f.height);
}

// Sets the game clock to about `seconds` by driving the frame timer with a
// counter of our own.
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

int Px(float v, int size) { return static_cast<int>(v * static_cast<float>(size)); }

// Pixels of a box (screen units) that differ between two frames.
int DifferentIn(const rt::Frame& a, const rt::Frame& b, Rect r) {
  int n = 0;
  for (int y = std::max(0, Px(r.top, a.height)); y < Px(r.bottom, a.height) && y < a.height; ++y)
    for (int x = std::max(0, Px(r.left, a.width)); x < Px(r.right, a.width) && x < a.width; ++x)
      n += a.At(x, y) != b.At(x, y);
  return n;
}
int Area(const rt::Frame& f, Rect r) { return (Px(r.right, f.width) - Px(r.left, f.width)) * (Px(r.bottom, f.height) - Px(r.top, f.height)); }

// Pixels of a box that are near white: letters of a text.
int WhiteIn(const rt::Frame& f, Rect r) {
  int n = 0;
  for (int y = Px(r.top, f.height); y < Px(r.bottom, f.height) && y < f.height; ++y)
    for (int x = Px(r.left, f.width); x < Px(r.right, f.width) && x < f.width; ++x) {
      const uint32_t c = f.At(x, y);
      n += rt::R(c) > 225 && rt::G(c) > 225 && rt::B(c) > 225;
    }
  return n;
}

Rect CentredBox(const TextureRecord* t, float x, float y) {
  return Rect{x - t->scaledWidth / 2.0f, y - t->scaledHeight / 2.0f, x + t->scaledWidth / 2.0f, y + t->scaledHeight / 2.0f};
}
Rect Inset(Rect r, float by) { return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by}; }
bool Overlap(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

class CardRevealPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pack_.Open(kAssetPackFileName)) GTEST_SKIP() << "no generated pack";
    rt::EnsureWindow(kDesignWidth, kDesignHeight);
    rt::StartRenderer();
    ASSERT_TRUE(RendererUsable) << GetRenderErrorText();
    g_state = ScreenState::PictureCardReveal;
    ResetTexturesForTest(TestScreenState, Usable);
    test_pictures::StartRowsOnPackDirectory();
    tripend::SetStep(1.0f / 16.0f);
  }
  void TearDown() override {
    SetPromptPictures(nullptr, nullptr);
    for (int i = 0; i < kPictureCardCount; ++i) SetPictureCardPictures(i, nullptr, nullptr);
    SetLockedCardThumbnail(nullptr);
    SetDrivingTexture(40, nullptr);
    GetPauseButton(0).texture = GetPauseButton(1).texture = nullptr;
    CurrentTrip.paused = false;
    ClearInput();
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
  // The prompt and the frame, then the cards through their own loader.
  void LoadPromptAndCards() {
    const int screens = test_pictures::FirstLoaderRow("LoadPictureScreenTextures");
    TextureRecord* prompt = Row(screens);  // rows are taken in rising order
    TextureRecord* frame = Row(screens + 1);
    SetPromptPictures(prompt, frame);
    test_pictures::RegisterFillersUpTo(test_pictures::FirstLoaderRow("LoadPictureCardTextures"));
    const int before = GetTextureCount();
    LoadPictureCardTextures();
    for (int i = before; i < GetTextureCount(); ++i) pack_.Attach(GetTexture(i));
  }
  rt::Frame RevealFrame() {
    BeginFrame();
    DrawPictureCardReveal();
    return rt::ReadScene();
  }
  test_pictures::PackPictures pack_;
};

TEST_F(CardRevealPictures, TheCardOverTheShopAfterThreeSeconds) {
  LoadPromptAndCards();
  ASSERT_NE(GetPictureCardPicture(4), nullptr);
  ASSERT_NE(GetPictureCardPicture(4)->scaledWidth, 0.0f) << "the card's picture is not in the pack";
  PutScreenState(ScreenState::PictureCardReveal, ScreenState::PictureCardReveal, 1.0f);
  SetCardToShow(4);
  EnterPictureCardReveal();
  // Three and a half seconds: the flash has faded and the prompt is up.
  for (int i = 0; i < 56; ++i) {
    UpdatePictureCardReveal();
    BeginFrame();
    DrawPictureCardReveal();
  }
  ASSERT_FALSE(IsScreenChangePending());
  ASSERT_FLOAT_EQ(GetCardRevealFlash(), 0.0f);
  SetGameClock(kLit);
  const rt::Frame withCard = RevealFrame();
  Save(withCard, "card_reveal");
  SetCardToShow(-1);
  const rt::Frame without = RevealFrame();

  // The card stands whole on the screen, clear of the prompt in its corner.
  const Rect card = CentredBox(GetPictureCardPicture(4), 0.5f, 0.5f);
  EXPECT_GT(card.left, 0.02f);
  EXPECT_GT(card.top, 0.02f);
  EXPECT_LT(card.right, 0.98f);
  EXPECT_LT(card.bottom, 0.98f);
  const TextureRecord* prompt = GetContinuePromptTexture();
  const Rect promptBox{0.98f - prompt->scaledWidth, 0.98f - prompt->scaledHeight, 0.98f, 0.98f};
  EXPECT_FALSE(Overlap(card, promptBox)) << "the card covers the continue prompt";
  EXPECT_GT(WhiteIn(withCard, promptBox), 30) << "the continue prompt";
  // The card is drawn in its box and nowhere else: inside, most pixels differ
  // from the screen without it; outside, none do.
  const Rect inside = Inset(card, 0.01f);
  EXPECT_GT(DifferentIn(withCard, without, inside), Area(withCard, inside) / 2);
  EXPECT_EQ(DifferentIn(withCard, without, Rect{0.0f, 0.0f, card.left - 0.005f, 1.0f}), 0);
  EXPECT_EQ(DifferentIn(withCard, without, Rect{card.right + 0.005f, 0.0f, 1.0f, 1.0f}), 0);
  EXPECT_EQ(DifferentIn(withCard, without, Rect{0.0f, 0.0f, 1.0f, card.top - 0.005f}), 0);
  EXPECT_EQ(DifferentIn(withCard, without, Rect{0.0f, card.bottom + 0.005f, 1.0f, 1.0f}), 0);
}

TEST_F(CardRevealPictures, TheFlashWhitensTheCardAtFirst) {
  LoadPromptAndCards();
  PutScreenState(ScreenState::PictureCardReveal, ScreenState::PictureCardReveal, 1.0f);
  SetCardToShow(9);
  EnterPictureCardReveal();
  const rt::Frame first = RevealFrame();
  Save(first, "card_reveal_flash");
  const Rect inside = Inset(CentredBox(GetPictureCardPicture(9), 0.5f, 0.5f), 0.01f);
  EXPECT_GT(WhiteIn(first, inside), Area(first, inside) * 9 / 10);
  EXPECT_FLOAT_EQ(GetCardRevealFlash(), 1.0f - 1.0f / 16.0f);
}

TEST_F(CardRevealPictures, TheGalleryGrowsACardClearOfTheButtonsAndTheRow) {
  const int driving = test_pictures::FirstLoaderRow("InitDrivingTextures");
  SetDrivingTexture(40, Row(driving + kPausePanelPlace));
  GetPauseButton(0).texture = Row(driving + kPausePanelPlace + 2);
  GetPauseButton(1).texture = Row(driving + kPausePanelPlace + 3);
  LoadPromptAndCards();
  SetCardsSeenMask(0x2ABD);  // cards 1, 6, 8, 10 and 12 still locked
  PutScreenState(ScreenState::Driving, ScreenState::Driving, 1.0f);
  CurrentTrip.paused = true;
  const float cardX = kPauseCardRowX() + kPauseCardSpacing() * (5 - 7);
  SetCursorPosition(cardX, kPauseCardRowY());
  tripend::SetStep(1.0f / 60.0f);
  for (int i = 0; i < 30; ++i) {  // the hovered card's picture grows to its full size
    UpdatePausePanel();
    BeginFrame();
    DrawPausePanel();
  }
  const rt::Frame f = rt::ReadScene();
  Save(f, "card_gallery_hovered");
  ASSERT_EQ(CurrentRun.pauseHoverCard, 5);
  ASSERT_FLOAT_EQ(CurrentRun.pauseCardZoom, 1.0f);
  const Rect preview = CentredBox(GetPictureCardPicture(5), kPauseCardPreviewX(), kPauseCardPreviewY());
  EXPECT_GT(preview.top, 0.0f);
  EXPECT_FALSE(Overlap(preview, GetPauseButton(0).box)) << "the card covers Continue";
  EXPECT_FALSE(Overlap(preview, GetPauseButton(1).box)) << "the card covers Quit";
  const float thumbTop = kPauseCardRowY() - GetPictureCardThumbnail(0)->scaledHeight * kPauseCardScale() / 2.0f;
  EXPECT_LT(preview.bottom, thumbTop) << "the card covers the row of thumbnails";
  // The fourteen thumbnails fit the screen's width side by side.
  const float thumbWidth = GetPictureCardThumbnail(0)->scaledWidth * kPauseCardScale();
  EXPECT_LE(thumbWidth, kPauseCardSpacing());
  EXPECT_GT(kPauseCardRowX() - 7 * kPauseCardSpacing() - thumbWidth / 2.0f, 0.0f);
  EXPECT_LT(kPauseCardRowX() + 6 * kPauseCardSpacing() + thumbWidth / 2.0f, 1.0f);
  EXPECT_EQ(GetLockedCardThumbnail()->scaledWidth, GetPictureCardThumbnail(0)->scaledWidth);
}

}  // namespace
}  // namespace card_reveal_picture_test
