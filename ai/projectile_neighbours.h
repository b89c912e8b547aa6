// What the projectiles need from the effects that are not declared elsewhere.
#pragma once

// Four blast pieces of effect set 24 at a world point (shells bursting in the air).
void SpawnAirburst(float x, float y);
