// The set-up of an enemy car for a wave: its hull, crew, weapons, drive and aim
// patterns, mounts and looks (enemies/enemy_setup.cpp).
#pragma once

// Sets up the current enemy car (SelectEnemyCar first) for a wave: seats 1-3
// exist where bits 0-2 of seatMask are set; aim 0 or 1 draws a pattern; weapon
// 68 is none.
void SetUpEnemyCar(float x, float y, float hull, float crewHealth, int seatMask, int drivePattern, int model,
                   int aim1, int aim2, int aim3, int weapon1, int weapon2, int weapon3);
