// Window geometry of the four display modes, and their run-time switches.
//
//   0 windowed            captioned window of a 1280 x 800 client area plus its frame
//   1 windowed, fitted    captioned window, the largest 16:10 size that fits the
//                         least tall monitor
//   2 borderless, letterboxed  pop-up window of the desktop size, picture fitted 16:10
//   3 borderless, unscaled     pop-up window of the desktop size, picture 1:1 centred
//
// Each Size function computes the outer window size (frame and caption included)
// and the viewport scales the post-processing pass applies to its full-screen quad;
// GetWindowSize and GetViewportScaleX/Y (engine/game_interface.h, with the other
// calls of the window creation and renderer) read the result of the last one.
#pragma once

#include <cstdint>

// Window styles of the modes.
inline constexpr uint32_t kWindowStyleCaptioned = 0x00CA0000;  // modes 0, 1 and any invalid mode
inline constexpr uint32_t kWindowStyleBorderless = 0x90080000;  // modes 2 and 3

void SizeWindowedMode();
void SizeWindowedFittedMode();
void SizeBorderlessLetterboxMode();
void SizeBorderlessStretchMode();

// The options screen's run-time switches: new geometry, style, centred placement,
// the stored display mode, and the mouse buttons cleared.
void SwitchToWindowedMode();
void SwitchToWindowedFittedMode();
void SwitchToBorderlessLetterboxMode();
void SwitchToBorderlessStretchMode();

// What the geometry reads from the system: the desktop rectangle's size, every
// monitor's height and width, the full-screen client size, the dialog frame and
// the caption height.
struct DisplayMetrics {
  int desktopWidth = 0;
  int desktopHeight = 0;
  int monitorCount = 0;
  int monitorWidth[8] = {};
  int monitorHeight[8] = {};
  int fullScreenWidth = 0;   // client width of a maximised window on the primary display
  int fullScreenHeight = 0;  // client height of the same
  int dialogFrameWidth = 0;
  int dialogFrameHeight = 0;
  int captionHeight = 0;
};
// The system's values now (from the platform layer).
DisplayMetrics ReadDisplayMetrics();
// Tests: replace the system's values (nullptr goes back to the system) and reset
// the stored geometry to its start values.
void SetDisplayMetricsForTest(const DisplayMetrics* metrics);
// The stored window and display geometry back to its start values.
void ResetDisplayGeometry();
