// The R.R.! stop: one of the car's passengers plays Russian roulette against a
// stranger with a six-chamber revolver holding one cartridge. The player picks
// the passenger, spins the cylinder, and the two take turns pulling the
// trigger until a shot falls or the player leaves. A dead stranger gives the
// passenger two points in each stat; a dead passenger is lost, and with him the
// trip when he was the last one aboard.
#pragma once

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

struct TextureRecord;

// The stop's phases.
enum RouletteStep : int {
  kRouletteChoosing = 0,       // choose a passenger
  kRouletteChosen = 1,         // passenger chosen; spin the cylinder
  kRouletteSpinning = 2,       // the cylinder spins
  kRoulettePlayerTurn = 3,     // the player's pull
  kRoulettePlayerEmpty = 4,    // the player's pull was empty (hammer animation)
  kRouletteOpponentTurn = 5,   // the opponent's pull
  kRouletteOpponentEmpty = 6,  // the opponent's pull was empty
  kRoulettePassengerShot = 7,  // the passenger was shot
  kRouletteOpponentShot = 8,   // the opponent was shot
};

inline constexpr int kRouletteChamberCount = 6;
inline constexpr int kRouletteTextureCount = 16;

// The loader's pictures, in registration order (0-based).
enum RouletteTexture : int {
  kRouletteBackground = 0,
  kRoulettePanelPull = 1,
  kRoulettePanelChoose = 2,
  kRouletteRevolverHint = 3,
  kRoulettePanelSpin = 4,
  kRouletteChoiceArrow = 5,
  kRouletteLeaveButton = 6,
  kRouletteRevolverPulled = 7,
  kRouletteRevolverAtRest = 8,
  kRouletteSpinningCylinder = 9,
  kRouletteWinnerFlash = 10,
  kRouletteRedFlash = 11,
  kRouletteMuzzleFlash = 12,
  kRoulettePanelLost = 13,
  kRoulettePanelWon = 14,
  kRouletteWinnerBadge = 15,
};

// The stop's music (its sounds are named in trip/sound_names.h).
inline constexpr int kRouletteMusic = 40;
inline constexpr int kRouletteWinMusic = 4;

// Game-pad focus targets: the four seat cards, the revolver, the leave button.
inline constexpr int kRouletteFocusRevolver = 4;
inline constexpr int kRouletteFocusLeave = 5;

// The stop's whole state; a fresh one is the state of a new process. The
// chambers keep their order from visit to visit: each entry shuffles them again.
struct RouletteState {
  int chambers[kRouletteChamberCount] = {1, 0, 0, 0, 0, 0};
  int pullsLeft = 6;
  int chamberPosition = 0;
  int chosenSeat = -1;
  int step = kRouletteChoosing;
  // The animation value and where it goes.
  float v = 0.0f;
  float target = 0.0f;
  const char* opponentFirstName = nullptr;
  const char* opponentSurname = nullptr;
  TextureRecord* opponentPortrait = nullptr;
  // The seat cards (copies of the shop's seat tiles), the revolver, the action
  // panel, the leave button and the choice arrow, with the pictures the frame
  // chose for the panel and the revolver.
  BoxedSprite cards[4];
  BoxedSprite revolver, panel, leaveButton, arrow;
  int panelTexture = kRoulettePanelChoose;
  int revolverTexture = kRouletteRevolverAtRest;
  int focus = 0;
  bool leaveEnabled = true;
  bool revolverMirrored = false;
  float cursorX = 0.0f, cursorY = 0.0f;
};

// The stop's state (the draw and the tests read it; tests may set it).
RouletteState& GetRouletteState();
// A loader picture (null before the loader ran or outside 0..15).
TextureRecord* GetRouletteTexture(int index);
// Game-pad focus: a released direction moves the focus and puts the cursor on
// the target's centre.
void MoveRouletteFocus();
// The focus table: where direction d (up, down, left, right) goes from target.
int GetRouletteFocusMove(int from, int direction);
// The centre of a focus target.
void GetRouletteFocusCentre(int target, float* x, float* y);

// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterRussianRouletteStop(); void UpdateRussianRouletteStop(); void DrawRussianRouletteStop();
