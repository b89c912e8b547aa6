// What a car leaves on the road: the debris of its wreck, the oil slicks and the
// mines its crew and driver drop. The road objects implement these
// (road_objects/world_lists.cpp): they take the pieces from their pools and put
// them on the world lists. The cars sit below the road objects because the
// road objects hit the cars, so the cars reach their drops through these
// declarations.
#pragma once

struct AI;

// Up to twelve wreck debris pieces around a wrecked car, each with chance 0.33.
void SpawnWreckDebris(float x, float y, AI* car);
// Lays an oil slick at a point in world coordinates.
void SpawnOilSlickAt(float x, float y);
// A mine of the given variant at a point in world coordinates (the enemy
// drivers lay variant 0, the player's crew variant 1).
void SpawnMineAt(float x, float y, int variant);
