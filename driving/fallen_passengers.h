// The passengers found dead in the player's car, gathered for the obituary
// notice: each leaves his seat at once and waits, with the names he carried,
// for his notice. The road's trip end hands the notice over from here; the
// notice screen itself (screens/obituary_notice.cpp) names each in turn.
#pragma once

// How many fallen passengers can wait for their notice.
inline constexpr int kObituaryQueueCapacity = 8;

// The screen that was interrupted and the state to go to after the last notice
// (ScreenState::ResumeAfterNotice: straight back to the interrupted screen).
void SetObituaryReturn(int interruptedState, int nextState);
// SetObituaryReturn, then the notice's enter. Called while a notice already
// shows (a death behind it), it keeps the first interrupted screen and where it
// goes, and only adds the newly fallen to the notices waiting.
void PrepareObituaryNotice(int interruptedState, int returnState);

// Every seated member with no health left is noted in seat order and leaves his
// seat at once (as many as the queue holds are noted).
void GatherFallenPassengers();
// The next waiting notice becomes the one shown, with a new obituary line;
// false when none waits.
bool TakeNextObituaryNotice();
// A notice starts: its clock and flash from the start, and its sound.
void StartObituaryNotice();
