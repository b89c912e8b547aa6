// The credits (state 15): the names of the people who made the game rolling up
// the right third of the screen over a pulsing background, back to the main
// menu on a click, Escape or Enter. Its loader is a start-up step
// (screens/texture_loaders.h); its callbacks are below.
#pragma once


struct TextureRecord;

inline constexpr int kCreditsLineCount = 222;
inline constexpr int kCreditsSlotSize = 48;  // 47 characters and the end of the string

// Line 0..221 of the credits text ("" for an empty line or outside).
const char* GetCreditsLine(int index);
// Where line i is drawn: y = i x 0.05 + 1 - scroll, left edge centred in the
// right third of the screen for its width.
float GetCreditsLineY(int index, float scroll);
float GetCreditsLineX(float width);

// The roll's state, for tests.
float GetCreditsScroll();
float GetCreditsClock();
bool IsCreditsPaused();
float GetCreditsBlinkPhase();
int GetCreditsBlinkChoice();


// Back to a fresh process. Pictures stay registered.
void ResetCreditsState();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterCredits(); void UpdateCredits(); void DrawCredits();
