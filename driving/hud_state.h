// The state the HUD overlay, the route signs and the encounter banner keep
// between frames, in one place: the HUD's save section streams it, the stage
// reset and the crew-panel reset set it, and the tests read it.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

struct Passenger;
struct TextureRecord;

inline constexpr int kPortraitCount = 158;
inline constexpr int kHudTextureCount = 14;
inline constexpr int kCrewClassTileCount = 6;
inline constexpr int kHudIconCount = 53;
inline constexpr int kHullGaugeTextureCount = 6;
inline constexpr int kRouteKindIconCount = 15;
inline constexpr int kRouteSignTextureCount = 20;
inline constexpr int kBannerPictureCount = 249;  // 247 by number, then the two named ones
inline constexpr int kPlaceNameSize = 256;

// The HUD's textures, in the tables the overlay, the signs and the banner read.
struct HudTextureTables {
  TextureRecord* portraits[kPortraitCount] = {};
  TextureRecord* digitsA[10] = {};
  TextureRecord* digitsB[10] = {};
  TextureRecord* hud[kHudTextureCount] = {};
  TextureRecord* classTiles[kCrewClassTileCount] = {};
  TextureRecord* icons[kHudIconCount] = {};
  TextureRecord* hullGauge[kHullGaugeTextureCount] = {};
  TextureRecord* routeKindIcons[kRouteKindIconCount] = {};
  TextureRecord* routeSigns[kRouteSignTextureCount] = {};
  TextureRecord* banner[kBannerPictureCount] = {};
};
extern HudTextureTables HudPictures;

// One face-flash animation: the frames it runs through and where it stands.
struct FaceFlash {
  float clock = 0.0f;
  uint8_t finished = 0;
};

struct HudOverlayState {
  float moneyRollTimer = 0.0f;
  int32_t heldLootSlot = -1;
  float zoneOverlayLevel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int32_t bossStageSeen = -1;
  float bossReference[4] = {};
  float bossLastValue[4] = {};
  FaceFlash flash[4][4];
  const char* nameLine[4][2] = {};
  char welcome[256] = {};
  float welcomeTimer = 0.0f;
};

struct RouteSignState {
  float slide = 0.0f;
  uint8_t chosen[2] = {};  // left, right
  uint8_t hint = 0;
  int32_t shopVariant[2] = {};
  char place[2][kPlaceNameSize] = {};
  int32_t placePart[2][3] = {{-1, -1, -1}, {-1, -1, -1}};  // adjective (-1 for none), noun, suffix
  const char* placeText[2][3] = {};
  BoxedSprite board[2];
  BoxedSprite picture[2];
  BoxedSprite kindIcon[2][4];
};

struct VersusBannerState {
  float clock = 0.0f;
  float rate = 1.0f;
  uint8_t showing = 0;
  int32_t groupIndex = 0;
};

extern HudOverlayState HudState;
extern RouteSignState RouteSigns;
extern VersusBannerState VersusBanner;

// Every HUD, sign and banner field back to its program-start value (the
// textures stay registered).
void ResetHudState();
// The overlay's queued sprites and loot icons back to empty (run by the above).
void ResetHudOverlay();

// ---- HUD overlay ----
void ResetCrewPanels();
const char* GetCrewNameLine1(int seat);
const char* GetCrewNameLine2(int seat);
void DrawHudOverlay();
// The kill counter alone (the trip end draws it over the victims list).
void DrawKillCounter();
TextureRecord* GetCrewHealthIcon(const Passenger* member, bool showDead);
void DrawCrewHealthBar(float x, float y, int seat);
void DrawCrewHealthBars(int seat);
void DrawHullGauges(bool atShop);
void DrawHullPercentages(bool atShop);
void DrawHullPercentagesAt(const BoxedSprite& widget);
TextureRecord* GetWeaponIcon(int weapon);
TextureRecord* GetWeaponIconOf(const Passenger* member);
bool IsUpgradedWeaponId(int weapon);
bool IsUpgradedWeapon(const Passenger* member);
TextureRecord* GetSecondItemIcon(const Passenger* member);
TextureRecord* GetHudIcon(int i);
TextureRecord* GetPlaceholderTexture();
// The model-99 loot grid drawn with the route signs, and its pick and drop.
void DrawForkPanel();
// The portrait table entry of a face (-1 for no face): by character, variant
// and quarter of health, with the exceptions of the models and the dead.
int GetPortraitIndex(const Passenger* member, int model);

// ---- HUD state section and encounter services ----
// Section HUDR of a saved trip: the HUD's state.
void SerializeHud();
// The welcome line of a passenger who just joined the crew. The arcade rewards
// (economy/pending_seat_items.cpp), below this folder, call it through the
// game's events (trip/game_events.h).
void ShowWelcomeMessage(const char* first, const char* second);
// The face index drawn (0..19) is told to the game watcher as the event
// "roulette opponent face".
TextureRecord* RollRouletteOpponent(const char** first, const char** surname);

// ---- Route signs ----
void ResetRouteSigns();
void MakePlaceNames(bool recordPlace);
// Cuts a place name too wide for its sign's board, for good: after 19 characters,
// then on by a character at a time while the cut name is still too wide.
void CutPlaceNameToBoard(char* name);
void DrawRouteSigns();
void HitTestRouteSigns();
void TakeLeftRoute();
void TakeRightRoute();
void PickRouteSignIcon(Sprite* sprite, int kind, bool left);
void DrawSingleRouteSign();
TextureRecord* GetRouteSignIconTexture(int i);
// The stop label of a side ("SHOP!", ... or null for no stop) and its picture
// (RouteSignTextures entry, -1 for none), by the current stage.
const char* GetRouteStopLabel(bool left);
int GetRouteStopPicture(bool left);
// The kilometres a sign shows: those left after its branch, at least 1.
int GetRouteSignKm(bool left);

// ---- Encounter banner ----
void StartVersusBanner();
bool IsVersusBannerShowing();
void ResetVersusBanner();
void DrawVersusBanner();
// The main picture the banner chose on its last draw (BannerPictureTable entry,
// -1 for none), and whether it drew the crew line-up.
int GetVersusBannerPicture();
bool IsVersusBannerLineUp();

// ---- Drawing ----
// Every picture of the HUD, the signs and the banner goes through these: drawn
// at once, and told to the installed game watcher.
void HudDraw(const Sprite& sprite);
void HudDrawSized(const Sprite& sprite, float w, float h);
// A queue of sprites in one draw call.
void HudDrawList(Sprite* sprites, int count);

// The HUD's start-up loader (the road's loader runs it).
void LoadHudTextures();
// The held shop item's icon on the road while the stage is over (null otherwise).
TextureRecord* GetHeldItemCursor();
