// The victims list's screen (state 26), which rolls the list over the still road
// while the kills count down into the credits. The list itself is kept by the
// cars (cars/victims_list.cpp).
#include "cars/victims_list.h"

#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "screens/victims_list.h"
#include "trip/trip_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "trip/name_tables.h"
#include "screens/texture_loaders.h"
#include "cars/victims_list_state.h"
#include "tuning/tuning.h"
#include "cars/kill_register.h"
#include "driving/trip_end.h"
#include "driving/driving_frame.h"
#include "driving/hud_state.h"
#include "road/encounter_director.h"
#include "screens/pictures_internal.h"

namespace {

// Sizes the picture array, the loader's loop and the random pick on entry. With the two panels and
// the overlay it makes 53 registrations, so changing it moves the directory rows of every loader
// that runs later.
constexpr int kEndingPictureCount = 50;

// The pictures, registered at start-up; the game's reset keeps them.
struct VictimsListPictures {
  TextureRecord* creditsPanel = nullptr;
  TextureRecord* kmPanel = nullptr;
  TextureRecord* overlay = nullptr;
  TextureRecord* endingPictures[kEndingPictureCount] = {};
};
VictimsListPictures g_pictures;

// A null picture is skipped, so callers may pass one that was never registered. The single colour
// value goes into every component of the sprite's colour, which lets a value rising from 0 to 1
// act as a fade-in.
void DrawCentred(TextureRecord* picture, float x, float y, float w, float h, float colour) {
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  s.x = x;
  s.y = y;
  for (float& c : s.colour) c = colour;
  DrawSpritesSized(&s, 1, 0.0f, 0.0f, w, h);
}

}  // namespace


// ---- Start-up ----
namespace {
// When the texture table frees its records, the victims list's pictures are
// forgotten until the loader registers them again.
void ForgetVictimsListTextures() {
  ForgetTextureRecord(g_pictures.creditsPanel);
  ForgetTextureRecord(g_pictures.kmPanel);
  ForgetTextureRecord(g_pictures.overlay);
  for (TextureRecord*& p : g_pictures.endingPictures) ForgetTextureRecord(p);
}
// Initialising this constant is what registers the callback; its value is not read in this file.
const bool kVictimsListTexturesHeld = RegisterTextureHolder(&ForgetVictimsListTextures);
}  // namespace

void LoadVictimsListTextures() {
  // The order of these registrations is fixed, because each one takes the next row of the asset
  // directory. Swapping two would swap their pictures.
  g_pictures.creditsPanel = RegisterTexture("kill credits panel", 0, 0);
  g_pictures.kmPanel = RegisterTexture("kilometre panel", 0, 0);
  g_pictures.overlay = RegisterTextureHighlighted("victims overlay", 0, 0);
  for (TextureRecord*& p : g_pictures.endingPictures) p = RegisterTexture("ending picture", 0, 0);
}

// ---- Screen 26 ----
void EnterVictimsList() {
  TripVictims.scroll = 0.0f;
  TripVictims.paused = false;
  TripVictims.clock = 0.0f;
  // Read the run's kills before the first update, which starts overwriting them. The value is a
  // float so that it can shrink by fractions between frames.
  TripVictims.killCountdown = static_cast<float>(GetRunKills());
  // Picked once per visit, giving 0 to 49, so the picture does not change from frame to frame.
  TripVictims.picture = GameRand() % kEndingPictureCount;
  ClearRepeatCount();
  // The next state must be set before the screen is entered: it picks the track here, and later
  // the exit and whether the ending picture is drawn.
  PlayMusic(TripVictims.nextState == ScreenState::MainMenu ? 46 : 47, true);
  SettleWorldForVictimsList();
}

void UpdateVictimsList() {
  const float dt = GetFrameTime();
  const float s = kListScrollSpeed();
  if (!TripVictims.paused) TripVictims.scroll += s * dt;
  if (WasKeyReleased(' ')) TripVictims.paused = !TripVictims.paused;
  const int wheel = GetMouseWheel();
  if (wheel != 0) {
    // Clearing the wheel keeps one movement from being applied again on the next frame.
    SetMouseWheel(0);
    if (wheel < 1) {
      TripVictims.scroll += s * dt * 40.0f;
    } else {
      TripVictims.scroll -= s * dt * 50.0f;
    }
  }
  // These add to the automatic roll. While it runs, winding back nets 4 times the list speed and
  // winding on nets 5 times; paused, the figures are 5 and 4.
  if (IsKeyDown('A') || IsKeyDown('W')) TripVictims.scroll -= s * dt * 5.0f;
  if (IsKeyDown('S') || IsKeyDown('D')) TripVictims.scroll += s * dt * 4.0f;
  if (TripVictims.scroll < 0.0f) TripVictims.scroll = 0.0f;
  // The clock runs at 0.55 per second, so the limit of 3 below is passed after about 5.5 seconds.
  // Pausing the roll does not stop it.
  TripVictims.clock += 0.55f * dt;
  if (TripVictims.clock > 3.0f && !IsScreenChangePending()) {
    if (WasMouseButtonClicked(0) || WasKeyReleased(27) || WasKeyReleased(13)) {
      RequestScreen(TripVictims.nextState);
      PlayUiSound(kUiConfirmSound);
    }
  }
  // Aiming slightly below zero lets the countdown cross it, and the clamp then holds it at exactly
  // 0; aiming at 0 would only creep closer.
  TripVictims.killCountdown = Lerp(TripVictims.killCountdown, -0.1f, dt);
  if (TripVictims.killCountdown < 0.0f) TripVictims.killCountdown = 0.0f;
  // The run's own kill count is overwritten with the whole part each frame, so leaving early keeps
  // whatever remains.
  SetRunKills(static_cast<int>(TripVictims.killCountdown));
}

// Besides drawing, this rewinds the scroll once the last line is above -0.2. With 20 lines that
// line sits at 1.95 minus the scroll, so the list restarts when the scroll passes 2.15.
void DrawVictimsList() {
  UpdateBackgroundWorld();
  SetLinearFiltering(0);
  if (g_pictures.overlay) DrawCentred(g_pictures.overlay, 0.5f, 0.5f, g_pictures.overlay->scaledWidth, g_pictures.overlay->scaledHeight, 1.0f);
  SetPointFiltering(0);

  char line[256];
  for (int i = 0; i < TripVictims.count; ++i) {
    const float y = static_cast<float>(i) * 0.05f + 1.0f - TripVictims.scroll;
    if (y < -0.2f || y > 1.2f) continue;
    FormatVictimsListLine(i, line, sizeof line);
    if (!line[0]) continue;
    const bool place = TripVictims.list[i].isPlaceLine != 0;
    const float w = place ? TextWidthBold(line) : TextWidthPlain(line);
    // Centres the line in the left 0.3 of the screen: a width of 0.1 starts at 0.1. A width of 0.4
    // would start at -0.05, so it is moved to the edge.
    float x = (0.3f - w) / 2.0f;
    if (x < 0.0f) x = 0.0f;
    for (int k = 0; k < kTextOverdraw(); ++k) {
      if (place) {
        DrawTextBold(x, y, line, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
      } else {
        DrawTextPlain(x, y, line, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
      }
    }
  }
  // The roll repeats once its last line has risen past the top.
  if (TripVictims.count > 0 && static_cast<float>(TripVictims.count - 1) * 0.05f + 1.0f - TripVictims.scroll < -0.2f) TripVictims.scroll = 0.0f;

  const float panelX = kVictimsSpriteAX();
  const float panelY = kVictimsSpriteAY();
  const float panelW = g_pictures.creditsPanel ? g_pictures.creditsPanel->scaledWidth : 0.0f;
  const float panelH = g_pictures.creditsPanel ? g_pictures.creditsPanel->scaledHeight : 0.0f;
  DrawCentred(g_pictures.creditsPanel, panelX, panelY, panelW, panelH, 1.0f);
  if (TripVictims.clock > 3.0f) DrawContinuePrompt();
  DrawKillCounter();

  // Kills still counting down are held back from the credits: 120 credits with 30 left show 90,
  // rising to 120 as the countdown ends. Widening before the subtraction avoids int overflow, and
  // the limits keep the number to six digits.
  long long credits = static_cast<long long>(GetKillCredits()) - static_cast<long long>(TripVictims.killCountdown);
  if (credits < 0) credits = 0;
  if (credits > 999999) credits = 999999;
  std::snprintf(line, sizeof line, "%lld", credits);
  const float scale = kCounterTextScale();
  // Subtracting the scaled text width aligns the number on its right end, so it grows leftwards as
  // digits are added. The offsets follow the panel's position and size.
  DrawTextPixelHiRes(0.205f - TextWidthPixelHiRes(line) * scale + panelX - 0.28f * panelW, panelY - 0.35f * panelH,
                     line, scale, 1.0f, 1.0f, 1.0f, 1.0f);

  if (TripVictims.nextState == ScreenState::MainMenu) {
    // The ending picture fades in while the clock goes from 0 to 1, roughly 1.8 seconds, then
    // stays at full colour.
    const float t = TripVictims.clock < 1.0f ? TripVictims.clock : 1.0f;
    TextureRecord* picture = g_pictures.endingPictures[TripVictims.picture % kEndingPictureCount];
    if (picture) {
      // The extended edition's design space is twice the base edition's: its
      // pictures are drawn at twice their size to fill the same part of the screen.
      const float f = GetDesignWidth() >= 1280 ? 2.0f : 1.0f;
      DrawCentred(picture, kVictimsSpriteBX(), kVictimsSpriteBY(), picture->scaledWidth * f,
                  picture->scaledHeight * f, t);
    }
    if (g_pictures.kmPanel) {
      DrawCentred(g_pictures.kmPanel, kVictimsSpriteCX(), kVictimsSpriteCY(), g_pictures.kmPanel->scaledWidth, g_pictures.kmPanel->scaledHeight,
                  1.0f);
    }
    int km = GetKmLeft();
    if (km < 0) km = 0;
    std::snprintf(line, sizeof line, "%d", km);
    // Half the scaled width is taken off to centre the distance on the kilometre panel. It is
    // drawn even when that panel's picture is null.
    DrawTextPixelHiRes(kVictimsSpriteCX() - TextWidthPixelHiRes(line) * scale / 2.0f,
                       kVictimsSpriteCY() + kVictimsTextOffsetY(), line, scale, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

// ---- Pictures for tests ----
void SetVictimsListPictures(TextureRecord* creditsPanel, TextureRecord* kmPanel, TextureRecord* overlay,
                                   TextureRecord* endingPicture) {
  // Only the pointers are stored, so the records must outlive their use here. One picture fills
  // every ending slot, which makes the random pick irrelevant to the result.
  g_pictures.creditsPanel = creditsPanel;
  g_pictures.kmPanel = kmPanel;
  g_pictures.overlay = overlay;
  for (TextureRecord*& p : g_pictures.endingPictures) p = endingPicture;
}
