// Minimal contact combat between cars: the pushes of the car sweep keep cars
// apart; the rams, grinds and boarding of contact combat do nothing yet.
#include "world/driving_neighbours.h"

void ResolvePlayerEnemyContact(float) {}
void ResolveEnemyPairs(float, bool) {}
