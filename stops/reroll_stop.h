// The !@#$ stop: one gamble. The re-roll button, pressed once a visit, replaces
// the player's car, crew, money and levels by random ones drawn around the old
// totals, then plays three seconds of noise and random sounds. Before and after
// the roll the crew can be rearranged in the seat column at the left as at the
// S.W.! stop (members, weapons, extra items and seat modules move from seat to
// seat); nothing is bought or sold. The leave button goes back to the road, and a
// new car without crew seats leaves on its own when the roll ends.
#pragma once

#include "engine/render/sprite.h"
#include "economy/reroll_state.h"
#include "stops/seat_column.h"
#include "stops/stop_tooltips.h"
#include "trip/sound_names.h"

struct TextureRecord;

// The screen's music.
inline constexpr int kRerollStopMusic = 53;
// How long the roll's animation runs (seconds of raw frame time).
inline constexpr float kRerollAnimationSeconds = 3.0f;

// What is being dragged; the index is the seat.
using RerollDrag = SeatColumnDrag;

// The stop's visit state; nothing of it is saved. The re-roll flag, which
// outlives the visit (the next stage's opening reads it) until a new trip or a
// load resets it, is a trip record of its own (WasCarRerolled).
struct RerollStopState {
  SeatColumnWidgets seats;
  BoxedSprite leaveButton, rerollButton;
  RerollDrag drag = RerollDrag::None;
  int dragIndex = 0;
  bool leftWasDown = false;
  float cursorX = 0.0f, cursorY = 0.0f;
  bool rolling = false;  // the button was pressed at this visit
  float timer = 0.0f;    // seconds since the press
  bool rolled = false;   // the press's roll is made (a frame of no time must not make it again)
  int soundCount = 0;    // random sounds played in this roll
};

// The stop's state (the draw and the tests read it).
RerollStopState& GetRerollStopState();

// The roll itself: money times 0.2..1.2, a new random car with the player's own
// driver, and a crew, car levels and crew stats drawn near the old totals (each
// level and stat at most 4, members only in seats the new car has).
void RerollCrew();

// The seat a drop at the cursor would choose for the dragged widget; -1 for
// none.
int FindRerollDropSeat();
TextureRecord* GetRerollBackgroundTexture();
TextureRecord* GetRerollButtonTexture();
// True for the crewless models.
bool IsCrewlessModel(int model);
// The four seats as the stop shows them: tiles, cards, badges, pips and names.
void DrawRerollSeatColumn();


// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterRerollStop(); void UpdateRerollStop(); void DrawRerollStop();
