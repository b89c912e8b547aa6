// World collisions, off-screen wear and car pushes of the driving frame.
#pragma once

struct CarTemplate;

// Every overlapping pair of world objects (no Gyro, nothing dead) touches both
// ways, once from each side. dt is not used.
void CollideWorldObjects(float dt);
// Off-screen wear of the current enemy car, and what a car finished there pays.
void UpdateEnemyOffscreen();
void UpdatePlayerOffscreen();
// The stage-reward seat modules pay when a stage's encounter ends.
void PaySeatBounties();
// The sweep over the player car and the enemy cars (parity 0 ascending x, 1
// descending) that pushes overlapping cars apart.
void CollideCars(int parity);
// Separates one overlapping pair (at most 64 passes).
void RespondCarCollision(CarTemplate* a, CarTemplate* b);
