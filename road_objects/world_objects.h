// The world objects of this frame: the road objects on screen that the driving
// frame gathers from the world lists, then updates, tests against the cars and
// the shots, and draws. Up to 512, in gathering order.
#pragma once

struct AI;

inline constexpr int kWorldObjectCapacity = 512;
AI** GetWorldObjects();
int GetWorldObjectCount();
AI* WorldObjectAt(int i);  // null at or past the capacity
// Adds an object at the end; a full list drops it.
void AppendWorldObject(AI* object);
// Empties the list (the entries stay as they were).
void ClearWorldObjects();
// Empties the list and nulls every entry (the program-start state).
void ResetWorldObjects();
