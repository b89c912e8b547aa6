// Plays a replay trace in the real shell, headless: a fresh user folder is made
// by the caller, the game starts from the build's game folder with its generated
// pack, on the fixed-step clock (1/60 s a frame, the start-up seed then fixed by
// the clock's fixed start date), and every event of the trace is posted to the
// window at the start of its frame, as the window would post it.
//
// The pack is read by a thread of its own; the first frame waits until it is all
// in memory, so that every later frame finds the same pictures ready whatever
// the disk's speed, and the same trace plays the same game.
//
// Nobody looks at most frames: only the few before each shot line are
// rasterised (see plat::gfx::SetRasterising); the others still run the whole
// frame, update and every draw call, but the device leaves out the filling of
// their pixels, which on software GL is nearly all of a frame's cost. The shots
// come out the same as with every frame rasterised (a test compares them), and
// the device refuses to read a frame whose pixels miss skipped draws, so a shot
// can fail but never show a wrong picture. With GV_REPLAY_EVERY_FRAME=1 in the
// environment every frame is rasterised, as a player's window would be.
//
// Golden saves live in tests/replay/golden/<name>.gvwr (and <name>_base.gvwr for
// the base edition, whose save header differs), in the word-run encoding of
// tests/support/word_runs.h. With GV_UPDATE_GOLDEN=1 in the environment, a save
// line writes the file the game left as the new golden instead of comparing.
#pragma once

#include <functional>
#include <string>

#include "tests/replay/replay_trace.h"

namespace replay {

// The exit codes of PlayTrace besides 0 (every line played, every check passed)
// and the game's own.
constexpr int kTraceUnreadable = 6;

// Reads tests/replay/traces/<name>.trace from the source folder.
bool LoadTrace(const std::string& name, Trace& trace, std::string& error);

// How a trace is played.
struct PlayOptions {
  // Every frame rasterised, not only those the shots read.
  bool rasteriseEveryFrame = false;
  // The shots' folder inside the build's test-output/ (empty: test-output/ itself).
  std::string shotFolder;
  // Hands that play on once every line of the trace has been played: called
  // at the start of each later frame, they post their input through
  // PostHandsKey and PostHandsMouse and return false when they are done (the
  // game is then asked to quit). At most handsFrames frames are given to them.
  std::function<bool(int frame)> hands;
  int handsFrames = 0;
};

// Input from the hands, posted to the window as a player's would be, and
// written down as trace lines (see HandsLines) so that the play can be
// replayed as a trace of its own.
void PostHandsKey(int vk, bool down);
void PostHandsMouse(float x, float y, bool move, bool buttonDown, bool buttonUp);
// The trace lines of everything the hands posted, one event a line.
const std::string& HandsLines();
// A picture for the hands: the next frames are rasterised and, as a shot line
// would, the frame is read back a few frames on and written as a PNG file at
// path; a shot line named name goes into the hands' lines at that frame, so
// that the trace of the play takes the same picture. The hands play on until
// it is written (HandsShotPending).
void TakeHandsShot(const std::string& path, const std::string& name);
bool HandsShotPending();

// The frames rasterised before a shot's frame (a shot reads, at the start of its
// frame, the picture the frame before presented). Nothing a frame shows is kept
// on the GPU from the frames before it: the back buffer and the scene target are
// cleared each frame, and the glow target is either cleared or only drawn over
// its clear (a clear made while rasterising is off still holds: the device
// sends it before anything reads those pixels), so one frame would do; the
// second covers a window whose present exchanges two buffers.
constexpr int kFramesRasterisedBeforeShot = 2;

// Plays the trace to its end; failures go to stderr, naming the trace line.
int PlayTrace(const Trace& trace, const PlayOptions& options = {});

// The file name of a shot of this edition, as the player writes it.
std::string ShotFileName(const Trace& trace, const std::string& shot);
// The file next to the shots that says what the trace cost: "trace <name>: <n>
// frames (<r> rasterised), <s> CPU seconds".
std::string CostFileName(const Trace& trace);

// The golden file's path for this edition.
std::string GoldenPath(const std::string& name);

}  // namespace replay
