// The one reset of the game's own state.
#pragma once

// Puts every part of the game's own state back to its start values, as in a fresh
// process: every registered record and whatever the game's units keep. Every
// test runs it before it starts.
void ResetGameState();
