// The frame timer: measures each drawn frame with the high-resolution counter
// (plat::CounterNow / CounterFrequency, which tests drive) and turns it into the
// time step every update uses.
//
//   raw step      = frame time, capped at 1/30 s (no lower bound)
//   FrameDelta    = raw step x TimeScale, on the road also x the game-speed factor
//                   of the difficulty and turbo setting
//   GetFrameTime  = FrameDelta with the player car's factors (on the road) and
//                   halved while slow motion is on
//   GetGameTime   = sum of every FrameDelta, with the player car's factors
//
// "On the road" means screen state 9 or 10. Everything runs on the main thread;
// the music threads read GetTimeScale, whose inputs are single aligned words.
#pragma once

// Start-up: reads the counter frequency and the counter; the game clock starts at
// 0, TimeScale at 1, slow motion off.
void InitFrameTimer();
// Once per drawn frame, before the screens update. With NoVsync it sleeps 12 ms
// first, and the sleep is part of the measured frame.
void TickFrameTimer();

// The time step of every update (seconds).
float GetFrameTime();
// The capped frame time without any factor (seconds).
float GetRawFrameTime();
// The game clock (seconds) with the player car's factors.
float GetGameTime();
// TimeScale with the player car's factors (sets the pitch of sounds).
float GetTimeScale();
// Sets TimeScale (0..1); each tick then raises it by 25 % until it is back at 1.
void SetTimeScale(float scale);
// Slow motion halves GetFrameTime (the driving update's contact half-steps).
void BeginSlowMotion();
void EndSlowMotion();
// Seconds from the last tick to now (a fresh counter reading).
float GetSecondsSinceTick();
// Overwrites FrameDelta.
void SetFrameDelta(float value);

// The shell's "-novsync" switch: each tick then sleeps 12 ms.
void SetFrameTimerNoVsync(bool noVsync);
bool GetFrameTimerNoVsync();

// Frame-rate limiter, separate from the tick: holds the loop to at most 60 turns
// per second by sleeping until 1/60 s has passed since the previous call's mark.
// The marks keep a steady 1/60 s cadence (a wait that overshoots is taken off the
// next one); after a frame later than one whole period the cadence restarts from
// now instead of bursting to catch up. The shell calls it once per drawn frame,
// right after presenting, when vsync is not honoured or the display refreshes
// faster than 60 Hz.
void LimitFrameRate();
