// The vehicle texture bank, the vehicle paint surfaces and the CARS section.
#include "cars/vehicle_texture_bank.h"

#include <algorithm>
#include <cstddef>

#include "engine/assets/texture_table.h"
#include "engine/core/frame_timer.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "cars/car_objects.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/car_models.h"

namespace {

struct VehicleTextureBankRecord {
  TextureRecord* entries[kVehicleBankSize];
  bool hasImage[kVehicleBankSize];
  int count;
};
VehicleTextureBankRecord VehicleTextureBank;

// When the texture table frees its records the bank lets go of every one it
// holds: its entries, and the two records of each vehicle surface, which then
// also leaves the speckle list. The next LoadVehicleTextures registers them all
// again.
void ForgetVehicleTextures() {
  VehicleTextureBank = VehicleTextureBankRecord{};
  for (int i = 0; i < kVehicleSurfaceCount; ++i) ReleaseTableRecords(GetVehicleSurfaceInRegistrationOrder(i));
}
const bool kVehicleTexturesHeld = RegisterTextureHolder(&ForgetVehicleTextures);

enum class Variant { Plain, Highlighted, Hidden };

TextureRecord* Register(Variant variant, bool withImage) {
  const char* name = withImage ? "vehicle" : "";
  TextureRecord* r = nullptr;
  switch (variant) {
    case Variant::Plain:
      r = RegisterTexture(name, 0, 0);
      break;
    case Variant::Highlighted:
      r = RegisterTextureHighlighted(name, 0, 0);
      break;
    case Variant::Hidden:
      r = RegisterTextureHidden(name, 0, 0);
      break;
  }
  if (VehicleTextureBank.count < kVehicleBankSize) {
    VehicleTextureBank.entries[VehicleTextureBank.count] = r;
    VehicleTextureBank.hasImage[VehicleTextureBank.count] = withImage;
    ++VehicleTextureBank.count;
  }
  return r;
}

void RegisterRun(int count, Variant variant) {
  for (int i = 0; i < count; ++i) Register(variant, true);
}

// A surface's two records under one name; the pixel copy white when the first exists.
void RegisterSurface(PaintSurface* s) {
  TextureRecord* front = Register(Variant::Hidden, true);
  TextureRecord* back = Register(Variant::Hidden, true);
  const uint8_t dirty = s->dirty;
  s->Attach(front, back);
  if (front != nullptr) PaintSurface::FillWhite(s);
  s->dirty = dirty;
}

// Turret looks of one driver set: indexes 4..7 and 10..12 have no picture.
void RegisterTurretSetWithGaps() {
  for (int i = 0; i < 13; ++i) Register(Variant::Plain, !((i >= 4 && i <= 7) || i >= 10));
}

TextureRecord* At(int position) {
  if (position < 0 || position >= VehicleTextureBank.count) return nullptr;
  return VehicleTextureBank.entries[position];
}

// Health bracket of the current enemy car: 0 above three quarters .. 3 at or below a quarter.
int HealthBracket() {
  const float h = GetCurrentEnemyCar()->GetHealthFraction();
  if (h > 0.75f) return 0;
  if (h > 0.5f) return 1;
  if (h > 0.25f) return 2;
  return 3;
}

int Level(int level) { return std::clamp(level, 0, 3); }

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A family of region cars (models first..last) sharing a run of four damage
// looks (by level) from a bank position on.
struct LookFamily {
  int firstModel, lastModel, base;
};

// The families with looks of their own when the character-33 driver is at the wheel.
constexpr LookFamily kCharacter33Families[] = {{1, 4, 440}, {76, 79, 444}, {52, 55, 448}};
// The families with looks of their own under driver characters 34 and 35.
constexpr LookFamily kCharacter34Families[] = {{1, 4, 491},   {76, 79, 495}, {52, 55, 499}, {13, 16, 503},
                                               {85, 88, 507}, {5, 5, 511},   {17, 20, 515}, {80, 83, 519}};
constexpr LookFamily kCharacter35Families[] = {{1, 4, 523},   {76, 79, 527}, {52, 55, 531}, {13, 16, 535},
                                               {85, 88, 539}, {9, 10, 543},  {17, 20, 547}, {80, 83, 551}};

// The family of a model (null: none has it).
template <size_t N>
const LookFamily* FamilyOf(const LookFamily (&families)[N], int model) {
  for (const LookFamily& f : families)
    if (In(model, f.firstModel, f.lastModel)) return &f;
  return nullptr;
}

// The family's look at a damage level; the first hull look for a model outside
// every family.
template <size_t N>
TextureRecord* FamilyLook(const LookFamily (&families)[N], int model, int level) {
  const LookFamily* f = FamilyOf(families, model);
  return f ? At(f->base + Level(level)) : At(0);
}

}  // namespace

void LoadVehicleTextures() {
  VehicleTextureBank.count = 0;
  VehicleSurfaceSet& vs = VehicleSurfaces;
  RegisterRun(440, Variant::Plain);  // hull looks, 4 per model
  RegisterRun(12, Variant::Plain);   // character-33 looks
  RegisterRun(13, Variant::Plain);   // base turret looks
  RegisterTurretSetWithGaps();       // driver character 34
  RegisterTurretSetWithGaps();       // driver character 35
  RegisterRun(32, Variant::Plain);   // character-34 looks
  RegisterRun(32, Variant::Plain);   // character-35 looks
  RegisterRun(2, Variant::Highlighted);  // default shadow, shadow of models 11 and 12
  RegisterRun(1, Variant::Highlighted);  // wheel of models 11 and 12
  RegisterRun(1, Variant::Plain);        // wheel of models 9 and 10
  RegisterRun(3, Variant::Plain);        // model 25's top, spinning part, flying part
  RegisterRun(8, Variant::Highlighted);  // model shadows
  RegisterRun(4, Variant::Plain);        // model 31
  RegisterRun(15, Variant::Plain);       // shadows of 98-106, boss parts, model 30
  RegisterRun(16, Variant::Plain);       // health looks A and B in alternation
  RegisterRun(12, Variant::Plain);       // blinking health looks
  for (PaintSurface& s : vs.looks) RegisterSurface(&s);
  RegisterSurface(&vs.playerHit);
  for (PaintSurface& s : vs.enemyHit) RegisterSurface(&s);
  for (PaintSurface& s : vs.leadLooks) RegisterSurface(&s);
  for (PaintSurface& s : vs.slotLooks) RegisterSurface(&s);
  RegisterRun(1, Variant::Plain);   // spinning mount
  RegisterRun(55, Variant::Plain);  // car parts
  RegisterRun(1, Variant::Plain);   // model 34's frame
  RegisterRun(40, Variant::Plain);  // damage parts
  for (PaintSurface& s : vs.overlays) RegisterSurface(&s);
  RegisterRun(2, Variant::Plain);   // tops of models 38 and 70
  RegisterRun(14, Variant::Plain);  // car tops, model 98's damage and weapon looks
  RegisterRun(12, Variant::Plain);  // models 74, 34, 29 and 100
  RegisterRun(6, Variant::Plain);   // arms of model 100, emitters of model 102
  RegisterRun(1, Variant::Plain);   // model 100's core
  RegisterRun(11, Variant::Plain);  // model 101's tops, model overlays, model 103's members
  RegisterRun(3, Variant::Highlighted);  // shadows of 103, 80-84, 90-97
  for (int i = 0; i < 48; ++i) Register(Variant::Plain, !(i >= 18 && i <= 22));  // phase looks
  RegisterRun(3, Variant::Plain);        // models 106 and 107
  RegisterRun(1, Variant::Highlighted);  // model 107's shadow

  vs.looks[0].dirty = 1;
  vs.playerHit.dirty = 0;
  for (PaintSurface& s : vs.enemyHit) s.dirty = 0;
  for (PaintSurface& s : vs.overlays) s.dirty = 0;
  if (vs.playerHit.texture) AddToSpeckleList(&vs.playerHit);
  for (PaintSurface& s : vs.enemyHit)
    if (s.texture) AddToSpeckleList(&s);
}

TextureRecord* GetVehicleBankTexture(int position) { return At(position); }

bool VehicleBankHasImage(int position) {
  return position >= 0 && position < VehicleTextureBank.count && VehicleTextureBank.hasImage[position];
}

TextureRecord* GetHullTexture(int index) { return At(In(index, 0, 439) ? index : 0); }

TextureRecord* GetCharacter33Look(int model, int level) { return FamilyLook(kCharacter33Families, model, level); }

TextureRecord* GetTurretTexture(int index, const CarTemplate* car) {
  index = std::clamp(index, 0, 12);
  if (car && car->IsDriverCharacter34() && VehicleBankHasImage(465 + index)) return At(465 + index);
  if (car && car->IsDriverCharacter35() && VehicleBankHasImage(478 + index)) return At(478 + index);
  return At(452 + index);
}

bool HasCharacter34Look(int model) { return FamilyOf(kCharacter34Families, model) != nullptr; }

TextureRecord* GetCharacter34Look(int model, int level) { return FamilyLook(kCharacter34Families, model, level); }

bool HasCharacter35Look(int model) { return FamilyOf(kCharacter35Families, model) != nullptr; }

TextureRecord* GetCharacter35Look(int model, int level) { return FamilyLook(kCharacter35Families, model, level); }

TextureRecord* GetHealthLookA(bool flag) { return At(589 + 2 * (HealthBracket() + (flag ? 4 : 0))); }
TextureRecord* GetHealthLookB(bool flag) { return At(590 + 2 * (HealthBracket() + (flag ? 4 : 0))); }

TextureRecord* GetHealthLookBlink(bool flag) {
  int i = HealthBracket() + (flag ? 4 : 0);
  if (!flag && (static_cast<int64_t>(GetGameTime() * 16.0f) & 1)) i += 8;
  return At(605 + i);
}

TextureRecord* GetCarPartTexture(int i) { return At(694 + std::clamp(i, 0, 54)); }

TextureRecord* GetDamagePartTexture(int a, int b) {
  if (a <= 0 || a > 8) return At(750);
  return At(750 + 5 * (a - 1) + std::clamp(b, 0, 4));
}

TextureRecord* GetCarTopTexture(int i) { return At(810 + std::clamp(i, 0, 3)); }
TextureRecord* GetCarBodyPartTexture(int i) { return At(827 + std::clamp(i, 0, 3)); }

TextureRecord* GetPhaseLook(int phase, const CarTemplate* car) {
  if (phase < 0) return At(857);
  int i = phase;
  if (car && car->IsDriverCharacter34()) i += 6;
  if (car && car->IsDriverCharacter35()) i += 12;
  if (i >= 48) return At(857);
  if (car && car->model == kFailedQuilloModel) {
    if (phase > 5) return At(857);
    const float h = car->GetHealthFraction();
    int entry = 4;
    if (h > 1.0f || h > 0.75f) entry = 0;
    else if (h > 0.5f) entry = 1;
    else if (h > 0.25f) entry = 2;
    else if (h > 0.0f) entry = 3;
    return At(857 + 5 * phase + 18 + entry);
  }
  return At(857 + i);
}

TextureRecord* GetSpinningMountTexture() { return At(693); }
TextureRecord* GetModel91PartTexture() { return At(560); }
TextureRecord* GetFlyingPartTexture() { return At(561); }
TextureRecord* GetCarDetailTexture27() { return At(587); }

PaintSurface* GetPlayerLookSurface() {
  switch (PlayerCarObject.model) {
    case kHorseTrailerModel: return &VehicleSurfaces.looks[1];
    case kTankModel: case kMechaVrellModel: return &VehicleSurfaces.looks[2];
    case kBlackCoupeModel: return &VehicleSurfaces.looks[3];
    case kLogTruckModel: return &VehicleSurfaces.looks[4];
    default: return &VehicleSurfaces.looks[0];
  }
}

PaintSurface* GetEnemyLookSurface(int look) {
  const int s = GetCurrentEnemyIndex() & 7;
  if (s == 0) return &VehicleSurfaces.leadLooks[std::clamp(look, 0, 9)];
  return &VehicleSurfaces.slotLooks[std::min(13, std::max(0, 2 * s - 2 + (look == 8 ? 1 : 0)))];
}

PaintSurface* GetPlayerBodySurface() { return &VehicleSurfaces.playerHit; }
PaintSurface* GetCurrentEnemyBodySurface() { return &VehicleSurfaces.enemyHit[GetCurrentEnemyIndex() & 7]; }
PaintSurface* GetPlayerOverlaySurface() { return &VehicleSurfaces.overlays[0]; }
PaintSurface* GetCurrentEnemyOverlaySurface() { return &VehicleSurfaces.overlays[1 + (GetCurrentEnemyIndex() & 7)]; }

int PlayerCarTypeToCarModel(int type) {
  if (type == 0) return kFamilySedanModel;
  if (type == 1) return kMuscleCarModel;
  if (type == 2) return kArmoredTruckModel;
  if (type == 3) return kRocketCarModel;
  if (type == 4) return kHarvesterModel;
  if (In(type, 5, 9)) return kTurretCarModel;
  if (In(type, 10, 21)) return type + 46;  // the ambulance (56) .. the army jeep (67)
  if (In(type, 22, 24)) return kTankModel;
  if (In(type, 25, 31)) return type + 44;  // Mecha Vrell (69) .. the tutorial car (75)
  if (type == 32) return kPickupTruckModel;
  if (type == 33) return kArmoredVanModel;
  return kFamilySedanModel;
}

PaintSurface* GetVehicleSurfaceInSaveOrder(int i) {
  VehicleSurfaceSet& vs = VehicleSurfaces;
  if (i < 0 || i >= kVehicleSurfaceCount) return nullptr;
  if (i < 5) return &vs.looks[i];
  if (i == 5) return &vs.playerHit;
  if (i < 16) return &vs.leadLooks[i - 6];
  if (i < 30) return &vs.slotLooks[i - 16];
  if (i < 38) return &vs.enemyHit[i - 30];
  return &vs.overlays[i - 38];
}

PaintSurface* GetVehicleSurfaceInRegistrationOrder(int i) {
  VehicleSurfaceSet& vs = VehicleSurfaces;
  if (i < 0 || i >= kVehicleSurfaceCount) return nullptr;
  if (i < 5) return &vs.looks[i];
  if (i == 5) return &vs.playerHit;
  if (i < 14) return &vs.enemyHit[i - 6];
  if (i < 24) return &vs.leadLooks[i - 14];
  if (i < 38) return &vs.slotLooks[i - 24];
  return &vs.overlays[i - 38];
}

void SaveVehicleSurfaces() {
  for (int i = 0; i < kVehicleSurfaceCount; ++i) {
    PaintSurface* s = GetVehicleSurfaceInSaveOrder(i);
    s->dirty = 1;
    if (s->texture == nullptr || s->pixels == nullptr) continue;
    SerializeBytes(s->pixels, static_cast<int32_t>(static_cast<int64_t>(s->pixelWidth) * s->pixelHeight * 4));
  }
}
