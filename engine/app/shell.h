// The application shell: the one window, its window procedure, the start-up, the
// frame loop and the shut-down. Everything here runs on the main thread.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct TextureRecord;

// ---- Globals of the shell ----
// The one top-level window; set right after creation.
extern plat::WindowHandle MainWindow;
// 1 unless the last activation message said the window is being minimised;
// initially 0. The cursor is confined only while it is 1.
extern uint8_t WindowUsable;
// 1 after a mouse move over the client area, 0 after the pointer left it.
extern uint8_t CursorShown;
// Set by RequestQuit; ends the frame loop at the end of the current turn.
extern uint8_t QuitRequested;
// Set when an argument of the command line contains "-novsync".
extern uint8_t NoVsync;
// The client area in pixels, from the size messages.
extern int32_t ClientWidth;
extern int32_t ClientHeight;
// The four cursor pictures.
extern TextureRecord* ArrowCursor;
extern TextureRecord* GunnerAimCursor;
extern TextureRecord* PlainAimCursor;
extern TextureRecord* HandCursor;

// ---- Operations ----
void RequestQuit();
void InitialiseSystems();
// The game's part of start-up, which InitialiseSystems runs after the renderer,
// the audio and the input: the name counts, every texture loader in row order,
// the fonts and cursors, the game set up for a first trip (SetUpGameAtStartUp)
// and the saved-trip image. The save fuzzers and their seed maker run it too,
// with or without a window.
void StartUpGame();
// The window procedure: handles one message. Returns the message's result.
intptr_t WindowProc(plat::WindowHandle window, const plat::Message& message);
// The key of a key message after the layout and binding remapping.
int RemapKey(uintptr_t wparam);
void ConfineCursor();
void DrawMouseCursor();

// Frame pacing: whether the frame-rate limiter must hold the loop to 60 frames per
// second, from the display's refresh rate (0 when unknown) and the average time a
// frame takes up to its present (a whole 60 Hz period when vsync waits).
bool ShouldLimitFrameRate(int refreshRate, double averageFrameSeconds);

// True when an argument contains "-novsync" anywhere (case-sensitive).
bool CommandLineHasNoVsync(int argc, char** argv);

// ---- Test hooks ----
// Headless runs of the real shell: the frame loop posts a quit request after this
// many drawn frames (0: no limit).
void SetShellFrameLimit(int frames);
// Number of frames the loop drew in the current (or last) run.
int GetShellFramesDrawn();
// Called at the start of every drawn frame, before the frame is begun (null: none).
// Tests inject messages from it.
using ShellFrameHook = void (*)(int frameIndex);
void SetShellFrameHook(ShellFrameHook hook);
// The shell's globals back to their start values: GameMain starts with it, so a
// second run in one process (the shell tests) starts as the first did.
void ResetShellState();
