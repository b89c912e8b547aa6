// The victims list: its lines, the append rules that group victims by kind and
// place, screen 26 that rolls the list over the still road while the kills count
// down into the credits, and save section LVL.
#include "screens/victims_list.h"

#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/imports/driving.h"
#include "engine/imports/game_state.h"
#include "engine/imports/screens.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "entities/cars.h"
#include "entities/global_objects.h"
#include "screens/name_tables.h"
#include "screens/texture_loaders.h"
#include "tuning/tuning.h"
#include "world/kill_register.h"
#include "world/trip_end.h"
#include "world/trip_end_neighbours.h"

namespace {

const char* const kKindTags[kVictimKindTags] = {
    "[Pedestrian]",          "[RPG]",     "[Suicide Bomber]", "[Enemy]",   "[Moto]",    "[Russian Roulette]",
    "[Slot Machine]",        "[Friend]",  "[Route 666 Patrol]", "[Trailer Park Patrol]", "[Eastmoron Baptists]",
    "[Aryan Roadkillers]",   "[Groupies]", "[Clown]",          "[Geeks]",   "[Furends]", "[Aliens]"};

const char* const kTitleLine = " [Victims of your road trip]";
const char* const kRestartLine = "...";
constexpr int kClownKind = 13;
constexpr int kFriendKind = 7;
constexpr int kMechaVrellModel = 69;
constexpr int kEndingPictureCount = 50;

VictimEntry g_list[kVictimsListCapacity];
int g_count = 0;
int g_currentKind = kNoVictimKind;
const char* g_place[3] = {};
const char* g_lastPlace[3] = {};
int g_nextState = ScreenState::MainMenu;
int g_recorded = 0;
const char* g_lastFirst = nullptr;
const char* g_lastSurname = nullptr;
int g_lastKind = -1;

// Screen state.
float g_scroll = 0.0f;
bool g_paused = false;
float g_clock = 0.0f;
float g_killCountdown = 0.0f;
int g_picture = 0;

// Pictures.
TextureRecord* g_creditsPanel = nullptr;
TextureRecord* g_kmPanel = nullptr;
TextureRecord* g_overlay = nullptr;
TextureRecord* g_endingPictures[kEndingPictureCount] = {};

void Append(const char* a, const char* b, const char* c, int isPlace) {
  if (g_count >= kVictimsListCapacity) return;
  g_list[g_count++] = VictimEntry{a, b, c, isPlace};
}

void DrawCentred(TextureRecord* picture, float x, float y, float w, float h, float colour) {
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  s.x = x;
  s.y = y;
  for (float& c : s.colour) c = colour;
  DrawSpritesSized(&s, 1, 0.0f, 0.0f, w, h);
}

const char* OrEmpty(const char* s) { return s ? s : ""; }

}  // namespace

// ---- The list ----
void AddVictim(const char* firstName, const char* surname, int kind) {
  if (GetScreenState() == ScreenState::VictimsList) return;
  const char* first = firstName;
  const char* last = surname;
  if (kind == kClownKind) {
    first = RandomClownName();
    last = nullptr;
  } else if (!first) {
    first = (GameRand() & 1) ? RandomMaleFirstName() : RandomFemaleFirstName();
    last = RandomSurname();
  }
  if (kind == kFriendKind && PlayerCarObject.model == kMechaVrellModel) {
    first = "Mecha-Vrell";
    last = nullptr;
  }
  ++g_recorded;
  g_lastFirst = first;
  g_lastSurname = last;
  g_lastKind = kind;
  if (g_place[0] != g_lastPlace[0] || g_place[1] != g_lastPlace[1] || g_place[2] != g_lastPlace[2]) {
    for (int i = 0; i < 3; ++i) g_lastPlace[i] = g_place[i];
    g_currentKind = kNoVictimKind;
  }
  if (kind != g_currentKind) {
    Append(nullptr, nullptr, nullptr, 0);
    if (kind >= 0 && kind < kVictimKindTags) {
      Append(kKindTags[kind], nullptr, nullptr, 0);
      Append(g_place[0], g_place[1], g_place[2], 1);
      Append(first, nullptr, last, 0);
    }
    g_currentKind = kind;
  } else {
    Append(first, nullptr, last, 0);
  }
}

void SetVictimPlace(const char* adjective, const char* noun, const char* suffix) {
  g_place[0] = adjective;
  g_place[1] = noun;
  g_place[2] = suffix;
}

void ClearVictimsList() {
  g_count = 0;
  Append(kTitleLine, nullptr, nullptr, 0);
  Append(nullptr, nullptr, nullptr, 0);
  g_currentKind = kNoVictimKind;
}

void SetEndingState(int state) { g_nextState = state; }
int GetEndingState() { return g_nextState; }
void SetEndingStateForTest(int state) { SetEndingState(state); }

const char* GetVictimKindTag(int kind) { return kind >= 0 && kind < kVictimKindTags ? kKindTags[kind] : nullptr; }
int GetVictimsListCount() { return g_count; }
const VictimEntry* GetVictimsListEntry(int index) { return index >= 0 && index < g_count ? &g_list[index] : nullptr; }

void FormatVictimsListLine(int index, char* out, int size) {
  if (!out || size <= 0) return;
  out[0] = '\0';
  const VictimEntry* e = GetVictimsListEntry(index);
  if (!e) return;
  if (e->isPlaceLine) {
    if (e->a) {
      std::snprintf(out, static_cast<size_t>(size), "at %s %s %s", e->a, OrEmpty(e->b), OrEmpty(e->c));
    } else {
      std::snprintf(out, static_cast<size_t>(size), "at %s %s", OrEmpty(e->b), OrEmpty(e->c));
    }
  } else if (e->a && e->c) {
    std::snprintf(out, static_cast<size_t>(size), "%s %s", e->a, e->c);
  } else if (e->a) {
    std::snprintf(out, static_cast<size_t>(size), "%s", e->a);
  }
}

// Section LVL holds no fields: a load restarts the list (the victims of the
// saved part of the trip are not kept) and trusts nothing else.
void SerializeVictimsList() {
  if (IsLoadingSave()) {
    ClearVictimsList();
    Append(kRestartLine, nullptr, nullptr, 0);
  }
}

// ---- Start-up ----
void LoadVictimsListTextures() {
  g_creditsPanel = RegisterTexture("kill credits panel", 0, 0);
  g_kmPanel = RegisterTexture("kilometre panel", 0, 0);
  g_overlay = RegisterTextureHighlighted("victims overlay", 0, 0);
  for (TextureRecord*& p : g_endingPictures) p = RegisterTexture("ending picture", 0, 0);
}

// ---- Screen 26 ----
void EnterVictimsList() {
  g_scroll = 0.0f;
  g_paused = false;
  g_clock = 0.0f;
  g_killCountdown = static_cast<float>(GetRunKills());
  g_picture = GameRand() % kEndingPictureCount;
  ClearRepeatCount();
  PlayMusic(g_nextState == ScreenState::MainMenu ? 46 : 47, true);
  SettleWorldForVictimsList();
}

void UpdateVictimsList() {
  const float dt = GetFrameTime();
  const float s = kListScrollSpeed();
  if (!g_paused) g_scroll += s * dt;
  if (WasKeyReleased(' ')) g_paused = !g_paused;
  const int wheel = GetMouseWheel();
  if (wheel != 0) {
    SetMouseWheel(0);
    if (wheel < 1) {
      g_scroll += s * dt * 40.0f;
    } else {
      g_scroll -= s * dt * 50.0f;
    }
  }
  if (IsKeyDown('A') || IsKeyDown('W')) g_scroll -= s * dt * 5.0f;
  if (IsKeyDown('S') || IsKeyDown('D')) g_scroll += s * dt * 4.0f;
  if (g_scroll < 0.0f) g_scroll = 0.0f;
  g_clock += 0.55f * dt;
  if (g_clock > 3.0f && !IsScreenChangePending()) {
    if (WasMouseButtonClicked(0) || WasKeyReleased(27) || WasKeyReleased(13)) {
      RequestScreen(g_nextState);
      PlayUiSound(2);
    }
  }
  g_killCountdown = Lerp(g_killCountdown, -0.1f, dt);
  if (g_killCountdown < 0.0f) g_killCountdown = 0.0f;
  SetRunKills(static_cast<int>(g_killCountdown));
}

void DrawVictimsList() {
  UpdateBackgroundWorld();
  SetLinearFiltering(0);
  if (g_overlay) DrawCentred(g_overlay, 0.5f, 0.5f, g_overlay->scaledWidth, g_overlay->scaledHeight, 1.0f);
  SetPointFiltering(0);

  char line[256];
  for (int i = 0; i < g_count; ++i) {
    const float y = static_cast<float>(i) * 0.05f + 1.0f - g_scroll;
    if (y < -0.2f || y > 1.2f) continue;
    FormatVictimsListLine(i, line, sizeof line);
    if (!line[0]) continue;
    const bool place = g_list[i].isPlaceLine != 0;
    const float w = place ? TextWidthBold(line) : TextWidthPlain(line);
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
  if (g_count > 0 && static_cast<float>(g_count - 1) * 0.05f + 1.0f - g_scroll < -0.2f) g_scroll = 0.0f;

  const float panelX = kVictimsSpriteAX();
  const float panelY = kVictimsSpriteAY();
  const float panelW = g_creditsPanel ? g_creditsPanel->scaledWidth : 0.0f;
  const float panelH = g_creditsPanel ? g_creditsPanel->scaledHeight : 0.0f;
  DrawCentred(g_creditsPanel, panelX, panelY, panelW, panelH, 1.0f);
  if (g_clock > 3.0f) DrawContinuePrompt();
  DrawKillCounter();

  long long credits = static_cast<long long>(GetKillCredits()) - static_cast<long long>(g_killCountdown);
  if (credits < 0) credits = 0;
  if (credits > 999999) credits = 999999;
  std::snprintf(line, sizeof line, "%lld", credits);
  const float scale = kCounterTextScale();
  DrawTextPixelHiRes(0.205f - TextWidthPixelHiRes(line) * scale + panelX - 0.28f * panelW, panelY - 0.35f * panelH,
                     line, scale, 1.0f, 1.0f, 1.0f, 1.0f);

  if (g_nextState == ScreenState::MainMenu) {
    const float t = g_clock < 1.0f ? g_clock : 1.0f;
    TextureRecord* picture = g_endingPictures[g_picture % kEndingPictureCount];
    if (picture) {
      // The extended edition's design space is twice the base edition's: its
      // pictures are drawn at twice their size to fill the same part of the screen.
      const float f = GetDesignWidth() >= 1280 ? 2.0f : 1.0f;
      DrawCentred(picture, kVictimsSpriteBX(), kVictimsSpriteBY(), picture->scaledWidth * f,
                  picture->scaledHeight * f, t);
    }
    if (g_kmPanel) {
      DrawCentred(g_kmPanel, kVictimsSpriteCX(), kVictimsSpriteCY(), g_kmPanel->scaledWidth, g_kmPanel->scaledHeight,
                  1.0f);
    }
    int km = GetKmLeft();
    if (km < 0) km = 0;
    std::snprintf(line, sizeof line, "%d", km);
    DrawTextPixelHiRes(kVictimsSpriteCX() - TextWidthPixelHiRes(line) * scale / 2.0f,
                       kVictimsSpriteCY() + kVictimsTextOffsetY(), line, scale, 1.0f, 1.0f, 1.0f, 1.0f);
  }
}

// ---- State ----
float GetVictimsListScroll() { return g_scroll; }
float GetVictimsListClock() { return g_clock; }
float GetKillCountdown() { return g_killCountdown; }
bool IsVictimsListPaused() { return g_paused; }
int GetVictimsListPicture() { return g_picture; }
void SetVictimsListPicturesForTest(TextureRecord* creditsPanel, TextureRecord* kmPanel, TextureRecord* overlay,
                                   TextureRecord* endingPicture) {
  g_creditsPanel = creditsPanel;
  g_kmPanel = kmPanel;
  g_overlay = overlay;
  for (TextureRecord*& p : g_endingPictures) p = endingPicture;
}
int GetRecordedVictimCount() { return g_recorded; }
const char* GetLastVictimFirstName() { return OrEmpty(g_lastFirst); }
const char* GetLastVictimSurname() { return OrEmpty(g_lastSurname); }
int GetLastVictimKind() { return g_lastKind; }
void ResetRecordedVictimsForTest() {
  g_recorded = 0;
  g_lastFirst = g_lastSurname = nullptr;
  g_lastKind = -1;
}
void ResetVictimsListState() {
  ResetRecordedVictimsForTest();
  g_count = 0;
  g_currentKind = kNoVictimKind;
  for (int i = 0; i < 3; ++i) g_place[i] = g_lastPlace[i] = nullptr;
  g_nextState = ScreenState::MainMenu;
  g_scroll = 0.0f;
  g_paused = false;
  g_clock = 0.0f;
  g_killCountdown = 0.0f;
  g_picture = 0;
}
