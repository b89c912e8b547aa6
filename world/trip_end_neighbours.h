// What the trip end, the victims list and the achievements use of units built
// elsewhere: the driving screen and frame, the road objects, the encounter
// director, the HUD, the picture cards, the obituary notice, the ending pictures
// and the shop's pending seat items. Each is defined by the unit that owns it;
// a unit not built yet keeps the least of it in its minimal_<unit>.cpp stand-in.
#pragma once

struct AI;
struct BoxedSprite;
struct TextureRecord;

// ---- Driving screen and frame (world/) ----
// DrivingTextures 0..48 of the road's loader (null outside).
TextureRecord* GetDrivingTexture(int index);
// The pause panel's continue (0) and quit (1) buttons.
BoxedSprite& GetPauseButton(int which);
// The reduced update and draw of the world behind the victims list.
void UpdateBackgroundWorld();
// A dead pedestrian's or rocket soldier's two motion values := 0 (it stops
// where it lies; entities/road_objects_ground.cpp).
void StopRoadObjectMotion(AI* object);

// ---- Encounter director (world/) ----
void ClearRepeatCount();

// ---- HUD (screens/) ----
void DrawKillCounter();

// ---- Picture cards (screens/) ----
// Card 0..13's thumbnail, the locked thumbnail and the card's full picture.
TextureRecord* GetPictureCardThumbnail(int card);
TextureRecord* GetLockedCardThumbnail();
TextureRecord* GetPictureCardPicture(int card);

// ---- Obituary notice (screens/) ----
// Tells the notice the interrupted screen and where it returns, and runs its enter.
void PrepareObituaryNotice(int interruptedState, int returnState);

// ---- Ending and picture screens (screens/) ----
// The shared blinking continue prompt and the pause panel's frame picture.
TextureRecord* GetContinuePromptTexture();
TextureRecord* GetPauseFramePicture();

// ---- Shop (stops/) ----
// Empties the arcade mode's pending seat items (flag 1: without handing them out).
void DealPendingSeatItems(int flag);
