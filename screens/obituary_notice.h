// The obituary notice (screen state 13): when passengers of the player's car
// die, each is named in turn, with his portrait, his name and an obituary line
// ending in the kilometres left, over the screen that was interrupted (the road
// and the Russian roulette keep running beneath; the slot machine stands still).
// Its enter, update, draw and loader are declared with the engine's other
// screen calls (engine/imports/screens.h).
#pragma once

#include "engine/imports/screens.h"

struct TextureRecord;

inline constexpr int kObituaryPortraitCount = 18;  // characters 0..17
// How many fallen passengers can wait for their notice.
inline constexpr int kObituaryQueueCapacity = 8;

// The screen that was interrupted and the state to go to after the last notice
// (ScreenState::ResumeAfterNotice: straight back to the interrupted screen).
void SetObituaryReturn(int interruptedState, int nextState);
// SetObituaryReturn, then the notice's enter. Called while a notice already
// shows (a death behind it), it keeps the first interrupted screen and where it
// goes, and only adds the newly fallen to the notices waiting.
void PrepareObituaryNotice(int interruptedState, int returnState);

// The notice's three lines as drawn: the name, then the obituary line ("%s %d
// KM") cut in two at the first space at or after its middle. Empty when no
// notice shows. Each buffer holds `size` bytes.
void FormatObituaryLines(char* name, char* first, char* second, int size);

TextureRecord* GetObituaryPortrait(int character);  // null outside 0..17

// What the notice holds.
int GetObituaryCharacter();      // the notice shown; -1 none
int GetObituaryWaitingCount();   // notices still to show after it
float GetObituaryClock();
float GetObituaryFlash();

// Back to a fresh process: no notice, nothing waiting, back to the road.
void ResetObituaryNotice();
