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

// A trace of the special rules whose gate held, in the order they ran (tests):
// "E1".."E9", "E4B" (the mirrored E4 of enemy-against-enemy), "P1".."P4". Off
// until a test starts it.
void StartContactTraceForTest();
int GetContactTraceCount();
const char* GetContactTraceEntry(int i);

// What contact combat needs from the car code that the cars do not provide yet:
// the beam offset of side 0 or 1 of a model-102 car whose seat-2 member holds
// weapon 65, relative to the car centre; false when it has no beam.
bool GetModel102BeamOffset(const CarTemplate* car, int side, float* dx, float* dy);
