// Helpers of the minimal screens and stops, until the screens are built.
#pragma once

#include <cstdint>

// Makes n registrations with a placeholder name: each takes the next row of the
// asset directory.
void MinimalRegisterRows(int n);
// Fills the scene with one colour (0xAARRGGBB) as the screen's whole picture.
void MinimalDrawBackground(uint32_t argb);
