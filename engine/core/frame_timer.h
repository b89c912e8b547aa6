// The frame timer: measures each drawn frame with the high-resolution counter
// (plat::CounterNow / CounterFrequency, which tests drive) and turns it into the
// time step every update uses.
//
//   raw step      = frame time, capped at 1/30 s (no lower bound)
//   FrameDelta    = raw step x TimeScale x the game's speed factor
//   GetFrameTime  = FrameDelta x the game's frame-time factor, halved while slow
//                   motion is on
//   GetGameTime   = sum of every FrameDelta, x the game's frame-time factor
//
// The two factors are the game's rules (GameSpeedFactor and FrameTimeFactor,
// engine/game_interface.h). Everything runs on the main thread; the music threads
// read GetTimeScale, whose inputs are single aligned words.
#pragma once

#include <cstdint>

// Start-up: reads the counter frequency and the counter; the game clock starts at
// 0, TimeScale at 1, slow motion off. The clock is a state record: the game's
// state reset (ResetStateRecords) puts it back likewise, keeping the frequency,
// the fixed step and the -novsync switch.
void InitFrameTimer();
// Once per drawn frame, before the screens update. With NoVsync it sleeps 12 ms
// first, and the sleep is part of the measured frame.
void TickFrameTimer();

// The time step of every update (seconds).
float GetFrameTime();
// The capped frame time without any factor (seconds).
float GetRawFrameTime();
// The game clock (seconds) with the game's frame-time factor.
float GetGameTime();
// TimeScale with the game's frame-time factor (sets the pitch of sounds).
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

// ---- The clock the game reads ----
// The player's game measures every frame with the high-resolution counter, and
// the limiter paces the loop in real time. A run on fixed steps (the shell and
// picture tests) gives every tick exactly `stepSeconds` whatever the machine's
// speed: the steps never depend on the counter, neither the limiter nor the
// -novsync switch sleeps, and the dated readings below start from a fixed date
// and advance by the steps taken. The frame's texture-creation budget counts
// pictures instead of time, and a voice clip lasts its length in steps. The same
// input then plays the same game, as fast as the machine can draw it.
// The setting outlives InitFrameTimer (a test chooses it before the shell starts);
// each call starts the step count again. A step of 0 or less returns to real time.
void UseFixedFrameSteps(float stepSeconds);
bool UsesFixedFrameSteps();
// The date the fixed-step clock starts from (seconds since the Unix epoch).
constexpr int64_t kFixedClockStartDate = 1262304000;  // 2010-01-01 00:00 UTC
// Seconds since the Unix epoch, for the game's dated records (the start of a trip)
// and the start-up random seed: the wall clock, or on fixed steps the fixed start
// date plus the whole seconds the steps have made.
int64_t GetClockDateSeconds();
// Milliseconds since the program started (the start-up random seed): the
// platform's tick count, or on fixed steps the milliseconds the steps have made.
uint32_t GetClockMilliseconds();

// Frame-rate limiter, separate from the tick: holds the loop to at most 60 turns
// per second by sleeping until 1/60 s has passed since the previous call's mark.
// The marks keep a steady 1/60 s cadence (a wait that overshoots is taken off the
// next one); after a frame later than one whole period the cadence restarts from
// now instead of bursting to catch up. The shell calls it once per drawn frame,
// right after presenting, when vsync is not honoured or the display refreshes
// faster than 60 Hz. On fixed steps it never waits.
void LimitFrameRate();
