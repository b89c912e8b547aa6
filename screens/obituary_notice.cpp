// The obituary notice: gathers the passengers found dead in the player's car,
// empties their seats, and names each in turn over the interrupted screen.
#include "screens/obituary_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "engine/imports/driving.h"
#include "engine/imports/stops.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "entities/global_objects.h"
#include "entities/passenger.h"
#include "screens/name_tables.h"
#include "screens/prompt_pictures.h"
#include "tuning/tuning.h"
#include "world/trip_end.h"
#include "screens/pictures_internal.h"

namespace {

constexpr int kNoticeSound = 132;
constexpr int kLeaveSound = 2;
constexpr float kInputDelay = 3.0f;

// A fallen passenger as he was when he was found: his character and the names
// he carried (the texts are the name tables'; the seat's record may be emptied
// or refilled while his notice shows).
struct FallenMember {
  int character = -1;
  const char* prefix = nullptr;
  const char* first = nullptr;
  const char* second = nullptr;
};

struct ObituaryState {
  FallenMember waiting[kObituaryQueueCapacity];
  int waitingCount = 0;
  FallenMember current;
  const char* phrase = nullptr;
  float clock = 0.0f;
  float flash = 1.0f;
  int interrupted = ScreenState::Driving;
  int next = ScreenState::Driving;
};
ObituaryState g_notice;

struct ObituaryPictures {
  TextureRecord* portraits[kObituaryPortraitCount] = {};
};
ObituaryPictures g_pictures;

// The pseudo state that means "straight back": 34 in the extended edition, 33
// in the base edition, which has no state 33.
int ResumeState() { return HasTextureBrowser() ? 34 : 33; }

bool IsRoad(int state) { return state == ScreenState::Driving || state == ScreenState::DrivingResume; }

// Every seated member with no health left is noted in seat order and leaves
// his seat at once.
void GatherFallen() {
  for (int s = 0; s < 4; ++s) {
    Passenger* m = PlayerCarObject.seat[s];
    if (!m || m->character == kEmptySeatCharacter || m->health > 0.0f) continue;
    if (g_notice.waitingCount < kObituaryQueueCapacity)
      g_notice.waiting[g_notice.waitingCount++] = FallenMember{m->character, m->namePrefix, m->firstName, m->secondName};
    m->character = kEmptySeatCharacter;
  }
}

// The next waiting notice becomes the one shown; false when none waits.
bool TakeNextNotice() {
  if (g_notice.waitingCount == 0) return false;
  g_notice.current = g_notice.waiting[0];
  std::memmove(g_notice.waiting, g_notice.waiting + 1, sizeof(FallenMember) * (g_notice.waitingCount - 1));
  --g_notice.waitingCount;
  g_notice.waiting[g_notice.waitingCount] = FallenMember{};
  g_notice.phrase = RandomObituaryPhrase();
  return true;
}

void StartNotice() {
  g_notice.clock = 0.0f;
  g_notice.flash = 1.0f;
  PlaySound(kNoticeSound, nullptr);
}

void DrawCentred(TextureRecord* picture, float white) {
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  s.x = 0.5f;
  s.y = 0.5f;
  const float add = std::clamp(white, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) s.addColour[i] = add;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

void DrawLineCentred(const char* text, float y) {
  if (!text || !*text) return;
  DrawTextPixel(0.5f - TextWidthPixel(text) / 2.0f, y, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

void FormatName(char* out, int size) {
  const FallenMember& m = g_notice.current;
  const char* own = GetPlayerCharacterName();
  if (m.prefix) {
    if (m.first && m.second) std::snprintf(out, size, "%s %s %s", m.prefix, m.first, m.second);
    else if (m.first) std::snprintf(out, size, "%s %s", m.prefix, m.first);
    else std::snprintf(out, size, "%s %s", m.prefix, own ? own : "");
  } else {
    if (m.first && m.second) std::snprintf(out, size, "%s %s", m.first, m.second);
    else if (m.first) std::snprintf(out, size, "%s", m.first);
    else std::snprintf(out, size, "%s", own ? own : "");
  }
}

}  // namespace

// ---- Hand-over ----
void SetObituaryReturn(int interruptedState, int nextState) {
  g_notice.interrupted = interruptedState;
  g_notice.next = nextState;
}

void PrepareObituaryNotice(int interruptedState, int returnState) {
  if (GetScreenState() == ScreenState::Obituary) {
    // A death behind the notice: the notice already knows where it came from.
    GatherFallen();
    if (g_notice.current.character < 0 && TakeNextNotice()) StartNotice();
    return;
  }
  SetObituaryReturn(interruptedState, returnState);
  EnterObituaryScreen();
}

// ---- The screen ----
namespace {
// When the texture table frees its records, the obituary portraits are forgotten
// until the loader registers them again.
void ForgetObituaryTextures() {
  for (TextureRecord*& p : g_pictures.portraits) ForgetTextureRecord(p);
}
const bool kObituaryTexturesHeld = RegisterTextureHolder(&ForgetObituaryTextures);
}  // namespace

void LoadObituaryTextures() {
  for (TextureRecord*& p : g_pictures.portraits) p = RegisterTextureHighlighted("obituary portrait", 0, 0);
}

TextureRecord* GetObituaryPortrait(int character) {
  return character >= 0 && character < kObituaryPortraitCount ? g_pictures.portraits[character] : nullptr;
}

void EnterObituaryScreen() {
  StartNotice();
  g_notice.current = FallenMember{};
  g_notice.phrase = nullptr;
  for (FallenMember& m : g_notice.waiting) m = FallenMember{};
  g_notice.waitingCount = 0;
  GatherFallen();
  TakeNextNotice();
}

void UpdateObituaryScreen() {
  if (IsRoad(g_notice.interrupted)) UpdateDriving();
  else if (g_notice.interrupted == ScreenState::RussianRoulette) UpdateRussianRouletteStop();
  g_notice.clock += GetFrameTime();
  if (g_notice.clock <= kInputDelay || IsScreenChangePending()) return;
  if (!WasMouseButtonClicked(0) && !WasAnyKeyReleased()) return;
  if (TakeNextNotice()) {
    StartNotice();
    return;
  }
  g_notice.current = FallenMember{};
  if (g_notice.next == ResumeState()) SwitchScreenNow(g_notice.interrupted, false);
  else RequestScreen(g_notice.next);
  PlayUiSound(kLeaveSound);
}

void DrawObituaryScreen() {
  // Only the three screens a notice can interrupt are drawn beneath it.
  if (IsRoad(g_notice.interrupted)) DrawDriving();
  else if (g_notice.interrupted == ScreenState::SlotMachine) DrawSlotMachineScreen();
  else if (g_notice.interrupted == ScreenState::RussianRoulette) DrawRussianRouletteStop();
  SetLinearFiltering(0);
  DrawCentred(GetPauseFramePicture(), 0.0f);
  SetPointFiltering(0);
  if (g_notice.clock > kInputDelay) DrawContinuePrompt();
  if (g_notice.current.character >= 0) {
    DrawCentred(GetObituaryPortrait(g_notice.current.character), g_notice.flash);
    char name[160], first[160], second[160];
    FormatObituaryLines(name, first, second, sizeof name);
    SetLinearFiltering(0);
    const float y = kObituaryTextY(), step = kObituaryLineStep();
    DrawLineCentred(name, y);
    DrawLineCentred(first, y + step);
    DrawLineCentred(second, y + 2.0f * step);
    SetPointFiltering(0);
  }
  g_notice.flash = std::clamp(g_notice.flash - GetFrameTime(), 0.0f, 1.0f);
}

void FormatObituaryLines(char* name, char* first, char* second, int size) {
  name[0] = first[0] = second[0] = '\0';
  if (g_notice.current.character < 0 || size <= 0) return;
  FormatName(name, size);
  if (!g_notice.phrase) g_notice.phrase = RandomObituaryPhrase();
  char line[256];
  std::snprintf(line, sizeof line, "%s %d KM", g_notice.phrase ? g_notice.phrase : "", std::max(0, GetKmLeft()));
  // Cut at the first space at or after the middle character.
  const int length = static_cast<int>(std::strlen(line));
  const char* cut = std::strchr(line + length / 2, ' ');
  if (!cut) {
    std::snprintf(first, size, "%s", line);
    return;
  }
  std::snprintf(first, size, "%.*s", static_cast<int>(cut - line), line);
  std::snprintf(second, size, "%s", cut + 1);
}

// ---- Tests ----
int GetNoticeInterruptedState() { return g_notice.interrupted; }
int GetObituaryInterruptedStateForTest() { return g_notice.interrupted; }
int GetObituaryReturnStateForTest() { return g_notice.next; }
int GetObituaryCharacter() { return g_notice.current.character; }
int GetObituaryWaitingCount() { return g_notice.waitingCount; }
float GetObituaryClock() { return g_notice.clock; }
float GetObituaryFlash() { return g_notice.flash; }
void SetObituaryPortrait(int character, TextureRecord* portrait) {
  if (character >= 0 && character < kObituaryPortraitCount) g_pictures.portraits[character] = portrait;
}

void ResetObituaryNotice() { g_notice = ObituaryState{}; }

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetObituaryNoticeRegistered = RegisterStateReset(&ResetObituaryNotice);
}  // namespace
