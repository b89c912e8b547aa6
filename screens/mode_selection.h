// The game-mode selection screen (screen state 7): the thirteen game modes with
// their trip parameters, the order the screen shows them in, and the shown mode.
#pragma once

inline constexpr int kGameModeRandom = 12;
inline constexpr int kModeDisplayCount = 13;
// The order the screen steps through the modes: Easy, Medium, Turbo Medium, Hard,
// Turbo Hard, Arcade Medium, Arcade Turbo Medium, Arcade Hard, Arcade Turbo Hard,
// Endurance Medium, Endurance Hard, Boss Mode, Random.
extern const int ModeDisplayOrder[kModeDisplayCount];

// Sets turbo and endurance off, then the mode's difficulty, game type, turbo and
// endurance. Random (12) draws a medium or hard, normal or arcade trip. An id
// outside 0..12 changes nothing more.
void ApplyGameMode(int mode);
// Applies the mode at the shown position (Random draws a mode first), shows its
// picture, keeps it as the settings' last mode and, unless quiet, plays the
// mode-change sound.
void SelectShownMode(bool quiet);

// The shown position in ModeDisplayOrder (1, Medium, at start-up).
int GetModeSelectionIndex();
void SetModeSelectionIndex(int index);
// The shown mode's bit is set in the settings' unlocked-mode mask.
bool IsShownModeUnlocked();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterModeSelection(); void UpdateModeSelection(); void DrawModeSelection();
