// The projectile spawners: one small function per kind of shot picks the
// BulletType, the texture and the damage scale, sets up the animation where the
// type has one and plays the shot's sound. A full pool spawns nothing and plays
// nothing. Every call is also told to the game's observer (effects/spawner_notes.h).
#include <cmath>

#include "effects/projectiles.h"
#include "effects/spawner_notes.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "effects/effects.h"
#include "actors/passenger.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/game_events.h"
#include "trip/sound_names.h"

namespace {

// Turns a request for one type of shot into a slot of the bullet pool with its picture, damage
// scale and sound. Still pictures go through Simple and frame lists through Animated; both end in
// SpawnBullet, and when that returns null the caller neither touches a slot nor plays a sound.
// Sounds are played either for the new bullet or for the owner, where they can loop, and flame
// bursts are tracked in a state byte of the crew member who fires. The record declared here keeps
// what has to last between calls: the driving frame in which a type 8 shot last sounded.
struct SpawnerState {
  // Starts at -1, which no frame count from zero upwards equals, so the first shot is heard.
  int lastType8Frame = -1;
};
StateRecord<SpawnerState> g_spawners;

// The crew member's latch that marks a running burst of a flame weapon (the
// crew code clears it when the member stops firing).
constexpr int kBurstLatch = 5;

// Type and texture number are neighbouring ints, so swapping them compiles without a warning. They
// are often equal but not always: type 22 uses picture 0, and types 14 and 16 use picture 11.
// SpawnBullet takes the owner, shooter and type in another order.
Bullets* Simple(float x, float y, float vx, float vy, float a, int mode, AI* owner, AI* shooter, int type,
                int texture, float scale = 1.0f) {
  return SpawnBullet(x, y, vx, vy, a, mode, owner, type, GetBulletTexture(texture), shooter, scale);
}

// Fills a slot with an animated type: its first frame, the frame list, the
// rate and count, loop off.
Bullets* Animated(float x, float y, float vx, float vy, int mode, AI* owner, AI* shooter, int type, float rate,
                  int frames, float scale) {
  // The offset finds the type's own list inside the shared frame table. The list's first byte is
  // the texture number the shot starts with, so picture and animation agree from the first frame.
  const int offset = GetBulletFrameListOffset(type);
  const uint8_t* table = GetBulletFrameTable() + offset;
  // The angle is passed as 0. Callers set the rotation on the returned slot, either at random or,
  // for type 41, from their own angle.
  Bullets* b = SpawnBullet(x, y, vx, vy, 0.0f, mode, owner, type, GetBulletTexture(table[0]), shooter, scale);
  if (b == nullptr) return nullptr;
  b->anim.table = table;
  b->anim.count = static_cast<float>(frames);
  b->anim.rate = rate;
  b->anim.loop = 0;
  b->anim.clock = 0.0f;
  return b;
}

// Turns the picture to any angle of a full circle. It needs a real slot, so callers check for null
// first; a shot that found no slot therefore uses up no random number.
void RandomHeading(Bullets* b) { b->widget.rotation = 2.0f * kPi * Random01(); }

// The kind is tested before the cast, because only a Passenger has the state bytes the burst code
// writes to. Any other shooter, or none, gives null.
Passenger* CrewShooter(AI* shooter) {
  return shooter != nullptr && shooter->kind == kEntityPassenger ? static_cast<Passenger*>(shooter) : nullptr;
}

// The burst sounds of the flame weapons: the start sound on the first shot of
// a burst, then the loop once the start has finished.
void BurstSounds(AI* owner, AI* shooter, int startSound, int loopSound, bool stopLoopFirst) {
  // Without a crew shooter there is no latch to remember the burst, so neither the start sound nor
  // the loop is played.
  Passenger* m = CrewShooter(shooter);
  if (m == nullptr) return;
  // A reference into the crew member, so setting it below lasts until the latch is cleared. The
  // first shot finds 0, plays the start sound and sets 1; later shots skip that and wait for the
  // start sound to finish.
  uint8_t& firing = m->stateBytes[kBurstLatch];
  if (!firing) {
    // Ends a loop left over from the owner's previous burst, which would otherwise sound under the
    // new start.
    if (stopLoopFirst) StopOwnedSound(loopSound, owner);
    PlayProjectileOwnedSound(startSound, owner, false);
    firing = 1;
  }
  if (IsOwnedSoundDone(startSound, owner)) PlayProjectileOwnedSound(loopSound, owner, true);
}

}  // namespace

// A frame number left over from earlier would mute a type 8 shot if the frame count began again
// and came to the same value.
void ResetProjectileSpawnerState() { g_spawners.Reset(); }

void SpawnBulletType0(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType0", x, y, vx, vy, a, side, owner, shooter);
  // The bullet is declared in the condition, so a null result skips the sound. The other spawners
  // that play a sound for the bullet itself use the same form or return early.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 0, 0)) PlayProjectileSound(kBulletShotSound, b);
}

void SpawnBulletType0Silent(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType0Silent", x, y, vx, vy, a, side, owner, shooter);
  // The same shot as type 0, picture and damage included, without the sound.
  Simple(x, y, vx, vy, a, side, owner, shooter, 0, 0);
}

void SpawnBulletType22(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType22", x, y, vx, vy, a, side, owner, shooter);
  // Shares picture 0 and the shot sound with type 0; only the type number tells the two apart.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 22, 0)) PlayProjectileSound(kBulletShotSound, b);
}

void SpawnBulletType1(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool upgraded) {
  NoteSpawnerCall("BulletType1", x, y, vx, vy, a, side, owner, shooter, upgraded);
  // The upgrade changes nothing but the sound here; type, picture and damage scale stay the same.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 1, 1)) PlayProjectileSound(upgraded ? kType1UpgradedShotSound : kType1ShotSound, b);
}

void SpawnBulletType2(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool upgraded,
                      bool quiet) {
  NoteSpawnerCall("BulletType2", x, y, vx, vy, a, side, owner, shooter, upgraded, quiet);
  Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 2, 2);
  if (b == nullptr) return;
  // The quiet form plays a looping sound held by the owner, while the normal form plays one sound
  // for each bullet.
  if (quiet)
    PlayProjectileOwnedSound(kGunFireLoopSound, owner, true);
  else
    PlayProjectileSound(upgraded ? kType2UpgradedShotSound : kType2ShotSound, b);
}

void SpawnBulletType2Quiet(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType2Quiet", x, y, vx, vy, a, side, owner, shooter);
  // Spawns and sounds the same as SpawnBulletType2 with quiet set, but is noted under its own
  // name.
  if (Simple(x, y, vx, vy, a, side, owner, shooter, 2, 2)) PlayProjectileOwnedSound(kGunFireLoopSound, owner, true);
}

void SpawnBulletType3(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType3", x, y, vx, vy, a, side, owner, shooter);
  Simple(x, y, vx, vy, a, side, owner, shooter, 3, 3);
}

void SpawnBulletType4(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool upgraded) {
  NoteSpawnerCall("BulletType4", x, y, vx, vy, a, side, owner, shooter, upgraded);
  // Here the upgrade also raises the damage scale, to 1.2.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 4, 4, upgraded ? 1.2f : 1.0f))
    PlayProjectileSound(upgraded ? kType4UpgradedShotSound : kType4ShotSound, b);
}

// Defines a silent spawner whose type and picture share the number n, so it only suits types where
// the two are equal. The number is also pasted into the noted name, so 5 gives "BulletType5".
#define GV_THROWN(n)                                                                                            \
  void SpawnBulletType##n(float x, float y, float vx, float vy, float a, int enemyFlag, AI* owner, AI* shooter) { \
    NoteSpawnerCall("BulletType" #n, x, y, vx, vy, a, enemyFlag, owner, shooter);                                   \
    Simple(x, y, vx, vy, a, enemyFlag, owner, shooter, n, n);                                                   \
  }
GV_THROWN(5)
GV_THROWN(6)
GV_THROWN(11)
GV_THROWN(12)
#undef GV_THROWN

void SpawnBulletType7(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool upgraded) {
  NoteSpawnerCall("BulletType7", x, y, vx, vy, a, side, owner, shooter, upgraded);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 7, 7)) PlayProjectileSound(upgraded ? kType7UpgradedShotSound : kType7ShotSound, b);
}

void SpawnBulletType8(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool flag) {
  NoteSpawnerCall("BulletType8", x, y, vx, vy, a, side, owner, shooter, flag);
  // The flagged shot does three quarters of the damage, and further down it also has its own
  // sound.
  Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 8, 8, flag ? 0.75f : 1.0f);
  if (b == nullptr) return;
  // A whole volley in one driving frame sounds once.
  const int frame = GetDrivingFrameCount();
  // The frame is shared by all owners: if two cars fire type 8 in the same frame, only the first
  // shot is heard, with the sound its own flag picks. A shot that found no slot has already
  // returned and does not use up the frame's sound.
  if (frame == g_spawners.lastType8Frame) return;
  g_spawners.lastType8Frame = frame;
  PlayProjectileSound(flag ? kType8FlaggedShotSound : kType8ShotSound, b);
}

void SpawnBulletType9(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, bool upgraded) {
  NoteSpawnerCall("BulletType9", x, y, vx, vy, a, side, owner, shooter, upgraded);
  // Unlike type 4, the upgrade lowers the damage scale of a single shot, to 0.75.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 9, 9, upgraded ? 0.75f : 1.0f))
    PlayProjectileSound(upgraded ? kType9UpgradedShotSound : kType9ShotSound, b);
}

void SpawnBulletType10(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType10", x, y, vx, vy, a, side, owner, shooter);
  // The loop is tied to the owner and not to the bullet, so it does not depend on how long one
  // shot lives.
  if (Simple(x, y, vx, vy, a, side, owner, shooter, 10, 10)) PlayProjectileOwnedSound(kType10BeamLoop, owner, true);
}

void SpawnBulletType13(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, int option) {
  NoteSpawnerCall("BulletType13", x, y, vx, vy, a, side, owner, shooter, option);
  // The angle goes only into the note; the picture gets a random heading instead. The same holds
  // for the other two type 13 spawners.
  Bullets* b = Animated(x, y, vx, vy, side, owner, shooter, 13, 16.0f, 4, 1.0f);
  if (b == nullptr) return;
  RandomHeading(b);
  // Any non-zero option picks the upgraded pair of start and loop sounds. Both must come from the
  // same pair, since the loop waits for its own start sound to finish.
  BurstSounds(owner, shooter, option ? kUpgradedGunLoopStart : kGunLoopStart, option ? kUpgradedGunLoop : kGunLoop, true);
}

void SpawnBulletType13Looped(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                             int option) {
  NoteSpawnerCall("BulletType13Looped", x, y, vx, vy, a, side, owner, shooter, option);
  // Uses the same frames and rate as the plain type 13, at half the damage scale.
  Bullets* b = Animated(x, y, vx, vy, side, owner, shooter, 13, 16.0f, 4, 0.5f);
  if (b == nullptr) return;
  RandomHeading(b);
  // Set by this spawner and the silent one; the plain type 13 leaves it as SpawnBullet set it.
  b->crewFlag = 1;
  Passenger* m = CrewShooter(shooter);
  if (m == nullptr) return;
  uint8_t& firing = m->stateBytes[kBurstLatch];
  if (!firing) {
    PlayProjectileOwnedSound(kLoopedGunLoop, owner, false);
    firing = 1;
  }
  if (IsOwnedSoundDone(kLoopedGunStart, owner)) PlayProjectileOwnedSound(kLoopedGunLoop, owner, true);
}

void SpawnBulletType13Silent(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                             int option) {
  NoteSpawnerCall("BulletType13Silent", x, y, vx, vy, a, side, owner, shooter, option);
  // Plays no sound and leaves the shooter's burst latch alone, so it neither starts nor continues
  // a burst. The option is only noted.
  Bullets* b = Animated(x, y, vx, vy, side, owner, shooter, 13, 16.0f, 4, 1.0f);
  if (b == nullptr) return;
  RandomHeading(b);
  b->crewFlag = 1;
  b->damageScale = 1.0f;
}

void SpawnBulletType14(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType14", x, y, vx, vy, a, side, owner, shooter);
  // Borrows picture 11, which type 16 uses too; unlike type 16 it makes no sound.
  Simple(x, y, vx, vy, a, side, owner, shooter, 14, 11);
}

void SpawnBulletType15(float x, float y, float vx, float vy, float a, int mode, AI* owner, AI*) {
  // The last parameter is unnamed because the shooter is dropped: these shots carry an owner only.
  // The angle is not used either, as the heading is random.
  Bullets* b = Animated(x, y, vx, vy, mode, owner, nullptr, 15, 11.0f, 4, 1.0f);
  if (b != nullptr) RandomHeading(b);
}

// The burning drops that a car leaves behind (its own shots, no shooter).
void SpawnBulletType15(float x, float y, float vx, float vy, float a, int side, AI* car) {
  NoteEffectRequest("BulletType15", x, y, vx, vy, a, side, car);
  // The eighth argument selects the overload above. Without the nullptr this function would call
  // itself without end.
  SpawnBulletType15(x, y, vx, vy, a, side, car, nullptr);
}

void SpawnBulletType16(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType16", x, y, vx, vy, a, side, owner, shooter);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 16, 11)) PlayProjectileSound(kType16ShotSound, b);
}

void SpawnBulletType21(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter, int frame) {
  NoteSpawnerCall("BulletType21", x, y, vx, vy, a, side, owner, shooter, frame);
  // The beam's picture is 21 plus the frame it names, kept inside the group 21-34.
  int texture = 21 + frame;
  // Frame 3 gives picture 24. Frame 14 would give 35 and frame -1 would give 20; both fall back to
  // 21.
  if (texture < 21 || texture > 34) texture = 21;
  Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 21, texture);
  if (b == nullptr) return;
  b->anim.count = 4.0f;
  b->anim.rate = 16.0f;
}

void SpawnBulletType24(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType24", x, y, vx, vy, a, side, owner, shooter);
  // Calls SpawnBullet directly because the picture comes from the effects' texture table and
  // Simple looks only in the bullet textures. Before the effect textures are registered this is a
  // blank record and not null.
  SpawnBullet(x, y, vx, vy, a, side, owner, 24, GetFxTexture20(0), shooter, 1.0f);
}

void SpawnBulletType25(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType25", x, y, vx, vy, a, side, owner, shooter);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 25, 25)) PlayProjectileSound(kType25ShotSound, b);
}

void SpawnBulletType26(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                       float strength) {
  NoteSpawnerCall("BulletType26", x, y, vx, vy, a, side, owner, shooter, 0, 0, strength);
  // The strength goes into the fourth colour component only; the damage scale stays at 1.
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 26, 26)) b->widget.colour[3] = strength;
}

void SpawnBulletType27(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter,
                       float opacity) {
  // The note carries 0 in the place of the side, as it does for types 28 and 29, while the shot
  // itself gets the real side.
  NoteEffectRequest("BulletType27", x, y, vx, vy, a, 0, owner, shooter, opacity);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 27, 27)) b->widget.colour[3] = opacity;
}

void SpawnBulletType28(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteEffectRequest("BulletType28", x, y, vx, vy, a, 0, owner, shooter, 1.0f);
  Simple(x, y, vx, vy, a, side, owner, shooter, 28, 28);
}

void SpawnBulletType29(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteEffectRequest("BulletType29", x, y, vx, vy, a, 0, owner, shooter, 1.0f);
  Simple(x, y, vx, vy, a, side, owner, shooter, 29, 29);
}

void SpawnBulletType30(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType30", x, y, vx, vy, a, side, owner, shooter);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 30, 30)) PlayProjectileSound(kType30ShotSound, b);
}

void SpawnBulletType31(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType31", x, y, vx, vy, a, side, owner, shooter);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 31, 31)) PlayProjectileSound(kType31ShotSound, b);
}

void SpawnBulletType32(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType32", x, y, vx, vy, a, side, owner, shooter);
  Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 32, 32);
  // About one shot in four is heard. The sound is the first one plus a remainder, so the type 32
  // sounds must have consecutive numbers. The null test comes first, so a full pool draws no
  // random number, and the second draw is made only for shots that sound.
  if (b != nullptr && Random01() < 0.25f) PlayProjectileSound(kFirstType32ShotSound + GameRand() % kType32ShotSoundCount, b);
}

void SpawnBulletType33(float x, float y) {
  // Stands still, since both speeds are zero, and belongs to nobody: owner and shooter are null
  // and the mode is fixed at 2.
  if (Bullets* b = Simple(x, y, 0.0f, 0.0f, 0.0f, 2, nullptr, nullptr, 33, 33)) RandomHeading(b);
}

void SpawnBulletType34(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType34", x, y, vx, vy, a, side, owner, shooter);
  if (Bullets* b = Simple(x, y, vx, vy, a, side, owner, shooter, 34, 34)) PlayProjectileSound(kSpinnerLaunchSound, b);
}

void SpawnBulletType35(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType35", x, y, vx, vy, a, side, owner, shooter);
  // The rate is asked for at each shot, so a changed value applies to new shots and not to those
  // already flying.
  Bullets* b = Animated(x, y, vx, vy, side, owner, shooter, 35, kBulletType35Param(), 6, 1.0f);
  if (b == nullptr) return;
  RandomHeading(b);
  // The model-107 boss's flames do a quarter, whoever fired them.
  if (Events().carSlotModel(0) == 107) b->damageScale = 0.25f;
  // Comes after the damage change, and must not be relied on to run fully: it returns early when
  // the shooter is not a crew member, so nothing the shot itself needs belongs in it.
  BurstSounds(owner, shooter, kFlameLoopStart, kFlameLoop, true);
}

void SpawnBulletType41(float x, float y, float vx, float vy, float a, int side, AI* owner, AI* shooter) {
  NoteSpawnerCall("BulletType41", x, y, vx, vy, a, side, owner, shooter);
  Bullets* b = Animated(x, y, vx, vy, side, owner, shooter, 41, kBulletType41Param(), 5, 1.0f);
  // Animated spawns at angle 0, so the shot's angle is put in here. This is the one animated type
  // that points along its given angle; types 13, 15 and 35 turn at random.
  if (b != nullptr) b->widget.rotation = a;
}
