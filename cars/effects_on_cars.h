// The per-frame step of the effect, blood and dust pools: they move, animate
// and leave the road band, and on the way they paint, knock and catch on the
// cars they pass over. The driving frame runs the three in this order.
#pragma once

// Each frees what has left the road band (screen y, the road scroll added,
// outside -0.1 .. 1.1) or finished its animation, then steps the rest.
void UpdateEffects(float dt, float roadScroll);
void UpdateBloodDecals(float dt, float roadScroll);
void UpdateDust(float dt, float roadScroll);
