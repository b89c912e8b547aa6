// The tutorial's state: the step counter of its narrated script, the picture's
// fade, the step timer, the one-shot flags of a few steps, the banter that
// replaces the script after the first stages, and what some steps remember of
// the car. The whole record is the tutorial's save section.
#pragma once

#include <cstdint>

#include "trip/car_model_traits.h"
#include "engine/core/state_records.h"

// Steps run from -1 (before the first) to 60 (the last).
inline constexpr int kTutorialFirstStep = -1;
inline constexpr int kTutorialLastStep = 60;
inline constexpr int kTutorialPictureCount = 61;
// A step's wait ends once its timer exceeds this many seconds.
inline constexpr float kTutorialStepWait = 1.25f;
// The crew the tutorial car (kTutorialCarModel) is about.
inline constexpr int kTutorialDriverCharacter = 17;
inline constexpr int kPlayerCharacter = 0;
// Banter: clips 66..95, each with a reply from 96..115.
inline constexpr int kBanterFirstClip = 66;
inline constexpr int kBanterClipCount = 30;
inline constexpr int kReplyFirstClip = 96;
inline constexpr int kReplyClipCount = 20;

struct TutorialState {
  int32_t step = kTutorialFirstStep;
  float fade = 0.0f;       // the picture's fade-in, 0..1
  float stepTimer = 0.0f;  // raw seconds of the step's wait
  uint8_t enemyPlacedA = 0;   // step 2 placed the enemy car
  uint8_t carMoved = 0;       // step 1 saw the car move
  uint8_t timeoutForced = 0;  // step 7 forced the stage's timeout
  uint8_t enemyPlacedB = 0;   // step 11 placed the enemy car
  uint8_t enemyPlacedC = 0;   // step 53 placed the enemy car
  uint8_t active = 0;         // a handler ran this frame
  // Banter: the clip now playing, the banter clip, its reply (-1 none).
  int32_t banterPlaying = -1;
  int32_t banterClip = -1;
  int32_t replyClip = -1;
  float banterCountdown = 0.0f;
  int32_t banterPhase = 0;  // 0 waiting to reply, 1 replied
  float rememberedX = 0.0f, rememberedY = 0.0f;
  int32_t rememberedCharacter[4] = {36, 36, 36, 36};
  float rememberedSpecial[4] = {};
  // The first wait of a new trip, drawn as the trip starts (not saved).
  float firstWait = 0.0f;
};

extern TripRecord<TutorialState> Tutorial;

// The step change: the next step, its clip, the fade and the timer from 0.
void ChangeTutorialStep(int next, int clip);
// The trip's start: before the first step, with the first wait drawn.
void ResetTutorialTrip();
// The current step number (the second reader serves the cars and the crews).
int GetTutorialStep();
int GetTutorialStepB();
float GetTutorialFirstWait();
// Section LERT of a saved trip: the tutorial's state.
void SerializeTutorial();
