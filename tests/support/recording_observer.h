// The tests' watcher of the game: installed in every game test program before
// the first test, it keeps what the game reports through its observer hooks
// (engine/core/game_observer.h) — the spawner calls, the effect requests by
// kind, the road objects spawned, the clips and interface sounds asked for, the
// money and loot asked for, the HUD pictures drawn, the hazard layouts laid,
// the hooks reached — and the tests read their counts and logs here. It also
// hands the driving screen's steps and the car sprites drawn to whatever a test
// set to hear them. The game's state reset empties it, as it gives every unit a
// fresh record; the last clip asked for, the cursor draws and the car sprite
// collection are kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cars/car_drawing.h"
#include "engine/audio/audio.h"
#include "engine/core/game_observer.h"

struct AI;

// Calls of the projectile, flash and melee-effect spawners.
using SpawnCall = SpawnEvent;
inline constexpr int kSpawnLogCapacity = 4096;

// Effects asked of the spawners, by kind.
struct EffectCounts {
  int smokePuffs = 0;
  int sparks = 0;
  int hullShards = 0;
  int bloodBurstsA = 0;
  int bloodBurstsB = 0;
  int explosions = 0;
  int seatBursts = 0;
  int debrisParts = 0;
  int spriteBatch = 0;
  // The last sprite queued into the batch.
  const void* lastBatchTexture = nullptr;
  float lastBatchX = 0.0f, lastBatchY = 0.0f, lastBatchAngle = 0.0f;
};

// The cars' wheel, fire, jam and wreck effects.
struct CarEffectCounts {
  int tyreTracks = 0;
  int trailPuffs = 0;
  int dust = 0;
  int zoneDamageEffects = 0;
  int firePuffs = 0;
  int jammedEffects = 0;
  int explosionFlashes = 0;
  int bigExplosions = 0;
  // The last tyre track and dust asked for.
  float lastTrackX = 0.0f, lastTrackY = 0.0f;
  int lastTrackVariant = -1;
  float lastDustVx = 0.0f, lastDustVy = 0.0f;
  int lastDustVariant = -1;
};

// What the enemy cars asked of the effect and projectile spawners.
struct EnemyCarEffects {
  int blasts = 0;
  int bulletImpacts = 0;
  int puffs = 0;
  int type10 = 0;
  int type13Silent = 0;
  int muzzleFlash5 = 0;
  // The last type-13 shot: position and velocity.
  float last13[4] = {};
};

// The effects the car drawing asked for.
struct CarDrawingEffectLog {
  int carPartDebris = 0;
  int bullets15 = 0;
  int rearExhausts = 0;
  float lastX = 0.0f, lastY = 0.0f;            // the last spawn's point
  float bullet15X[8] = {}, bullet15Y[8] = {};  // the first eight type-15 shots
  float exhaustX[2] = {}, exhaustY[2] = {};    // the first two exhausts
};

// The road objects' shots (types 27 to 29) with their arguments and their
// effect tallies.
struct ShotRecord {
  int type = -1;
  float x = 0, y = 0, vx = 0, vy = 0, heading = 0;
  AI* owner = nullptr;
  AI* shooter = nullptr;
  float opacity = 1.0f;
};
struct RoadEffectLog {
  int shots[32] = {};     // by projectile type
  ShotRecord lastShot;    // the last projectile other than a sight-line piece
  ShotRecord firstSight;  // the first sight-line piece since the reset
  ShotRecord lastSight;   // the last one
  int muzzleFlashes = 0;
  int rpgFlashes = 0;
  int explosionFlashes = 0;
  int bigExplosions = 0;
  int bloodSplats = 0;
  int bloodDrops = 0;
  int dust = 0;
  int set31 = 0;
};

// One road object spawned: the object, its kind, the point and the variant.
struct RoadObjectSpawn {
  AI* object = nullptr;
  int kind = 0;
  float x = 0.0f, y = 0.0f;
  int variant = 0;
};

// What the mouse cursor drew last: how many cursor draws so far, the texture,
// the anchor, and the scale (0 for a plain draw).
struct TextureRecord;
struct CursorDraw {
  int count = 0;
  TextureRecord* texture = nullptr;
  bool centred = false;
  float scale = 0.0f;
};

// One money call and one loot burst asked for: the amount before the trip's
// own rules apply and whether it goes by seats; the object and its anchor.
struct MoneyLogEntry {
  int amount;
  bool bySeats;
};
struct LootLogEntry {
  AI* object;
  bool fromCorner;
};
inline constexpr int kMoneyLogCapacity = 64;  // entries kept of each

// One HUD picture drawn while recording was on.
struct HudDrawRecord {
  TextureRecord* texture;
  float x, y, w, h;  // w and h: the size drawn (0 for the texture's own)
  float colour[4];
};
inline constexpr int kHudDrawLogCapacity = 1024;

// What hears the driving screen's steps while a test listens.
using DrivingStepListener = void (*)(const char* step);

class RecordingObserver : public GameObserver {
 public:
  void OnSpawnerCall(const SpawnEvent& e) override;
  void OnEffectRequest(const SpawnEvent& e) override;
  void OnRoadObjectSpawn(const void* object, int kind, float x, float y, int variant) override;
  void OnClipRequest(int clip) override;
  void OnUiSoundRequest(int sound) override;
  void OnCursorDrawn(const void* texture, bool centred, float scale) override;
  void OnEvent(const char* event, int value) override;
  void OnRuleApplied(const char* rule) override;
  void OnMoneyPaid(int amount, bool bySeats) override;
  void OnLootBurst(const void* object, bool fromCorner) override;
  void OnHudSpriteDrawn(const Sprite& sprite, float w, float h) override;
  void OnCarSpriteDrawn(const Sprite& sprite, int kind, const void* mask, float scale, float width,
                        float height) override;
  void OnDrivingStep(const char* step) override;
  void OnHazardLayoutLaid(int layout, int rows) override;

  // Everything but the last clip, the cursor draws and the car sprite
  // collection back to empty (the game's state reset).
  void Reset();

  std::vector<SpawnCall> spawns;  // the first kSpawnLogCapacity calls
  int spawnCount = 0;             // every call since the last reset
  int effectPieces = 0;           // flying pieces, debris, chunks and crew-killed effects
  EffectCounts effects;
  CarEffectCounts carEffects;
  EnemyCarEffects enemyCarOwn;  // impacts and puffs; the rest comes from the spawner calls
  CarDrawingEffectLog carDrawing;
  RoadEffectLog roadEffects;
  std::vector<RoadObjectSpawn> roadObjectSpawns;
  int lastClip = kNoClip;
  int lastUiSound = -1;
  int uiSoundRequests = 0;
  CursorDraw cursor;
  std::vector<const char*> rules;  // in the order they ran
  std::vector<std::pair<const char*, int>> events;  // names are the game's literals
  std::vector<MoneyLogEntry> money;  // the first kMoneyLogCapacity calls
  int moneyCount = 0;                // every call since the last reset
  std::vector<LootLogEntry> loot;    // the first kMoneyLogCapacity bursts
  int lootCount = 0;
  bool recordingHudDraws = false;
  std::vector<HudDrawRecord> hudDraws;  // the first kHudDrawLogCapacity since recording began
  DrivingStepListener drivingStepListener = nullptr;
  std::vector<CarDrawCall>* carSprites = nullptr;  // where the car sprites go (null: nowhere)
  int lastHazardLayoutRows = 0;
};

RecordingObserver& Observed();

// ---- Reads ----
int ObservedSpawnCount();
const SpawnCall& ObservedSpawn(int i);  // i < min(count, capacity)
int ObservedEffectPieceCount();
const EffectCounts& ObservedEffects();
const CarEffectCounts& ObservedCarEffects();
// The enemy cars' own tallies with the blasts, shots and flashes gathered from
// the spawner calls.
EnemyCarEffects ObservedEnemyCarEffects();
const CarDrawingEffectLog& ObservedCarDrawingEffects();
const RoadEffectLog& ObservedRoadEffects();
int ObservedRoadObjectSpawnCount();
const RoadObjectSpawn& ObservedRoadObjectSpawn(int i);
// The last voice clip asked for (kNoClip for none since ResetObservedClips).
int ObservedLastClip();
// The last interface sound asked for (-1 for none) and how many were asked for.
int ObservedLastUiSound();
int ObservedUiSoundRequestCount();
const CursorDraw& ObservedCursorDraw();
// The game rules applied, in order ("" past the end).
int ObservedRuleCount();
const char* ObservedRule(int i);
// How often the named event was noted, with any value or with `value`.
int ObservedEventCount(const char* event);
int ObservedEventCount(const char* event, int value);
// The value the named event was last noted with (`none` if it was not).
int ObservedLastEventValue(const char* event, int none = -1);
// The money calls and loot bursts (a zero entry past the end).
int ObservedMoneyCount();
const MoneyLogEntry& ObservedMoney(int i);
int ObservedLootCount();
const LootLogEntry& ObservedLoot(int i);
// The HUD pictures drawn since recording last began (a zero record past the
// end), and the index of the first draw of `texture` at or after `from` (-1
// for none).
int ObservedHudDrawCount();
const HudDrawRecord& ObservedHudDraw(int i);
int FindObservedHudDraw(const TextureRecord* texture, int from = 0);
// The rows the last hazard layout laid (0 for none since the reset).
int ObservedLastHazardLayoutRows();

// ---- Listeners ----
// Sets what hears the driving screen's steps (null: nothing); the state reset
// clears it.
void ListenToDrivingSteps(DrivingStepListener listener);
// Sets the list the car sprites drawn are appended to (null: none) and returns
// the previous one; the state reset keeps it.
std::vector<CarDrawCall>* CollectCarSprites(std::vector<CarDrawCall>* into);
std::vector<CarDrawCall>* CarSpriteCollection();

// ---- Resets ----
// The spawner calls alone.
void ResetObservedSpawns();
// The effect tallies, the piece count and the spawner calls.
void ResetObservedEffects();
void ResetObservedCarEffects();
void ResetObservedEnemyCarEffects();  // the enemy cars' own tallies; not the spawner calls
void ResetObservedCarDrawingEffects();
void ResetObservedRoadEffects();
void ResetObservedRoadObjectSpawns();
void ResetObservedClips();
void ResetObservedUiSounds();
void ResetObservedEvents();
void ResetObservedRules();
void ResetObservedMoney();  // the money calls and the loot bursts
// Turns the HUD draw recording on or off; either way the draws so far go.
void RecordHudDraws(bool on);
