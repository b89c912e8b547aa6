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
// Golden saves live in tests/replay/golden/<name>.gvwr (and <name>_base.gvwr for
// the base edition, whose save header differs), in the word-run encoding of
// tests/support/word_runs.h. With GV_UPDATE_GOLDEN=1 in the environment, a save
// line writes the file the game left as the new golden instead of comparing.
#pragma once

#include <string>

#include "tests/replay/replay_trace.h"

namespace replay {

// The exit codes of PlayTrace besides 0 (every line played, every check passed)
// and the game's own.
constexpr int kTraceUnreadable = 6;

// Reads tests/replay/traces/<name>.trace from the source folder.
bool LoadTrace(const std::string& name, Trace& trace, std::string& error);

// Plays the trace to its end; failures go to stderr, naming the trace line.
int PlayTrace(const Trace& trace);

// The golden file's path for this edition.
std::string GoldenPath(const std::string& name);

}  // namespace replay
