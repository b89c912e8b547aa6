// A probe on the steps of the driving screen: each step of the frame and of the
// stage entry names itself here. Nothing listens in the game; tests and the
// frame benchmark set a listener to see the order of one frame.
#pragma once

using DrivingProbe = void (*)(const char* step);

void SetDrivingProbe(DrivingProbe probe);
extern DrivingProbe g_drivingProbe;

inline void NoteDrivingStep(const char* step) {
  if (g_drivingProbe) g_drivingProbe(step);
}
