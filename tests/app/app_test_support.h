// Shared set-up of the shell tests: headless video, a private user data folder,
// the fixed-step clock, and keys posted as the window would post them, with the
// walk through the front end that the whole-trip tests share.
#pragma once

#include <string>

#include "screens/front_end.h"

namespace apptest {

// Sets the headless environment (when not set already) and points APPDATA at a
// fresh temporary folder. Returns that folder.
std::string UseTemporaryUserFolder();
// True when the file exists.
bool FileExists(const std::string& path);
// Removes a file if it exists.
void RemoveFile(const std::string& path);

// The shell tests run the game on fixed frame steps of 1/60 s: every frame is
// one step of game time, whatever the machine's speed, and nothing waits for the
// wall clock. Call before GameMain.
constexpr float kShellFrameStep = 1.0f / 60.0f;
void UseShellTestClock();

// Frames nobody looks at. A scenario's frames all run whole (the update and
// every draw call), but, as in the replay traces, the graphics device leaves out
// filling the pixels of the frames no picture reads, which is nearly all a
// software-GL frame costs. DrawUnseenFrames() starts that for the rest of the
// process; from then on a frame hook calls ShowFrames(true) a few frames
// (kFramesShownBeforePicture) before it reads a frame back, and
// ShowFrames(false) after. The device refuses to read back a frame that missed
// such work, so a picture taken too early fails its check instead of showing
// the wrong pixels. GV_REPLAY_EVERY_FRAME=1 rasterises every frame.
constexpr int kFramesShownBeforePicture = 3;
void DrawUnseenFrames();
void ShowFrames(bool shown);
// True once DrawUnseenFrames() has started leaving out unseen frames' pixels.
bool DrawsUnseenFrames();

// Virtual-key codes the scripts use.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = ' ';
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;

// A key pressed, released, or both, posted to the window as messages.
void PostKeyDown(int vk);
void PostKeyUp(int vk);
void PostKey(int vk);

// The way through the front end: the main-menu button to press, then (for a new
// trip) the mode and the car.
struct MenuRoute {
  int button = kNewTripButton;
  int modeIndex = 1;  // Medium
  int carEntry = 0;   // the first car of the list
};

// Walks the front end by keys, one key per call: Enter on the logo and the title;
// on the main menu, once its buttons are enabled, the focus moved to the route's
// button and then Enter (Enter presses the button under the cursor and a focus
// move brings the cursor to its button, so every visit moves the focus at least
// once before Enter); on the mode and car selections the arrow letters toward the
// route's entry, then Enter; Space on the picture pages. The caller chooses the
// frames (once a screen has faded in, say). While the main menu waits for the
// pack it sleeps a moment instead: waiting for the disk, not drawing frames.
class MenuWalk {
 public:
  explicit MenuWalk(MenuRoute route = MenuRoute{}) : route_(route) {}
  // The key posted for the screen on show, 0 when none (a screen the walk does
  // not know, or the main menu still loading).
  int Step();
  // A new route (Continue after a trip was saved, say); the next visit of the
  // main menu moves the focus afresh.
  void SetRoute(MenuRoute route) {
    route_ = route;
    menuMoves_ = 0;
  }
  // True when the last key pressed the route's button on the main menu.
  bool PressedMenuButton() const { return pressedButton_; }

 private:
  MenuRoute route_;
  int lastState_ = -1;
  int menuMoves_ = 0;  // focus moves on the current visit of the main menu
  bool pressedButton_ = false;
};

// The name of a screen state (1..33), "?" for any other number.
const char* ScreenStateName(int state);

}  // namespace apptest
