// Stand-in for the key-bindings screen until it is built: plain callbacks (Escape or
// Enter leaves for the main menu).
#include "engine/imports/screens.h"
#include "screens/minimal_screen_helpers.h"

void EnterKeyBindings() {}
void UpdateKeyBindings() { MinimalBackToMainMenu(); }
void DrawKeyBindings() { MinimalDrawBackground(0xFF7A661Eu); }
