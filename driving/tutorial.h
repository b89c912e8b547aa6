// The tutorial: its step pictures, registered from the HUD's loader in their
// place of the asset directory, and drawn by its handlers over the road and the
// shop. Its save section is declared in trip/tutorial_state.h, whether a
// tutorial trip is under way (for the engine) in engine/game_interface.h and its
// script with its per-frame step in stops/tutorial_script.h.
#pragma once

struct TextureRecord;

void LoadTutorialPictures();
// The picture of step 0..60 (null outside, and before the pictures are loaded).
TextureRecord* GetTutorialStepPicture(int step);

enum class TutorialCorner { BottomLeft, BottomRight, Centre };
// Draws a step's picture touching a bottom corner of the screen (or at its
// centre), at twice its size (the base edition: at its size), with the alpha.
void DrawTutorialStepPicture(int step, TutorialCorner corner, float alpha);
