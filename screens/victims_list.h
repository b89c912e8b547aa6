// The victims list's screen (state 26): the slow roll of the trip's victims
// over the road. The list itself is cars/victims_list.h's.
#pragma once

// The screen's callbacks (enter, update, draw), named in the screen table.
void EnterVictimsList(); void UpdateVictimsList(); void DrawVictimsList();
