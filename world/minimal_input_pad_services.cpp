// Minimal game type and player car position, read by the pad aiming, held as
// plain state until the driving subsystem owns them.
#include "engine/imports/driving.h"

namespace {
int g_gameType = 0;
float g_playerCarX = 0.5f;
float g_playerCarWorldY = 0.75f;
float g_roadScroll = 0.0f;
}  // namespace

int GetGameType() { return g_gameType; }
float GetPlayerCarX() { return g_playerCarX; }
float GetPlayerCarWorldY() { return g_playerCarWorldY; }
float GetRoadScroll() { return g_roadScroll; }

void SetGameTypeForTest(int gameType) { g_gameType = gameType; }
void SetPlayerCarPositionForTest(float x, float worldY) {
  g_playerCarX = x;
  g_playerCarWorldY = worldY;
}
void SetRoadScrollForTest(float scroll) { g_roadScroll = scroll; }
