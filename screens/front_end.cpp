// The logo, the title and the main menu. The logo and the title only take a
// released key or a click once their timers have run for a moment, so a key held
// from one screen never skips the next. The main menu stays disabled (only Quit
// acts) until the asset pack is read and every registered texture is created.
#include "screens/front_end.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/builtin_data.h"
#include "engine/app/screen_state.h"
#include "engine/app/shell.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "cars/achievements.h"
#include "trip/picture_sequence.h"
#include "trip/name_tables.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "screens/texture_loaders.h"
#include "screens/screens_test_seams.h"
#include "trip/sound_names.h"

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeySpace = ' ';
constexpr int kLeftButton = 0;
// Compared with each screen's timer. The logo's timer runs at frame time, so it accepts input
// after 1.25 s; the title's runs at 0.8 of that, so 1.25 / 0.8 = about 1.56 s.
constexpr float kInputDelay = 1.25f;
constexpr MusicTrack kMenuMusic = 0;
constexpr uint32_t kHiddenAchievementBit = 1u << 30;

// Fixed in the program, never read from a file: each is checked for https by the
// platform layer, which opens it without a shell.
constexpr const char* kShareAddresses[kShareButtonCount] = {
    "https://www.facebook.com/sharer/sharer.php?u=https://gorevane.example",
    "https://twitter.com/intent/tweet?text=Gorevane&url=https://gorevane.example",
    "https://www.reddit.com/submit?url=https://gorevane.example&title=Gorevane",
};
constexpr const char* kShareTextureNames[kShareButtonCount] = {"data\\facebook.png", "data\\twitter.png",
                                                                "data\\reddit.png"};

bool OpenInBrowser(const char* address) { return plat::OpenWebPage(address); }
// UpdateMainMenu opens share pages through this pointer, so a test can catch the address instead
// of starting a browser. It must not be null; SetShareOpenerForTest puts OpenInBrowser back when
// given null.
bool (*g_shareOpener)(const char*) = OpenInBrowser;

struct LogoState {
  TextureRecord* pictures[2] = {};
  float timer = 0.0f;
  bool alternate = false;
} g_logo;

struct TitleState {
  TextureRecord* picture = nullptr;
  float timer = 0.0f;
  const char* tagline = "";
} g_title;

// Shared between the update and the draw: UpdateMainMenu sets the button boxes, focused and
// enabled, while DrawMainMenu sets hovered and previousHovered from the cursor.
struct MainMenuState {
  TextureRecord* backgrounds[9] = {};
  TextureRecord* highlight = nullptr;
  BoxedSprite buttons[kMainMenuButtonCount];
  BoxedSprite share[kShareButtonCount];
  int background = 0;
  int hovered = -1;
  int previousHovered = -1;
  // The last button reached by the direction keys. Moving the mouse does not change it, so the
  // next key step starts from here and not from the hovered button.
  int focused = 0;
  bool enabled = false;
} g_menu;

bool Confirmed() {
  return WasMouseButtonClicked(kLeftButton) || WasKeyReleased(kKeyEscape) || WasKeyReleased(kKeySpace) ||
         WasKeyReleased(kKeyEnter);
}

// A full-screen picture from the top-left corner, in grey level t over black.
void DrawFullScreen(TextureRecord* picture, float t) {
  // The picture is null before its loader runs, and nothing is drawn then.
  if (picture == nullptr) return;
  Sprite s;
  s.texture = picture;
  s.flags &= static_cast<uint8_t>(~kSpriteCentred);
  s.colour[0] = s.colour[1] = s.colour[2] = t;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The bit is tested first, so without that achievement no random number is drawn and the ordinary
// logo stays. With it, the alternate comes up when the draw is 0.25 or less.
void ChooseLogo() {
  g_logo.alternate = (static_cast<uint32_t>(GetAchievementMask()) & kHiddenAchievementBit) != 0 && Random01() <= 0.25f;
}

// One index covers both groups: 0..6 are the menu's column, 7..9 the share row. Button 8 gives j =
// 1, one step from the first share button. The index is not range-checked, so callers must keep it
// within 0..9.
void ButtonCentre(int button, float* x, float* y) {
  if (button < kMainMenuButtonCount) {
    *x = kMainMenuButtonX(button);
    *y = kMainMenuFirstButtonY() + button * kMainMenuButtonStep();
  } else {
    const int j = button - kMainMenuButtonCount;
    *x = kShareButtonX() + j * kShareButtonStep();
    *y = kShareButtonY();
  }
}

// Sets positions and boxes again from the current layout values and textures. It must run before
// Over is used, since hit tests and drawing both read these records.
void PlaceButtons() {
  for (int i = 0; i < kMainMenuButtonCount; ++i) {
    BoxedSprite& b = g_menu.buttons[i];
    ButtonCentre(i, &b.x, &b.y);
    b.FitBoxToTextureScaled(1.0f, 0.75f);
  }
  for (int j = 0; j < kShareButtonCount; ++j) {
    BoxedSprite& b = g_menu.share[j];
    ButtonCentre(kMainMenuButtonCount + j, &b.x, &b.y);
    b.FitBoxToTexture();
  }
}

// Moving the cursor onto the button lets keyboard and mouse share one path: Enter acts on whatever
// lies under the cursor, and the highlight follows it too.
void FocusButton(int button) {
  g_menu.focused = button;
  float x, y;
  ButtonCentre(button, &x, &y);
  SetCursorPosition(x, y);
}

// The zero offsets match those passed to DrawSprites, so the tested box lies where the button is
// drawn.
bool Over(const BoxedSprite& b, float cx, float cy) { return b.ContainsPoint(cx, cy, 0.0f, 0.0f); }

// Buttons 1..5 and their screens.
constexpr int kButtonTargets[kMainMenuButtonCount] = {-1,
                                                      ScreenState::ModeSelection,
                                                      ScreenState::Credits,
                                                      ScreenState::Options,
                                                      ScreenState::Achievements,
                                                      ScreenState::PictureSequence,
                                                      -1};

}  // namespace

// Leaves the pictures, the tagline and the share opener alone: the loaders set the first two and
// do not run again on a reset.
void ResetFrontEndState() {
  g_logo.timer = 0.0f;
  g_logo.alternate = false;
  g_title.timer = 0.0f;
  g_menu.background = 0;
  g_menu.hovered = g_menu.previousHovered = -1;
  g_menu.focused = 0;
  g_menu.enabled = false;
}

// ---- Queries ----
const char* GetShareAddress(int button) {
  return button >= 0 && button < kShareButtonCount ? kShareAddresses[button] : nullptr;
}
bool IsAlternateLogoShown() { return g_logo.alternate; }
float GetLogoTimer() { return g_logo.timer; }
float GetTitleTimer() { return g_title.timer; }
bool IsMainMenuEnabled() { return g_menu.enabled; }
int GetFocusedMainMenuButton() { return g_menu.focused; }
int GetHoveredMainMenuButton() { return g_menu.hovered; }
int GetMainMenuBackground() { return g_menu.background; }
void GetMainMenuButtonCentre(int button, float* x, float* y) { ButtonCentre(button, x, y); }
TextureRecord* GetMainMenuButtonTexture(int button) {
  if (button >= 0 && button < kMainMenuButtonCount) return g_menu.buttons[button].texture;
  if (button >= kMainMenuButtonCount && button < kMainMenuButtonCount + kShareButtonCount)
    return g_menu.share[button - kMainMenuButtonCount].texture;
  return nullptr;
}
void SetShareOpenerForTest(bool (*opener)(const char*)) { g_shareOpener = opener ? opener : OpenInBrowser; }

namespace {
// When the texture table frees its records, the pictures of the logo, the title
// and the main menu are forgotten until the loaders make them again.
void ForgetFrontEndTextures() {
  // The loop variable is a reference to the stored pointer, so the call can change the slot itself
  // and not a copy.
  for (TextureRecord*& p : g_logo.pictures) ForgetTextureRecord(p);
  ForgetTextureRecord(g_title.picture);
  for (TextureRecord*& p : g_menu.backgrounds) ForgetTextureRecord(p);
  ForgetTextureRecord(g_menu.highlight);
  for (BoxedSprite& b : g_menu.buttons) ForgetTextureRecord(b.texture);
  for (BoxedSprite& b : g_menu.share) ForgetTextureRecord(b.texture);
}
// The constant exists for its initialiser, which registers the function during static
// initialisation.
const bool kFrontEndTexturesHeld = RegisterTextureHolder(&ForgetFrontEndTextures);
}  // namespace

// ---- Loaders ----
void LoadLogoTextures() {
  // Slot 0 is the ordinary logo and slot 1 the alternate, the order DrawLogoScreen relies on.
  for (int i = 0; i < 2; ++i)
    g_logo.pictures[i] = CreateEmbeddedTexture(kLogoImages[i].data, kLogoImages[i].size, ScreenState::Logo);
  ChooseLogo();
}

void LoadTitleTextures() {
  g_title.picture = CreateEmbeddedTexture(kTitleImage.data, kTitleImage.size, ScreenState::Title);
  g_title.tagline = RandomTagline();
  // The title's draw measures and prints the tagline without a check, so it must never be null.
  if (g_title.tagline == nullptr) g_title.tagline = "";
}

void LoadMainMenuTextures() {
  // The order of kMainMenuImages is fixed here: 0..8 backgrounds, 9 the highlight, 10..16 the
  // buttons in enum order, so Quit (6) is image 16. A new button or background shifts the later
  // indexes.
  auto embedded = [](int i) {
    return CreateEmbeddedTexture(kMainMenuImages[i].data, kMainMenuImages[i].size, ScreenState::MainMenu);
  };
  for (int i = 0; i < 9; ++i) g_menu.backgrounds[i] = embedded(i);
  g_menu.highlight = embedded(9);
  for (int i = 0; i < kMainMenuButtonCount; ++i) g_menu.buttons[i].texture = embedded(10 + i);
  for (int j = 0; j < kShareButtonCount; ++j)
    g_menu.share[j].texture = RegisterTextureHighlighted(kShareTextureNames[j], 0, 0);
}

// ---- Logo ----
void EnterLogoScreen() {
  g_logo.timer = 0.0f;
  // Chosen afresh on every entry, so the loader's choice holds only until the screen is entered.
  ChooseLogo();
}

void UpdateLogoScreen() {
  g_logo.timer += GetFrameTime();
  if (!IsScreenChangePending() && g_logo.timer > kInputDelay && Confirmed()) RequestScreen(ScreenState::Title);
  PlayOwnedSound(kLogoDroneLoop, nullptr, true, 0.95f + 0.05f * Random01(), 1.0f);
}

// The fade is full at timer 1.0, before input is taken at 1.25, so a key cannot cut it short.
void DrawLogoScreen() { DrawFullScreen(g_logo.pictures[g_logo.alternate ? 1 : 0], Clamp01(g_logo.timer)); }

// ---- Title ----
void EnterTitleScreen() {
  g_title.timer = 0.0f;
  PlaySound(kTitleSound, nullptr);
}

void UpdateTitleScreen() {
  g_title.timer += 0.8f * GetFrameTime();
  if (!IsScreenChangePending() && g_title.timer > kInputDelay && Confirmed()) RequestScreen(ScreenState::MainMenu);
}

void DrawTitleScreen() {
  DrawFullScreen(g_title.picture, Clamp01(g_title.timer));
  SetLinearFiltering(-1);
  // Taking off half the text's width centres it on kTaglineX.
  DrawTextPixel(kTaglineX() - TextWidthPixel(g_title.tagline) * 0.5f, kTaglineY(), g_title.tagline, 1.0f, 1.0f, 1.0f,
                1.0f, 1.0f);
  SetPointFiltering(-1);
}

// ---- Main menu ----
void EnterMainMenu() {
  CheckCompletionAchievement();
  // Coming back from another screen with the menu music still playing leaves it running instead of
  // starting it again.
  if (!(IsMusicPlaying() && GetMusicTrack() == kMenuMusic)) PlayMusic(kMenuMusic, true);
  // The 9 must match the size of backgrounds and the loader's loop.
  g_menu.background = GameRand() % 9;
  ClearTextureReadBacks();
}

void UpdateMainMenu() {
  MainMenuState& m = g_menu;
  if (!IsScreenChangePending()) {
    // Steps wrap round the seven menu buttons: up from 0 goes to 6, down from 6 to 0. The share
    // buttons are not reached this way.
    if (WasDirectionReleased(kDirectionUp) || WasDirectionReleased(kDirectionLeft))
      FocusButton(m.focused == 0 ? kMainMenuButtonCount - 1 : m.focused - 1);
    if (WasDirectionReleased(kDirectionDown) || WasDirectionReleased(kDirectionRight))
      FocusButton(m.focused == kMainMenuButtonCount - 1 ? 0 : m.focused + 1);
    if (HasTextureBrowser() && IsKeyDown('X') && IsKeyDown('O') && IsKeyDown('R')) {
      RequestScreen(ScreenState::TextureBrowser);
      PlayUiSound(kUiConfirmSound);
    }
  }
  const float cx = GetCursorX(), cy = GetCursorY();
  // Runs even while a screen change is pending, because the menu is still drawn from these
  // records.
  PlaceButtons();
  // Worked out again every frame, so the menu is disabled once more if new textures become
  // pending.
  m.enabled = IsAssetPackLoaded() && GetPendingTextureCount() == 0;

  // Asked a second time because the key combination above may have requested a screen in this same
  // frame.
  if (!IsScreenChangePending() && (WasMouseButtonClicked(kLeftButton) || WasKeyReleased(kKeyEnter))) {
    if (m.enabled) {
      // Without a valid saved game a click on Continue matches nothing below and has no effect.
      if (Over(m.buttons[kContinueButton], cx, cy) && IsSavedGameValid()) {
        PlayUiSound(kUiConfirmSound);
        LoadSavedGame();
        return;
      }
      // The loop index is also the index into kButtonTargets; its range leaves out Continue and
      // Quit, whose entries are -1 and must not be requested.
      for (int i = kNewTripButton; i <= kHowToPlayButton; ++i) {
        if (!Over(m.buttons[i], cx, cy)) continue;
        if (i == kHowToPlayButton) {
          SetPictureSequencePage(-1);
          // The picture sequence is told where to return, so that leaving it leads back to this
          // menu.
          SetPictureSequenceReturn(ScreenState::MainMenu);
        }
        RequestScreen(kButtonTargets[i]);
        PlayUiSound(kUiConfirmSound);
      }
      for (int j = 0; j < kShareButtonCount; ++j)
        if (Over(m.share[j], cx, cy)) g_shareOpener(kShareAddresses[j]);  // a failed open is ignored
    }
    if (Over(m.buttons[kQuitButton], cx, cy)) RequestQuit();
  }

  // Compares the last two draws. Moving onto button 2 gives hovered 2, previous -1 and one sound;
  // the next draw makes both 2 and it falls silent. This needs a draw between updates, or the
  // sound repeats.
  if (m.hovered != -1 && m.hovered != m.previousHovered) PlayUiSound(kMenuHoverSound);
}

float MainMenuButtonAlpha(int button, bool enabled, bool savedGame, float progress) {
  if (button == kQuitButton) return 1.0f;
  // While loading the buttons fade in with the pack, up to half strength.
  const float p = enabled ? 1.0f : progress * 0.5f;
  const float own = button == kContinueButton && !savedGame ? 0.5f : 1.0f;
  return own * p;
}

std::string MainMenuLoadingLine(bool packRead, float progress, float gameTime) {
  char line[32];
  if (!packRead) {
    // The cast cuts the fraction off: progress 0.456 shows 45%.
    std::snprintf(line, sizeof line, "Loading: %d%%", static_cast<int>(progress * 100.0f));
  } else {
    // The dots pulse while the textures are being created.
    const int dots = static_cast<int>(4.0f * std::fabs(std::sin(gameTime)));
    // The precision prints that many characters of the four dots: at time 0.5 the sine is about
    // 0.48, giving 1.92 and so one dot. The absolute value above matters, as a negative precision
    // would print all four.
    std::snprintf(line, sizeof line, "Loading%.*s", dots, "....");
  }
  return line;
}

void DrawMainMenu() {
  MainMenuState& m = g_menu;
  // Must come before hovered is cleared, or the hover sound in UpdateMainMenu would lose the
  // button of the frame before.
  m.previousHovered = m.hovered;
  m.hovered = -1;
  DrawFullScreen(m.backgrounds[m.background], 1.0f);

  const bool saved = IsSavedGameValid();
  const float progress = GetAssetPackProgress();
  for (int i = 0; i < kMainMenuButtonCount; ++i)
    m.buttons[i].colour[3] = MainMenuButtonAlpha(i, m.enabled, saved, progress);
  // One by one: the widgets are larger records than the sprites they hold.
  for (BoxedSprite& b : m.buttons) DrawSprites(&b, 1, 0.0f, 0.0f);
  if (m.enabled)
    for (BoxedSprite& b : m.share) DrawSprites(&b, 1, 0.0f, 0.0f);

  const float cx = GetCursorX(), cy = GetCursorY();
  // Besides drawing the bar, this records the hovered button. The bar takes its x from Continue
  // and its y from the button itself, so it stays in one column.
  auto highlight = [&](int i) {
    if (!Over(m.buttons[i], cx, cy)) return;
    Sprite h;
    h.texture = m.highlight;
    h.x = m.buttons[kContinueButton].x;
    h.y = m.buttons[i].y;
    DrawSprites(&h, 1, 0.0f, 0.0f);
    m.hovered = i;
  };
  // While the menu is disabled these buttons are not tested, so they show no highlight and make no
  // hover sound.
  if (m.enabled)
    for (int i = kContinueButton; i <= kHowToPlayButton; ++i) highlight(i);

  if (!m.enabled) {
    const std::string line = MainMenuLoadingLine(IsAssetPackLoaded(), progress, GetGameTime());
    DrawTextPixel(0.005f, 0.95f, line.c_str(), 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  // Outside the enabled test, since Quit can be used during loading as well.
  highlight(kQuitButton);

  int major = 1, minor = 0;
  GetProgramVersion(&major, &minor);
  char version[32];
  // The minor number is padded to two digits: 1 and 5 give "Version 1.05".
  std::snprintf(version, sizeof version, "Version %d.%02d", major, minor);
  SetLinearFiltering(-1);
  DrawTextPixel(0.5f - TextWidthPixel(version) * 0.5f, 0.95f, version, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  SetPointFiltering(-1);
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetFrontEndStateRegistered = RegisterStateReset(&ResetFrontEndState);
}  // namespace
