// Achievements: the unlock with its cascades, the banner queue with the slide-in
// banner (and the new-mode banner that shares its clock), and the achievements
// screen with its grid of thirty icons.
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
#include "cars/car_objects.h"
#include "screens/texture_loaders.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "screens/pictures_internal.h"
#include "trip/sound_names.h"

namespace {

struct AchievementText {
  const char* title;
  const char* condition;
  const char* reward;
};

const AchievementText kAchievementTable[kAchievementCount] = {
    {"Mecha Vrell", "Get all other achievements.", "Unlock Mecha Vrell!"},
    {"They're all dead!", "Kill 25000 people in all games combined.", "Unlock the tank runs."},
    {"That concert!", "Finish the game and get the good ending.", "Unlock the rpg turret car."},
    {"No Ticket!", "Finish the game and get the bad ending.", "Unlock the machine cannon turret car."},
    {"The Messiah.", "Finish the game and die for their wins.", "Unlock the machine gun turret car."},
    {"It's no use.", "Finish the game and get the very bad ending.", "Unlock the saw turret car."},
    {"Did it all.", "Unlock by seeing all four main endings.", "Unlock the gunship car."},
    {"Panzerfaust.", "Destroy one of the tank groupies.", "Unlock the rocket car."},
    {"Pella5 dissassembled.", "Destroy Pella5.", "Unlock the harvester."},
    {"Roswell 666.", "Destroy the groupie from outer space.", "Unlock the armored truck."},
    {"Saw.", "Destroy the saw groupies.", "Unlock the muscle car."},
    {"Mastermind.", "Destroy the brain groupie.", "Unlock Shield Car"},
    {"Bandcruiser.", "Destroy the landcruiser groupies.", "Unlock the super drugs."},
    {"Clown.", "Destroy the Clowns.", "Unlock the super car upgrades."},
    {"Anarchy.", "Bring the punk to the concert.", "Unlock his car."},
    {"Bear.", "Bring the bear to the concert.", "Unlock his car."},
    {"Enraged.", "Bring the rager to the concert.", "Unlock his car."},
    {"Metal!", "Bring the black metal head to the concert.", "Unlock his car."},
    {"Sadness.", "Bring the emo to the concert.", "Unlock her car."},
    {"Fat Blood.", "Bring the goth to the concert.", "Unlock her car."},
    {"The Pain!", "Bring the gimp to the concert.", "Unlock his car."},
    {"Bucketlist.", "Bring the terminal patient to the concert.", "Unlock his car."},
    {"ET thrash home.", "Bring the alien to the concert.", "Unlock his car."},
    {"Guns and fun.", "Bring the veteran to the concert.", "Unlock her car."},
    {"Change.", "Bring the hobo to the concert.", "Unlock his car."},
    {"Horsey.", "Bring the horse to the concert.", "Unlock his car."},
    {"Rumble!", "Bring the wrestler to the concert.", "Unlock his car."},
    {"Hockey!", "Bring the road warrior to the concert.", "Unlock his car."},
    {"Brutal peace.", "Bring the hippie to the concert.", "Unlock his car."},
    {"BJ/HJ/whatever.", "Bring the street worker to the concert.", "Unlock his/her car."},
};

const char* const kGameModeNames[kGameModeCount] = {
    "Easy",       "Medium",         "Hard",         "Arcade Medium",       "Arcade Hard",       "Endurance Medium",
    "Endurance Hard", "Turbo Medium", "Turbo Hard", "Arcade Turbo Medium", "Arcade Turbo Hard", "Boss Mode",
    "Random"};

constexpr int kBitsOneToTwentyNine = 0x3FFFFFFE;
constexpr int kEndingBits = 0x3C;  // achievements 2..5
constexpr float kBannerRate = 1.5f;

// The banner queue and the screen's state: back to these values on the game's reset.
struct AchievementsState {
  int bannerQueue[kBannerQueueLength] = {-1, -1, -1, -1, -1, -1, -1, -1};
  float bannerClock = 0.0f;
  float bannerPosition = -1.0f;
  int pendingModeBanner = 0;
  BoxedSprite iconSprites[kAchievementCount];
  int focus = 0;
};
StateRecord<AchievementsState> g_achievements;

// Pictures: the screen's background, the two banner panels, the 30 icons,
// registered at start-up; the game's reset keeps them.
struct AchievementPictures {
  TextureRecord* background = nullptr;
  TextureRecord* bannerPanel = nullptr;
  TextureRecord* modePanel = nullptr;
  TextureRecord* icons[kAchievementCount] = {};
};
AchievementPictures g_pictures;

bool IsUnlocked(int id) { return (GetAchievementMask() >> id) & 1; }

void StartBanner() {
  g_achievements.bannerClock = 0.0f;
  g_achievements.bannerPosition = -1.0f;
  PlaySound(kAchievementSound, &PlayerCarObject);
}

float WidthOf(const TextureRecord* t) { return t ? t->scaledWidth : 0.0f; }

// The shared clock and position: the panel slides down from above the screen,
// rests at the top edge, then slides back up.
void StepBannerClock() {
  const float dt = GetFrameTime();
  g_achievements.bannerClock += kBannerRate * dt;
  const float target = g_achievements.bannerClock < 5.0f ? 0.2f : -0.5f;
  g_achievements.bannerPosition = Lerp(g_achievements.bannerPosition, target, kBannerRate * dt);
  if (g_achievements.bannerPosition > 0.0f) g_achievements.bannerPosition = 0.0f;
}

void DrawCentredOnPanel(const char* text, float panelX, float panelW, float y) {
  const float x = panelX + kBannerTextOffsetX() + (panelW - TextWidthPixel(text)) / 2.0f;
  DrawTextPixel(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawModeBanner() {
  StepBannerClock();
  const float w = WidthOf(g_pictures.modePanel);
  const float x = 1.0f - w;
  DrawPictureTopLeft(g_pictures.modePanel, x, g_achievements.bannerPosition);
  SetLinearFiltering(0);
  const char* name = GetGameModeName(g_achievements.pendingModeBanner);
  if (name) DrawCentredOnPanel(name, x, w, g_achievements.bannerPosition + kBannerTextY());
  SetPointFiltering(0);
  if (g_achievements.bannerClock > 10.0f) g_achievements.pendingModeBanner = 0;
}

}  // namespace

// ---- Texts ----
const char* GetAchievementTitle(int id) {
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].title : nullptr;
}
const char* GetAchievementCondition(int id) {
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].condition : nullptr;
}
const char* GetAchievementReward(int id) {
  return id >= 0 && id < kAchievementCount ? kAchievementTable[id].reward : nullptr;
}
const char* GetGameModeName(int mode) { return mode >= 0 && mode < kGameModeCount ? kGameModeNames[mode] : nullptr; }

// ---- Unlocking ----
void UnlockAchievement(int id) {
  // No achievement can be won on the easy difficulty.
  if (CurrentTrip.difficulty == 0) return;
  // Bit 31 is never set; anything else outside the ids is no achievement.
  if (id < 0 || id > kHiddenAchievement) return;
  if (IsUnlocked(id)) return;
  AddAchievementBits(1 << id);
  if (id == kHiddenAchievement) return;

  if (g_achievements.bannerQueue[0] == -1) {
    g_achievements.bannerQueue[0] = id;
    StartBanner();
  } else {
    for (int s = 1; s < kBannerQueueLength; ++s) {
      if (g_achievements.bannerQueue[s] == -1) {
        g_achievements.bannerQueue[s] = id;
        break;
      }
    }
    // With all eight slots taken the banner is dropped; the bit stays set.
  }

  if (id >= 2 && id <= 5 && (GetAchievementMask() & kEndingBits) == kEndingBits) UnlockAchievement(6);
  if (!IsUnlocked(0) && (GetAchievementMask() & kBitsOneToTwentyNine) == kBitsOneToTwentyNine &&
      CurrentTrip.difficulty != 0) {
    UnlockAchievement(0);
  }
}

void CheckCompletionAchievement() {
  if (!IsUnlocked(0) && (GetAchievementMask() & kBitsOneToTwentyNine) == kBitsOneToTwentyNine) UnlockAchievement(0);
}

void ShowModeUnlockedBanner(int mode) {
  g_achievements.pendingModeBanner = mode;
  StartBanner();
}

// ---- Banners ----
void DrawAchievementBanners() {
  if (g_achievements.pendingModeBanner != 0) {
    DrawModeBanner();
    return;
  }
  if (g_achievements.bannerQueue[0] == -1) {
    for (int s = 1; s < kBannerQueueLength; ++s) {
      if (g_achievements.bannerQueue[s] != -1) {
        g_achievements.bannerQueue[0] = g_achievements.bannerQueue[s];
        g_achievements.bannerQueue[s] = -1;
        StartBanner();
        break;
      }
    }
    return;
  }
  StepBannerClock();
  const int id = g_achievements.bannerQueue[0];
  const float w = WidthOf(g_pictures.bannerPanel);
  const float x = 1.0f - w;
  const float y = g_achievements.bannerPosition;
  DrawPictureTopLeft(g_pictures.bannerPanel, x, y);
  if (id >= 0 && id < kAchievementCount) {
    DrawPictureTopLeft(g_pictures.icons[id], x + kBannerBadgeOffsetX(), y + kBannerBadgeOffsetY());
    SetLinearFiltering(0);
    const float textY = y + kBannerTextY();
    if (id == 8) {
      // The long title goes on two lines.
      const float first = x + kBannerTextOffsetX() + (w - TextWidthPixel("Pella5")) / 2.0f;
      DrawTextPixel(first, textY - 0.005f, "Pella5", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
      DrawTextPixel(first - 0.03f, textY + 0.025f, "dissassembled", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      DrawCentredOnPanel(kAchievementTable[id].title, x, w, textY);
    }
    SetPointFiltering(0);
  }
  if (g_achievements.bannerClock > 10.0f) g_achievements.bannerQueue[0] = -1;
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
const bool kAchievementTexturesHeld = RegisterTextureHolder(&ForgetAchievementTextures);
}  // namespace

void LoadAchievementTextures() {
  g_pictures.background = RegisterTextureHighlighted("achievements background", 0, 0);
  g_pictures.bannerPanel = RegisterTextureHighlighted("achievement banner", 0, 0);
  g_pictures.modePanel = RegisterTextureHighlighted("mode banner", 0, 0);
  for (TextureRecord*& icon : g_pictures.icons) icon = RegisterTextureHighlighted("achievement icon", 0, 0);
  for (int& slot : g_achievements.bannerQueue) slot = -1;
}

// ---- Screen 5 ----
void EnterAchievementsScreen() {}

void UpdateAchievementsScreen() {
  if (IsScreenChangePending()) return;
  int move = 0;
  if (WasDirectionReleased(kDirectionUp)) move = 20;
  if (WasDirectionReleased(kDirectionDown)) move = 40;
  if (WasDirectionReleased(kDirectionLeft)) move = 29;
  if (WasDirectionReleased(kDirectionRight)) move = 31;
  if (move != 0) {
    g_achievements.focus = (g_achievements.focus + move) % kAchievementCount;
    SetCursorPosition((g_achievements.focus % 10) * 0.09375f + 0.075f, (g_achievements.focus / 10) * 0.15f + 0.22f);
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
    BoxedSprite& icon = g_achievements.iconSprites[i];
    icon.texture = g_pictures.icons[i];
    icon.x = (i % 10) * 0.09375f + 0.075f;
    icon.y = (i / 10) * 0.15f + 0.22f;
    if (icon.texture) {
      icon.FitBoxToTexture();
    } else {
      icon.box = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (IsUnlocked(i) && icon.texture) DrawSprites(&icon, 1, 0.0f, 0.0f);
  }
  // The texts of every icon under the cursor, locked ones too; the reward only once won.
  for (int i = 0; i < kAchievementCount; ++i) {
    if (!g_achievements.iconSprites[i].ContainsPoint(cx, cy, 0.0f, 0.0f)) continue;
    char title[96], condition[160], reward[96];
    FormatAchievementHover(i, title, nullptr, reward, sizeof title);
    FormatAchievementHover(i, nullptr, condition, nullptr, sizeof condition);
    DrawTextPlain(0.05f, 0.625f, title, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    DrawTextPlain(0.05f, 0.725f, condition, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    if (reward[0]) DrawTextPlain(0.05f, 0.825f, reward, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

void FormatAchievementHover(int id, char* title, char* condition, char* reward, int size) {
  if (size <= 0) return;
  const size_t n = static_cast<size_t>(size);
  const bool valid = id >= 0 && id < kAchievementCount;
  if (title) std::snprintf(title, n, "%s", valid ? kAchievementTable[id].title : "");
  if (condition) {
    if (valid && id == 1) {
      std::snprintf(condition, n, "%d / %s", GetLifetimeKills(), kAchievementTable[id].condition);
    } else {
      std::snprintf(condition, n, "%s", valid ? kAchievementTable[id].condition : "");
    }
  }
  // The reward shows only once the achievement is won.
  if (reward) std::snprintf(reward, n, "%s", valid && IsUnlocked(id) ? kAchievementTable[id].reward : "");
}

// ---- State ----
int GetBannerQueueSlot(int slot) { return slot >= 0 && slot < kBannerQueueLength ? g_achievements.bannerQueue[slot] : -1; }
float GetBannerClock() { return g_achievements.bannerClock; }
float GetBannerPosition() { return g_achievements.bannerPosition; }
int GetPendingModeBanner() { return g_achievements.pendingModeBanner; }
int GetAchievementFocus() { return g_achievements.focus; }
void SetAchievementPictures(TextureRecord* background, TextureRecord* bannerPanel, TextureRecord* modePanel,
                                   TextureRecord* icon) {
  g_pictures.background = background;
  g_pictures.bannerPanel = bannerPanel;
  g_pictures.modePanel = modePanel;
  for (TextureRecord*& i : g_pictures.icons) i = icon;
}
