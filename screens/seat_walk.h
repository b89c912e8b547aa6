// The seat walk (state 22): after the good ending or the ending picture, each
// surviving passenger's portrait in turn over the ending's pictures, each
// unlocking his character's achievement; then the post-ending splash or the
// credits. Its loader is a start-up step (screens/texture_loaders.h); its
// callbacks are below.
#pragma once


struct TextureRecord;

inline constexpr int kSeatWalkPortraits = 17;  // characters 1..17
inline constexpr int kSeatWalkDone = 4;        // the seat past the last one

// The ending whose pictures the walk shows behind the portraits (16..19; any
// other code is taken as 16).
void SetSeatWalkEnding(int state);
int GetSeatWalkEnding();

// The achievement of a passenger's character (1..17); -1 for any other.
int GetSeatWalkAchievement(int character);

// The seat shown (-1 before the first step, 0..3, 4 once past the last), the
// walk's clock and the white flash over a new portrait (1 down to 0).
int GetSeatWalkSeat();
float GetSeatWalkClock();
float GetSeatWalkFlash();


// Back to a fresh process. Pictures stay registered.
void ResetSeatWalkState();

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterSeatWalk(); void UpdateSeatWalk(); void DrawSeatWalk();
