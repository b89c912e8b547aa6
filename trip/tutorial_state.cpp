// The tutorial's state record, its trip reset, its accessors and its save
// section.
#include "trip/tutorial_state.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/math_helpers.h"
#include "engine/store/save_file.h"

TripRecord<TutorialState> Tutorial;

// A new trip puts the tutorial back before its first step, its first wait drawn
// as 5 to 10 seconds (the draw keeps the trip's random stream as the steps will
// need it).
void ResetTutorialTrip() {
  Tutorial = TutorialState();
  Tutorial.firstWait = (Random01() + 1.0f) * 5.0f;
}
int GetTutorialStep() { return Tutorial.step; }
float GetTutorialFirstWait() { return Tutorial.firstWait; }

int GetTutorialStepB() { return Tutorial.step; }

void ChangeTutorialStep(int next, int clip) {
  Tutorial.step = next;
  PlayClip(clip);
  Tutorial.fade = 0.0f;
  Tutorial.stepTimer = 0.0f;
}

// ---- Save section ----

namespace {
bool IsFlag(uint8_t v) { return v <= 1; }
bool InRange(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

void SerializeTutorial() {
  TutorialState& t = Tutorial;
  // Streamed through a copy: a load that finds an impossible value fails and
  // leaves the running tutorial as it was.
  TutorialState c = t;
  uint8_t* flags[6] = {&c.enemyPlacedA, &c.carMoved, &c.timeoutForced, &c.enemyPlacedB, &c.enemyPlacedC, &c.active};
  SerializeValue(c.step);
  SerializeValue(c.fade);
  SerializeValue(c.stepTimer);
  for (uint8_t* f : flags) SerializeValue(*f);
  SerializeValue(c.banterPlaying);
  SerializeValue(c.banterClip);
  SerializeValue(c.replyClip);
  SerializeValue(c.banterCountdown);
  SerializeValue(c.banterPhase);
  SerializeValue(c.rememberedX);
  SerializeValue(c.rememberedY);
  for (int32_t& ch : c.rememberedCharacter) SerializeValue(ch);
  for (float& w : c.rememberedSpecial) SerializeValue(w);

  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  bool ok = InRange(c.step, kTutorialFirstStep, kTutorialLastStep);
  for (uint8_t* f : flags) ok = ok && IsFlag(*f);
  const int banterLast = kBanterFirstClip + kBanterClipCount - 1;
  const int replyLast = kReplyFirstClip + kReplyClipCount - 1;
  ok = ok && (c.banterPlaying == -1 || InRange(c.banterPlaying, kBanterFirstClip, replyLast));
  ok = ok && (c.banterClip == -1 || InRange(c.banterClip, kBanterFirstClip, banterLast));
  ok = ok && (c.replyClip == -1 || InRange(c.replyClip, kReplyFirstClip, replyLast));
  ok = ok && InRange(c.banterPhase, 0, 1);
  for (int32_t ch : c.rememberedCharacter) ok = ok && InRange(ch, 0, 36);
  const float floats[] = {c.fade, c.stepTimer, c.banterCountdown, c.rememberedX, c.rememberedY,
                          c.rememberedSpecial[0], c.rememberedSpecial[1], c.rememberedSpecial[2],
                          c.rememberedSpecial[3]};
  for (float f : floats) ok = ok && std::isfinite(f);
  if (!ok) {
    FailSaveStream();
    return;
  }
  // The first wait is the trip's, not the section's.
  c.firstWait = t.firstWait;
  t = c;
}
