// The AI root, its table and the shared entity operations.
#include "actors/ai.h"

#include <cmath>

#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/store/save_file.h"
#include "engine/game_interface.h"
#include "actors/ai_table_state.h"
#include "trip/road_bounds.h"
#include "trip/trip_state.h"
#include "trip/sound_names.h"

// Constant-initialised, so it is empty before any constructor registers.
AiTableRecord AiTableEntries;

namespace {

bool AllFinite(std::initializer_list<float> values) {
  // NaN fails every ordered comparison, so a plain range test could miss it; isfinite rejects NaN
  // and both infinities.
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

AI* AiTable::Lookup(int index) {
  if (index < 0) return nullptr;
  if (index >= kCapacity) return AiTableEntries.entries[0];
  return AiTableEntries.entries[index];
}

int AiTable::GetCount() { return AiTableEntries.count; }

int32_t AiTable::Register(AI* object) {
  if (AiTableEntries.count < kCapacity) {
    const int32_t index = AiTableEntries.count++;
    AiTableEntries.entries[index] = object;
    return index;
  }
  // With the table full, count stays at kCapacity and the newcomer replaces entry 0. The displaced
  // object still holds index 0, so Lookup(0) then finds the newest arrival for both.
  AiTableEntries.entries[0] = object;
  return 0;
}

// Runs before any derived constructor body, so only the pointer may be stored here; a virtual call
// would not reach the derived class.
AI::AI() { tableIndex = AiTable::Register(this); }

// The audio module pans the sounds an object owns by its sprite's x.
float GetAiSpriteX(const AI* ai) { return ai ? ai->widget.x : 0.5f; }

void AI::Reset() {
  hit = 0;
  flagA = 0;
  flagB = 0;
  dead = 0;
  active = 1;
  widget.ResetTint();
}

bool AI::IsLoadedIdentityValid(int32_t index, int32_t loadedKind) const {
  return index == tableIndex && loadedKind == kind;
}

void AI::Save() {
  int32_t index = tableIndex;
  int32_t loadedKind = kind;
  SerializeBytes(&index, 4);
  SerializeBytes(&loadedKind, 4);
  const bool loading = IsLoadingSave();
  // The check must precede the assignments below, since it compares against this object's own
  // index and kind. A mismatch leaves every field untouched.
  if (loading && !HasSaveStreamFailed() && !IsLoadedIdentityValid(index, loadedKind)) {
    FailSaveStream();
    return;
  }
  tableIndex = index;
  kind = loadedKind;
  SerializeBytes(&hit, 1);
  SerializeBytes(&flagA, 1);
  SerializeBytes(&flagB, 1);
  SerializeBytes(&dead, 1);
  SerializeBytes(&active, 1);
  SerializeBytes(&hitPoints, 4);
  widget.Serialize();
  // These values are already in the object when tested, so a failure here marks the stream but
  // does not restore the old ones.
  if (loading && !HasSaveStreamFailed() &&
      !AllFinite({hitPoints, widget.x, widget.y, widget.rotation, widget.pivotX, widget.pivotY, widget.box.left,
                  widget.box.top, widget.box.right, widget.box.bottom}))
    FailSaveStream();
}

void AIWithStats::Save() {
  AI::Save();
  SerializeBytes(stats, 16);
}

// wordA and wordB keep their values through a reset.
void AI_HIT::Reset() {
  AI::Reset();
  playerTouch = nullptr;
  enemyTouch = nullptr;
}

void AI::ClampToRoad() {
  if (widget.texture == nullptr) return;
  const float halfWidth = widget.texture->scaledWidth * 0.5f;
  // Both edge tests use the entry x. With a half width of 0.05, x = 0.1 becomes 0.225 and x = 0.9
  // becomes 0.775; a sprite wider than the road fails both and ends aligned to the right edge.
  const float entryX = widget.x;
  if (entryX - halfWidth < kRoadLeft) widget.x = kRoadLeft + halfWidth;
  if (entryX + halfWidth > kRoadRight) widget.x = kRoadRight - halfWidth;
}

void AI::FacePlayer() { SetHeading(FastAtan2(widget.y - GetPlayerCarWorldY(), widget.x - GetPlayerCarX())); }

void AI::FaceDirection(float a, float b) { SetHeading(FastAtan2(b, a)); }

// The half turn reverses the forward vector FaceDirection would give; the sum is not wrapped.
float HeadingAlong(float a, float b) { return FastAtan2(b, a) + kPi; }

// Heading 0 gives (0, -1) and kPi / 2 gives (1, 0).
void AngleToVector(float* x, float* y, float h) {
  *x = -std::cos(h + kPi * 0.5f);
  *y = -std::sin(h + kPi * 0.5f);
}

// Scaling each axis separately traces an ellipse, not the sprite's rectangle: at kPi / 4 the
// offset is about 0.354 of the width and -0.354 of the height.
void AI::GetFrontEdgeOffset(float* x, float* y, float h) const {
  float fx = 0.0f, fy = 0.0f;
  AngleToVector(&fx, &fy, h);
  if (widget.texture == nullptr) {
    *x = fx;
    *y = fy;
    return;
  }
  *x = fx * widget.texture->scaledWidth * 0.5f;
  *y = fy * widget.texture->scaledHeight * 0.5f;
}

void AI::PlayHurtSound() { PlaySound(kFirstHurtSound + (GameRand() & 1), this); }
// The mask covers every cry evenly only while kDyingCrySoundCount is a power of two.
void AI::PlayDyingCry() { PlaySound(kFirstDyingCrySound + (GameRand() & (kDyingCrySoundCount - 1)), this); }
void AI::PlayKnockdownSound() { PlaySound(kFirstKnockdownSound + (GameRand() & 1), this); }
void AI::PlayExplosionSound() { PlaySound(kFirstExplosionSound + (GameRand() & 1), this); }
void AI::PlayRicochetSound() { PlaySound(kRicochetSound, this); }
