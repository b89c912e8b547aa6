// The input script that the whole-trip scenarios share: the game runs in the
// real shell, and everything the player does is posted to the window as the
// window would post it, one step a frame, so that the game sees a press, a move
// and a release in turn as it would from a hand on the mouse and the keys.
// Also the failure record that ends a scenario, the stage beaten by wrecking
// its enemies with chosen stops at the fork, and the game folder with its pack.
#pragma once

#include <functional>
#include <string>

#include "engine/render/sprite.h"

namespace tripscript {

// The scenario's exit codes besides 0 (passed) and the game's own.
constexpr int kChecksFailed = 3;
constexpr int kFrameLimitHit = 4;
constexpr int kNoPack = 5;

// The first failed check, empty while every check passed. A failure asks the
// game to quit.
const std::string& Failure();
void Fail(const std::string& what);
void Check(bool ok, const std::string& what);

// The mouse as the window reports it, at a point of the screen in 0..1 units.
void PostMove(float x, float y);
void PostDown(float x, float y);
void PostUp(float x, float y);

// The queue of input steps. PlayNextStep, called once a frame from the
// scenario's frame hook, plays the next step.
using WidgetFn = std::function<const BoxedSprite&()>;
void ClearSteps();
bool StepsDone();
void PlayNextStep();
void Queue(std::function<void()> step);
void QueueWait(int frames);
// A click at the centre of a widget as it is placed when the click comes.
void QueueClick(WidgetFn widget);
// A click at a point of the screen.
void QueueClickAt(float x, float y);
// Presses over one widget, moves in two steps to another and lets go there.
void QueueDrag(WidgetFn from, WidgetFn to);
// A key pressed and released (a virtual-key code).
void QueueKey(int vk);

// Which stops the fork offers: bit i sets the encounter's fork stop flag i
// (shop left and right, slot machine left and right, roulette left and right,
// laboratory left and right).
constexpr unsigned kForkShop = 0x03, kForkSlot = 0x0C, kForkRoulette = 0x30, kForkLab = 0xC0;
// The stage is beaten: every enemy car is a wreck below the screen, and the
// fork offers the chosen stops. Call each frame until the stage ends, as the
// director may still bring a car in.
void BeatStage(unsigned forkStops);
// True once the stage is over, the route signs have slid in and the queue is
// empty: the moment to click a sign.
bool SignsReady();

// Enters the game folder of the build (GV_BINARY_DIR/game) when its asset pack
// is there; false when it is not.
bool EnterGameFolder();
// True when the build's game folder holds the asset pack.
bool HasGamePack();

}  // namespace tripscript
