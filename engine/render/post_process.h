// The post-processing pass: fits the 1280x800 scene into the window and combines
// it with the overlay picture, the scrolling scan lines and the glow layer, with
// the colour grade of the stretch of road, the red/green channel shift and the
// brightness and fade. Also the glow layer's second half, ReplayGlowList.
#pragma once

// Draws the composite into the back buffer (EndFrame calls it).
void PostProcessPass();
// (brightness option + 0.5) x fade level, set every frame by the screen update.
void SetPostBrightness(float value);
float GetPostBrightness();
// Redraws the frame's captured sprites as silhouettes into the glow target.
void ReplayGlowList();

// The scan lines' phase in [0, 2).
float GetScanLinePhase();
// The channel offset and modulation of the last pass (tests).
void GetLastPostConstants(float offset[2], float modulate[3], float* scanLineOffset, float* glowModulate);
