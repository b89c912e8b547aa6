// The driving frame: its update and draw (below; DrawDrivingOverlay is the
// engine's call, engine/game_interface.h), the ambience of the road layouts, the
// reduced world behind the victims list, and the frame's own state.
#pragma once

// The ambient spawns, drifts and sounds of the road layout; the last step of the
// driving update.
void UpdateAmbience();
// One reduced update and draw of the road world (the victims list's backdrop).
void UpdateBackgroundWorld();
// The on/off rule of lead car model 102's lamp by its driver's step number 1..34
// (modes 0..6; 7 is always off, also for steps outside 1..34).
int GetModel102LampMode(int step);

// The road screen's update and draw (states 9 and 10, and beneath the screens
// that show over the road).
void UpdateDriving();
void DrawDriving();
