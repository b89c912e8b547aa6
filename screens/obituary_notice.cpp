// The obituary notice: names each of the passengers found dead in the player's
// car (driving/fallen_passengers.cpp gathers them) in turn over the interrupted
// screen.
#include "screens/obituary_notice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "driving/driving_frame.h"
#include "stops/russian_roulette.h"
#include "stops/slot_machine.h"
#include "trip/trip_state.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/picture_draws.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "trip/name_tables.h"
#include "driving/obituary_state.h"
#include "driving/prompt_pictures.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "screens/pictures_internal.h"
#include "screens/texture_loaders.h"
#include "trip/sound_names.h"

namespace {

// The clock must pass this value before input counts. UpdateObituaryScreen and DrawObituaryScreen
// both test it, so the continue prompt appears just when a click or key starts to work.
constexpr float kInputDelay = 3.0f;

struct ObituaryPictures {
  // Indexed by character number. The records belong to the texture table, so the slots have to be
  // forgotten when it frees them.
  TextureRecord* portraits[kObituaryPortraitCount] = {};
};
ObituaryPictures g_pictures;

// The pseudo state that means "straight back": 34 in the extended edition, 33
// in the base edition, which has no state 33.
int ResumeState() { return HasTextureBrowser() ? 34 : 33; }

// Both driving states run and draw through the same functions, so the notice treats them as one.
bool IsRoad(int state) { return state == ScreenState::Driving || state == ScreenState::DrivingResume; }

void DrawLineCentred(const char* text, float y) {
  if (!text || !*text) return;
  DrawTextPixel(0.5f - TextWidthPixel(text) / 2.0f, y, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Builds the name from the parts the current member has. The second name is used only together
// with a first one, and when the first is missing the player character's name stands in. snprintf
// cuts a name that is too long for the buffer.
void FormatName(char* out, int size) {
  const FallenMember& m = Obituaries.current;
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

// ---- The screen ----
namespace {
// When the texture table frees its records, the obituary portraits are forgotten
// until the loader registers them again.
void ForgetObituaryTextures() {
  // The loop variable is a reference, so the array's own slot is handed over and not a copy of the
  // pointer.
  for (TextureRecord*& p : g_pictures.portraits) ForgetTextureRecord(p);
}
// The initialiser does the registration before the program's main code runs; the value itself is
// not read here.
const bool kObituaryTexturesHeld = RegisterTextureHolder(&ForgetObituaryTextures);
}  // namespace

void LoadObituaryTextures() {
  // Pictures are registered in character order, so the slot number is the character number that
  // GetObituaryPortrait looks up.
  for (TextureRecord*& p : g_pictures.portraits) p = RegisterTextureHighlighted("obituary portrait", 0, 0);
}

TextureRecord* GetObituaryPortrait(int character) {
  return character >= 0 && character < kObituaryPortraitCount ? g_pictures.portraits[character] : nullptr;
}

void EnterObituaryScreen() {
  // Old notices must be emptied before the gathering, or members left from an earlier visit would
  // be named again. The first notice is taken last, once there is something gathered to take from.
  StartObituaryNotice();
  Obituaries.current = FallenMember{};
  Obituaries.phrase = nullptr;
  for (FallenMember& m : Obituaries.waiting) m = FallenMember{};
  Obituaries.waitingCount = 0;
  GatherFallenPassengers();
  TakeNextObituaryNotice();
}

void UpdateObituaryScreen() {
  // What lies beneath is advanced before the notice's own clock. No branch updates the slot
  // machine, which is why it stands still.
  if (IsRoad(Obituaries.interrupted)) UpdateDriving();
  else if (Obituaries.interrupted == ScreenState::RussianRoulette) UpdateRussianRouletteStop();
  Obituaries.clock += GetFrameTime();
  // Input is ignored up to and including the delay, so a key released from driving cannot dismiss
  // a notice unread. A pending screen change also blocks it, so the exit below is not requested
  // twice.
  if (Obituaries.clock <= kInputDelay || IsScreenChangePending()) return;
  if (!WasMouseButtonClicked(0) && !WasAnyKeyReleased()) return;
  // One click or key dismisses one notice. While another is waiting it is started afresh and the
  // screen stays; only after the last does control reach the exit below.
  if (TakeNextObituaryNotice()) {
    StartObituaryNotice();
    return;
  }
  Obituaries.current = FallenMember{};
  // The pseudo state returns directly to the interrupted screen, while another value is requested
  // as an ordinary screen change.
  if (Obituaries.next == ResumeState()) SwitchScreenNow(Obituaries.interrupted, false);
  else RequestScreen(Obituaries.next);
  PlayUiSound(kUiConfirmSound);
}

void DrawObituaryScreen() {
  // Only the three screens a notice can interrupt are drawn beneath it.
  if (IsRoad(Obituaries.interrupted)) DrawDriving();
  else if (Obituaries.interrupted == ScreenState::SlotMachine) DrawSlotMachineScreen();
  else if (Obituaries.interrupted == ScreenState::RussianRoulette) DrawRussianRouletteStop();
  // Linear filtering is set around the frame here and the text lines further down, and point
  // filtering is put back after each.
  SetLinearFiltering(0);
  DrawPictureCentred(GetPauseFramePicture(), 0.5f, 0.5f, 0.0f);
  SetPointFiltering(0);
  if (Obituaries.clock > kInputDelay) DrawContinuePrompt();
  if (Obituaries.current.character >= 0) {
    DrawPictureCentred(GetObituaryPortrait(Obituaries.current.character), 0.5f, 0.5f, Obituaries.flash);
    char name[160], first[160], second[160];
    // All three buffers have the same size, as the function takes a single size for them.
    FormatObituaryLines(name, first, second, sizeof name);
    SetLinearFiltering(0);
    const float y = kObituaryTextY(), step = kObituaryLineStep();
    DrawLineCentred(name, y);
    DrawLineCentred(first, y + step);
    DrawLineCentred(second, y + 2.0f * step);
    SetPointFiltering(0);
  }
  // The flash fades while drawing, not in the update, so it depends on one draw per frame. With
  // the frame time in seconds, a flash of 1.0 is down to 0.75 after a quarter of a second, and the
  // clamp stops it at zero.
  Obituaries.flash = std::clamp(Obituaries.flash - GetFrameTime(), 0.0f, 1.0f);
}

void FormatObituaryLines(char* name, char* first, char* second, int size) {
  // The strings are ended first, so the early return leaves three empty lines and an uncut
  // obituary leaves the second one empty.
  name[0] = first[0] = second[0] = '\0';
  if (Obituaries.current.character < 0 || size <= 0) return;
  FormatName(name, size);
  // The phrase is drawn once and kept. This function runs on each draw, and a new random phrase
  // each time would make the text flicker.
  if (!Obituaries.phrase) Obituaries.phrase = RandomObituaryPhrase();
  char line[256];
  // A negative distance is shown as 0.
  std::snprintf(line, sizeof line, "%s %d KM", Obituaries.phrase ? Obituaries.phrase : "", std::max(0, GetKmLeft()));
  // Cut at the first space at or after the middle character.
  const int length = static_cast<int>(std::strlen(line));
  // For "HE WILL BE MISSED 120 KM", 24 characters long, the search starts at index 12 and finds
  // the space at 17, giving "HE WILL BE MISSED" and "120 KM".
  const char* cut = std::strchr(line + length / 2, ' ');
  if (!cut) {
    std::snprintf(first, size, "%s", line);
    return;
  }
  // The precision limits the copy to the characters before the space, and the second line starts
  // after it, so the space itself is in neither.
  std::snprintf(first, size, "%.*s", static_cast<int>(cut - line), line);
  std::snprintf(second, size, "%s", cut + 1);
}

int GetNoticeInterruptedState() { return Obituaries.interrupted; }
int GetObituaryCharacter() { return Obituaries.current.character; }
int GetObituaryWaitingCount() { return Obituaries.waitingCount; }
float GetObituaryClock() { return Obituaries.clock; }
float GetObituaryFlash() { return Obituaries.flash; }
void SetObituaryPortrait(int character, TextureRecord* portrait) {
  // A character outside the table is ignored, matching the null that GetObituaryPortrait returns
  // for it.
  if (character >= 0 && character < kObituaryPortraitCount) g_pictures.portraits[character] = portrait;
}

void ResetObituaryNotice() { Obituaries.Reset(); }
