// The obituary notice (screen state 13): when passengers of the player's car
// die, each is named in turn, with his portrait, his name and an obituary line
// ending in the kilometres left, over the screen that was interrupted (the road
// and the Russian roulette keep running beneath; the slot machine stands still).
// Its loader is a start-up step (screens/texture_loaders.h); its callbacks are
// below.
#pragma once

#include "driving/fallen_passengers.h"  // the fallen gathered and the notice handed over

struct TextureRecord;

inline constexpr int kObituaryPortraitCount = 18;  // characters 0..17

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

// The screen the notice shows over (a closed window saves the trip as that
// screen would).
int GetNoticeInterruptedState();

// Back to a fresh process: no notice, nothing waiting, back to the road.
void ResetObituaryNotice();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterObituaryScreen(); void UpdateObituaryScreen(); void DrawObituaryScreen();
