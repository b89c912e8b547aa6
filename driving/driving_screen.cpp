// The driving screen: start-up textures, the stage entry, the stage music, the
// road scroller, the sprite lists, the world object list and its passes, and the
// crushing of small cars.
#include "driving/driving_screen.h"

#include <algorithm>
#include <cmath>

#include "effects/texture_loaders.h"
#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/frame_timer.h"
#include "engine/core/state_records.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "cars/cars.h"
#include "road/encounter_director.h"
#include "trip/rect_overlaps.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/shop_stock.h"
#include "cars/texture_loaders.h"
#include "road_objects/texture_loaders.h"
#include "tuning/tuning.h"
#include "driving/texture_loaders.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road_objects/world_lists.h"
#include "driving/pictures_internal.h"
#include "trip/car_models.h"

// Keeps the road and the objects on it in step with one scroll distance, and fills the lists that
// the frame draws and works on. EnterDriving either resumes a loaded stage or resets the run and
// calls the encounter director. After that, UpdateRoad advances the scroll and pushes tiles and
// overlays, while BuildList picks the visible objects out of the two world lists. The update and
// contact passes walk that picked list, so it has to be built before they run. Pushing only ever
// appends, so ClearDrivingLists comes before each rebuild.
TextureRecord* DrivingTextures[kDrivingTextureCount];

// The trip end reads the driving screen's pictures by index; a test may put its
// own in their place.
namespace {
struct DrivingTestPictures {
  TextureRecord* testPictures[kDrivingTextureCount] = {};
};
StateRecord<DrivingTestPictures> g_pictureStandIns;
}  // namespace

TextureRecord* GetDrivingTexture(int index) {
  if (index < 0 || index >= kDrivingTextureCount) return nullptr;
  return g_pictureStandIns.testPictures[index] ? g_pictureStandIns.testPictures[index] : DrivingTextures[index];
}

void SetDrivingTexture(int index, TextureRecord* texture) {
  if (index >= 0 && index < kDrivingTextureCount) g_pictureStandIns.testPictures[index] = texture;
}
// Indexed by region, then variant. Variant 0 is the plain tile that UpdateRoad uses whenever its
// variant roll fails.
TextureRecord* RoadTiles[kRoadRegionCount][kRoadTilesPerRegion];
TextureRecord* RoadOverlayPieces[kRoadOverlayPieceCount];
TextureRecord* RoadTopPieces[kRoadTopPieceCount];

SpriteList<8> RoadSpriteList;
// One UpdateRoad call adds at most 10 sprites here: two overlays of piece 4 at four copies each,
// plus one top piece for each of them.
SpriteList<16> RoadTopSpriteList;

namespace {

// The screen's own state: its pause buttons.
struct DrivingScreenState {
  BoxedSprite pauseButtons[2];
};
StateRecord<DrivingScreenState> g_driving;
// Whether the next entry resumes a loaded stage: a load sets it; it belongs to
// the trip, so a new trip starts without it.
struct LoadedStageResume {
  bool resumeLoadedStage = false;
};
TripRecord<LoadedStageResume> g_loadedStage;

// The length of one tile in scroll units. The phase runs from 0 to 2, and the following tile is
// drawn exactly one period before the current one.
constexpr float kTilePeriod = 2.0f;

bool IsDrawn(const AI* object) { return (object->widget.flags & kSpriteDrawn) != 0; }

// The transition tile shown once when the road enters region r.
TextureRecord* TransitionTile(int r) {
  switch (r) {
    case 2: return DrivingTextures[32];
    case 3: return DrivingTextures[33];
    case 4: return DrivingTextures[34];
    default: return DrivingTextures[31];
  }
}

TextureRecord* OverlayPiece(int piece) {
  return piece >= 0 && piece < kRoadOverlayPieceCount ? RoadOverlayPieces[piece] : nullptr;
}

// The next overlay after a tile boundary, by road layout code and scroll.
int NextOverlayPiece(int code, float scroll, int next) {
  const bool set = next != kNoOverlay;
  // Starts a run with piece 1 and continues it with piece 2: none or 0 gives 1, and a set piece
  // other than 0 gives 2.
  auto oneThenTwo = [&]() { return set && next != 0 ? 2 : 1; };
  // Alternates stretches with and without overlays. With period 8 and threshold 4, boundaries at
  // scroll 6.1, 8.1, 10.1 and 12.1 give remainders 4.1, 6.1, 0.1 and 2.1, hence pieces 1, 2, 0 and
  // none. Piece 0 thus closes each run once.
  auto periodic = [&](float period, float threshold) {
    if (!(scroll > 2.0f)) return next;
    const float c = std::fmod(scroll - 2.0f, period);
    if (c > threshold) return oneThenTwo();
    return set && next != 0 ? 0 : kNoOverlay;
  };
  switch (code) {
    case 0: case 3:
      return scroll > 2.5f ? oneThenTwo() : next;
    case 1:
      return periodic(8.0f, 4.0f);
    case 2:
      return periodic(12.0f, 6.0f);
    case 4: case 5: case 6: case 7: case 8: case 9:
      if (!(scroll > 1.0f)) return next;
      return set ? next : 3;
    case 10: case 11:
      return 4;
    case 22: case 23: case 41:
      return 5;
    case 24: case 25:
      return 6;
    case 26: case 27: case 28: case 29:
      return 7;
    // Piece 8 opens the run once, and 9 repeats after it.
    case 38: case 39: case 40: case 43:
      if (!(scroll > 1.0f)) return next;
      return set ? 9 : 8;
    // Piece 11 opens and 12 repeats until scroll 60. From there a 12 is followed by a single 13,
    // and then by nothing.
    case 44: case 45: case 46: case 47:
      if (scroll < 60.0f) return set ? 12 : 11;
      return next == 12 ? 13 : kNoOverlay;
    // This layout starts no run of its own but closes what the layout before left behind: 1 or 2
    // ends with 0, 9 with 10, and 11 or 12 with 13. Those closing pieces then give way to none.
    case 48:
      switch (next) {
        case 1: case 2: return 0;
        case 0: case 3: case 4: case 5: case 6: case 7: case 10: case 13: return kNoOverlay;
        case 9: return 10;
        case 11: case 12: return 13;
        default: return next;
      }
    default:
      return next;
  }
}

Sprite RoadSprite(TextureRecord* texture, float x, float y, float alpha) {
  Sprite s;
  s.texture = texture;
  s.x = x;
  s.y = y;
  s.colour[3] = alpha;
  return s;
}

// One overlay piece (at y) into the road lists.
void PushOverlay(int piece, float y, float alpha) {
  if (piece == kNoOverlay) return;
  const float phase = CurrentRun.roadTilePhase;
  // Piece 6 ignores y and takes its place from half the phase, so it moves at half the road's
  // speed, from -2 to -1 over one tile.
  if (piece == 6) {
    RoadSpriteList.Push(RoadSprite(OverlayPiece(6), 0.5f, phase * 0.5f - 2.0f, alpha));
  } else if (piece == 4) {
    for (int k = 0; k < 4; ++k)
      RoadTopSpriteList.Push(RoadSprite(OverlayPiece(4), static_cast<float>(k) - phase, y, alpha));
  } else {
    const Sprite s = RoadSprite(OverlayPiece(piece), 0.5f, y, alpha);
    RoadSpriteList.Push(s);
    // Pieces 0 and 1 are also handed to the glow sprites, at the same place and alpha.
    if (piece == 0 || piece == 1) PushGlowSprite(s, false);
  }
}

// The top pieces of one overlay (at y) into the road's top list.
void PushTopPieces(int piece, float y, float alpha) {
  auto top = [&](int i) {
    RoadTopSpriteList.Push(RoadSprite(i >= 0 && i < kRoadTopPieceCount ? RoadTopPieces[i] : nullptr, 0.5f, y, alpha));
  };
  // Pieces 5 and 6 sway by game time rather than scroll, so they keep moving while the road stands
  // still. Piece 5 swings 0.25 to either side of the centre, piece 6 half as far.
  const float t = GetGameTime();
  switch (piece) {
    case 0: top(4); top(0); break;
    case 1: top(3); top(1); break;
    case 2: top(2); break;
    case 3: top(5); break;
    case 4: top(6); break;
    case 5: RoadTopSpriteList.Push(RoadSprite(OverlayPiece(5), 0.5f + 0.25f * std::sin(2.5f * t), y, alpha)); break;
    case 6: RoadTopSpriteList.Push(RoadSprite(OverlayPiece(6), 0.5f + 0.125f * std::sin(t), y, alpha)); break;
    case 7: top(7); break;
    case 8: top(8); break;
    case 10: top(9); break;
    default: break;
  }
}

// These are exactly the layouts for which NextOverlayPiece returns 4, 5 or 6. A new layout using
// one of those pieces must be added here too if it is to fade in.
bool IsFadeInCode(int code) {
  return code == 10 || code == 11 || (code >= 22 && code <= 25) || code == 41;
}

// On stage 1 the tutorial road lasts until the car in slot 0 is wrecked; on stage 0 that car does
// not matter.
bool IsTutorialRoad() {
  if (PlayerCarObject.model != kTutorialCarModel) return false;
  const int stage = CurrentTrip.stageNumber;
  return stage == 0 || (stage == 1 && !EnnemyCars[0].CheckWrecked());
}

// A car's box at 0.9 of its texture size around its position (all zero without a
// texture).
Rect CrushBox(const CarTemplate& car) {
  const TextureRecord* t = car.widget.texture;
  if (!t) return Rect{0, 0, 0, 0};
  // A scaled width of 0.2 gives a half width of 0.09. The smaller box leaves out the outer edge of
  // the picture.
  const float hw = t->scaledWidth * 0.9f * 0.5f, hh = t->scaledHeight * 0.9f * 0.5f;
  return Rect{car.widget.x - hw, car.widget.y - hh, car.widget.x + hw, car.widget.y + hh};
}

// The screen spans 0 to 1, and a car that just touches an edge still counts. Without a texture the
// height is 0, so only the centre decides. The x position is not looked at.
bool IsVerticallyOnScreen(const CarTemplate& car) {
  const float h = car.widget.texture ? car.widget.texture->scaledHeight : 0.0f;
  return car.widget.y + h * 0.5f >= 0.0f && car.widget.y - h * 0.5f <= 1.0f;
}

void Crush(CarTemplate& car) {
  car.hull.Wreck();
}

void ContactCarWithWorld(CarTemplate& car) {
  // Works on a copy, so the car itself stays where it is. World objects are placed in road
  // coordinates, which is why the scroll is subtracted: a car at y 0.75 with scroll 10 is tested
  // at -9.25. The box is fitted after the move so that it matches the new position.
  BoxedSprite probe = car.widget;
  probe.y -= CurrentTrip.roadScroll;
  probe.FitBoxToTexture();
  AI** world = GetWorldObjects();
  for (int i = 0; i < GetWorldObjectCount(); ++i) {
    AI* object = world[i];
    if (object && object->widget.Overlaps(probe)) object->OnContact(&car);
  }
}

}  // namespace

// Any value other than 1 gives the continue button, so the index can't run out of the array.
BoxedSprite& GetPauseButton(int which) { return g_driving.pauseButtons[which == 1 ? 1 : 0]; }

// The run state stores overlays as textures, and this search turns them back into numbers for the
// state machine. The lowest match wins, so pieces sharing one record would all read as the first
// of them.
int GetOverlayPieceNumber(const TextureRecord* texture) {
  if (!texture) return kNoOverlay;
  for (int i = 0; i < kRoadOverlayPieceCount; ++i)
    if (RoadOverlayPieces[i] == texture) return i;
  return kNoOverlay;
}

// ---- Start-up ----

namespace {
// When the texture table frees its records the driving screen lets go of the
// pictures InitDrivingTextures registered; the next call registers them again.
void ForgetDrivingTextures() {
  for (TextureRecord*& t : DrivingTextures) ForgetTextureRecord(t);
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) ForgetTextureRecord(t);
  for (TextureRecord*& t : RoadOverlayPieces) ForgetTextureRecord(t);
  for (TextureRecord*& t : RoadTopPieces) ForgetTextureRecord(t);
  for (BoxedSprite& b : g_driving.pauseButtons) ForgetTextureRecord(b.texture);
}
// The constant exists for its initialiser, which registers the callback during static
// initialisation.
const bool kDrivingTexturesHeld = RegisterTextureHolder(&ForgetDrivingTextures);
}  // namespace

void InitDrivingTextures() {
  for (int r = 0; r < kRoadRegionCount; ++r)
    for (int i = 0; i < kRoadTilesPerRegion; ++i) RoadTiles[r][i] = RegisterBackdropTexture("road tile", 0, 0);
  // Entries 0 to 29 are the same records as region 2's tiles, so the region loop above has to run
  // first.
  for (int i = 0; i < kRoadTilesPerRegion; ++i) DrivingTextures[i] = RoadTiles[2][i];
  for (TextureRecord*& t : RoadOverlayPieces) t = RegisterTextureHighlighted("road overlay", 0, 0);
  for (TextureRecord*& t : RoadTopPieces) t = RegisterTextureHighlighted("road top", 0, 0);
  DrivingTextures[30] = RegisterBackdropTexture("tutorial road", 0, 0);
  for (int i = 31; i <= 34; ++i) DrivingTextures[i] = RegisterTexture("region transition", 0, 0);
  for (int i = 36; i <= 41; ++i) DrivingTextures[i] = RegisterTextureHighlighted("banner", 0, 0);
  g_driving.pauseButtons[0].texture = RegisterTextureHighlighted("continue", 0, 0);
  g_driving.pauseButtons[1].texture = RegisterTextureHighlighted("quit", 0, 0);
  DrivingTextures[42] = RegisterTextureHighlighted("weapon jam tint", 0, 0);
  DrivingTextures[43] = RegisterTextureHighlighted("fire tint", 0, 0);
  for (int i = 44; i <= 48; ++i) DrivingTextures[i] = RegisterTexture("sign", 0, 0);
  DrivingTextures[35] = RegisterTextureHighlighted("first stage hint", 0, 0);

  g_driving.pauseButtons[0].x = kPauseContinueX();
  g_driving.pauseButtons[0].y = kPauseContinueY();
  g_driving.pauseButtons[1].x = kPauseQuitX();
  g_driving.pauseButtons[1].y = kPauseQuitY();
  // The box is fitted last because it depends on the texture and position set above.
  for (BoxedSprite& b : g_driving.pauseButtons) b.FitBoxToTexture();

  Passenger::LoadTextures();
  LoadVehicleTextures();
  LoadHudTextures();
  LoadEffectTextures();
  LoadTyreTrackTextures();
  LoadBloodTextures();
  LoadBulletTextures();
  LoadDustTextures();
}

// ---- Stage entry ----

void MarkLoadedStageForResume(bool resume) { g_loadedStage.resumeLoadedStage = resume; }
bool IsLoadedStageResumePending() { return g_loadedStage.resumeLoadedStage; }

// Returns the scroll to the start of a stage without a visible jump in the road. EnterDriving
// calls it before the encounter director, and later scroll thresholds, such as the overlay fades,
// count from here.
void ResetPlayEntry() {
  // Must come before the scroll is overwritten, since it passes on the distance about to be
  // dropped. With scroll 37.5 and phase 1.5 the dust is moved by 36 and the scroll becomes 1.5, so
  // the tiles stay in place.
  ScrollDust(CurrentTrip.roadScroll - CurrentRun.roadTilePhase);
  CurrentTrip.roadScroll = CurrentRun.roadTilePhase;
  CurrentRun.bannerTime = 0.0f;
  CurrentRun.stageEndTime = 0.0f;
  // This is still the count left from before this entry. The clamp keeps the loop within slots 0
  // to 7.
  const int oldCount = std::clamp(CurrentRun.enemyCarCount, 0, 8);
  for (int slot = 0; slot < oldCount; ++slot) {
    CurrentRun.enemyArrived[slot] = 0;
    CurrentRun.enemyWasOnScreen[slot] = 0;
  }
  CurrentRun.versusBannerStarted = 0;
  PlayerCarObject.PlaceAtStageStart(0.5f, 0.75f, true, false);
  CurrentRun.playerWrecked = 0;
  CurrentTrip.stageOver = false;
  CurrentRun.stageEscaped = 0;
  CurrentRun.specialsApplied = 0;
  ResetRouteSigns();
  MakePlaceNames(false);
  ResetVersusBanner();
}

void EnterDriving() {
  // A trip just loaded from a save already has its stage set up: the entry that
  // follows the load resumes it (paused, with its saved clocks and cars) rather
  // than setting up the stage after it.
  if (g_loadedStage.resumeLoadedStage) {
    // Cleared at once so that only one entry resumes; the next one sets up a stage as usual.
    g_loadedStage.resumeLoadedStage = false;
    CurrentRun.currentEnemyIndex = 0;
    NoteDrivingStep("resume");
    // The paused frames that follow draw these lists: the road and the world as
    // they were saved, without anything left from before the load.
    ClearDrivingLists();
    // A step of 0 leaves scroll and phase alone, so no tile boundary is crossed and the saved
    // tiles and overlays are pushed as they are.
    UpdateRoad(0.0f);
    if (CurrentTrip.stageOver)
      BuildKeptWorldObjectList();
    else
      BuildWorldObjectList();
    return;
  }
  const int previous = GetPreviousScreenState();
  if (previous == ScreenState::RussianRoulette || previous == ScreenState::Obituary)
    PlayerCarObject.RefillDriverSeat();
  // Comes after the refill above, so that the refresh works on the driver seat as refilled.
  PlayerCarObject.RefreshSeats(false);

  CurrentRun.halfStepCount = 0;
  CurrentRun.stageTime = 0.0;
  CurrentRun.stageRealTime = 0.0;
  CurrentRun.wreckPromptTime = 0.0f;
  CurrentRun.playerContactTime = 0.0f;
  CurrentTrip.paused = false;
  CurrentRun.moneyChanged = 0;
  CurrentRun.carPairFlag = 0;

  ResetPlayEntry();
  ResetCrewPanels();
  UploadCrewSurfaces();
  NoteDrivingStep("director");
  EncounterDirector();
  // The lead car is read only after the director has run; the choice of music below relies on the
  // same order.
  if (EnnemyCars[0].model == kLootCarModel) RollEncounterShopStock();
  CurrentRun.currentEnemyIndex = 0;
  StartDrivingMusic();
}

void StartDrivingMusic() {
  const int lead = EnnemyCars[0].model;
  // Tested before the boss trait, so a model with both gets track 33.
  if (CarModelTraitsOf(lead).specialRun) {
    PlayMusic(33, true);
  } else if (CarModelTraitsOf(lead).boss) {
    // Game type 2 plays the boss track in about 15 of 100 entries, other types every time. The
    // random number is drawn only for type 2, because the first test short-circuits.
    if (CurrentTrip.gameType != 2 || Random01() <= 0.15f)
      PlayMusic(32, true);
    else
      StopMusicResumePlaylist();
  } else {
    StopMusicResumePlaylist();
  }
}

// ---- The road ----

void UpdateRoad(float distance) {
  RunState& run = CurrentRun;
  if (!run.currentRoadTile) run.currentRoadTile = RoadTiles[0][0];
  if (!run.nextRoadTile) run.nextRoadTile = RoadTiles[0][0];
  CurrentTrip.roadScroll += distance;
  run.roadTilePhase += distance;

  bool boundary = false;
  // Phase 1.9 plus a step of 0.3 gives 2.2, which crosses the boundary and leaves 0.2. A phase of
  // exactly 2 does not cross yet. However long the step, the tiles move on by one place only.
  if (run.roadTilePhase > kTilePeriod) {
    boundary = true;
    run.roadTilePhase = std::fmod(run.roadTilePhase, kTilePeriod);
    // Saved before the shift below overwrites it; the region change test needs the region of the
    // tile that has just left.
    const int scrolledAway = run.currentTileRegion;
    run.currentRoadTile = run.nextRoadTile;
    run.currentRoadOverlay = run.nextRoadOverlay;
    run.currentTileRegion = run.nextTileRegion;
    const int r = std::clamp(GetRegion(1), 0, kRoadRegionCount - 1);
    TextureRecord* next =
        Random01() < kRoadVariantChance() ? RoadTiles[r][GameRand() % kRoadTilesPerRegion] : RoadTiles[r][0];
    // Going from region 0 to 1, the first boundary finds 0 and shows the transition tile. Marking
    // the current tile as region 1 as well makes the next boundary find 1, so the transition
    // appears once. Without that mark it would be shown a second time.
    if (r != scrolledAway) {
      next = TransitionTile(r);
      run.currentTileRegion = r;
    }
    run.nextRoadTile = next;
    run.nextTileRegion = r;
  }

  const float phase = run.roadTilePhase;
  // The tutorial road repeats one tile and returns early, so no overlays are chosen or drawn on
  // it.
  if (IsTutorialRoad()) {
    RoadSpriteList.Push(RoadSprite(DrivingTextures[30], 0.5f, phase, 1.0f));
    RoadSpriteList.Push(RoadSprite(DrivingTextures[30], 0.5f, phase - kTilePeriod, 1.0f));
    return;
  }
  RoadSpriteList.Push(RoadSprite(run.currentRoadTile, 0.5f, phase, 1.0f));
  RoadSpriteList.Push(RoadSprite(run.nextRoadTile, 0.5f, phase - kTilePeriod, 1.0f));

  const int code = CurrentTrip.roadLayoutCode;
  const float scroll = CurrentTrip.roadScroll;
  if (boundary)
    run.nextRoadOverlay = OverlayPiece(NextOverlayPiece(code, scroll, GetOverlayPieceNumber(run.nextRoadOverlay)));

  const int current = GetOverlayPieceNumber(run.currentRoadOverlay);
  const int next = GetOverlayPieceNumber(run.nextRoadOverlay);
  // One alpha serves both overlays. In the fade-in layouts it is 0 up to scroll 4 and full from 5.
  // Elsewhere, pieces 4, 5 and 6 left from an earlier layout fade out over the first 4 units: at
  // scroll 1 the alpha is 0.75.
  float alpha = 1.0f;
  auto fading = [](int p) { return p == 4 || p == 5 || p == 6; };
  if (IsFadeInCode(code))
    alpha = std::clamp(scroll - 4.0f, 0.0f, 1.0f);
  else if (fading(current) || fading(next))
    alpha = 1.0f - std::clamp(scroll / 4.0f, 0.0f, 1.0f);

  PushOverlay(current, phase, alpha);
  PushOverlay(next, phase - kTilePeriod, alpha);
  PushTopPieces(current, phase, alpha);
  PushTopPieces(next, phase - kTilePeriod, alpha);
}

// ---- Sprite lists and world objects ----

void ClearDrivingLists() {
  RoadSpriteList.Clear();
  GroundSpriteList.Clear();
  MidSpriteList.Clear();
  RoadTopSpriteList.Clear();
  TopSpriteList.Clear();
  ClearWorldObjects();
}

namespace {
// kept: only objects flagged when the stage ended, without the RPG rule.
// skipTrucks: the world behind the victims list.
void BuildList(bool kept, bool skipTrucks) {
  const float scroll = CurrentTrip.roadScroll;
  for (int i = 0; i < WorldListA.count && i < kWorldListCapacity; ++i) {
    AI* object = WorldListA.items[i];
    if (!object || !object->active) continue;
    if (skipTrucks && object->kind == kEntityTruck) continue;
    if (kept && !(object->widget.flags & kSpriteEntityTag)) continue;
    // Also tests an RPG with the scroll shifted by one whole unit. One that passes joins the
    // update and contact passes but gets no sprite; otherwise it falls through to the ordinary
    // test.
    if (!kept && object->kind == kEntityRpg && object->widget.IsOnScreen(scroll + 1.0f) && IsDrawn(object)) {
      AppendWorldObject(object);
      continue;
    }
    if (!object->widget.IsOnScreen(scroll) || !IsDrawn(object)) continue;
    if (GetWorldObjectCount() >= kWorldObjectCapacity) continue;
    AppendWorldObject(object);
    // Gyros go to the top layer, the rest of list A to the middle one.
    if (object->kind == kEntityGyro)
      TopSpriteList.Push(object->widget);
    else
      MidSpriteList.Push(object->widget);
  }
  for (int i = 0; i < WorldListB.count && i < kWorldListCapacity; ++i) {
    AI* object = WorldListB.items[i];
    if (!object || !object->active) continue;
    if (skipTrucks && object->kind == kEntityTruck) continue;
    if (kept && !(object->widget.flags & kSpriteEntityTag)) continue;
    if (!object->widget.IsOnScreen(scroll) || !IsDrawn(object)) continue;
    if (GetWorldObjectCount() >= kWorldObjectCapacity) continue;
    AppendWorldObject(object);
    GroundSpriteList.Push(object->widget);
  }
}
}  // namespace

void BuildWorldObjectList() { BuildList(false, false); }
void BuildKeptWorldObjectList() { BuildList(true, false); }
void BuildBackgroundWorldList() { BuildList(false, true); }

// Tags what the current list holds, so it has to run while that list is still filled.
// BuildKeptWorldObjectList later lets only tagged objects through.
void FlagWorldObjects() {
  AI** world = GetWorldObjects();
  for (int i = 0; i < GetWorldObjectCount(); ++i)
    if (world[i]) world[i]->widget.flags |= kSpriteEntityTag;
}

void UpdateWorldObjects(float dt) {
  AI** world = GetWorldObjects();
  for (int i = 0; i < GetWorldObjectCount(); ++i)
    if (world[i]) world[i]->Update(dt);
}

void ContactPlayerWithWorld() { ContactCarWithWorld(PlayerCarObject); }
// The pointer is dereferenced directly, so there must be a current enemy car when this pass runs.
void ContactEnemyWithWorld() { ContactCarWithWorld(*GetCurrentEnemyCar()); }

// Wrecks an escort car whose box lies wholly inside a larger car's box, first against the player,
// then against the other enemies. With widths 0.2 and 0.1 the half widths are 0.09 and 0.045, so
// the centres must be less than 0.045 apart sideways; the same holds for the heights.
void CrushSmallCars() {
  const int count = std::clamp(CurrentRun.enemyCarCount, 0, 8);
  if (IsVerticallyOnScreen(PlayerCarObject)) {
    const Rect player = CrushBox(PlayerCarObject);
    for (int slot = 0; slot < count; ++slot) {
      EnnemyCar& car = EnnemyCars[slot];
      if (car.model != kEscortCarModel || !IsVerticallyOnScreen(car)) continue;
      const Rect box = CrushBox(car);
      if (RectOverlaps(player, box) && RectContains(player, box)) Crush(car);
    }
  }
  for (int slot = 0; slot < count; ++slot) {
    EnnemyCar& small = EnnemyCars[slot];
    if (small.model != kEscortCarModel || !IsVerticallyOnScreen(small)) continue;
    const Rect box = CrushBox(small);
    for (int other = 0; other < count; ++other) {
      const EnnemyCar& big = EnnemyCars[other];
      // Escort cars don't crush each other, and special run models crush nobody.
      if (other == slot || big.model == kEscortCarModel || CarModelTraitsOf(big.model).specialRun) continue;
      if (!IsVerticallyOnScreen(big)) continue;
      const Rect cover = CrushBox(big);
      if (RectOverlaps(cover, box) && RectContains(cover, box)) {
        Crush(small);
        // One covering car is enough; going on could wreck the same escort again in this pass.
        break;
      }
    }
  }
}

// A shared edge already fails the test, so two boxes of equal size never contain each other. The
// all-zero check matters because CrushBox returns such a box for a car without a texture.
bool RectContains(const Rect& a, const Rect& b) {
  auto zero = [](const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; };
  if (zero(a) || zero(b)) return false;
  auto inside = [](float v, float lo, float hi) { return v > lo && v < hi; };
  return inside(b.left, a.left, a.right) && inside(b.right, a.left, a.right) && inside(b.top, a.top, a.bottom) &&
         inside(b.bottom, a.top, a.bottom);
}

// Only drops the pointers; the records themselves belong to the texture table. InitDrivingTextures
// has to run again before there are pictures to draw. The resume mark is not touched here, as it
// is kept with the trip.
void ResetDrivingScreen() {
  g_pictureStandIns.Reset();
  g_driving.Reset();
  ResetWorldObjects();
  ClearDrivingLists();
  for (TextureRecord*& t : DrivingTextures) t = nullptr;
  for (auto& region : RoadTiles)
    for (TextureRecord*& t : region) t = nullptr;
  for (TextureRecord*& t : RoadOverlayPieces) t = nullptr;
  for (TextureRecord*& t : RoadTopPieces) t = nullptr;
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetDrivingScreenRegistered = RegisterStateReset(&ResetDrivingScreen);
}  // namespace
