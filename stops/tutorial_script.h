// The tutorial's narrated script and its step of the frame: the shop's drawing
// calls it, and the driving frame, below this folder, through the game's events
// (trip/game_events.h).
#pragma once

void UpdateTutorial();
