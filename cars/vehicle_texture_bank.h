// The vehicle texture bank: every picture of the cars, their damage, turrets,
// mounts, shadows and painted layers, registered once at start-up in one fixed
// order (909 registrations, 19 of them with empty names, so 890 asset rows), the
// vehicles' paint surfaces, the getters of the car code and the CARS section.
#pragma once

#include <cstdint>

struct TextureRecord;
struct PaintSurface;
struct CarTemplate;

inline constexpr int kVehicleBankSize = 909;

// Bank positions of the runs (see LoadVehicleTextures for the whole order).
namespace vehicle_bank {
inline constexpr int kHullLooks = 0;         // 4 x model + damage level
inline constexpr int kCharacter33Looks = 440;
inline constexpr int kTurretLooks = 452;     // 13 base, 13 character 34, 13 character 35
inline constexpr int kCharacter34Looks = 491;
inline constexpr int kCharacter35Looks = 523;
inline constexpr int kDefaultShadow = 555;
inline constexpr int kHealthLooks = 589;     // A0, B0, A1, B1, ...
inline constexpr int kBlinkingHealthLooks = 605;
inline constexpr int kLookAndHitSurfaces = 617;  // 38 surfaces, two records each
inline constexpr int kSpinningMount = 693;
inline constexpr int kCarParts = 694;
inline constexpr int kDamageParts = 750;
inline constexpr int kOverlaySurfaces = 790;     // 9 surfaces, two records each
inline constexpr int kCarTops = 810;
inline constexpr int kCarBodyParts = 827;
inline constexpr int kPhaseLooks = 857;
inline constexpr int kModel107Shadow = 908;
}  // namespace vehicle_bank

// Registers the bank. Each paint surface gets its two records and, when its
// first record exists, a pixel copy filled opaque white; S1 is left dirty, the
// hit and overlay surfaces clean; the hit surfaces join the speckle list.
void LoadVehicleTextures();

// The record at a bank position (null outside 0..908 or before the bank is loaded).
TextureRecord* GetVehicleBankTexture(int position);
// Whether the position was registered with a picture (false for the 19 empty names).
bool VehicleBankHasImage(int position);

TextureRecord* GetHullTexture(int index);
TextureRecord* GetCharacter33Look(int model, int level);
TextureRecord* GetTurretTexture(int index, const CarTemplate* car);
TextureRecord* GetCharacter34Look(int model, int level);
bool HasCharacter34Look(int model);
TextureRecord* GetCharacter35Look(int model, int level);
bool HasCharacter35Look(int model);
TextureRecord* GetHealthLookA(bool flag);
TextureRecord* GetHealthLookB(bool flag);
TextureRecord* GetHealthLookBlink(bool flag);
TextureRecord* GetCarPartTexture(int i);
TextureRecord* GetDamagePartTexture(int a, int b);
TextureRecord* GetCarTopTexture(int i);
TextureRecord* GetCarBodyPartTexture(int i);
TextureRecord* GetPhaseLook(int phase, const CarTemplate* car);
TextureRecord* GetSpinningMountTexture();
TextureRecord* GetModel91PartTexture();
TextureRecord* GetFlyingPartTexture();
TextureRecord* GetCarDetailTexture27();

PaintSurface* GetPlayerLookSurface();
PaintSurface* GetEnemyLookSurface(int look);
PaintSurface* GetPlayerBodySurface();
PaintSurface* GetCurrentEnemyBodySurface();
PaintSurface* GetPlayerOverlaySurface();
PaintSurface* GetCurrentEnemyOverlaySurface();

// The CarModel of the player's car choice; 0 for an unknown type.
int PlayerCarTypeToCarModel(int type);

// The 47 vehicle surfaces in the CARS order: S1..S5, the player hit surface, the
// 10 lead looks, the 14 slot looks, the 8 enemy hit surfaces, the 9 overlays.
PaintSurface* GetVehicleSurfaceInSaveOrder(int i);
// The 47 vehicle surfaces in registration order: S1..S5, the player hit surface,
// the 8 enemy hit surfaces, the 10 lead looks, the 14 slot looks, the 9 overlays.
PaintSurface* GetVehicleSurfaceInRegistrationOrder(int i);
inline constexpr int kVehicleSurfaceCount = 47;
// Section CARS of a saved trip: the vehicle surfaces.
void SaveVehicleSurfaces();
