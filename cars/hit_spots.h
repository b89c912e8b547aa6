// The shared ring of hit positions, relative to the car that was current when
// each was added, and the last hull zone healths of a model-99 car; both are
// saved in section GLBL.
#pragma once

struct AI;

// One spot of the HitSpotList: offset from the car's centre, length and time
// (a spot is charged once its time reaches 1).
struct HitSpot {
  float x = 0.0f;
  float y = 0.0f;
  float size = 0.0f;
  float spare = 0.0f;
};
struct HitSpotList {
  static constexpr int kCapacity = 128;
  // Adds the object's position relative to the current enemy car, with an impact on it.
  static void Add(AI* object);
  static int Count();
  static HitSpot* GetItems();
  // count := n (-1 means 0), clamped into 0..128.
  static void SetCount(int n);
  static int GetRingPosition();
};

// The last hull zone healths of a model-99 car, i in 0..3 (0 outside).
float GetModel99ZoneHealth(int i);
// Stores the four hull zone healths of the model-99 car that updates.
void SetModel99ZoneHealth(const float zones[4]);
// The ring empty and the model-99 zones at 0 (the enemy cars' reset).
void ResetHitSpots();
// Section GLBL of a saved trip: the hit spots.
void SaveHitSpots();
