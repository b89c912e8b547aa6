/*
 * Receives the game's notifications while tests run and turns them into counters and logs that a
 * test can query. The game calls one shared observer, whose handlers sort spawn and effect events
 * by name and note sounds, payments, drawing and other events as they come. The free functions at
 * the end read that same object, clear a part of it or switch optional recording on. A state reset
 * empties nearly all of it, so a test sets its listener and HUD recording after the reset and
 * reads its results before the next one.
 */
#include "tests/support/recording_observer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/core/state_records.h"
#include "engine/render/sprite.h"

namespace {

// Must stay above g_installed: objects in one source file are constructed in order, and the
// installer hands out this object's address.
RecordingObserver g_observer;

// Compares the whole text, so "DebrisPart" does not match "DebrisPartSlow".
bool Is(const SpawnEvent& e, const char* name) { return std::strcmp(e.name, name) == 0; }

// A cast back from void does no base-class adjustment, so the pointer must have been passed in as
// an AI pointer for this to be right.
AI* AsAI(const void* p) { return const_cast<AI*>(static_cast<const AI*>(p)); }

// The game's state reset empties the record as it does every unit's; the
// watcher is installed before the first test.
const bool g_installed = [] {
  SetGameObserver(&g_observer);
  RegisterStateReset([] { g_observer.Reset(); });
  return true;
}();

}  // namespace

void RecordingObserver::OnSpawnerCall(const SpawnEvent& e) {
  // The log stops at its capacity while the count goes on, so spawnCount can be larger than the
  // number of entries that can be read back.
  if (spawnCount < kSpawnLogCapacity) spawns.push_back(e);
  // Stops at the largest int instead of overflowing.
  if (spawnCount < 0x7FFFFFFF) ++spawnCount;
}

void RecordingObserver::OnEffectRequest(const SpawnEvent& e) {
  // Pieces: what flies off a wreck, a loot burst or a killed crew member.
  for (const char* piece :
       {"FlyingPiece", "CrewDebrisPart", "DebrisPart", "DebrisPartSlow", "ChunkEffect", "CrewKilledEffect"})
    if (Is(e, piece)) ++effectPieces;
  // These checks are independent of the pieces above: one "DebrisPart" event raises both
  // effectPieces and debrisParts, while "DebrisPartSlow" raises effectPieces alone.
  if (Is(e, "Explosion")) ++effects.explosions;
  if (Is(e, "Sparks")) ++effects.sparks;
  if (Is(e, "SmokePuff")) ++effects.smokePuffs;
  if (Is(e, "HullShard")) ++effects.hullShards;
  if (Is(e, "DebrisPart")) ++effects.debrisParts;
  if (Is(e, "SeatBurst")) ++effects.seatBursts;
  if (Is(e, "BloodBurstA")) ++effects.bloodBurstsA;
  if (Is(e, "BloodBurstB")) ++effects.bloodBurstsB;
  if (Is(e, "SpriteBatch")) {
    ++effects.spriteBatch;
    effects.lastBatchTexture = e.texture;
    effects.lastBatchX = e.x;
    effects.lastBatchY = e.y;
    effects.lastBatchAngle = e.angle;
  }
  if (Is(e, "TrailPuff")) ++carEffects.trailPuffs;
  if (Is(e, "JammedEffect")) ++carEffects.jammedEffects;
  if (Is(e, "FirePuff")) ++carEffects.firePuffs;
  if (Is(e, "ZoneDamageEffect")) ++carEffects.zoneDamageEffects;
  if (Is(e, "BigExplosion")) ++carEffects.bigExplosions;
  if (Is(e, "ExplosionFlash")) ++carEffects.explosionFlashes;
  if (Is(e, "TyreTrack")) {
    ++carEffects.tyreTracks;
    carEffects.lastTrackX = e.x;
    carEffects.lastTrackY = e.y;
    carEffects.lastTrackVariant = e.flagA;
  }
  if (Is(e, "Dust")) {
    ++carEffects.dust;
    carEffects.lastDustVx = e.vx;
    carEffects.lastDustVy = e.vy;
    carEffects.lastDustVariant = e.flagA;
  }
  if (Is(e, "BulletImpact")) ++enemyCarOwn.bulletImpacts;
  if (Is(e, "PuffOnSpriteAt")) ++enemyCarOwn.puffs;
  if (Is(e, "RpgMuzzleFlash")) ++roadEffects.rpgFlashes;
  if (Is(e, "BloodSplat")) ++roadEffects.bloodSplats;
  if (Is(e, "BloodDrop")) ++roadEffects.bloodDrops;
  if (Is(e, "CarPartDebris") || Is(e, "RearExhaust") || Is(e, "BulletType15")) {
    CarDrawingEffectLog& log = carDrawing;
    if (Is(e, "CarPartDebris")) ++log.carPartDebris;
    if (Is(e, "RearExhaust")) {
      // Positions are kept for the first two exhausts, at index 0 and 1; a third raises the count
      // to 3 but stores no position. The count is raised after the store because it serves as the
      // index.
      if (log.rearExhausts < 2) {
        log.exhaustX[log.rearExhausts] = e.x;
        log.exhaustY[log.rearExhausts] = e.y;
      }
      ++log.rearExhausts;
    }
    if (Is(e, "BulletType15")) {
      if (log.bullets15 < 8) {
        log.bullet15X[log.bullets15] = e.x;
        log.bullet15Y[log.bullets15] = e.y;
      }
      ++log.bullets15;
    }
    // Shared by the three names of this block, so it holds the position of whichever came last.
    log.lastX = e.x;
    log.lastY = e.y;
  }
  for (int type : {27, 28, 29}) {
    if (!Is(e, type == 27 ? "BulletType27" : type == 28 ? "BulletType28" : "BulletType29")) continue;
    // Indexed by the type number itself, so shots needs room up to index 29.
    ++roadEffects.shots[type];
    const ShotRecord r{type, e.x, e.y, e.vx, e.vy, e.angle, AsAI(e.owner), AsAI(e.shooter), e.value};
    if (type == 27) {
      // The count was raised just above, so 1 means this is the first type 27 since the log was
      // cleared; later ones replace lastSight only.
      if (roadEffects.shots[27] == 1) roadEffects.firstSight = r;
      roadEffects.lastSight = r;
    } else {
      // Types 28 and 29 share this record; its type field tells them apart.
      roadEffects.lastShot = r;
    }
  }
}

void RecordingObserver::OnRoadObjectSpawn(const void* object, int kind, float x, float y, int variant) {
  roadObjectSpawns.push_back({AsAI(object), kind, x, y, variant});
}
void RecordingObserver::OnClipRequest(int clip) { lastClip = clip; }
void RecordingObserver::OnUiSoundRequest(int sound) {
  lastUiSound = sound;
  ++uiSoundRequests;
}
void RecordingObserver::OnCursorDrawn(const void* texture, bool centred, float scale) {
  ++cursor.count;
  cursor.texture = const_cast<TextureRecord*>(static_cast<const TextureRecord*>(texture));
  cursor.centred = centred;
  cursor.scale = scale;
}
// Keeps the pointer, not the text, so the name must outlive the log, as a string literal does.
void RecordingObserver::OnEvent(const char* event, int value) { events.emplace_back(event, value); }
void RecordingObserver::OnRuleApplied(const char* rule) { rules.push_back(rule); }

void RecordingObserver::OnMoneyPaid(int amount, bool bySeats) {
  if (moneyCount < kMoneyLogCapacity) money.push_back({amount, bySeats});
  if (moneyCount < 1 << 30) ++moneyCount;
}
void RecordingObserver::OnLootBurst(const void* object, bool fromCorner) {
  // Loot bursts have their own log but share the money log's capacity.
  if (lootCount < kMoneyLogCapacity) loot.push_back({AsAI(object), fromCorner});
  if (lootCount < 1 << 30) ++lootCount;
}
void RecordingObserver::OnHudSpriteDrawn(const Sprite& s, float w, float h) {
  // Draws past the capacity are dropped without being counted, unlike spawns and payments, because
  // the reported count is the size of the log.
  if (!recordingHudDraws || static_cast<int>(hudDraws.size()) >= kHudDrawLogCapacity) return;
  HudDrawRecord r{s.texture, s.x, s.y, w, h, {}};
  for (int c = 0; c < 4; ++c) r.colour[c] = s.colour[c];
  hudDraws.push_back(r);
}
void RecordingObserver::OnCarSpriteDrawn(const Sprite& sprite, int kind, const void* mask, float scale, float width,
                                         float height) {
  // The vector belongs to the test; a null pointer means nobody is collecting.
  if (!carSprites) return;
  carSprites->push_back({sprite, static_cast<CarDrawKind>(kind),
                         const_cast<TextureRecord*>(static_cast<const TextureRecord*>(mask)), scale, width, height});
}
void RecordingObserver::OnDrivingStep(const char* step) {
  if (drivingStepListener) drivingStepListener(step);
}
void RecordingObserver::OnHazardLayoutLaid(int, int rows) { lastHazardLayoutRows = rows; }

// Carries the last clip, the cursor draw and the car sprite collection over the reset. The rest
// returns to its defaults, including the HUD recording switch and the driving step listener.
void RecordingObserver::Reset() {
  const int clip = lastClip;
  const CursorDraw cursorDraw = cursor;
  std::vector<CarDrawCall>* const sprites = carSprites;
  *this = RecordingObserver{};
  lastClip = clip;
  cursor = cursorDraw;
  carSprites = sprites;
}

RecordingObserver& Observed() { return g_observer; }

int ObservedSpawnCount() { return g_observer.spawnCount; }
// An index outside the log, even one below ObservedSpawnCount() once the log is full, gives a
// blank record. Copy what must outlast further spawns or a reset, since the reference points into
// the log.
const SpawnCall& ObservedSpawn(int i) {
  static const SpawnCall none;
  return i >= 0 && i < static_cast<int>(g_observer.spawns.size()) ? g_observer.spawns[i] : none;
}
int ObservedEffectPieceCount() { return g_observer.effectPieces; }
const EffectCounts& ObservedEffects() { return g_observer.effects; }
const CarEffectCounts& ObservedCarEffects() { return g_observer.carEffects; }
// Mixes two sources: impacts and puffs come from their own counters, the rest is counted afresh
// from the spawn log on each call. Clearing the spawn log therefore zeroes blasts, and spawns past
// its capacity are missing here.
EnemyCarEffects ObservedEnemyCarEffects() {
  EnemyCarEffects view = g_observer.enemyCarOwn;
  for (const SpawnCall& c : g_observer.spawns) {
    if (Is(c, "Blast")) ++view.blasts;
    if (Is(c, "BulletType10")) ++view.type10;
    if (Is(c, "MuzzleFlash5")) ++view.muzzleFlash5;
    if (Is(c, "BulletType13Silent")) {
      ++view.type13Silent;
      // Overwritten at each match, so the latest logged one remains.
      view.last13[0] = c.x;
      view.last13[1] = c.y;
      view.last13[2] = c.vx;
      view.last13[3] = c.vy;
    }
  }
  return view;
}
const CarDrawingEffectLog& ObservedCarDrawingEffects() { return g_observer.carDrawing; }
const RoadEffectLog& ObservedRoadEffects() { return g_observer.roadEffects; }
int ObservedRoadObjectSpawnCount() { return static_cast<int>(g_observer.roadObjectSpawns.size()); }
// Throws on a bad index, where the other indexed readers return a blank entry.
const RoadObjectSpawn& ObservedRoadObjectSpawn(int i) { return g_observer.roadObjectSpawns.at(i); }
int ObservedLastClip() { return g_observer.lastClip; }
int ObservedLastUiSound() { return g_observer.lastUiSound; }
int ObservedUiSoundRequestCount() { return g_observer.uiSoundRequests; }
const CursorDraw& ObservedCursorDraw() { return g_observer.cursor; }
int ObservedRuleCount() { return static_cast<int>(g_observer.rules.size()); }
const char* ObservedRule(int i) { return i >= 0 && i < ObservedRuleCount() ? g_observer.rules[i] : ""; }
int ObservedEventCount(const char* event) {
  int n = 0;
  for (const auto& [name, value] : g_observer.events) n += std::strcmp(name, event) == 0;
  return n;
}
int ObservedEventCount(const char* event, int value) {
  int n = 0;
  for (const auto& [name, v] : g_observer.events) n += std::strcmp(name, event) == 0 && v == value;
  return n;
}

// Pass as none a value the event cannot carry, or a missing event looks like a real one.
int ObservedLastEventValue(const char* event, int none) {
  int value = none;
  for (const auto& [name, v] : g_observer.events)
    if (std::strcmp(name, event) == 0) value = v;
  return value;
}
int ObservedMoneyCount() { return g_observer.moneyCount; }
const MoneyLogEntry& ObservedMoney(int i) {
  static const MoneyLogEntry none{0, false};
  return i >= 0 && i < static_cast<int>(g_observer.money.size()) ? g_observer.money[i] : none;
}
int ObservedLootCount() { return g_observer.lootCount; }
const LootLogEntry& ObservedLoot(int i) {
  static const LootLogEntry none{nullptr, false};
  return i >= 0 && i < static_cast<int>(g_observer.loot.size()) ? g_observer.loot[i] : none;
}
int ObservedHudDrawCount() { return static_cast<int>(g_observer.hudDraws.size()); }
const HudDrawRecord& ObservedHudDraw(int i) {
  static const HudDrawRecord none{};
  return i >= 0 && i < ObservedHudDrawCount() ? g_observer.hudDraws[i] : none;
}
// Pass the last hit plus one to find the next draw. With a picture at 3 and 7, from 0 gives 3,
// from 4 gives 7 and from 8 gives -1.
int FindObservedHudDraw(const TextureRecord* texture, int from) {
  for (int i = from < 0 ? 0 : from; i < ObservedHudDrawCount(); ++i)
    if (g_observer.hudDraws[i].texture == texture) return i;
  return -1;
}
int ObservedLastHazardLayoutRows() { return g_observer.lastHazardLayoutRows; }

void ListenToDrivingSteps(DrivingStepListener listener) { g_observer.drivingStepListener = listener; }
// Returns the earlier target so that a nested collector can put it back; restore it or pass null
// before the vector is destroyed.
std::vector<CarDrawCall>* CollectCarSprites(std::vector<CarDrawCall>* into) {
  std::vector<CarDrawCall>* const previous = g_observer.carSprites;
  g_observer.carSprites = into;
  return previous;
}
std::vector<CarDrawCall>* CarSpriteCollection() { return g_observer.carSprites; }

void ResetObservedSpawns() {
  g_observer.spawns.clear();
  g_observer.spawnCount = 0;
}
// Clears the spawn log as well, and with it the counts ObservedEnemyCarEffects() takes from there.
void ResetObservedEffects() {
  g_observer.effectPieces = 0;
  g_observer.effects = EffectCounts{};
  ResetObservedSpawns();
}
void ResetObservedCarEffects() { g_observer.carEffects = CarEffectCounts{}; }
// Leaves the counts derived from the spawn log; ResetObservedSpawns() clears those.
void ResetObservedEnemyCarEffects() { g_observer.enemyCarOwn = EnemyCarEffects{}; }
void ResetObservedCarDrawingEffects() { g_observer.carDrawing = CarDrawingEffectLog{}; }
void ResetObservedRoadEffects() { g_observer.roadEffects = RoadEffectLog{}; }
void ResetObservedRoadObjectSpawns() { g_observer.roadObjectSpawns.clear(); }
// The state reset keeps the last clip, so a test that must forget it calls this.
void ResetObservedClips() { g_observer.lastClip = kNoClip; }
void ResetObservedUiSounds() {
  g_observer.lastUiSound = -1;
  g_observer.uiSoundRequests = 0;
}
void ResetObservedEvents() { g_observer.events.clear(); }
void ResetObservedRules() { g_observer.rules.clear(); }
// Clears the loot log along with the payments.
void ResetObservedMoney() {
  g_observer.money.clear();
  g_observer.moneyCount = 0;
  g_observer.loot.clear();
  g_observer.lootCount = 0;
}
// Empties the log when switching off too, so read the draws first.
void RecordHudDraws(bool on) {
  g_observer.recordingHudDraws = on;
  g_observer.hudDraws.clear();
}
