// The road objects' textures by their place in each class's table. The table
// is kept here, below the road objects, because the cars draw two of its
// pictures too (the motorbike's shadow under models 73 and 108, and truck look
// 16, which sizes the enemy drivers' look-ahead band). The road objects' class
// loaders (road_objects/road_object_textures.cpp) fill it through RegisterRun,
// in the order that fixes their asset-directory rows. Every lookup outside its
// table gives null, which draws nothing and fits an empty box.
#pragma once

struct TextureRecord;

// The road objects' 148 textures in registration order: Moto 2, Junk 60,
// Truck 25, Oil 4, Pedestrian 31, PotHole 10, RPG 5, SuicideBomber 7, Mine 2,
// Gyro 2 (null before the loaders ran).
inline constexpr int kRoadObjectTextureCount = 148;
TextureRecord* GetRoadObjectTexture(int position);
// The motorbike's ground shadow (the car shadows of models 73 and 108 use it).
TextureRecord* GetMotoShadowTexture();
// The texture of truck look 16 (its width sizes the enemy drivers' look-ahead band).
TextureRecord* GetTruckLook16Texture();

namespace road_textures {

inline constexpr int kMotoFirst = 0;
inline constexpr int kJunkFirst = 2;
inline constexpr int kTruckFirst = 62;
inline constexpr int kOilFirst = 87;
inline constexpr int kPedestrianFirst = 91;
inline constexpr int kPotHoleFirst = 122;
inline constexpr int kRpgFirst = 132;
inline constexpr int kBomberFirst = 137;
inline constexpr int kMineFirst = 144;
inline constexpr int kGyroFirst = 146;

inline constexpr int kJunkLooks = 30;
inline constexpr int kTruckEntries = 25;
inline constexpr int kOilLooks = 4;
inline constexpr int kPedestrianLooks = 5;
inline constexpr int kPotHoleLooks = 10;

TextureRecord* MotoBody();
TextureRecord* JunkBody(int look);
TextureRecord* JunkShadow(int look);
// Truck table entries 0..24: looks 0..19, 20 the extra part, 21 the turret,
// 22 the turret truck's wheels, 23 the shadow, 24 the parked truck's shadow.
TextureRecord* TruckEntry(int entry);
TextureRecord* OilLook(int look);
// Frames 0 standing, 1-2 walking, 3-5 dying.
TextureRecord* PedestrianFrame(int look, int frame);
TextureRecord* PedestrianShadow();
TextureRecord* PotHoleLook(int look);
// 0 the soldier, 1..3 dying frames, 4 the shadow.
TextureRecord* RpgEntry(int entry);
// 0..2 running frames, 3 the shadow, 4 the weak body, 5 the vest of run types
// 1..3, 6 the vest of run type 0.
TextureRecord* BomberEntry(int entry);
TextureRecord* MineEntry(int entry);
TextureRecord* GyroBody();
TextureRecord* GyroRotor();

// A class loader registers `count` highlighted pictures named `name` from the
// table position `first` on.
void RegisterRun(int first, int count, const char* name);

// The look whose texture is this one, -1 when none is.
int FindPotHoleLook(const TextureRecord* t);
int FindTruckLook(const TextureRecord* t);

}  // namespace road_textures
