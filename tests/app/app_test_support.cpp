/*
 * Drives the shell for tests without a screen or a player: it prepares the environment, posts key
 * messages and picks the next key for the front end. MenuWalk reads the current screen state on
 * each step and posts at most one key, so the shell must process that key before the next step can
 * see its effect. The switch for unseen frames is one flag for the whole process, and ShowFrames
 * does nothing until DrawUnseenFrames has set it.
 */
#include "tests/app/app_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>

#include "engine/app/screen_state.h"
#include "engine/core/frame_timer.h"
#include "platform/gfx.h"
#include "platform/platform.h"
#include "screens/car_selection.h"
#include "screens/front_end.h"
#include "screens/mode_selection.h"

namespace apptest {

// The last argument of setenv decides: 0 keeps a value the caller's environment already has, 1
// replaces it, so only APPDATA is forced. mkdtemp writes the new name into its argument, which
// must therefore be a writable array.
std::string UseTemporaryUserFolder() {
  setenv("GV_HEADLESS", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char pattern[] = "/tmp/gv_app_test_XXXXXX";
  const char* dir = mkdtemp(pattern);
  std::string folder = dir ? dir : "/tmp";
  setenv("APPDATA", folder.c_str(), 1);
  return folder;
}

// Also true for a folder, since only the success of stat counts.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void UseShellTestClock() { UseFixedFrameSteps(kShellFrameStep); }

namespace {
bool g_unseenFrames = false;

bool EveryFrameRasterised() {
  const char* every = std::getenv("GV_REPLAY_EVERY_FRAME");
  return every && std::string(every) == "1";
}
}  // namespace

// When every frame is to be rasterised the flag stays false, which also turns later ShowFrames
// calls into no-ops.
void DrawUnseenFrames() {
  g_unseenFrames = !EveryFrameRasterised();
  plat::gfx::SetRasterising(!g_unseenFrames);
}

void ShowFrames(bool shown) {
  if (g_unseenFrames) plat::gfx::SetRasterising(shown);
}

bool DrawsUnseenFrames() { return g_unseenFrames; }

void PostKeyDown(int vk) { plat::PostMessage({plat::kMsgKeyDown, static_cast<uintptr_t>(vk), 0}); }
void PostKeyUp(int vk) { plat::PostMessage({plat::kMsgKeyUp, static_cast<uintptr_t>(vk), 0}); }
void PostKey(int vk) {
  PostKeyDown(vk);
  PostKeyUp(vk);
}

int MenuWalk::Step() {
  const int state = GetScreenState();
  // Coming from another screen starts a new visit, so the focus has to be moved again before
  // Enter.
  if (state == ScreenState::MainMenu && lastState_ != ScreenState::MainMenu) menuMoves_ = 0;
  lastState_ = state;
  pressedButton_ = false;
  int key = 0;
  switch (state) {
    case ScreenState::Logo:
    case ScreenState::Title:
      key = kKeyEnter;
      break;
    case ScreenState::MainMenu: {
      if (!IsMainMenuEnabled()) {
        plat::SleepMs(20);
        break;
      }
      const int focused = GetFocusedMainMenuButton();
      if (menuMoves_ > 0 && focused == route_.button) {
        key = kKeyEnter;
        pressedButton_ = true;
      } else {
        // A focus already on the route's button is moved off with S first. For button 2: S leads
        // to 3, W back to 2, then Enter.
        key = focused == route_.button || focused < route_.button ? 'S' : 'W';
        ++menuMoves_;
      }
      break;
    }
    case ScreenState::ModeSelection: {
      const int shown = GetModeSelectionIndex();
      key = shown == route_.modeIndex ? kKeyEnter : (shown < route_.modeIndex ? 'D' : 'A');
      break;
    }
    case ScreenState::CarSelection:
      key = GetShownCarEntry() == route_.carEntry ? kKeyEnter : 'D';
      break;
    case ScreenState::PictureSequence:
      key = kKeySpace;
      break;
    default:
      break;
  }
  if (key != 0) PostKey(key);
  return key;
}

// A name's place is its state number, 13 being Obituary, so the order must follow ScreenState.
const char* ScreenStateName(int state) {
  static const char* const kNames[] = {
      "?", "Logo", "Title", "MainMenu", "Options", "Achievements", "PictureSequence", "ModeSelection",
      "CarSelection", "Driving", "DrivingResume", "PictureScreenReturn", "PictureScreenToRoad", "Obituary", "Shop",
      "Credits", "BadEnding", "GoodEnding", "EndingPicture", "EndingSplash", "SlotMachine", "RussianRoulette",
      "SeatWalk", "TripStartShop", "PictureCardReveal", "PostEndingSplash", "VictimsList", "ConfirmDialog",
      "Laboratory", "WsStop", "KeyBindings", "SwStop", "RerollStop", "TextureBrowser"};
  return state >= 1 && state < static_cast<int>(std::size(kNames)) ? kNames[state] : "?";
}

}  // namespace apptest
