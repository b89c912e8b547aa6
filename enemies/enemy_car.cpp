// The enemy car: construction, the per-frame update, the crew's shooting step,
// the specials of the Clowns and the special cars 44-51 and its save record. The shared hit-spot
// ring and its save section are cars/hit_spots.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "trip/car_model_traits.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "effects/effects.h"
#include "trip/car_model_decks.h"
#include "trip/shuffle_bags.h"
#include "trip/sound_names.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "enemies/enemy_driver.h"
#include "enemies/crew_gunner.h"
#include "cars/hit_spots.h"
#include "enemies/deployments.h"
#include "enemies/enemy_setup.h"
#include "tuning/tuning.h"

namespace {

constexpr float kEscortRefillY = 1.2f;

constexpr int kVictimsListState = 26;
constexpr float kPoseMoveThreshold = 0.002f;
constexpr float kBrakeThreshold = 0.0015f;
constexpr float kShootMinDistanceSq = 0.004f;
constexpr float kClownsDrivePatternPeriod = 3.0f;
constexpr float kSpecialCarDrivePatternPeriod = 5.0f;
constexpr SoundId kBrakeSound = 5;

void ShowPose(Passenger* member, int pose) {
  member->widget.texture = GetCharacterSprite(pose, member->character, member);
}

bool IsPresent(const Passenger* member) { return member != nullptr && member->active; }
bool IsAliveAndPresent(const Passenger* member) {
  return member != nullptr && member->active && !member->dead;
}

// The Sleazy Riders send a new rider (another of their cars) into the first
// slot whose car is wrecked and has left the screen, one a frame while their
// launch stock lasts.
void RefillEscort() {
  EnnemyCar& lead = EnnemyCars[0];
  if (lead.launchStock < 1) return;
  for (int slot = 1; slot < 8; ++slot) {
    EnnemyCar& c = EnnemyCars[slot];
    if (!(c.widget.y > kEscortRefillY) || !IsCarSlotWrecked(slot)) continue;
    lead.launchStock -= 1;
    // The set-up works on the current enemy car; the refilling car's own frame
    // continues afterwards, so its selection is put back.
    const int saved = GetCurrentEnemyIndex();
    ResetEnemySlotFlags(slot);
    SelectEnemyCar(slot);
    const float x = (Random01() + 0.5f) * 0.5f;
    const float y = -GetRoadScroll();
    const int pattern = DrawDrivePatternBag44();
    const int a1 = DrawAimPattern(0);
    const int a2 = DrawAimPattern(1);
    const int a3 = DrawAimPattern(1);
    const int w1 = DrawRangedWeaponId();
    const int w2 = DrawRangedWeaponId();
    const int w3 = DrawRangedWeaponId();
    SetUpEnemyCar({.x = x,
                   .y = y,
                   .hull = kModel108HullHealth(),
                   .crewHealth = kCrewHealth() * 16.0f,
                   .seatMask = 1,
                   .drivePattern = pattern,
                   .model = kSleazyRidersModel,
                   .aim = {a1, a2, a3},
                   .weapon = {w1, w2, w3}});
    SelectEnemyCar(saved);
    return;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the plain operations

EnnemyCar::EnnemyCar() {
  InitDriver(aiDriver);
  for (CrewGunner& g : gunner) InitGunner(g);
  kind = kEntityEnnemyCar;
  side = 1;
  convoyTimer = 0.0f;
  convoyFlags = 0;
}

void EnnemyCar::OnContact(AI*) {}

void EnnemyCar::RecordPlayerTrail(float dt) { ::RecordPlayerTrail(aiDriver, dt); }

bool EnnemyCar::IsBossModel() const {
  const int m = model;
  if (IsBossOrSpecialRunModel(m)) return true;
  return gunner[1].aimPattern == 89;  // the mirror car's seat-1 gunner
}

// ---------------------------------------------------------------------------
// Per-frame update

void EnnemyCar::Update(float dt) {
  // 1. Hit flashes fade.
  for (Passenger* member : seat) {
    if (member == nullptr) continue;
    for (int c = 0; c < 3; ++c) member->widget.addColour[c] = Lerp(member->widget.addColour[c], 0.0f, dt);
  }
  // 2. The look surface's picture.
  if (looks.lookSurface != nullptr) widget.texture = looks.lookSurface->texture;
  // 3. Debris, sounds and dust.
  UpdateDebris(dt);
  UpdateEngineSound();
  UpdateCrewSounds();
  SpawnWheelDust();
  // 4. The model specials that run whatever the car's state.
  if (model == kClownsModel) UpdateModel35(dt);
  if (model == kLootCarModel && widget.y < 1.0f) SetModel99ZoneHealth(hull.Zones());
  if (Between(model, kShotgunWagonModel, kFlameWagonModel)) UpdateModels44to51(dt);
  // 5. The driver's pose.
  Passenger* driver = seat[0];
  if (driver != nullptr && !IsConvoyCar()) {
    if (driver->dead && driver->gibbed) {
      if (driver->remains && CharacterHasPose(driver->character, 46))
        ShowPose(driver, 46);
      else
        driver->widget.texture = GetCrewBlankTexture();
    } else if (driver->dead) {
      ShowPose(driver, 10);
    } else {
      const float moved = widget.x - prevPosition[0];
      ShowPose(driver, moved > kPoseMoveThreshold ? 13 : (moved < -kPoseMoveThreshold ? 12 : 11));
    }
  }
  // 6. Remember where the frame started.
  prevPosition[0] = widget.x;
  prevPosition[1] = widget.y;
  // 7.
  UpdateDamageEffects(dt);
  // 8. The car moves at half the frame time; the crew at the full one.
  const float h = dt * 0.5f;
  // 9. Falling back once the stage has run too long (or on the victims list).
  const EnnemyCar& lead = EnnemyCars[0];
  const bool longStage = GetStageTime() > static_cast<double>(kFallBackTime()) &&
                         !(lead.model >= kPhredFelchModel) && !CarModelTraitsOf(model).firstBoss;
  if (GetScreenState() == kVictimsListState || longStage) {
    FallBack(h);
    return;
  }
  // 10. Crews that die with their car.
  bool wrecked = CheckWrecked();
  if ((CarModelTraitsOf(model).crewDiesWithWreck || seats.crewDiesWithWreck) && wrecked) {
    for (Passenger* member : seat)
      if (IsPresent(member) && !member->gibbed) OnCrewMemberKilled(member);
  }
  if (IsCrewAllOut() && !wrecked) {
    // 11. Driverless: only a turret seat still fights.
    bool turret = false;
    for (int s = 0; s < 4; ++s) turret = turret || (HasSeat(s) && IsTurretSeat(s));
    if (turret) {
      UpdateCrew(dt, false);
      if (weaponJamTimer <= 0.0f) ShootCrew(dt);
    }
    DriftDriverless(h);
  } else if (wrecked) {
    // 12.
    UpdateWreck(h);
  } else {
    // 13. Driving.
    UpdateSpecialModel(h);
    UpdateModelTimer(h);
    if (pushA[0] > 0.0f)
      ApplyPushA(h);
    else
      UpdateDriver(aiDriver, this, h);
    if (pushB[0] > 0.0f) ApplyPushB(h);
    if (meleePush[0] > 0.0f) {
      widget.x += meleePush[1] * meleePush[0] * h;
      meleePush[0] -= h;
    }
    if (pushC[0] > 0.0f) ApplyPushC(h);
    // A class-13 melee shove is recorded in meleeShove; the car keeps its course
    // (its step moves nothing, and the time is left for the save).
    widget.FitBoxToTexture();
    // 14. Crew, braking and the convoy.
    UpdateCrew(dt, false);
    if (weaponJamTimer <= 0.0f) ShootCrew(dt);
    if (widget.y - prevPosition[1] > kBrakeThreshold) {
      LeaveTyreTracks(1);
      if ((GetDrivingFrameCount() & 1) == 0) SpawnWheelPuffs();
      if (widget.y > -1.5f && widget.y < 1.5f)
        PlayOwnedSound(kBrakeSound, this, true, std::clamp(widget.y + 1.0f, 0.0f, 1.0f), 1.0f);
    } else {
      StopOwnedSound(kBrakeSound, this);
    }
    UpdateConvoyCar();
  }
  // 15.
  UpdateRoadEdge(h);
  EmitDamageSmoke(dt);
}

void EnnemyCar::ShootCrew(float dt) {
  const PlayerCar* player = &PlayerCarObject;
  const float dx = widget.x - player->widget.x;
  const float dy = widget.y - player->widget.y;
  const bool allowed = dx * dx + dy * dy > kShootMinDistanceSq && widget.y >= -0.1f;
  const int firstSeat = IsConvoyCar() ? 0 : 1;
  int served = 0;
  int atZero = 0;
  for (int s = firstSeat; s < 4; ++s) {
    Passenger* member = seat[s];
    if (!IsAliveAndPresent(member)) continue;
    UpdateGunner(gunner[s], this, member, dt, allowed);
    ++served;
    if (member->weaponTimer == 0.0f) ++atZero;
  }
  if (aiDriver.pattern == kMirrorCarPattern || model >= kPhredFelchModel || CarModelTraitsOf(model).firstBoss) return;
  if (served == 0 || atZero != served) return;
  // Every gunner fired on the same frame: spread them out again.
  for (int s = 1; s < 4; ++s) {
    Passenger* member = seat[s];
    if (!IsAliveAndPresent(member) || member->holdSpare || member->weaponTimer != 0.0f) continue;
    if (member->weapon == 5) continue;
    member->weaponTimer = Random01() * 0.5f;
  }
}

void EnnemyCar::UpdateSpecialModel(float dt) {
  CarTemplate::UpdateSpecialModel(dt);
  // The escort bosses call in their cars last, as the model rules' final step.
  if (model == kBigMamaModel)
    DeployCarAtTopEdge();
  else if (model == kSleazyRidersModel)
    RefillEscort();
}

void EnnemyCar::UpdateModel35(float dt) {
  if (CheckWrecked()) return;
  for (int k = 0; k < 4; ++k) {
    Passenger* member = seat[k];
    if (member == nullptr || !member->dead || launchStock <= 0) continue;
    // A new member climbs in.
    member->counted = 0;
    member->dead = 0;
    member->health = member->maxHealth;
    member->previousHealth = member->maxHealth;
    member->seatNumber = k;
    for (int i = 1; i <= 5; ++i) member->stateBytes[i] = 0;
    member->holdSpare = 0;
    member->widget.ResetTint();
    member->widget.flags |= kSpriteDrawn;
    member->ApplyWoundSurface(false);
    member->character = GameRand() % 24;
    ShowPose(member, 14);
    member->widget.pivotY = 0.5f;
    if (k >= 1) member->weaponTimer = Random01() * 0.25f + static_cast<float>(k - 1) * 0.33f;
    CrewGunner& g = gunner[k];
    ResetGunner(g);
    RollBurstPattern4(&g);
    g.burstRate = 8.0f;
    g.burstGating = 1;
    SetAimPattern(&g, DrawAimPattern(0));
    member->weapon = (GameRand() & 1) ? DrawRangedWeaponId() : DrawMeleeWeaponId();
    for (int c = 0; c < 3; ++c) member->widget.colour[c] = (1.0f + Random01()) * 0.5f;
    launchStock -= 1;
    if (dt != 0.0f) {
      PlaySound(kBlastSound, this);
      SpawnBlast(member->widget.x, member->widget.y - GetRoadScroll(), 0.0f, 0.0f);
    }
  }
  specialTimer += dt;
  if (specialTimer > kClownsDrivePatternPeriod) {
    specialTimer = 0.0f;
    SetDrivePattern(&aiDriver, DrawDrivePatternBag67());
  }
  if (launchStock <= 0 && IsCrewAllOut()) hull.Wreck();
}

void EnnemyCar::UpdateModels44to51(float dt) {
  if (CheckWrecked()) return;
  specialTimer += dt;
  if (specialTimer <= kSpecialCarDrivePatternPeriod) return;
  specialTimer = 0.0f;
  int base = -1;
  switch (model) {
    case kSniperCarModel: base = 20; break;
    case kTurretCruiserModel: case kArmoredGunnerModel: base = 16; break;
    case kBuzzsawCruiserModel: base = 40; break;
    case kFlameWagonModel: base = 12; break;
    case kShotgunWagonModel: case kBrawlerCarModel: case kArmoredBrawlerModel: base = 44; break;
    default: break;
  }
  if (base >= 0) SetDrivePattern(&aiDriver, base + (GameRand() & 3));
}

// ---------------------------------------------------------------------------
// Save record

void EnnemyCar::Save() {
  CarTemplate::Save();
  SerializeDriver(aiDriver);
  for (CrewGunner& g : gunner) SerializeGunner(g);
  SerializeBytes(mimicOrder, 20);
  SerializeBytes(&crewCount, 4);
  SerializeBytes(&launchStock, 4);
  SerializeBytes(&specialTimer, 4);
  SerializeBytes(&widget.chromaU, 4);
  SerializeBytes(&widget.chromaV, 4);
  SerializeBytes(seatChromaU, 16);
  SerializeBytes(seatChromaV, 16);
  if (HasSaveStreamFailed()) return;
  if (IsLoadingSave()) {
    bool ok = crewCount >= 0 && crewCount <= 4 && std::isfinite(specialTimer) && std::isfinite(widget.chromaU) &&
              std::isfinite(widget.chromaV);
    for (uint8_t v : mimicOrder) ok = ok && v < 20;
    for (int k = 0; k < 4; ++k) ok = ok && std::isfinite(seatChromaU[k]) && std::isfinite(seatChromaV[k]);
    if (!ok) {
      FailSaveStream();
      return;
    }
  }
  if (IsDriverCharacter34()) {
    for (int k = 0; k < 4; ++k) {
      if (!crew[k].active) continue;
      crew[k].widget.chromaU = seatChromaU[k];
      crew[k].widget.chromaV = seatChromaV[k];
    }
  }
}

// ---------------------------------------------------------------------------
// Slot wreck test read by the audio playlist rule, and the reset of the cars

bool IsCarSlotWrecked(int slot) {
  if (slot < 0 || slot >= 8) return false;
  // A pure read of the car: wrecked once a hull zone is gone.
  return EnnemyCars[slot].hull.AnyZoneGone();
}

void ResetEnemyCars() {
  ResetHitSpots();
  ResetEnemyLaunchStockStage();
  for (EnnemyCar& car : EnnemyCars) {
    car.hull.SetAllZones(car.hull.Maximum() > 0.0f ? car.hull.Maximum() : 1.0f);
  }
}

// The game's state reset: the record above is fresh by itself; the cars built
// at start-up are given back every start-up value by the start-up copies' own
// resets (trip/start_up_order.h), which run first; this one clears
// the hit spots and the launch stock of the stage.
namespace {
void ResetEnemyCarState() { ResetEnemyCars(); }
const bool kEnemyCarRegistered = RegisterStateReset(&ResetEnemyCarState);
}  // namespace
