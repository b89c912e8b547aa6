// The driving screen (states 9 and 10): its textures, the road scroller with its
// tiles and roadside overlays, the road's own sprite lists, the passes over the
// world objects the frame works on, and the crushing of small cars. The shared
// sprite layers are in effects/sprite_lists.h, the world object list in
// road_objects/world_objects.h. The frame itself
// (update and draw) is in driving_frame.cpp, the physical passes in
// world_collisions.cpp.
#pragma once

#include <cstdint>

#include "effects/sprite_lists.h"
#include "engine/render/sprite.h"
#include "road_objects/world_objects.h"

struct AI;
struct TextureRecord;

// ---- Textures ----
inline constexpr int kDrivingTextureCount = 49;
inline constexpr int kRoadRegionCount = 5;
inline constexpr int kRoadTilesPerRegion = 30;
inline constexpr int kRoadOverlayPieceCount = 14;
inline constexpr int kRoadTopPieceCount = 10;
inline constexpr int kNoOverlay = -1;

extern TextureRecord* DrivingTextures[kDrivingTextureCount];
extern TextureRecord* RoadTiles[kRoadRegionCount][kRoadTilesPerRegion];
extern TextureRecord* RoadOverlayPieces[kRoadOverlayPieceCount];
extern TextureRecord* RoadTopPieces[kRoadTopPieceCount];
// The pause panel's continue (0) and quit (1) buttons, placed at start-up.
BoxedSprite& GetPauseButton(int which);
// DrivingTextures 0..48 of the road's loader (null outside).
TextureRecord* GetDrivingTexture(int index);

// The overlay piece number of a texture (-1 for none or an unknown texture).
int GetOverlayPieceNumber(const TextureRecord* texture);

// ---- Sprite lists ----
// The road's own lists: its tiles and overlays under everything, its top
// pieces over everything.
extern SpriteList<8> RoadSpriteList;
extern SpriteList<16> RoadTopSpriteList;

// Empties the road's two lists, the three shared layers and the world object list.
void ClearDrivingLists();

// ---- Passes over the world objects of this frame ----
void BuildWorldObjectList();
void FlagWorldObjects();
void BuildKeptWorldObjectList();
void BuildBackgroundWorldList();
void UpdateWorldObjects(float dt);
void ContactPlayerWithWorld();
void ContactEnemyWithWorld();
void CrushSmallCars();

// ---- Stage entry and the road ----
void ResetPlayEntry();
// Set by a trip loaded from a save: its stage is already set up, so the next
// entry to the driving screen resumes it instead of setting up another.
void MarkLoadedStageForResume(bool resume);
bool IsLoadedStageResumePending();
// The road screen's enter (states 9 and 10, named in the screen table).
void EnterDriving();
// The road's music from the start of its playlist (also after a saved trip's load).
void StartDrivingMusic();
// One step of the road scroller and its sprite lists; a step of 0 rebuilds them
// where they stand.
void UpdateRoad(float dt);

// Rectangle tests on {left, top, right, bottom}: an all-zero rectangle never
// overlaps or contains. RectContains wants b strictly inside a on both axes.
struct Rect;
bool RectContains(const Rect& a, const Rect& b);

// Program-start state of the screen's per-trip and per-frame state.
void ResetDrivingScreen();
