// What the road's people on foot, the pedestrian and the rocket soldier, share
// when they are hurt: the reward for running one over, the blood they shed and
// what a bullet does to them.
#pragma once

struct AI;
struct Clock;

// The money-reward seat modules 37..40 pay 4, 8, 12 or 16 for a body on foot
// run over by the player's model 57; any other toucher pays nothing.
void PayModel57Reward(AI* toucher, AI* victim);

// One to four drops of blood thrown about (x, y).
void SpawnBloodDrops(float x, float y);

// A bullet's touch on a body on foot. The first touch marks it hit; under fire it
// loses 10 hit points a second. At none left it dies (the kill, of kind
// `killKind`, credited once, when it was still alive, with its dying cry after
// the kill when `cryOnDeath`), bleeds, is pushed from the bullet at most
// `pushLimit` each way and starts its dying animation at rate 8. Until then,
// every other touch on average, it cries out and sheds a drop of blood.
void WoundBodyOnFoot(AI& body, const AI& bullet, int killKind, bool cryOnDeath, float pushLimit,
                     float& velocityX, float& velocityY, Clock& dyingAnimation);
