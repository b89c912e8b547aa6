// Contact combat between cars: touching hull zones grind each other down, the
// close-range specials (spinning mounts, blades, beams, wide bodies, the swinging
// crew weapon, front strikers) strike where their hit box meets the other car,
// and a destroyed enemy pays the player's seat-module bounties. Runs inside each
// half-step of the driving frame with the half-step time.
#pragma once

struct CarTemplate;
struct EnnemyCar;

void ResolvePlayerEnemyContact(float dt);
void ResolveEnemyEnemyContact(float dt, EnnemyCar* other);
void ResolveEnemyPairs(float dt, bool enabled);

// Each special rule whose gate held is told to the game's observer as it runs:
// "E1".."E9", "E4B" (the mirrored E4 of enemy-against-enemy), "P1".."P4".

