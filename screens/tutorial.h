// The tutorial: its step pictures, registered from the HUD's loader in their
// place of the asset directory. Its save section, and whether a tutorial trip is
// under way, are declared for the engine in engine/imports/screens.h.
#pragma once

void LoadTutorialPictures();
