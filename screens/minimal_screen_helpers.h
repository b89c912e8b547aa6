// Helpers of the minimal screens and stops, until the screens are built.
#pragma once

#include <cstdint>

// Fills the scene with one colour (0xAARRGGBB) as the screen's whole picture.
void MinimalDrawBackground(uint32_t argb);
// Escape (or Enter) leaves the screen for the main menu.
void MinimalBackToMainMenu();
