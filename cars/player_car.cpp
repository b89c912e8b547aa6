// The player's car: its set-up for a trip and for each stage, hull health by
// model, the driving model on the four mapped direction keys, the crew's aim,
// spare-weapon hold and fire dispatch, the built-in guns of models 60, 62 and 64,
// the arcade game type's pending seat items, the driver's refill, the kill
// bonuses, the per-frame update and the save. What the engine reads of the car
// (timers, boost, model, health, gunner) is read from the car itself.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/game_interface.h"
#include "engine/input/input.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "cars/car_behaviour.h"
#include "trip/car_model_traits.h"
#include "cars/car_speed.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "trip/trip_state.h"
#include "trip/tutorial_state.h"
#include "cars/car_slots.h"
#include "trip/game_events.h"
#include "cars/pending_seat_entries.h"
#include "cars/player_car.h"
#include "cars/vehicle_texture_bank.h"
#include "tuning/tuning.h"

namespace {

constexpr int32_t kBrakeLoop = 5;

// Firearms are 0..7, 16..23 and 53..56. HasGunner counts on this range, and UpdateCrewAim turns a
// hand-held firearm of this range towards the target.
bool IsFirearm(int w) { return Between(w, 0, 7) || Between(w, 16, 23) || Between(w, 53, 56); }
// Melee weapons are 8..15 and 24..31. FireCrewWeapons skips their holders, except in a turret seat
// or on a gun vehicle.
bool IsMelee(int w) { return Between(w, 8, 15) || Between(w, 24, 31); }
// Aboard and alive.
bool IsLiving(const Passenger* m) { return m != nullptr && m->active && !m->dead; }
// All four sides at exactly zero mean there is no such rectangle. The repair service uses this to
// draw no burst for it.
bool IsAbsentRect(const Rect& r) { return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f; }

// Without a texture the height is 0, so the margins in Drive shrink to nothing and the car may go
// right up to 0 and 1.
float TextureHeight(const CarTemplate& car) { return car.widget.texture ? car.widget.texture->scaledHeight : 0.0f; }

// The crew sprite's pose-14 picture and its pivot: the turret seat and members
// holding weapons 53..60 turn about their top edge.
void PoseForStage(CarTemplate& car, Passenger& m, int s) {
  m.widget.texture = GetCharacterSprite(14, m.character, &m);
  // The pivot depends on the weapon in hand, so the weapon has to be set before this is called.
  m.widget.pivotY = (car.IsTurretSeat(s) || m.HasWeapon53to60()) ? 0.0f : 0.5f;
}

// The dead driver's picture: the corpse, what is left of it, or nothing.
void PoseDeadMember(Passenger& d) {
  // Three cases: a body that is whole shows pose 10; a gibbed one with remains shows pose 46 if
  // the character has it; every other gibbed one gets the blank texture.
  if (!d.gibbed) d.widget.texture = GetCharacterSprite(10, d.character, &d);
  else if (d.remains && CharacterHasPose(d.character, 46)) d.widget.texture = GetCharacterSprite(46, d.character, &d);
  else d.widget.texture = GetCrewBlankTexture();
}

// The fire rate of a crew weapon (shots per second before the car's factor).
float CrewFireRate(int w, int model) {
  // Weapons 16, 17, 18, 21 and 22 have no rate of their own here: each scales the weapon sixteen
  // below it, so 18 fires at 0.75 of weapon 2's rate. Weapons 19, 20 and 23 use their own table
  // entry.
  switch (w) {
    case 0: case 1: case 2: case 3: case 19: case 4: case 20: case 5: case 6: case 7: case 23:
    case 36: case 64: case 53: case 54: case 55: case 56: case 62: case 66: case 63: {
      const float r = kWeaponFireRate(w);
      // Weapon 1 fires eight times as fast when the car is a gun vehicle.
      return (w == 1 && CarModelTraitsOf(model).gunVehicle) ? 8.0f * r : r;
    }
    case 16: return kWeaponFireRate(0) * 1.2f;
    case 17: return kWeaponFireRate(1) * 1.2f;
    case 18: return kWeaponFireRate(2) * 0.75f;
    case 21: return kWeaponFireRate(5) * 1.25f;
    case 22: return kWeaponFireRate(6) * 1.5f;
    case 65: return 1.0f;
    // Melee and other unlisted weapons get rate 0, so their timer in FireCrewWeapons stands still.
    default: return 0.0f;
  }
}

// The target of the crew: the forced-target enemy car, else the cursor.
bool CrewTarget(float* tx, float* ty) {
  // Both outputs are written either way. The result tells callers whether the target was forced,
  // which the firing code treats as a trigger already pulled.
  EnemyCarRecord* current = GetCurrentEnemyCar();
  if (current != nullptr && IsEnemyForcedTarget(current)) {
    *tx = current->widget.x;
    *ty = current->widget.y;
    return true;
  }
  *tx = GetCursorX();
  *ty = GetCursorY();
  return false;
}

// A crew stat raised by n, at most 4.
void RaiseStat(int32_t& stat, int n) { stat = std::min(4, stat + n); }

}  // namespace

// ---- Construction and set-up ----

PlayerCar::PlayerCar() {
  kind = kEntityPlayerCar;
  playerCarType = 0;
  shotCount = 0;
  spareWeaponFlags = 0;
  side = 0;
  // Built before the audio module exists: the music is left alone here.
  ResetForTrip(false);
}

void PlayerCar::Initialise() { ResetForTrip(true); }

void PlayerCar::ResetForTrip(bool pauseMusic) {
  specialTarget[0] = specialTarget[1] = -1;
  for (float& v : specialState) v = 0.0f;
  looks.drawTimer = 0.0f;
  looks.drawLevel = 0.0f;
  looks.drawOn = 0;
  looks.drawCount = 0;
  builtInWeapon = kNoWeapon;
  bossPhase = 0;
  specialCount = 4;
  ResetDebris();
  if (pauseMusic) PausePlaylist();

  // Every seat is emptied first, marked both dead and not active, so IsLiving fails for it. The
  // driver is put in afterwards; the other way round this loop would wipe him.
  for (int i = 0; i < 4; ++i) {
    seat[i] = &crew[i];
    Passenger& m = crew[i];
    m.Reset();
    m.seatNumber = i;
    m.health = 0.0f;
    m.item57Flag = 0;
    m.dead = 1;
    m.active = 0;
    seats.seatModule[i] = 0;
    // 1 is the ready value, the same one Update keeps writing late in a stage.
    seats.seatModuleTimer[i] = 1.0f;
    seatWords[i] = 0;
    m.character = kEmptySeatCharacter;
    m.weapon = kNoWeapon;
    m.spareWeapon = kNoWeapon;
    m.upgradeLevel = 0;
    m.holdSpare = 0;
    for (int32_t& s : m.stats) s = 0;
  }
  fireRateFactor = 1.0f;
  for (uint8_t& p : perks) p = 0;

  // The driver is character 0 and the only member alive at the start of a trip.
  Passenger& driver = crew[0];
  driver.character = 0;
  driver.dead = 0;
  driver.health = kCrewHealth();
  driver.active = 1;
  // The two low bits give 0..3, an even split: odd draws give weapon 0, even ones give 8 in the
  // tutorial car and 12 in the others.
  const int r = GameRand() & 3;
  if (model == kTutorialCarModel) driver.weapon = (r == 0 || r == 2) ? 8 : 0;
  else driver.weapon = (r == 1 || r == 3) ? 0 : 12;

  for (int32_t& s : stats) s = 0;
  specialState[3] = 0.0f;

  // Posing comes after the weapons are dealt because the pivot depends on them. Seats 1..3 start
  // with random timers so that gunners who come aboard do not all fire in the same frame.
  for (int i = 0; i < 4; ++i) {
    PoseForStage(*this, crew[i], i);
    if (i > 0) crew[i].weaponTimer = Random01() * 0.95f;
  }
  SetHealth(kCarHullHealth(), kCrewHealth());
  for (Passenger& m : crew) {
    if (m.dead || !m.active) {
      m.weapon = kNoWeapon;
      m.spareWeapon = kNoWeapon;
      m.upgradeLevel = 0;
    }
  }
  // The flag is 0 or 1. It chooses which way the side guns point and to which side a driverless
  // turret car drifts.
  sideFlag = GameRand() & 1;
  speedFactor = std::max(Random01(), 0.3f);
}

// Ordinary hull health is laid down first, then the model chain replaces or scales it. A model
// that matches no branch keeps the ordinary hull.
void PlayerCar::SetHullHealth() {
  // The doubled crew health is passed on by every SetHealth call below, so a later branch that
  // changes the hull does not lose it.
  const float a = model == kDungeonVanModel ? 2.0f : 1.0f;
  const float crewHealth = kCrewHealth() * a;
  SetHealth(kCarHullHealth(), crewHealth);
  if (model == kFamilySedanModel) {
    // Difficulty 0 leaves this model three quarters of its hull zones, every other difficulty
    // half.
    const float f = GetDifficulty() == 0 ? 0.75f : 0.5f;
    hull.ScaleAllZones(f);
  }
  // Multiplies two zones so far that ordinary damage hardly counts: a zone of 100 becomes
  // 5,000,000. It scales what is already there, so it follows SetHealth wherever a branch uses
  // both.
  auto shield = [this](int a0, int a1) {
    hull.ScaleZone(a0, 50000.0f);
    hull.ScaleZone(a1, 50000.0f);
  };
  const int m = model;
  // The first matching branch wins, so the order matters where a model could satisfy more than one
  // test.
  if (m == 5 || m == kMuscleCarModel || m == 23) {
    SetHealth(2.0f * kCarHullHealth(), crewHealth);
  } else if (m == kTurretCarModel) {
    SetHealth(kPlayerHullHealth(kTurretCarModel), crewHealth);
  } else if (m == kAmbulanceModel) {
    SetHealth(kPlayerHullHealth(kAmbulanceModel), crewHealth);
    shield(2, 3);
  } else if (m == 7 || m == kArmoredTruckModel) {
    shield(2, 3);
  } else if (m == kStreetCruiserModel) {
    SetHealth(kPlayerHullHealth(kStreetCruiserModel) * kModel57HullFactor(), crewHealth);
  } else if (Between(m, kHearseModel, kArmyJeepModel) || Between(m, kMechaVrellModel, kShieldCarModel)) {
    SetHealth(kPlayerHullHealth(m), crewHealth);
  } else if (m == kTankModel) {
    SetHealth(kPlayerHullHealth(kTankModel), crewHealth);
    shield(0, 1);
  } else if (m == kTutorialCarModel) {
    SetHealth(kPlayerHullHealth(kTutorialCarModel), crewHealth);
    // The tutorial car keeps about two thirds of its table value: 300 becomes 199.8 in each zone.
    hull.ScaleAllZones(0.666f);
  } else if (CarModelTraitsOf(m).eliteUpgrade || m == kFailedQuilloModel) {
    // The elite factor multiplies the ordinary hull, as it does for the enemies.
    SetHealth(kCarHullHealth() * kEliteHealthFactor(), crewHealth);
  } else if (m == kEscortCarModel) {
    SetHealth(kModel98HullHealth(), crewHealth);
  } else if (m == kPickupTruckModel || m == kArmoredVanModel) {
    SetHealth(kPlayerHullHealth(m), crewHealth);
  }
}

void PlayerCar::PlaceAtStageStart(float x, float y, bool keepPosition, bool whiteBody) {
  AI::Reset();
  RollDamageEffects();
  for (float& r : reserved) r = 0.0f;
  for (float& p : pushA) p = 0.0f;
  // Even when the position is to be kept, a car below the bottom edge is put back: a y of 1.2 is
  // replaced, a y of 0.8 stays.
  if (!keepPosition || widget.y > 1.0f) {
    // The previous position moves along with the car. Otherwise the next Update would take the
    // jump for steering and lean the driver.
    widget.x = prevPosition[0] = x;
    widget.y = prevPosition[1] = y;
  }
  seats.driverSwapTimer = weaponJamTimer = fireTimer = oilDripTimer = 0.0f;
  shotCount = 0;
  boost = oilDripping = wreckExploded = 0;
  for (float& p : pushB) p = 0.0f;
  for (float& p : meleePush) p = 0.0f;
  for (float& p : pushC) p = 0.0f;
  for (float& p : meleeShove) p = 0.0f;
  looks.hitSurface = GetPlayerBodySurface();
  if (whiteBody) PaintSurface::FillWhite(looks.hitSurface);
  else PaintSurface::Brighten(looks.hitSurface);
  looks.overlaySurface = GetPlayerOverlaySurface();
  PaintSurface::Clear(looks.overlaySurface);
  specialActive = 0;
  // This may change the widget's texture, so it has to run before FitBoxToTexture measures the
  // box.
  SetUpBodySurface();
  ClampToRoad();
  widget.FitBoxToTexture();
  for (int i = 0; i < 4; ++i) {
    Passenger& m = crew[i];
    // Bytes 1..5 are cleared; byte 0 is left as it was.
    for (int b = 1; b <= 5; ++b) m.stateBytes[b] = 0;
    m.InitClocks();
    PoseForStage(*this, m, i);
    m.woundSurface = GetPlayerCrewSurface(i);
    PaintSurface::FillWhite(m.woundSurface);
    m.SetHeading(0.0f);
    // Each seat points at its own crew record again, which the rest of the code relies on when it
    // walks either array.
    seat[i] = &crew[i];
    seatWords[i] = 0;
  }
  ApplySeatLayout();
}

void PlayerCar::SetUpBodySurface() {
  looks.lookSurface = GetPlayerLookSurface();
  // Without a look surface the widget keeps the texture it has.
  if (looks.lookSurface != nullptr) {
    widget.texture = looks.lookSurface->texture;
    // The hull picture is copied onto the car's own surface, so painting there leaves the loaded
    // picture alone. The index advances four per model, so model 3 reads entry 12; the check keeps
    // a bad model number from reaching the lookup.
    if (IsCarModelNumber(model)) CopyTextureRect(GetHullTexture(model * 4), looks.lookSurface, 0, 0, 128, 256);
  }
  for (int32_t& look : looks.zoneLook) look = -1;
}

// The one-seat counterpart of the crew loop in PlaceAtStageStart. It does not call InitClocks, so
// the member's clocks carry on. A seat outside 0..3 or a null one is ignored.
void PlayerCar::ResetSeatPose(int s) {
  if (s < 0 || s > 3) return;
  Passenger* m = seat[s];
  if (m == nullptr) return;
  for (int b = 1; b <= 5; ++b) m->stateBytes[b] = 0;
  PoseForStage(*this, *m, s);
  m->woundSurface = GetPlayerCrewSurface(s);
  PaintSurface::FillWhite(m->woundSurface);
  m->SetHeading(0.0f);
  seat[s] = &crew[s];
  seatWords[s] = 0;
}

// ---- Queries ----

bool PlayerCar::HasGunner() const {
  // A gun vehicle counts as having a gunner whoever is aboard. Elsewhere the driver's own firearm
  // does not count, since the loop starts at seat 1.
  if (CarModelTraitsOf(model).gunVehicle) return true;
  for (int s = 1; s < 4; ++s)
    if (IsLiving(seat[s]) && IsFirearm(seat[s]->weapon)) return true;
  // A turret in seat 2 needs only a living member, whatever weapon he carries.
  return IsTurretSeat(2) && IsLiving(seat[2]);
}

bool PlayerCar::IsLastCrewCharacter0() const {
  return CountLivingCrew() == 1 && seat[0] != nullptr && seat[0]->character == 0;
}

int PlayerCar::CountLivingCrew() const {
  int n = 0;
  // Counts over the crew records rather than the seat pointers, so a null seat cannot disturb the
  // result.
  for (const Passenger& m : crew) n += IsLiving(&m) ? 1 : 0;
  return n;
}

// The model is checked as well because specialActive alone does not say which model set it.
bool PlayerCar::IsModel74Active() const { return model == kShieldCarModel && specialActive != 0; }

// ---- Driving ----

void PlayerCar::Drive(float dt, float factor) {
  const float base = GetTuningByKind(model);
  auto speed = [&](int level) {
    // Boost is worth four levels, but the sum stops at five. Level 2 drives at 1.5 times the base
    // and with boost at 2.25 times, not 2.5.
    const int steps = std::min(5, level + 4 * (boost ? 1 : 0));
    return base * (1.0f + 0.25f * static_cast<float>(steps));
  };
  const float H = TextureHeight(*this);
  // The margin to the top and bottom edges: with a height of 0.2 a gun vehicle stops at 0.1 from
  // the edge, other cars at 0.05.
  const float reach = CarModelTraitsOf(model).gunVehicle ? 0.5f : 0.25f;
  // Steering uses stats[1], up uses stats[3] and down uses stats[2]. The factor slows only the
  // vertical moves, so a car on the verge still steers at full speed. Left and right held together
  // cancel out.
  if (IsMappedDirectionDown(kDirectionLeft)) widget.x -= speed(stats[1]) * dt;
  if (IsMappedDirectionDown(kDirectionRight)) widget.x += speed(stats[1]) * dt;
  if (IsMappedDirectionDown(kDirectionUp) && widget.y > H * reach) widget.y -= speed(stats[3]) * dt * factor;
  // The brake loop must be stopped here, on every frame without the down key, because it is
  // started as a looping sound below.
  if (!IsMappedDirectionDown(kDirectionDown)) {
    StopCarSound(kBrakeLoop, this);
    return;
  }
  if (widget.y < 1.0f - H * reach) {
    widget.y += speed(stats[2]) * dt * factor;
    LeaveTyreTracks(1);
    // Puffs appear on about half of the braking frames.
    if (GameRand() & 1) SpawnWheelPuffs();
    PlayCarSound(kBrakeLoop, this, true, std::clamp(widget.y + 1.0f, 0.0f, 1.0f), 1.0f);
  }
}

// ---- Frame update ----

void PlayerCar::Update(float dt) {
  // 1. Hit flashes fade.
  for (Passenger* m : seat)
    if (m != nullptr)
      for (int c = 0; c < 3; ++c) m->widget.addColour[c] = Lerp(m->widget.addColour[c], 0.0f, dt);
  // 2. The painted look.
  if (looks.lookSurface != nullptr) widget.texture = looks.lookSurface->texture;
  // 3.
  UpdateDebris(dt);
  UpdateEngineSound();
  UpdateCrewSounds();
  SpawnWheelDust();
  // 4. The service spares carried by the crew.
  spareWeaponFlags = 0;
  // Rebuilt from nothing each frame, so the bit goes when its carrier dies or loses the spare. Bit
  // 1 stands for spare 34 and bit 2 for spare 35; two carriers of the same spare still give one
  // bit.
  for (Passenger* m : seat) {
    if (!IsLiving(m)) continue;
    if (m->spareWeapon == 34) spareWeaponFlags |= 1;
    if (m->spareWeapon == 35) spareWeaponFlags |= 2;
  }
  // 5. The driver leans with the steering.
  if (Passenger* d = seat[0]) {
    if (d->dead) {
      PoseDeadMember(*d);
    } else {
      // Compares with the position stored in the last frame, so this must come before step 6. A
      // move of -0.003 gives pose 12, 0.003 gives 13, and anything within 0.002 gives the upright
      // 11.
      const float dx = widget.x - prevPosition[0];
      const int pose = dx < -0.002f ? 12 : (dx > 0.002f ? 13 : 11);
      d->widget.texture = GetCharacterSprite(pose, d->character, d);
    }
  }
  // 6.
  prevPosition[0] = widget.x;
  // Stored before the car is driven or pushed, so the next frame's lean sees all the movement made
  // from here on.
  prevPosition[1] = widget.y;
  // 7.
  UpdateDamageEffects(dt);

  // A wrecked hull takes precedence: with the crew out and the hull gone, the wreck branch runs.
  // Only with a sound hull and someone alive is the car driven.
  if (IsCrewAllOut() && !CheckWrecked()) {
    // 8. Nobody drives.
    if (IsTurretSeat(2)) {
      // A turret car jitters sideways, leans steadily to the side chosen by sideFlag and slides
      // down the screen, held between 0.175 and 0.825 across. Other models use the shared
      // driverless drift at half time.
      UpdateRoadEdge(dt);
      widget.x += (Random01() - 0.5f) * 2.0f * dt;
      const float r = Random01() * 0.5f * dt;
      widget.x += sideFlag ? r : -r;
      widget.y += 0.125f * dt;
      widget.x = std::clamp(widget.x, 0.175f, 0.825f);
    } else {
      DriftDriverless(dt * 0.5f);
    }
  } else if (CheckWrecked()) {
    // 9.
    UpdateWreck(dt * 0.5f);
  } else {
    // 10. Driving and the crew.
    UpdateSpecialModel(dt);
    UpdateModelTimer(dt);
    // In each push array element 0 must be above zero for the push to act.
    if (pushA[0] > 0.0f) ApplyPushA(dt * 0.5f);
    if (pushB[0] > 0.0f) ApplyPushB(dt);
    if (meleePush[0] > 0.0f) {
      // The time left also scales the speed, so the shove fades out evenly. With 0.4 left and a
      // strength of 1 the car starts at 0.4 a second and moves about 0.08 in all.
      widget.x += meleePush[1] * meleePush[0] * dt;
      meleePush[0] -= dt;
    }
    if (pushC[0] > 0.0f) ApplyPushC(dt);
    // Outside 0.22..0.78 the car is on the verge, so x = 0.2 takes the edge factor.
    const float factor = (widget.x < 0.22f || widget.x > 0.78f) ? kRoadEdgeSpeedFactor() : 1.0f;
    const bool stageOver = IsStageOver();
    // The keys 1 to 4 have two jobs: in the arcade type they hand out the waiting entry of seats
    // 0..3, otherwise they switch that seat's spare-weapon hold.
    if (GetGameType() == 1) {
      const int32_t wheel = GetMouseWheel();
      if (wheel != 0) {
        // A negative wheel value passes true, a positive one false. The wheel is then zeroed so
        // that one turn does not rotate the entries again next frame.
        Events().rotatePendingSeatItems(wheel < 1);
        SetMouseWheel(0);
      }
      for (int i = 0; i < 4; ++i)
        if (WasKeyReleased('1' + i)) ApplyPendingSeatItem(i);
      Drive(dt * 0.5f, factor);
    } else {
      if (!stageOver) {
        for (int i = 0; i < 4; ++i) {
          if (WasKeyReleased('1' + i)) ToggleSeatHold(i);
          // Runs after the key, so a member who is out or has no health left ends the frame
          // without a hold.
          Passenger* m = seat[i];
          if (m != nullptr && (m->dead || !m->active || !(m->health > 0.0f))) m->holdSpare = 0;
        }
      }
      Drive(dt * 0.5f, factor);
      // While the button is down the gunners all go over to their spares, whatever the number keys
      // chose; turret seats cannot. Releasing it does not undo this. UpdateCrewAim then drops the
      // hold of those with no spare.
      if (IsMouseButtonDown(2) && !stageOver)
        for (int i = 1; i < 4; ++i)
          if (seat[i] != nullptr) seat[i]->holdSpare = IsTurretSeat(i) ? 0 : 1;
    }
    widget.FitBoxToTexture();
    // A jam stops aiming and crew animation as well as firing. Aiming comes first so that shots
    // leave along this frame's heading.
    if (!(weaponJamTimer > 0.0f)) {
      UpdateCrewAim(dt);
      if (!IsStageOver()) FireCrewWeapons(dt);
    }
  }
  // 11.
  UpdateRoadEdge(dt * 0.5f);
  EmitDamageSmoke(dt);
  // 12. Late in a stage the seat modules stay ready.
  if (GetStageTime() > kFallBackTime())
    for (float& t : seats.seatModuleTimer) t = 1.0f;
}

void PlayerCar::OnContact(AI*) {}

// ---- Crew control ----

namespace {
// Hands the driver's spare to the first of the given seats whose member is
// aboard, alive and carries no spare.
void HandSpare(PlayerCar& car, std::initializer_list<int> seats) {
  // The order of the list is the order of preference, and one hand-over ends the call. The driver
  // need not be alive. If nobody has room, he keeps the spare.
  Passenger* d = car.seat[0];
  if (d == nullptr || d->spareWeapon == kNoWeapon) return;
  for (int s : seats) {
    Passenger* m = car.seat[s];
    if (!IsLiving(m) || m->spareWeapon != kNoWeapon) continue;
    m->spareWeapon = d->spareWeapon;
    d->spareWeapon = kNoWeapon;
    return;
  }
}
}  // namespace

void PlayerCar::ToggleSeatHold(int s) {
  if (s < 0 || s > 3) return;
  Passenger* m = seat[s];
  if (IsLiving(m)) {
    // Flips the hold, then takes it back when there is no spare to hold.
    m->holdSpare = m->holdSpare ? 0 : 1;
    if (m->spareWeapon == kNoWeapon) m->holdSpare = 0;
    // The driver's key also passes his spare on, except 42 and 43, which stay with him. His hold
    // may then be left without a spare; UpdateCrewAim clears it.
    if (s == 0 && m->spareWeapon != 42 && m->spareWeapon != 43) HandSpare(*this, {1, 2, 3});
  }
  // A turret seat cannot hold a spare, so its key passes the driver's spare to seat 1 or else seat
  // 3, even if the turret's own member is dead.
  if (IsTurretSeat(s)) {
    if (m != nullptr) m->holdSpare = 0;
    HandSpare(*this, {1, 3});
  }
}

void PlayerCar::UpdateCrewAim(float dt) {
  // 1. Arcade: the driver passes what he picks up to the gunners.
  if (GetGameType() == 1) {
    Passenger* d = seat[0];
    if (IsLiving(d)) {
      d->holdSpare = d->holdSpare ? 0 : 1;
      if (d->spareWeapon == kNoWeapon) d->holdSpare = 0;
    }
    if (d != nullptr) {
      if (d->spareWeapon != 42 && d->spareWeapon != 43) HandSpare(*this, {1, 2, 3});
      // The first living gunner with empty hands takes the driver's weapon. The upgrade level goes
      // with it, because FireCrewWeapons reads the fire rate bonus from the holder.
      if (d->weapon != kNoWeapon) {
        for (int s = 1; s < 4; ++s) {
          Passenger* m = seat[s];
          if (!IsLiving(m) || m->weapon != kNoWeapon) continue;
          m->weapon = d->weapon;
          m->upgradeLevel = d->upgradeLevel;
          d->weapon = kNoWeapon;
          d->upgradeLevel = 0;
          break;
        }
      }
    }
    for (int s = 1; s < 4; ++s) {
      Passenger* m = seat[s];
      if (m == nullptr) continue;
      const int w = m->spareWeapon;
      // In the arcade type the hold is decided anew on each pass from the spare's number, so 36 is
      // held at once while 42 is not.
      const bool held = w == 32 || w == 33 || Between(w, 36, 40) || Between(w, 45, 47);
      m->holdSpare = (held && !IsTurretSeat(s)) ? 1 : 0;
    }
  }
  // 2. Poses, animation and melee.
  if (IsStageOver()) {
    for (int s = 1; s < 4; ++s)
      if (seat[s] != nullptr) UpdateSeatPose(seat[s], s);
  } else {
    UpdateCrew(dt, true);
  }
  // 3.
  float tx = 0.0f, ty = 0.0f;
  CrewTarget(&tx, &ty);
  // 4. Headings.
  const bool bigGun = CarModelTraitsOf(model).gunVehicle;
  for (int s = 0; s < 4; ++s) {
    Passenger* m = seat[s];
    if (m == nullptr) continue;
    // Mounted guns are those of a turret seat and, on a gun vehicle, of all seats but the
    // driver's.
    const bool mounted = (s >= 1 && bigGun) || IsTurretSeat(s);
    if (mounted && builtInWeapon == kSideGuns) m->SetHeading(sideFlag ? 0.0f : -kPi);
    if (!m->active) continue;
    // Written as "not above zero" so that a NaN counts as dead too. It precedes the dead check so
    // that a member who has just run out of health stops aiming in the same pass.
    if (!(m->health > 0.0f)) m->dead = 1;
    if (m->dead) {
      m->SetHeading(0.0f);
      continue;
    }
    if (s >= 1) {
      if (mounted && builtInWeapon != kSideGuns) {
        // FaceDirection sets the full turn at once, so the old heading is saved first and blended
        // with the new one. Mounted guns therefore lag behind the target, while hand-held firearms
        // snap to it.
        const float old = m->GetHeading();
        m->FaceDirection(m->widget.x - tx, m->widget.y - ty);
        const float rate = bigGun ? kCrewAimTurnRateSpecial() : kCrewAimTurnRate();
        m->SetHeading(LerpAngle(old, m->GetHeading(), dt * rate));
      } else if (!mounted && !m->holdSpare) {
        if (IsFirearm(m->weapon)) m->FaceDirection(m->widget.x - tx, m->widget.y - ty);
        else if (m->weapon == kNoWeapon) UpdateSeatPose(m, s);
      }
    }
    // Covers the driver as well, and catches holds left over after a spare was handed on.
    if (m->holdSpare && m->spareWeapon == kNoWeapon) m->holdSpare = 0;
  }
}

// These guns charge by themselves, apart from the per-member timers in FireCrewWeapons. Gunners
// are moved to fixed offsets from the car on each call because the car has moved since the last
// one.
void PlayerCar::UpdateBuiltInWeapons(float dt, bool farEnough, bool trigger) {
  const float x = widget.x, y = widget.y;
  auto place = [](Passenger* m, float px, float py) {
    if (m == nullptr) return;
    m->widget.x = px;
    m->widget.y = py;
  };
  if (model == kRageWagonModel) {
    // The charge is not capped, so after a pause the first pull of the trigger fires at once.
    specialState[3] += dt * kWeaponFireRate(5) * fireRateFactor * 2.0f;
    place(seat[2], x - 0.028f, y - 0.095f);
    place(seat[3], x + 0.003f, y - 0.095f);
    if (specialState[3] >= 1.0f && trigger) {
      // Spent even when the target is too close, in which case no shot leaves.
      specialState[3] = 0.0f;
      if (farEnough && seat[2] != nullptr && seat[3] != nullptr) {
        // The parity of seat 3's counter picks the gun: an even count fires from seat 3, an odd
        // one from seat 2.
        Passenger* shooter = (seat[3]->shotCounter & 1) ? seat[2] : seat[3];
        ++seat[3]->shotCounter;
        FireWeapon1Side(shooter, dt, true, false);
      }
    }
  } else if (model == kSaucerCarModel) {
    Passenger* m = seat[2];
    if (!IsLiving(m)) return;
    float tx = 0.0f, ty = 0.0f;
    const bool forced = CrewTarget(&tx, &ty);
    const bool held = forced || IsMouseButtonDown(0);
    m->widget.x = x;
    m->widget.y = y + 0.1f;
    const float old = m->GetHeading();
    m->FaceDirection(m->widget.x - tx, m->widget.y - ty);
    m->SetHeading(LerpAngle(old, m->GetHeading(), kCrewAimTurnRateSpecial() * dt));
    // On this model driftAngle holds the cannon's charge, from 0 up to 1.
    driftAngle = std::min(1.0f, driftAngle + dt * kBuiltInWeaponChargeRate());
    // Here a target that is too close does not spend the charge; it stays full until a shot can
    // leave.
    if (held && driftAngle >= 1.0f && farEnough) {
      driftAngle = 0.0f;
      FireModelCannon(m, dt);
    }
  } else if (model == kHorseTrailerModel) {
    specialState[3] += dt * kWeaponFireRate(1) * fireRateFactor;
    place(seat[2], x - 0.0275f, y - 0.09f);
    place(seat[3], x + 0.0075f, y - 0.09f);
    // Both guns fire on the same full charge, unlike the pair above, which fires one at a time.
    if (specialState[3] >= 1.0f && trigger) {
      specialState[3] = 0.0f;
      if (farEnough) {
        if (seat[2] != nullptr) FireWeapon1(seat[2], dt, false, true);
        if (seat[3] != nullptr) FireWeapon1(seat[3], dt, false, true);
      }
    }
  }
}

void PlayerCar::FireCrewWeapons(float dt) {
  // 1. Trigger and target.
  float tx = 0.0f, ty = 0.0f;
  const bool forced = CrewTarget(&tx, &ty);
  const bool trigger = forced || IsMouseButtonDown(0);
  const float dx = widget.x - tx, dy = widget.y - ty;
  // The squared distance is compared, so the limit is about 0.063. A cursor off by 0.05 and 0.03
  // gives 0.0034 and is too close.
  const bool farEnough = dx * dx + dy * dy > 0.004f;
  // 2.
  UpdateBuiltInWeapons(dt, farEnough, trigger);
  // 3. The gunners of seats 1..3.
  const bool bigGun = CarModelTraitsOf(model).gunVehicle;
  int eligible = 0, fired = 0;
  for (int s = 1; s < 4; ++s) {
    Passenger* m = seat[s];
    // A member holding his spare neither fires nor charges, and does not count towards a full
    // volley.
    if (!IsLiving(m) || m->holdSpare) continue;
    const bool turret = IsTurretSeat(s);
    if (!bigGun && !turret && IsMelee(m->weapon)) continue;
    // In a turret seat the car's built-in weapon is fired, whatever the member carries.
    const int w = turret ? builtInWeapon : m->weapon;
    // The second byte of the upgrade level adds 0.05 a step. A level of 0x300 turns a factor of 1
    // into 1.15, so a weapon of rate 2 fires 2.3 times a second.
    const float r = fireRateFactor + 0.05f * static_cast<float>((m->upgradeLevel >> 8) & 0xFF);
    m->weaponTimer += dt * r * CrewFireRate(w, model);
    ++eligible;
    // The timer runs on while the trigger is up, so a gunner who has waited fires at the first
    // pull.
    if (!(m->weaponTimer >= 1.0f) || !trigger) continue;
    m->weaponTimer = 0.0f;
    ++fired;
    // The timer is already reset, so aiming at the car itself costs the shot, yet shotCount does
    // not rise.
    if (!farEnough) continue;
    ++shotCount;
    FirePlayerCrewWeapon(m, dt, w);
  }
  // 4. A full volley spreads the next one.
  if (eligible > 0 && fired == eligible) {
    for (int s = 1; s < 4; ++s) {
      Passenger* m = seat[s];
      if (IsLiving(m) && !m->holdSpare && m->weaponTimer == 0.0f) m->weaponTimer = Random01() * 0.5f;
    }
  }
}

// ---- Pending seat items (arcade) ----

namespace {
// The level and the maximum must rise together, so the cap is tested before either changes. From
// 100 two raises give 125 and then 156.25.
void RaiseHull(PlayerCar& car) {
  if (car.stats[0] >= 4) return;
  // A quarter of the current maximum, not the kept quarter mark.
  car.hull.RaiseMaximum(car.hull.Maximum() * 0.25f);
  ++car.stats[0];
}

// Replaces whatever spare the member had and puts it to use at once.
void GiveSpare(Passenger& m, int spare) {
  m.spareWeapon = spare;
  m.holdSpare = 1;
}

// The item part of an entry (its low byte) on the member or the car.
void ApplyItem(PlayerCar& car, Passenger& m, int item) {
  // Maps shop order to weapon number: item 20 gives weapon 8 and item 23 weapon 1. The second
  // table is the first plus sixteen, so item 39 gives weapon 17.
  static const int kWeapons20[16] = {8, 9, 10, 1, 0, 3, 2, 11, 4, 5, 6, 7, 12, 13, 14, 15};
  static const int kWeapons36[16] = {24, 25, 26, 17, 16, 19, 18, 27, 20, 21, 22, 23, 28, 29, 30, 31};
  int32_t* level = car.stats;
  // Items 0..5 raise the car's levels; the rest go to the member in the seat.
  switch (item) {
    case 0: RaiseStat(level[3], 1); break;
    case 1: RaiseHull(car); break;
    case 2: RaiseStat(level[2], 1); break;
    case 3: RaiseStat(level[1], 1); break;
    case 4:
      if (level[3] == 4 && level[1] == 4) break;
      RaiseStat(level[3], 1);
      RaiseStat(level[1], 1);
      break;
    case 5:
      if (level[2] < 4 || level[0] < 4) {
        RaiseStat(level[2], 1);
        // The hull level goes through RaiseHull rather than RaiseStat, because the hull's maximum
        // has to grow with it.
        if (level[0] < 4) RaiseHull(car);
      }
      break;
    case 6: RaiseStat(m.stats[1], 1); break;
    case 7: RaiseStat(m.stats[3], 1); break;
    case 8: RaiseStat(m.stats[0], 1); break;
    case 9: RaiseStat(m.stats[2], 1); break;
    case 10: RaiseStat(m.stats[3], 1); RaiseStat(m.stats[0], 1); break;
    case 11: RaiseStat(m.stats[1], 1); RaiseStat(m.stats[2], 1); break;
    case 12: case 13: case 14: case 15: {
      // The same stats in the same order as items 6..9, but two levels at once. Item 14 raises
      // stat 0, and from 3 it ends at 4.
      static const int kStat[4] = {1, 3, 0, 2};
      int32_t& st = m.stats[kStat[item - 12]];
      if (st < 4) RaiseStat(st, 2);
      break;
    }
    case 16: GiveSpare(m, 32); break;
    case 18: GiveSpare(m, 33); break;
    case 17: case 63: GiveSpare(m, 47); break;
    case 19: case 61: GiveSpare(m, 45); break;
    case 57:
      if (!m.item57Flag) m.item57Flag = 1;
      m.holdSpare = 1;
      break;
    case 58: GiveSpare(m, 42); break;
    case 59: GiveSpare(m, 43); break;
    case 60: GiveSpare(m, 44); break;
    case 62: GiveSpare(m, 46); break;
    // Item 64 gives spare 48, 65 gives 49 and 66 gives 50. The next two items are crossed: 67
    // gives 52 and 68 gives 51.
    case 64: case 65: case 66: GiveSpare(m, 48 + item - 64); break;
    case 67: GiveSpare(m, 52); break;
    case 68: GiveSpare(m, 51); break;
    default:
      if (Between(item, 20, 35)) m.weapon = kWeapons20[item - 20];
      else if (Between(item, 36, 51)) m.weapon = kWeapons36[item - 36];
      else if (Between(item, 52, 56)) GiveSpare(m, 36 + item - 52);
      break;
  }
}
}  // namespace

void PlayerCar::ApplyPendingSeatItem(int s) {
  if (s < 0 || s > 3) return;
  Passenger* m = seat[s];
  // Leaves before the entry is touched, so a reward for an empty or dead seat goes on waiting.
  if (!IsLiving(m) || !(m->health > 0.0f)) return;
  const PendingSeatEntry e = DecodePendingSeatItem(GetPendingSeatItem(s));
  // Cleared before it is applied, so an entry is handed out once. One that decodes to nothing is
  // dropped as well.
  SetPendingSeatItem(s, kNoPendingSeatItem);
  if (e.kind == PendingKind::None) return;
  if (e.kind == PendingKind::Passenger) {
    Events().admitOfferedPassenger();
    return;
  }
  if (e.kind == PendingKind::Item) {
    // The old hold is dropped first; an item that gives a spare sets it again.
    m->holdSpare = 0;
    // Items 69..76 decode but do nothing here, though their entry is used up.
    if (e.id <= 68) ApplyItem(*this, *m, e.id);
    return;
  }
  const int service = e.id;
  if (service < 0 || service > 5) return;
  if (service <= 3) {
    // Indexed by service: 0 heals a tenth, 1 everything, 2 a quarter, 3 half of the maximum. With
    // 70 of 80 left, service 2 adds 20 and the clamp stops at 80.
    static const float kHealShare[4] = {0.1f, 1.0f, 0.25f, 0.5f};
    if (service == 1) m->health = m->maxHealth;
    else m->health = std::clamp(m->health + kHealShare[service] * m->maxHealth, 0.0f, m->maxHealth);
    if (m->widget.texture != nullptr)
      for (int i = 0; i < 8; ++i) SpawnPuffOnSprite(m);
    return;
  }
  // Repairs: bursts over the car's eight rectangles, armour and zones raised.
  const float f = service == 4 ? 0.25f : 0.5f;
  for (int z = 0; z < 4; ++z) {
    if (!IsAbsentRect(hull.zoneRect[z])) SpawnSeatBurst(this, hull.zoneRect[z]);
    if (!IsAbsentRect(seats.seatRect[z])) SpawnSeatBurst(this, seats.seatRect[z]);
    hull.RepairArmour(f * hull.MaxArmour());
    // The passive rear seats' zones keep their shielded health above the maximum.
    hull.RepairZone(z, f * hull.Maximum(), IsPassiveRearSeat(z) ? HullCap::kNone : HullCap::kZeroToMax);
  }
}

// ---- Seats ----

void PlayerCar::RefreshSeats(bool resetWeapons) {
  for (int i = 0; i < 4; ++i) {
    Passenger* m = seat[i];
    if (m == nullptr) continue;
    m->seatNumber = i;
    // Health decides first, so a member who has just run out is cleared in this same pass.
    if (!(m->health > 0.0f)) m->dead = 1;
    if (!m->dead) continue;
    // What belonged to the dead member goes with him, so the next one in this seat does not
    // inherit it. His weapons go only when resetWeapons asks for it.
    seats.seatModule[i] = 0;
    seatWords[i] = 0;
    m->holdSpare = 0;
    m->item57Flag = 0;
    for (int32_t& st : m->stats) st = 0;
    m->character = kEmptySeatCharacter;
    if (resetWeapons) {
      m->weapon = kNoWeapon;
      m->spareWeapon = kNoWeapon;
    }
  }
  RenumberSeats();
}

namespace {
void ExchangeWithDriver(PlayerCar& car, int i) {
  // The module follows the new driver forward, replacing the one at seat 0, and the seat he leaves
  // has none.
  car.seats.seatModule[0] = car.seats.seatModule[i];
  car.seats.seatModule[i] = 0;
  // The records are swapped, not the pointers, so each seat still points at the same crew slot.
  // The seat number is copied along; RefreshSeats writes it anew.
  Passenger copy = *car.seat[i];
  *car.seat[i] = *car.seat[0];
  *car.seat[0] = copy;
}
}  // namespace

void PlayerCar::RefillDriverSeat() {
  Passenger* d = seat[0];
  if (d != nullptr && d->dead) {
    // Members of turret, model 71 rear and passive rear seats may not move forward, and in a
    // convoy car nobody may.
    auto seatAllowed = [this](int i) {
      return !IsTurretSeat(i) && !IsModel71RearSeat(i) && !IsPassiveRearSeat(i) && !IsConvoyCar();
    };
    int pick = -1;
    // The first pass looks for someone with neither weapon nor spare, so that a gunner is not
    // lost. The second takes any living member in an allowed seat, lowest seat first.
    for (int i = 1; i < 4 && pick < 0; ++i) {
      Passenger* m = seat[i];
      if (IsLiving(m) && seatAllowed(i) && m->weapon == kNoWeapon && m->spareWeapon == kNoWeapon) pick = i;
    }
    for (int i = 1; i < 4 && pick < 0; ++i)
      if (IsLiving(seat[i]) && seatAllowed(i)) pick = i;
    if (pick > 0) ExchangeWithDriver(*this, pick);
  }
  if (seat[0] != nullptr) seat[0]->SetHeading(0.0f);
}

// Takes the first living member in seats 1..3, with no regard to weapons or to the kind of seat.
void PlayerCar::RefillDriverSeatSimple() {
  Passenger* d = seat[0];
  if (d != nullptr && d->dead) {
    for (int i = 1; i < 4; ++i) {
      if (!IsLiving(seat[i])) continue;
      ExchangeWithDriver(*this, i);
      break;
    }
  }
  if (seat[0] != nullptr) seat[0]->SetHeading(0.0f);
}

void PlayerCar::PayKillBonuses() {
  PlayerCar& car = PlayerCarObject;
  car.seats.PaySeatModuleKinds(17, &car, false);
}

// ---- Save ----

void PlayerCar::Save() {
  // The same calls write and read, so their order and sizes are the save's layout. Changing either
  // breaks existing saves.
  CarTemplate::Save();
  SerializeBytes(seatWords, 16);
  SerializeBytes(&shotCount, 4);
  SerializeBytes(&fireRateFactor, 4);
  SerializeBytes(perks, 8);
  SerializeBytes(&spareWeaponFlags, 4);
  SerializeBytes(&playerCarType, 4);
  // The checks below are for loading only; a stream that has already failed needs none.
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // The flags have two bits, so 0..3 covers them. A fire rate factor that is not finite would
  // spoil every weapon timer it is multiplied into.
  bool ok = playerCarType >= 0 && playerCarType <= 33 && spareWeaponFlags >= 0 && spareWeaponFlags <= 3 &&
            std::isfinite(fireRateFactor);
  for (int32_t w : seatWords) ok = ok && w >= 0 && w <= 4;
  // The fields already hold the rejected values here; the failure is reported through the stream.
  if (!ok) FailSaveStream();
}

// ---- What the engine reads ----

int GetPlayerCarModel() { return PlayerCarObject.model; }
float GetPlayerCarHealthFraction() { return PlayerCarObject.GetHealthFraction(); }
bool PlayerCarHasGunner() { return PlayerCarObject.HasGunner(); }
// The tutorial runs only in the training car: its state alone does not say so.
bool IsTutorialActive() { return Tutorial.active != 0 && PlayerCarObject.model == kTutorialCarModel; }

// ---- Test setters (the engine's tests set the car's state through these) ----

void SetPlayerCarTimers(float weaponJamTimer, float fireTimer, bool boost) {
  PlayerCarObject.weaponJamTimer = weaponJamTimer;
  PlayerCarObject.fireTimer = fireTimer;
  PlayerCarObject.boost = boost ? 1 : 0;
}

// Changes the number only: hull health, textures and crew stay as they were. A model of -3 becomes
// 0.
void SetPlayerCarModel(int carModel) { PlayerCarObject.model = std::clamp(carModel, 0, kCarModelCount - 1); }

// Every zone at the fraction of the maximum (the ordinary hull when the car has
// no maximum yet).
void SetPlayerCarHealthFraction(float fraction) {
  PlayerCar& car = PlayerCarObject;
  // A fraction needs a maximum to work on; with none, every fraction would come to zero.
  if (!(car.hull.Maximum() > 0.0f)) car.hull.SetMaximum(kCarHullHealth());
  car.hull.SetAllZones(fraction * car.hull.Maximum());
}

// The game's state reset: the player's car keeps its identity (it is built at
// start-up) and goes back to model 0 with a whole hull, its gun's timers clear.
namespace {
// A maximum above zero is kept, so the hull is whole by its current maximum rather than by model
// 0's.
void ResetPlayerCarState() {
  SetPlayerCarTimers(0.0f, 0.0f, false);
  SetPlayerCarModel(0);
  SetPlayerCarHealthFraction(1.0f);
}
// The variable exists so that the registration runs while the program's globals are being set up.
const bool kPlayerCarRegistered = RegisterStateReset(&ResetPlayerCarState);
}  // namespace
