// The road objects' shot and effect log the tests read: the projectile spawners
// note their shots here (a shot's arguments kept) and the effect spawners add
// their tallies (flashes, blood).
#include "entities/minimal_effect_calls.h"

#include "entities/neighbours.h"

namespace {
RoadEffectLog g_log;

}  // namespace

void NoteRoadShot(int type, float x, float y, float vx, float vy, float heading, AI* owner, AI* shooter,
                  float opacity) {
  if (type < 0 || type >= 32) return;
  ++g_log.shots[type];
  const ShotRecord r{type, x, y, vx, vy, heading, owner, shooter, opacity};
  if (type == 27) {
    if (g_log.shots[27] == 1) g_log.firstSight = r;
    g_log.lastSight = r;
  } else {
    g_log.lastShot = r;
  }
}

const RoadEffectLog& GetRoadEffectLog() { return g_log; }
void ResetRoadEffectLog() { g_log = RoadEffectLog{}; }
RoadEffectLog& MutableRoadEffectLogForSpriteLists() { return g_log; }
