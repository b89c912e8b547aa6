// Stand-in for the texture browser of the extended edition until it is built:
// plain callbacks (Escape or Enter leaves for the main menu). Its scroll length is
// measured at start-up by texture_browser_length.cpp.
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"

void EnterTextureBrowser() {}
void UpdateTextureBrowser() { MinimalBackToMainMenu(); }
void DrawTextureBrowser() { MinimalDrawBackground(0xFF7F6925u); }
