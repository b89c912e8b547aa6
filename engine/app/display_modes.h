// Window geometry of the four display modes, and their run-time switches.
//
//   0 windowed            captioned window of a 1280 x 800 client area plus its frame
//   1 windowed, fitted    captioned window whose client area is the largest
//                         exact 16:10 size for which the window fits the least
//                         tall monitor
//   2 borderless, letterboxed  pop-up window of the desktop size, picture fitted 16:10
//   3 borderless, unscaled     pop-up window of the desktop size, picture 1:1 centred
//
// Each Size function computes the outer window size (frame and caption included)
// and the viewport scales the post-processing pass applies to its full-screen quad;
// GetWindowSize and GetViewportScaleX/Y read the result of the last one. The window
// creation and the renderer read them; the options screen switches modes at run
// time and stores the mode it switched to.
#pragma once

#include <cstdint>

// Window styles of the modes.
inline constexpr uint32_t kWindowStyleCaptioned = 0x00CA0000;  // modes 0, 1 and any invalid mode
inline constexpr uint32_t kWindowStyleBorderless = 0x90080000;  // modes 2 and 3

void SizeWindowedMode();
void SizeWindowedFittedMode();
void SizeBorderlessLetterboxMode();
void SizeBorderlessStretchMode();

// The run-time switches: new geometry, style, centred placement and the mouse
// buttons cleared. The caller stores the mode it switched to.
void SwitchToWindowedMode();
void SwitchToWindowedFittedMode();
void SwitchToBorderlessLetterboxMode();
void SwitchToBorderlessStretchMode();

// The outer window size of the last geometry computed (1280 x 800 before any).
void GetWindowSize(int* width, int* height);
// The viewport scales of the last geometry computed (1 before any).
float GetViewportScaleX();
float GetViewportScaleY();
// Display mode 1's start-up placement: moves x left by half the desktop's
// non-client allowance (y is not read).
void ShiftForTaskbar(int* x, int y);
// The window style of a display mode (captioned for 0, 1 and any invalid value).
uint32_t WindowStyleForDisplayMode(int mode);
// Runs the geometry call of a display mode; an invalid mode runs none. Returns
// whether a call was made.
bool SizeForDisplayMode(int mode);

// Where the picture is shown inside a client area of the given size, in client
// pixels: the centred rectangle the viewport scales give it. That is the whole
// client area in modes 0 and 1, the fitted 16:10 rectangle between black bars in
// mode 2, and the 1280 x 800 picture in the centre in mode 3.
struct PictureRect {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};
PictureRect GetPictureRect(int clientWidth, int clientHeight);
// A pointer at client pixel (x, y) as screen units of the picture shown there
// (0..1 across the picture's width and height). A pointer over the black
// around the picture gives the nearest point of its edge. False, and nothing
// written, when the client area has no size (a minimised window).
bool ClientPixelToScreenUnits(int x, int y, int clientWidth, int clientHeight, float* u, float* v);
// The other way: the client pixel at which a screen-unit position is shown
// (truncated toward zero).
void ScreenUnitsToClientPixel(float u, float v, int clientWidth, int clientHeight, int* x, int* y);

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
// The stored window and display geometry back to its start values.
void ResetDisplayGeometry();
