// The achievements' slide-in banner (and the new-mode banner that shares its
// clock), and the achievements screen with its grid of thirty icons. The
// achievements themselves and the banner queue are the cars'
// (cars/achievements.cpp).
#include "cars/achievements.h"

#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/core/state_records.h"
#include "engine/store/settings.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/math_helpers.h"
#include "engine/game_interface.h"
#include "screens/achievements.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "cars/achievement_banners.h"
#include "screens/texture_loaders.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "screens/pictures_internal.h"
#include "trip/sound_names.h"

namespace {

// This rate scales both the clock and the easing, so changing it alters hold time and slide speed
// together. The clock thresholds of 5.0 and 10.0 are reached after about 3.33 and 6.67 units of
// frame time.
constexpr float kBannerRate = 1.5f;

// The screen's icons and its game-pad focus: back to these values on the game's reset.
struct AchievementsScreenState {
  // Texture, position and box are rewritten on each draw of the screen, before the cursor is
  // tested against them.
  BoxedSprite iconSprites[kAchievementCount];
  // Index into a grid of ten icons per row, kept within 0 to kAchievementCount - 1 by the modulo
  // in UpdateAchievementsScreen.
  int focus = 0;
};
StateRecord<AchievementsScreenState> g_screen;

// Pictures: the screen's background, the two banner panels, the 30 icons,
// registered at start-up; the game's reset keeps them.
struct AchievementPictures {
  TextureRecord* background = nullptr;
  TextureRecord* bannerPanel = nullptr;
  TextureRecord* modePanel = nullptr;
  TextureRecord* icons[kAchievementCount] = {};
};
AchievementPictures g_pictures;

// A missing picture counts as zero wide, which puts a right-aligned panel's left edge at 1.0.
float WidthOf(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }

// The shared clock and position: the panel slides down from above the screen,
// rests at the top edge, then slides back up.
void StepBannerClock() {
  const float dt = GetFrameTime();
  AchievementBanners.bannerClock += kBannerRate * dt;
  // The downward target lies past the resting place, so the easing reaches 0 and is cut off there
  // instead of creeping towards it ever more slowly. From clock 5.0 on, the target above the
  // screen pulls the panel back out.
  const float target = AchievementBanners.bannerClock < 5.0f ? 0.2f : -0.5f;
  AchievementBanners.bannerPosition = Lerp(AchievementBanners.bannerPosition, target, kBannerRate * dt);
  if (AchievementBanners.bannerPosition > 0.0f) AchievementBanners.bannerPosition = 0.0f;
}

void DrawCentredOnPanel(const char* text, float panelX, float panelW, float y) {
  // Half the width left over goes on each side: a text 0.1 wide on a panel 0.3 wide starts 0.1 in,
  // plus the tuned offset.
  const float x = panelX + kBannerTextOffsetX() + (panelW - TextWidthPixel(text)) / 2.0f;
  DrawTextPixel(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawModeBanner() {
  StepBannerClock();
  const float w = WidthOf(g_pictures.modePanel);
  const float x = 1.0f - w;
  DrawPictureTopLeft(g_pictures.modePanel, x, AchievementBanners.bannerPosition);
  SetLinearFiltering(0);
  const char* name = GetGameModeName(AchievementBanners.pendingModeBanner);
  if (name) DrawCentredOnPanel(name, x, w, AchievementBanners.bannerPosition + kBannerTextY());
  SetPointFiltering(0);
  // Clearing the pending mode hands the following frames back to the achievement queue.
  if (AchievementBanners.bannerClock > 10.0f) AchievementBanners.pendingModeBanner = 0;
}

}  // namespace

// ---- Banners ----
void DrawAchievementBanners() {
  // A mode banner goes first and returns early, so the shared clock is stepped at most once a
  // frame and queued achievements wait.
  if (AchievementBanners.pendingModeBanner != 0) {
    DrawModeBanner();
    return;
  }
  // Slot 0 is the banner on show and -1 marks an empty slot. The scan skips gaps and moves one
  // entry: -1, -1, 7, 4 becomes 7, -1, -1, 4. Drawing begins on the next call.
  if (AchievementBanners.bannerQueue[0] == -1) {
    for (int s = 1; s < kBannerQueueLength; ++s) {
      if (AchievementBanners.bannerQueue[s] != -1) {
        AchievementBanners.bannerQueue[0] = AchievementBanners.bannerQueue[s];
        AchievementBanners.bannerQueue[s] = -1;
        StartAchievementBanner();
        break;
      }
    }
    return;
  }
  StepBannerClock();
  const int id = AchievementBanners.bannerQueue[0];
  const float w = WidthOf(g_pictures.bannerPanel);
  const float x = 1.0f - w;
  const float y = AchievementBanners.bannerPosition;
  DrawPictureTopLeft(g_pictures.bannerPanel, x, y);
  // An id outside the icon table gets a bare panel, and still leaves the queue when its time is
  // up.
  if (id >= 0 && id < kAchievementCount) {
    DrawPictureTopLeft(g_pictures.icons[id], x + kBannerBadgeOffsetX(), y + kBannerBadgeOffsetY());
    SetLinearFiltering(0);
    const float textY = y + kBannerTextY();
    // This case is tied to the achievement's index, so reordering the achievements means changing
    // it too. Both lines take their place from the centred first word.
    if (id == 8) {
      // The long title goes on two lines.
      const float first = x + kBannerTextOffsetX() + (w - TextWidthPixel("Pella5")) / 2.0f;
      DrawTextPixel(first, textY - 0.005f, "Pella5", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
      DrawTextPixel(first - 0.03f, textY + 0.025f, "dissassembled", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      DrawCentredOnPanel(GetAchievementTitle(id), x, w, textY);
    }
    SetPointFiltering(0);
  }
  if (AchievementBanners.bannerClock > 10.0f) AchievementBanners.bannerQueue[0] = -1;
}

// ---- Start-up ----
namespace {
// When the texture table frees its records, the achievements' pictures are
// forgotten until the loader registers them again.
void ForgetAchievementTextures() {
  ForgetTextureRecord(g_pictures.background);
  ForgetTextureRecord(g_pictures.bannerPanel);
  ForgetTextureRecord(g_pictures.modePanel);
  for (TextureRecord*& icon : g_pictures.icons) ForgetTextureRecord(icon);
}
// Initialising this constant is what registers the callback.
const bool kAchievementTexturesHeld = RegisterTextureHolder(&ForgetAchievementTextures);
}  // namespace

void LoadAchievementTextures() {
  g_pictures.background = RegisterTextureHighlighted("achievements background", 0, 0);
  g_pictures.bannerPanel = RegisterTextureHighlighted("achievement banner", 0, 0);
  g_pictures.modePanel = RegisterTextureHighlighted("mode banner", 0, 0);
  for (TextureRecord*& icon : g_pictures.icons) icon = RegisterTextureHighlighted("achievement icon", 0, 0);
  // Zero is a valid achievement id, so empty slots need an explicit -1. Running the loader again
  // also drops any waiting banners.
  for (int& slot : AchievementBanners.bannerQueue) slot = -1;
}

// ---- Screen 5 ----
void EnterAchievementsScreen() {}

void UpdateAchievementsScreen() {
  if (IsScreenChangePending()) return;
  int move = 0;
  // Moves are positive so that the modulo never sees a negative number. With thirty icons, 20 acts
  // as -10, 40 as +10, 29 as -1 and 31 as +1: up from 3 gives 23, left from 0 gives 29. If several
  // directions are released together, the last test wins.
  if (WasDirectionReleased(kDirectionUp)) move = 20;
  if (WasDirectionReleased(kDirectionDown)) move = 40;
  if (WasDirectionReleased(kDirectionLeft)) move = 29;
  if (WasDirectionReleased(kDirectionRight)) move = 31;
  if (move != 0) {
    g_screen.focus = (g_screen.focus + move) % kAchievementCount;
    // Must match the icon positions in DrawAchievementsScreen, since the hover texts follow the
    // cursor. Focus 23 is column 3, row 2, giving x 0.35625 and y 0.52.
    SetCursorPosition((g_screen.focus % 10) * 0.09375f + 0.075f, (g_screen.focus / 10) * 0.15f + 0.22f);
  }
  if (WasMouseButtonClicked(0) || WasKeyReleased(27) || WasKeyReleased(13) || WasKeyReleased(' ')) {
    RequestScreen(ScreenState::MainMenu);
    PlayUiSound(kUiConfirmSound);
  }
}

void DrawAchievementsScreen() {
  DrawPictureTopLeft(g_pictures.background, 0.0f, 0.0f);
  DrawContinuePrompt();
  const float cx = GetCursorX();
  const float cy = GetCursorY();
  for (int i = 0; i < kAchievementCount; ++i) {
    BoxedSprite& icon = g_screen.iconSprites[i];
    icon.texture = g_pictures.icons[i];
    icon.x = (i % 10) * 0.09375f + 0.075f;
    icon.y = (i / 10) * 0.15f + 0.22f;
    if (icon.texture) {
      icon.FitBoxToTexture();
    } else {
      // Without a texture there is nothing to fit, and the box of an earlier one must not linger.
      icon.box = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // A locked icon is not drawn but keeps its position and box, so hovering over its place still
    // finds it.
    if (IsAchievementUnlocked(i) && icon.texture) DrawSprites(&icon, 1, 0.0f, 0.0f);
  }
  // The texts of every icon under the cursor, locked ones too; the reward only once won.
  for (int i = 0; i < kAchievementCount; ++i) {
    if (!g_screen.iconSprites[i].ContainsPoint(cx, cy, 0.0f, 0.0f)) continue;
    char title[96], condition[160], reward[96];
    // Each call passes a single size for all its buffers, hence two calls: title and reward must
    // stay equally long, while condition is larger.
    FormatAchievementHover(i, title, nullptr, reward, sizeof title);
    FormatAchievementHover(i, nullptr, condition, nullptr, sizeof condition);
    DrawTextPlain(0.05f, 0.625f, title, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    DrawTextPlain(0.05f, 0.725f, condition, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    if (reward[0]) DrawTextPlain(0.05f, 0.825f, reward, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

// ---- State ----
int GetAchievementFocus() { return g_screen.focus; }
// Points all icon slots at the same record and leaves the banner queue alone, unlike the loader.
void SetAchievementPictures(TextureRecord* background, TextureRecord* bannerPanel, TextureRecord* modePanel,
                                   TextureRecord* icon) {
  g_pictures.background = background;
  g_pictures.bannerPanel = bannerPanel;
  g_pictures.modePanel = modePanel;
  for (TextureRecord*& i : g_pictures.icons) i = icon;
}
