// Replay traces: a readable record of what a player did, frame by frame, and of
// what the game must show at given frames. One event a line:
//
//   <frame> key <name|vk> down|up     a key as the window posts it (enter, escape,
//                                     space, tab, left, up, right, down, f1..f12,
//                                     a..z, 0..9, or a virtual-key number)
//   <frame> move <x> <y>              the mouse moved to (x, y), 0..1 screen units
//   <frame> button left down|up       the left button, where the mouse last moved
//   <frame> pad <button> down|up      pad 1's button (a, b, x, y, start, back, up,
//                                     down, left, right, lb, rb, ls, rs)
//   <frame> expect state <n>          the screen state shown at that frame
//   <frame> expect money <n>          the player's money at that frame
//   <frame> expect signs <0|1>        the fork's route signs are in and ready to
//                                     be clicked (1) or not (0)
//   <frame> expect wrecked <0|1>      the player's car is wrecked (1) or not (0)
//   <frame> expect stage <n>          the trip's stage number at that frame
//   <frame> shot <name>               the frame as a PNG in the build's test-output/
//   <frame> save <golden-name>        the save file, byte for byte, is the golden one:
//                                     while the game runs the trip is saved there and
//                                     then, as the game saves it; after the close, the
//                                     file the game left as it ended
//   <frame> beat-stage <stop>         test hook of the trip scenarios: from this frame
//                                     the stage's enemies are wrecks (on either road
//                                     screen) and the fork offers shop, slot,
//                                     roulette or lab on both signs, or none: no
//                                     stop, the road goes on into the next stage,
//                                     which is not beaten unless a line says so
//   <frame> kill-credits <n>          the profile's kill credits set to n (0 or
//                                     more), as earlier trips would have left
//                                     them in its settings: the trip-start shop
//                                     sells its perks for them
//   <frame> close                     the window's close button: the game ends (and
//                                     saves a trip under way); only save lines follow
//   0 continue-from <golden-name>     first line only: the game starts with that
//                                     golden save as the profile's saved trip
//   0 seed <n>                        at frame 0 only: the game's random generator
//                                     starts from n in place of the start-up
//                                     seed the fixed clock gives, as another
//                                     moment of starting the game would
//
// Blank lines and lines starting with # are ignored. Frames never go back. A line
// that breaks these rules fails the parse with its line number.
#pragma once

#include <string>
#include <vector>

namespace replay {

enum class Op { Key, Move, Button, Pad, ExpectState, ExpectMoney, ExpectSigns, ExpectWrecked, ExpectStage, Shot, Save, BeatStage, KillCredits, Close, ContinueFrom, Seed };

// The beat-stage code of a fork without stops: a bit past the eight fork stop
// flags, so that the code is not zero (zero is no beating) and sets no flag.
constexpr int kBeatStageNoStop = 0x100;

struct TraceEvent {
  int line = 0;   // 1-based line of the trace text
  int frame = 0;
  Op op = Op::Key;
  bool down = false;   // key, button, pad
  int code = 0;        // key: virtual-key code; pad: button bit; expect, kill-credits: the value;
                       // beat-stage: fork bits; seed: the seed
  float x = 0, y = 0;  // move
  std::string name;    // shot, save, continue-from
};

struct Trace {
  std::string name;
  std::vector<TraceEvent> events;
};

// Parses a trace's text. On a bad line returns false with `error` starting
// "line <n>: ".
bool ParseTrace(const std::string& text, Trace& trace, std::string& error);

// "line <n>: <op as written>" for a failure message.
std::string Describe(const TraceEvent& e);

}  // namespace replay
