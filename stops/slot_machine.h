// The SLOT! stop (screen state 20): a slot machine with three reels of seven
// symbols. The player sets a bet with plus and minus buttons (clicked or held),
// spins, and is paid by the symbols that stop in the window; three skulls kill
// one of the crew. Nothing of the machine is saved: it starts afresh at each
// visit. Its loader is a start-up step (stops/texture_loaders.h); its
// callbacks are below.
#pragma once

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

struct TextureRecord;

inline constexpr int kSlotSymbolCount = 7;
inline constexpr int kSlotReelCount = 3;
// Symbol 3 is the skull; symbol 4 pays on its own, on any reel.
inline constexpr int kSlotSkull = 3;
inline constexpr int kSlotSingleWin = 4;

inline constexpr int kSlotMusic = 39;

// How the keyboard and the pad's focus name the buttons.
inline constexpr int kSlotNavPlus = 0, kSlotNavMinus = 1, kSlotNavSpin = 2, kSlotNavLeave = 3;

// The loader's nine pictures, in registration order.
enum SlotPicture : int {
  kSlotFacePicture,
  kSlotPlusPicture,
  kSlotMinusPicture,
  kSlotLeavePicture,
  kSlotSpinPicture,
  kSlotSpinningPicture,
  kSlotStripPicture,
  kSlotSkullFlashPicture,
  kSlotWinFlashPicture,
  kSlotPictureCount
};

struct SlotButtons {
  BoxedSprite plus, minus, leave, spin;
};

// The machine's whole state; a fresh one is the state of a new process.
struct SlotMachineState {
  int bet = 1;
  int stake = 0;                                // the bet of the current spin
  float reelPosition[kSlotReelCount] = {};      // in turns; the fraction shows the symbol
  float reelTarget[kSlotReelCount] = {};        // where each reel stops
  int reelSymbol[kSlotReelCount] = {};          // the symbols of the spin
  bool spinning = false;
  bool reelSpinning[kSlotReelCount] = {};
  bool loseFlash = false;
  float loseTime = 0.0f;                        // the skull flash's clock, 0..1 s
  bool winFlash = false;
  float winPhase = 0.0f;                        // 0 to 1
  float holdRate = 0.0f;                        // auto-repeat of a held bet button
  float holdAccumulator = 0.0f;
  int navIndex = kSlotNavPlus;
  bool leaveShown = true;
  float cursorX = 0.0f, cursorY = 0.0f;
  SlotButtons buttons;
};

SlotMachineState& GetSlotMachineState();

// The loader's picture (GetSlotBetButtonTextures, for the laboratory, is
// declared with the loaders in stops/texture_loaders.h).
TextureRecord* GetSlotMachinePicture(int picture);

// Places the four buttons and fits their boxes to their pictures.
void LayOutSlotButtons();
// Pays the stopped reels of the current spin (and runs the skulls).
void PaySlotSpin();

// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterSlotMachineScreen(); void UpdateSlotMachineScreen(); void DrawSlotMachineScreen();
