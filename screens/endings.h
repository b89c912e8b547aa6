// The four ending screens (states 16-19: a narration over two pictures, then the
// ending's achievement and the way on to the credits or the seat walk) and the
// post-ending splash (state 25). Their loaders are start-up steps
// (screens/texture_loaders.h); their callbacks are below.
#pragma once


struct TextureRecord;

// What one ending plays and how long it waits for its narration.
struct EndingRule {
  int state;         // 16..19
  int clip;          // narration clip
  int music;         // music on entry
  bool musicLoops;   // the entry music loops
  int laterMusic;    // looping music once the entry music has ended (-1: none)
  float clockRate;   // clock speed (clock units per second)
  float waitLimit;   // clock value at which the wait ends even while the clip plays
  int achievement;   // unlocked once the wait is over
};
// The rule of ending state 16..19; null for any other state.
const EndingRule* GetEndingRule(int state);

// Draws ending `state` (16..19, others draw nothing) as its own screen draws
// it: the base picture, the overlay fading in (the good ending's sliding in),
// and the continue prompt once the wait is over, unless the seat walk (22) is
// the current screen.
void DrawEndingScreenFor(int state);

// The state of ending 16..19 and of the splash, for tests (0 / false outside).
float GetEndingClock(int state);
bool IsEndingWaitOver(int state);
float GetGoodEndingSlide();
float GetPostEndingSplashClock();


// Back to a fresh process: every clock at zero. Pictures stay registered.
void ResetEndingsState();

// The screens' callbacks (enter, update, draw), named in the screen table.
void EnterBadEndingScreen(); void UpdateBadEndingScreen(); void DrawBadEndingScreen();
void EnterGoodEndingScreen(); void UpdateGoodEndingScreen(); void DrawGoodEndingScreen();
void EnterEndingPictureScreen(); void UpdateEndingPictureScreen(); void DrawEndingPictureScreen();
void EnterSplash19(); void UpdateSplash19(); void DrawSplash19();
void EnterSplash25(); void UpdateSplash25(); void DrawSplash25();
