// Helpers of the minimal screens and stops, until the screens are built.
#pragma once

#include <cstdint>

// Fills the scene with one colour (0xAARRGGBB) as the screen's whole picture.
void MinimalDrawBackground(uint32_t argb);
// Escape (or Enter) leaves the screen for the main menu.
void MinimalBackToMainMenu();
// Escape or Enter (or a click) leaves the stop and goes on down the road: the
// driving screen is entered again and the next stage starts.
void MinimalLeaveStop();
