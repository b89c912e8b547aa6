// The projectiles' flight and hits, run by the driving frame.
#pragma once

// Moves every live shot by its type and frees the ones off the road band
// (screen y, the road scroll added, outside -0.1 .. 1.1) or past their age;
// on the drifting road layouts the shots drift sideways with their age. Keeps
// the looped sound of the type-41 shots playing on the player car while any is
// live.
void UpdateBullets(float dt, float roadScroll);
// One hit step, run twice per frame: every live shot against the player car
// (first pass only), the current enemy car, and this frame's roadside objects
// (first pass only), by the damage table.
void CheckBulletHits(float dt, bool firstPass);
