// The driving frame: the update and draw of states 9 and 10, the overlay pass
// after the cursor, the ambience of the road layouts, and the reduced world
// behind the victims list. The order of the steps here is what makes contacts,
// damage and kills the same from frame to frame.
#include "driving/driving_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/game_interface.h"
#include "trip/options_state.h"
#include "engine/input/input.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "cars/cars.h"
#include "enemies/enemy_driver.h"
#include "enemies/crew_gunner.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "road/contact_combat.h"
#include "driving/trip_end.h"
#include "trip/game_events.h"
#include "cars/achievements.h"
#include "cars/effects_on_cars.h"
#include "tuning/tuning.h"
#include "driving/driving_screen.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "road/projectile_flight.h"
#include "road/waves.h"
#include "road/world_collisions.h"
#include "trip/encounter_state.h"
#include "trip/sound_names.h"

namespace {

// Runs one frame of the road in a fixed order: pause, clocks and stage end first, then road, world
// and cars, then two half steps of contacts and shots, and last shadows, effects and ambience.
// DrawDriving paints the result from back to front, and DrawDrivingOverlay adds the glowing
// pictures afterwards. UpdateBackgroundWorld is a shorter variant that updates and draws in one
// call. They share CurrentRun, CurrentTrip, PlayerCarObject and EnnemyCars. Several contact calls
// take no slot, so SetCurrentEnemyIndex has to pick the enemy before them, and it is put back to 0
// after each loop of contacts.
constexpr int kEscapeKey = 27;
constexpr float kPi = 3.14159265358979f;

struct DrivingFrameState {
  // Time since the last shot of road layout 9.
  float ambientShotTimer = 0.0f;
  // For each enemy slot, the contact time left before a bump may change its driving pattern.
  float bumpTimer[8] = {};
};
StateRecord<DrivingFrameState> g_frame;

float Height(const CarTemplate& c) { return c.widget.texture ? c.widget.texture->scaledHeight : 0.0f; }
// The clamp keeps every slot loop inside the eight-entry arrays.
int EnemyCount() { return std::clamp(CurrentRun.enemyCarCount, 0, 8); }
int LeadModel() { return EnnemyCars[0].model; }

// The achievement of a beaten boss, by its model (-1 for none).
int BossAchievement(int model) {
  switch (model) {
    case kSawGroupiesModel: return 10;
    case kTankGroupiesModel: return 7;
    case kSpaceGroupieModel: return 9;
    case kBrainGroupieModel: return 11;
    case kLandcruiserGroupiesModel: return 12;
    case kPella5Model: return 8;
    case kClownsModel: return 13;
    default: return -1;
  }
}

// The models numbered below the first boss: the regions' first road cars and
// the player's first cars.
bool IsBelowFirstBoss(int model) { return model < kSawGroupiesModel; }

// The lead cars a stage can end on by the player falling back from them: the
// cars below the first boss and the named drivers, special and escort cars
// (36..99); not the region bosses nor anything from the special runs on.
bool StageEndsOnFallingBack(int model) {
  return IsBelowFirstBoss(model) || Between(model, kRigidickModel, kLootCarModel);
}

// Runs once per beaten stage, because UpdateStageEnd sets stageOver right after the call.
void EndStageBeaten() {
  RunState& run = CurrentRun;
  EnnemyCar& lead = EnnemyCars[0];
  PaySeatBounties();
  if (lead.IsBossModel() && CurrentTrip.gameType != 1) {
    PlayMusic(4, false);
    ClearSoundLoops();
  }
  const int m = lead.model;
  // The money and loot are given even when the model has no achievement. Game type 2 pays 250 on
  // top of the boss reward.
  if (CarModelTraitsOf(m).boss || IsLeadGunnerAnsweringShots()) {
    const int achievement = BossAchievement(m);
    if (achievement >= 0) UnlockAchievement(achievement);
    AddMoney(kBossReward(), false);
    if (CurrentTrip.gameType == 2) AddMoney(250, false);
    SpawnLootBurst(GetCurrentEnemyCar(), true);
  }
  if (CarModelTraitsOf(m).specialRun) run.specialRunWon = 1;
  FlagWorldObjects();
}

// A stage ends either by beating the encounter or by falling back from the lead car for long
// enough. A wrecked player stops both.
void UpdateStageEnd(float ft) {
  RunState& run = CurrentRun;
  if (run.playerWrecked) return;
  if (IsEncounterBeaten()) {
    if (!CurrentTrip.stageOver) EndStageBeaten();
    CurrentTrip.stageOver = true;
    // After a win the end clock waits until no world objects are left.
    if (GetWorldObjectCount() == 0) run.stageEndTime += ft;
    return;
  }
  const int lead = LeadModel();
  // Once the stage is over it can't also end as an escape, so the bounties and the music of this
  // branch run once.
  if (CurrentTrip.stageOver || !StageEndsOnFallingBack(lead)) return;
  if (!(run.stageTime > kFallBackTime())) return;
  PaySeatBounties();
  PlayMusic(5, false);
  ClearSoundLoops();
  FlagWorldObjects();
  CurrentTrip.stageOver = true;
  run.stageEscaped = 1;
  run.stageEndTime += ft;
}

// Hit points above zero are kept; the given health is used only when none are left.
void Revive(EnnemyCar& car, float health) {
  car.dead = 0;
  car.active = 1;
  if (!(car.hitPoints > 0.0f)) car.hitPoints = health;
}

// Region 0 gives 0.5, region 1 gives 0.75, and region 2 or higher gives 1.
float RegionFactor() { return std::clamp(static_cast<float>(GetRegion(0)) * 0.25f + 0.5f, 0.0f, 1.0f); }

// The ordinary entrance: from behind (below the screen) with an even chance for
// the small models, else from ahead.
void ArriveOrdinary(EnnemyCar& car) {
  const bool truckWave = IsTruckWave();
  if (truckWave) car.widget.x = 0.5f;
  // The random number is drawn before the model is checked, so each ordinary entrance uses exactly
  // one draw from the sequence whatever the car. Trucks of a truck wave ignore the result and come
  // from ahead, in the middle of the road.
  const bool behind = Random01() < kEnemyFromBehindChance() && IsBelowFirstBoss(car.model);
  car.widget.y = behind && !truckWave ? 2.0f : -1.0f;
}

void Arrive(int slot) {
  EnnemyCar& car = EnnemyCars[slot];
  EnnemyCar& lead = EnnemyCars[0];
  const int L = lead.model;
  // The lead itself enters the ordinary way, even a special one, so the branches below only place
  // escorts in slots 1 and up.
  if (slot == 0 || L < kPhredFelchModel) {
    ArriveOrdinary(car);
  } else if (L == kFailedQuilloModel) {
    Revive(car, kCarHullHealth() * RegionFactor());
    // Slot 1 enters at 0.5, slot 2 at 0.75 and slot 3 at 1.0.
    car.widget.x = static_cast<float>(slot + 1) * 0.25f;
    car.widget.y = -1.0f;
  } else if (L == kSleazyRidersModel) {
    Revive(car, kModel108HullHealth() * RegionFactor());
    car.widget.x = lead.widget.x;
    car.widget.y = -1.0f;
  } else if ((L == kPhredFelchModel || L == kBigMamaModel) && car.model == kEscortCarModel) {
    Revive(car, kModel98HullHealth());
    car.widget.x = lead.widget.x;
    // Half the lead's picture height further down the screen, or level with the lead when it has
    // no texture.
    car.widget.y = lead.widget.y + Height(lead) * 0.5f;
  } else if (L == kMechaCopModel && car.model == kEscortCarModel) {
    Revive(car, kModel98HullHealth() * 0.33f);
    // The escorts spread around the middle: slot 1 at 0.2, slot 4 at 0.5, slot 7 at 0.8.
    car.widget.x = 0.5f + 0.1f * static_cast<float>(slot - 4);
    car.widget.y = 2.0f;
  } else if (L == kV666Model && (car.model == 9 || car.model == 4)) {
    Revive(car, kCarHullHealth() * 0.5f);
    car.widget.y = -1.0f;
    SpawnBigExplosion(&car, 1);
    PlaySound((GameRand() & 1) == 0 ? kCarExplosionSoundB : kCarExplosionSound, &car);
  } else {
    // Any other escort of a special lead car enters as a wreck.
    car.widget.y = -1.0f;
    car.hull.SetZone(0, 0.0f);
    for (Passenger& member : car.crew) {
      member.health = 0.0f;
      member.dead = 1;
    }
  }
  // The previous position moves with the car, so the jump to the entrance leaves no difference
  // between the two.
  car.prevPosition[0] = car.widget.x;
  car.prevPosition[1] = car.widget.y;
}

void UpdateArrivals() {
  if (IsVersusBannerShowing()) return;
  const float scroll = CurrentTrip.roadScroll;
  for (int slot = 0; slot < EnemyCount(); ++slot) {
    EnnemyCar& car = EnnemyCars[slot];
    if (CurrentRun.enemyArrived[slot]) continue;
    // Until it arrives, a car's y is a place on the road, so a car at -1.5 is due once the scroll
    // passes 1.5. Arrive then replaces y with a screen position, which is why the flag must let
    // this happen only once.
    if (!(car.widget.y + scroll > 0.0f) || !(car.widget.flags & kSpriteDrawn)) continue;
    CurrentRun.enemyArrived[slot] = 1;
    Arrive(slot);
  }
}

// One of two equal slices of the frame, with h as 0 or 1 and d as half the frame time. Bullets and
// cars move first, then contacts are resolved, and hits are tested against the result.
void HalfStep(int h, float d) {
  const int count = EnemyCount();
  CurrentRun.halfStepCount += 1;
  NoteDrivingStep(h == 0 ? "half-step 0" : "half-step 1");
  NoteDrivingStep("bullets");
  UpdateBullets(d, CurrentTrip.roadScroll);
  NoteDrivingStep("world collisions");
  CollideWorldObjects(d);
  NoteDrivingStep("world contacts");
  ContactPlayerWithWorld();
  for (int j = 0; j < count; ++j) {
    SetCurrentEnemyIndex(j);
    ContactEnemyWithWorld();
  }
  NoteDrivingStep("car sweep");
  CollideCars(h);
  auto playerContacts = [&]() {
    NoteDrivingStep("player contacts");
    for (int j = 0; j < EnemyCount(); ++j) {
      SetCurrentEnemyIndex(j);
      ResolvePlayerEnemyContact(d);
    }
  };
  auto enemyPairs = [&]() {
    if (EnemyCount() < 2) return;
    NoteDrivingStep("enemy pairs");
    ResolveEnemyPairs(d, true);
  };
  // The order swaps between the halves, so neither the player's contacts nor those between enemies
  // come first in both.
  if (h & 1) {
    enemyPairs();
    playerContacts();
  } else {
    playerContacts();
    enemyPairs();
  }
  NoteDrivingStep("bullet hits");
  for (int j = 0; j < EnemyCount(); ++j) {
    SetCurrentEnemyIndex(j);
    // The flag is true for the first enemy only, so it is passed once per half step.
    CheckBulletHits(d, j == 0);
  }
  NoteDrivingStep("crush");
  CrushSmallCars();
  SetCurrentEnemyIndex(0);
}

// Climbs the music by one track per call as the lead weakens: 36 at three quarters of its health,
// 37 at half, 38 at a quarter. A sudden drop from 0.8 to 0.2 therefore still passes through 36 and
// 37. If nothing is playing, it restarts at 35 or 36 by health.
void UpdateSpecialRunMusic() {
  const MusicTrack track = GetMusicTrack();
  const bool playing = IsMusicPlaying();
  const float fraction = EnnemyCars[0].GetHealthFraction();
  if (playing && track == 33) {
    if (CurrentRun.enemyArrived[0]) PlayMusic(34, false);
  } else if (!playing || track == 34 || track == 35) {
    if (fraction <= 0.75f)
      PlayMusic(36, true);
    else if (!playing)
      PlayMusic(35, true);
  } else if (track == 36) {
    if (fraction <= 0.5f) PlayMusic(37, true);
  } else if (track == 37) {
    if (fraction <= 0.25f) PlayMusic(38, true);
  }
}

// The sideways drift of layouts 10, 11, 22, 23 and 41: the player car, then the
// enemy cars from slot 1, each with its own sign or the one given.
void DriftCars(float dt, float R, bool ownSigns, float sign) {
  // The direction flips every five units of road: 3 drifts right, 7 drifts left. Adding the slot
  // number shifts the flip for each car, so at 3 slot 1 still goes right while slot 2 goes left.
  // The lead in slot 0 is not moved.
  auto signFor = [&](float r) { return std::fmod(r, 10.0f) < 5.0f ? 1.0f : -1.0f; };
  PlayerCarObject.widget.x += Random01() * (ownSigns ? signFor(R) : sign) * dt * 0.065f;
  for (int i = 1; i < EnemyCount(); ++i)
    EnnemyCars[i].widget.x += Random01() * (ownSigns ? signFor(R + static_cast<float>(i)) : sign) * dt * 0.065f;
}

// A negative side picks an edge at random for each shot; 1 means the right edge and other values
// the left.
void AmbientShots(int n, int side) {
  const float R = CurrentTrip.roadScroll;
  for (int k = 0; k < n; ++k) {
    const bool right = side < 0 ? (GameRand() & 1) != 0 : side == 1;
    const float edge = kAmbientShotEdgeX();
    const float x = right ? 1.0f - edge : edge;
    const float vx = right ? -kAmbientShotSpeedX() : kAmbientShotSpeedX();
    // Turns a random screen row into a road position. At scroll 10 a draw of 0.3 gives -9.7, which
    // is drawn at 0.3 once the scroll is added back.
    const float y = Random01() - R;
    SpawnBulletType15(x, y, vx, -kAmbientShotSpeedY(), Random01() * 2.0f * kPi, 2, nullptr, nullptr);
  }
}

// Sound 233 or 234 of a layout fades out over the first four units of the next
// stage.
void FadeAmbientSound(SoundId id, int piece) {
  const int current = GetOverlayPieceNumber(CurrentRun.currentRoadOverlay);
  const int next = GetOverlayPieceNumber(CurrentRun.nextRoadOverlay);
  if (!IsOwnedSoundPlaying(id, &PlayerCarObject) && current != piece && next != piece) return;
  // Full volume lasts until scroll 3, then falls: 0.5 at 3.5 and silence at 4.
  const float gain = std::clamp(4.0f - CurrentTrip.roadScroll, 0.0f, 1.0f);
  if (gain <= 0.0f)
    StopOwnedSound(id, &PlayerCarObject);
  else
    PlayOwnedSound(id, &PlayerCarObject, true, 1.0f, gain);
}

struct SavedPosition {
  float x, y;
};

// Paints from back to front, so the order of the calls is the order of the layers. Road lists take
// no offset because they are already in screen positions; lists in road positions get the scroll.
void DrawWorldLayers(bool wobbleAlways) {
  const float scroll = CurrentTrip.roadScroll;
  const int count = EnemyCount();
  DrawSprites(RoadSpriteList.items, RoadSpriteList.count, 0.0f, 0.0f);
  DrawSprites(GroundSpriteList.items, GroundSpriteList.count, 0.0f, scroll);
  DrawTyreTracks(0.0f, scroll);
  DrawSpriteBatch(0.0f, scroll);
  DrawBloodSplats(0.0f, scroll);
  DrawDustBack(0.0f, scroll);
  DrawEffectsGlow(0.0f, scroll);

  // Entries 0 to 7 hold the enemies and entry 8 the player.
  SavedPosition saved[9];
  saved[8] = {PlayerCarObject.widget.x, PlayerCarObject.widget.y};
  for (int i = 0; i < 8; ++i) saved[i] = {EnnemyCars[i].widget.x, EnnemyCars[i].widget.y};
  const bool paused = CurrentTrip.paused;
  // The wobble shifts the real car positions just for drawing. A paused driving frame skips it, so
  // the picture stands still.
  if (wobbleAlways || (!paused && GetScreenState() != ScreenState::PictureScreenReturn)) {
    PlayerCarObject.ApplyDamageWobble();
    for (int i = 0; i < count; ++i) EnnemyCars[i].ApplyDamageWobble();
  }
  // Each part is drawn for all cars before the next part starts, so no car body covers another
  // car's crew. Within each pass the player comes last and lies on top.
  for (int i = 0; i < count; ++i) EnnemyCars[i].DrawCar();
  PlayerCarObject.DrawCar();
  for (int i = 0; i < count; ++i) EnnemyCars[i].DrawCrew(-1);
  PlayerCarObject.DrawCrew(-1);
  DrawSprites(MidSpriteList.items, MidSpriteList.count, 0.0f, scroll);
  for (int i = 0; i < count; ++i) EnnemyCars[i].DrawOverlays();
  PlayerCarObject.DrawOverlays();
  DrawBullets(0.0f, scroll);
  DrawEffectsAttached(0.0f, scroll);
  for (int i = 0; i < count; ++i) EnnemyCars[i].DrawTopLayer();
  PlayerCarObject.DrawTopLayer();
  for (int i = 0; i < count; ++i) EnnemyCars[i].DrawModelOverlay();
  PlayerCarObject.DrawModelOverlay();
  // Without this the wobble would leak into the next update and add up from frame to frame.
  if (!paused) {
    PlayerCarObject.widget.x = saved[8].x;
    PlayerCarObject.widget.y = saved[8].y;
    for (int i = 0; i < 8; ++i) {
      EnnemyCars[i].widget.x = saved[i].x;
      EnnemyCars[i].widget.y = saved[i].y;
    }
  }
  DrawAnimatedBlood(0.0f, scroll);
  DrawDustFront(0.0f, scroll);
  DrawEffectsLoose(0.0f, scroll);
  DrawSprites(RoadTopSpriteList.items, RoadTopSpriteList.count, 0.0f, 0.0f);
  BeginGlowCapture();
  DrawSprites(TopSpriteList.items, TopSpriteList.count, 0.0f, scroll);
}

// A null texture draws nothing, so callers can pass table entries unchecked.
void DrawPicture(TextureRecord* texture, float x, float y, float alpha, bool centred) {
  if (!texture) return;
  Sprite s;
  s.texture = texture;
  s.x = x;
  s.y = y;
  s.colour[3] = alpha;
  if (!centred) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

// The lamp of lead car model 102: on or off by the step of its driver's pattern.
bool IsModel102LampOn() {
  const int mode = GetModel102LampMode(GetLeadDriverStep());
  const float c = GetLeadDriverStepClock();
  // Parity of the count of 1/24 steps from the middle of the clock makes the blink: 0.55 gives 1
  // and lights the lamp, 0.60 gives 2 and leaves it dark. Mode 0 blinks from 0.5 on, mode 1 up to
  // 0.5.
  const bool odd = (static_cast<int>(std::trunc((c - 0.5f) * 24.0f)) & 1) != 0;
  switch (mode) {
    case 0: return c >= 0.5f && odd;
    case 1: return c <= 0.5f && odd;
    // These modes blink through the whole step and differ only in rate; mode 3, for example, uses
    // 28.
    case 2: case 3: case 4: case 5: case 6: {
      static constexpr float kRates[5] = {16.0f, 28.0f, 20.0f, 24.0f, 32.0f};
      const float f = kRates[mode - 2];
      return (static_cast<int>(std::trunc((c - 0.5f) * f)) & 1) != 0;
    }
    default: return false;
  }
}

}  // namespace

int GetModel102LampMode(int step) {
  static constexpr uint8_t kModes[34] = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 1, 7, 7, 7, 7, 7,
                                         7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 2, 3, 4, 5, 6};
  // Steps count from 1, so step 34 reads the last entry. Other steps give 7, which
  // IsModel102LampOn treats as off.
  return step >= 1 && step <= 34 ? kModes[step - 1] : 7;
}

void UpdateDriving() {
  RunState& run = CurrentRun;
  run.drivingFrameCount += 1;
  run.carContactWord = 0;

  NoteDrivingStep("pause");
  // Escape toggles the pause, but a wrecked player can't pause: the flag is forced back off.
  // Sounds are cut only on entering the pause.
  if (WasKeyReleased(kEscapeKey)) {
    CurrentTrip.paused = !CurrentTrip.paused;
    if (run.playerWrecked)
      CurrentTrip.paused = false;
    else if (CurrentTrip.paused)
      StopAllSounds();
  }
  // Returns before any clock runs or any list is cleared, so drawing still has the last frame's
  // lists.
  if (CurrentTrip.paused) {
    UpdatePausePanel();
    return;
  }

  NoteDrivingStep("clocks");
  const float raw = GetRawFrameTime();
  const float ft = GetFrameTime();
  // Play time and stageRealTime follow the raw frame time, while stageTime follows the scaled one.
  // A frame of 0.02 raw and 0.01 scaled brings the fall-back limit only 0.01 nearer.
  run.playTime += raw;
  run.stageTime += ft;
  run.stageRealTime += raw;

  NoteDrivingStep("wreck");
  // Comes before UpdateStageEnd, which does nothing once the player is wrecked.
  CheckPlayerWrecked();

  NoteDrivingStep("stage end");
  UpdateStageEnd(ft);
  // The fall-back branch doesn't run again once stageOver is set, so the end clock of an escape
  // advances here, without waiting for the world to empty.
  if (run.stageEscaped) run.stageEndTime += ft;

  ClearDrivingLists();
  ClearSpriteBatch();

  const float dt = GetFrameTime();
  NoteDrivingStep("road");
  UpdateRoad(dt);
  NoteDrivingStep("world");
  if (CurrentTrip.stageOver)
    BuildKeptWorldObjectList();
  else
    BuildWorldObjectList();
  UpdateWorldObjects(dt);

  NoteDrivingStep("player");
  PlayerCarObject.Update(dt);
  const int count = EnemyCount();
  for (int slot = 0; slot < count; ++slot) EnnemyCars[slot].TickAiDriver(dt);
  for (int slot = 0; slot < count; ++slot) EnnemyCars[slot].widget.FitBoxToTexture();

  NoteDrivingStep("arrivals");
  // Done before the enemies are updated, so a car that arrives now gets its full update in the
  // same frame.
  UpdateArrivals();

  const EnnemyCar& lead = EnnemyCars[0];
  // With this lead the banner waits until the road reaches the car itself; a start at -3 needs a
  // scroll above 3. Other leads only need the scroll to pass 1.
  const bool bannerDue =
      lead.model == kMuscleCarModel ? CurrentTrip.roadScroll > -lead.widget.y : CurrentTrip.roadScroll > 1.0f;
  if (!run.versusBannerStarted && bannerDue) {
    NoteDrivingStep("banner");
    run.versusBannerStarted = 1;
    StartVersusBanner();
    // The other sounds stop first, or the banner's own sound would be cut too.
    StopAllSounds();
    PlaySound(kVersusBannerSound, nullptr);
  }

  NoteDrivingStep("enemies");
  for (int slot = 0; slot < EnemyCount(); ++slot) {
    EnnemyCar& car = EnnemyCars[slot];
    // Cars still waiting on the road only run their driver; the full update and the off-screen
    // check start after arrival.
    if (run.enemyArrived[slot]) {
      SetCurrentEnemyIndex(slot);
      car.Update(dt);
      UpdateEnemyOffscreen();
    } else {
      UpdateAiDriver(car, dt);
    }
  }

  SetCurrentEnemyIndex(0);
  NoteDrivingStep("hit layouts");
  // Hit layouts follow the cars' movement and come before the half steps, so contacts are tested
  // against this frame's positions.
  PlayerCarObject.UpdateHitLayout();
  for (int slot = 0; slot < EnemyCount(); ++slot) EnnemyCars[slot].UpdateHitLayout();
  UpdatePlayerOffscreen();

  // Cleared before both halves, so the bump step below sees contacts from either one.
  for (int i = 0; i < 9; ++i) run.carContactMaskA[i] = run.carContactMaskB[i] = 0;
  run.carContactWord = 0;

  BeginSlowMotion();
  // dt was read before slow motion began, so the two halves add up to the whole frame.
  for (int h = 0; h < 2; ++h) HalfStep(h, dt / 2.0f);
  EndSlowMotion();

  NoteDrivingStep("bumps");
  for (int slot = 0; slot < EnemyCount(); ++slot) {
    EnnemyCar& car = EnnemyCars[slot];
    // Drops the car's own bit and everything above bit 7, leaving contacts with the other enemy
    // slots.
    if (!(run.carContactMaskA[slot] & 0xFF & ~(1 << slot))) continue;
    if (car.CheckWrecked()) continue;
    // The timer runs only in frames with contact and starts at zero, so a first bump changes the
    // pattern at once. The next change needs another 0.5 to 1.5 of contact time.
    g_frame.bumpTimer[slot] -= dt;
    if (g_frame.bumpTimer[slot] <= 0.0f) {
      g_frame.bumpTimer[slot] = Random01() + 0.5f;
      PickRegionDrivePattern(&car);
    }
  }

  NoteDrivingStep("shadows");
  // Queued after the contacts, which may still have moved the cars.
  PlayerCarObject.QueueShadow();
  for (int slot = 0; slot < EnemyCount(); ++slot) EnnemyCars[slot].QueueShadow();

  NoteDrivingStep("effects");
  const float scroll = CurrentTrip.roadScroll;
  UpdateEffects(dt, scroll);
  UpdateBloodDecals(dt, scroll);
  UpdateDust(dt, scroll);
  UpdateTyreTracks(dt, scroll);

  NoteDrivingStep("signs and music");
  if (CurrentTrip.stageOver)
    HitTestRouteSigns();
  else if (CarModelTraitsOf(LeadModel()).specialRun)
    UpdateSpecialRunMusic();

  NoteDrivingStep("ambience");
  UpdateAmbience();
}

void UpdateAmbience() {
  const int code = CurrentTrip.roadLayoutCode;
  const float R = CurrentTrip.roadScroll;
  const float dt = GetFrameTime();
  const bool over = CurrentTrip.stageOver;
  switch (code) {
    case 6:
      if (R > 6.0f) {
        int n = 8;
        // The barrage thins out after the stage: at an end time of 1.0 five shots are left per
        // frame, and from about 2.7 none. The lower bound keeps the count from going negative.
        if (over) n = std::max(0, 8 - static_cast<int>(std::trunc(CurrentRun.stageEndTime * 3.0f)));
        AmbientShots(n, -1);
      }
      break;
    case 7:
      // Odd stages are shot at from the right, even ones from the left.
      if (R > 6.0f) AmbientShots(5, (CurrentTrip.stageNumber & 1) ? 1 : 0);
      break;
    case 9:
      if (R > 4.0f) {
        g_frame.ambientShotTimer += dt;
        // At least 0.25 passes between shots, then each frame has a one in four chance, so the
        // gaps vary.
        if (!over && g_frame.ambientShotTimer > 0.25f && Random01() < 0.25f) {
          g_frame.ambientShotTimer = 0.0f;
          SpawnBulletType33((GameRand() & 1) ? 0.88f : 0.12f, -R);
        }
      }
      break;
    case 10: case 11:
      if (R > 4.0f) {
        for (int k = 0; k < 8; ++k) {
          if (Random01() < 0.5f) {
            // Drawn in its own statement because C++ doesn't fix the order in which arguments are
            // evaluated; this keeps the random sequence the same everywhere.
            const float x = Random01();
            SpawnAmbientParticle(x, Random01() - R);
          }
        }
        DriftCars(dt, R, true, 1.0f);
      }
      PlayOwnedSound(kAmbientLoopA, &PlayerCarObject, true, 1.0f, std::clamp(R / 4.0f, 0.0f, 1.0f));
      break;
    case 22: case 23: case 41: {
      // One direction for the whole stage, shared by the dust and the drift of the cars.
      const float s = (CurrentTrip.stageNumber & 1) ? 1.0f : -1.0f;
      if (R > 4.0f) {
        for (int k = 0; k < 8; ++k) {
          if (Random01() < 0.5f) {
            const float x = Random01();
            const float y = Random01() - R - 0.33f;
            SpawnDust(x, y, kAmbientShotSpeedJitter() * Random01() * s, 0.0f, 0);
          }
        }
        if (!over) DriftCars(dt, R, false, s);
      }
      PlayOwnedSound(kAmbientLoopB, &PlayerCarObject, true, 1.0f, std::clamp(R / 4.0f, 0.0f, 1.0f));
      break;
    }
    default:
      break;
  }
  // A layout that plays the loop itself is left out, or the fade would overwrite the volume it has
  // just set.
  if (code != 10 && code != 11) FadeAmbientSound(kAmbientLoopA, 4);
  if (code != 22 && code != 23 && code != 41) FadeAmbientSound(kAmbientLoopB, 5);
}

void DrawDriving() {
  RunState& run = CurrentRun;
  DrawWorldLayers(false);

  const float ft = GetFrameTime();
  if (PlayerCarObject.weaponJamTimer > 0.0f) {
    run.slowTintKind = 1;
    // The tint builds up in half a unit of frame time and fades as fast. The kind is left alone
    // during the fade, so the picture that was showing is the one that disappears. A jammed weapon
    // takes priority over fire.
    run.slowTintLevel += 2.0f * ft;
  } else if (PlayerCarObject.fireTimer > 0.0f) {
    run.slowTintKind = 0;
    run.slowTintLevel += 2.0f * ft;
  } else {
    run.slowTintLevel -= 2.0f * ft;
  }
  run.slowTintLevel = std::clamp(run.slowTintLevel, 0.0f, 1.0f);
  if (run.slowTintLevel > 0.0f)
    DrawPicture(DrivingTextures[run.slowTintKind == 1 ? 42 : 43], 0.5f, 0.5f, run.slowTintLevel, true);

  // The hint appears only on the first stage of game type 0, with hints not skipped and the player
  // in the family sedan, while the arrived lead still has health.
  if (CurrentTrip.gameType == 0 && CurrentTrip.stageNumber == 0 && GetSkipHintsOption() == 0 &&
      PlayerCarObject.model == kFamilySedanModel) {
    SetCurrentEnemyIndex(0);
    if (run.enemyArrived[0] && EnnemyCars[0].GetHealthFraction() > 0.0f && DrivingTextures[35]) {
      // Brightness pulses between 0.5 and 1, so the picture never goes dark.
      const float b = (std::fabs(std::sin(2.0f * GetGameTime())) + 1.0f) / 2.0f;
      Sprite s;
      s.texture = DrivingTextures[35];
      s.x = 0.0f;
      s.y = 0.0f;
      s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
      s.colour[0] = s.colour[1] = s.colour[2] = b;
      DrawSprites(&s, 1, 0.0f, 0.0f);
    }
  }

  DrawHudOverlay();
  DrawEffectsTop();
  // Cleared after the HUD is drawn, so a change made during the update is still set while it
  // draws.
  run.moneyChanged = 0;

  if (CurrentTrip.paused) {
    DrawPausePanel();
  } else {
    DrawDrivingWreckBanner();
    DrawStageEndBanner();
    // Read again in case the pause was switched on while the banners were drawn.
    if (CurrentTrip.paused) DrawPausePanel();
  }
  Events().updateTutorial();
}

void DrawDrivingOverlay() {
  const float scroll = CurrentTrip.roadScroll;
  // The target is chosen first so that everything below is drawn into it.
  SelectGlowTarget();
  DrawEffectsOverlay(0.0f, scroll);
  DrawBulletsOverlay(0.0f, scroll);
  const EnnemyCar& lead = EnnemyCars[0];
  if (lead.model == kSpaceGroupieModel && !IsLeadGunnerFlagSet())
    DrawPicture(DrivingTextures[45], lead.widget.x, lead.widget.y, 1.0f, true);
  if (PlayerCarObject.IsModel74Active())
    DrawPicture(DrivingTextures[44], PlayerCarObject.widget.x, PlayerCarObject.widget.y, 1.0f, true);
  if (lead.model == kMechaCopModel && lead.GetLowestZoneHealth() > 0.0f) {
    const float a = lead.seat[1] ? lead.seat[1]->GetHeading() : 0.0f;
    // The lamp circles the car with the heading of seat 1: heading 0 puts it 0.125 to the right, a
    // quarter turn puts it 0.2 lower. An empty seat counts as heading 0.
    DrawPicture(DrivingTextures[IsModel102LampOn() ? 48 : 47], lead.widget.x + 0.125f * std::cos(a),
                lead.widget.y + 0.2f * std::sin(a), 1.0f, true);
  }
  for (int i = 0; i < GetWorldObjectCount(); ++i) {
    const AI* object = WorldObjectAt(i);
    if (object && object->kind == kEntitySuicideBomber)
      DrawPicture(DrivingTextures[46], object->widget.x, object->widget.y + scroll, 1.0f, true);
  }
  if (IsRendererUsable()) ReplayGlowList();
}

// Uses one contact pass with the whole frame time instead of two halves, and leaves out pause,
// clocks, stage end, banner and ambience. It also draws the world itself, so no separate world
// draw is needed after it.
void UpdateBackgroundWorld() {
  ClearDrivingLists();
  ClearSpriteBatch();
  const float dt = GetFrameTime();
  UpdateRoad(dt);
  BuildBackgroundWorldList();
  UpdateWorldObjects(dt);
  PlayerCar& player = PlayerCarObject;
  // A player car wholly above the screen just slides down at one screen height per unit of time;
  // its normal update resumes once it reaches the edge.
  if (player.widget.y + Height(player) < 0.0f)
    player.widget.y += dt;
  else
    player.Update(dt);
  const int count = EnemyCount();
  for (int slot = 0; slot < count; ++slot) {
    EnnemyCars[slot].TickAiDriver(dt);
    EnnemyCars[slot].widget.FitBoxToTexture();
  }
  const float scroll = CurrentTrip.roadScroll;
  for (int slot = 0; slot < count; ++slot) {
    EnnemyCar& car = EnnemyCars[slot];
    if (!CurrentRun.enemyArrived[slot]) {
      if (car.widget.IsOnScreen(scroll) && (car.widget.flags & kSpriteDrawn)) {
        CurrentRun.enemyArrived[slot] = 1;
        // Every slot uses the ordinary entrance here, whatever the lead, and gets its first update
        // in the next frame.
        ArriveOrdinary(car);
      }
      continue;
    }
    // Unlike the player, an enemy above the screen is pushed down and updated in the same frame.
    if (car.widget.y + Height(car) < 0.0f) car.widget.y += dt;
    SetCurrentEnemyIndex(slot);
    car.Update(dt);
  }
  SetCurrentEnemyIndex(0);
  player.UpdateHitLayout();
  for (int slot = 0; slot < count; ++slot) EnnemyCars[slot].UpdateHitLayout();
  CollideWorldObjects(dt);
  ContactPlayerWithWorld();
  for (int j = 0; j < count; ++j) {
    SetCurrentEnemyIndex(j);
    ContactEnemyWithWorld();
  }
  for (int j = 0; j < count; ++j) {
    SetCurrentEnemyIndex(j);
    ResolvePlayerEnemyContact(dt);
  }
  if (count >= 2) ResolveEnemyPairs(dt, true);
  for (int j = 0; j < count; ++j) {
    SetCurrentEnemyIndex(j);
    CheckBulletHits(dt, j == 0);
  }
  CrushSmallCars();
  SetCurrentEnemyIndex(0);
  player.QueueShadow();
  for (int slot = 0; slot < count; ++slot) EnnemyCars[slot].QueueShadow();
  UpdateEffects(dt, scroll);
  UpdateBloodDecals(dt, scroll);
  UpdateDust(dt, scroll);
  UpdateTyreTracks(dt, scroll);
  // Bullets move after the hit tests here, so this step is first tested in the next frame.
  UpdateBullets(dt, scroll);
  // Asks for the wobble regardless of the pause flag or the screen state.
  DrawWorldLayers(true);
}


