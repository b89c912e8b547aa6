// The small car operations shared by the car code and the stops: seats, health
// tests, crew loss, debris, damage jitter, the vans' oil drip and the specials'
// reset, and the car slots.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "cars/cars.h"
#include "effects/effects.h"
#include "trip/name_tables.h"
#include "cars/victims_list.h"
#include "cars/kill_register.h"
#include "cars/road_drops.h"
#include "tuning/tuning.h"
#include "engine/game_interface.h"
#include "trip/trip_state.h"
#include "trip/sound_names.h"

namespace {

// Seats 0..3 of a model as a bit mask; models 37..40 give seat 1 on odd stages.
unsigned SeatMask(int m) {
  if (m < 0 || m > 109) return 0;
  if (Between(m, 37, 40)) return (GetStageNumber() & 1) ? 0x3u : 0x1u;
  if (m == 27) return 0x2u;
  switch (m) {
    case 30: case 31: case 64: case 74: case 91: case 94: case 99:
      return 0x1u;
    case 11: case 12: case 26: case 48: case 49: case 62:
      return 0x7u;
    case 5: case 6: case 9: case 10: case 23: case 28: case 29: case 33: case 36: case 42: case 43: case 58:
    case 60: case 61: case 68: case 69: case 73: case 92: case 98:
      return 0x3u;
    default:
      break;
  }
  if (Between(m, 17, 21)) return 0x7u;
  if (Between(m, 80, 89) || Between(m, 106, 109)) return 0x3u;
  return 0xFu;
}

// Names built for the victims list live as long as the list keeps them.
char g_composedNames[2048][64];
int g_nextComposedName = 0;

const char* ComposeName(const char* first, const char* suffix) {
  char* slot = g_composedNames[g_nextComposedName];
  g_nextComposedName = (g_nextComposedName + 1) % 2048;
  std::snprintf(slot, 64, "%s%s", first ? first : "", suffix);
  return slot;
}

constexpr int kVictimEnemy = 3;

}  // namespace

// ---- Seats ----

bool CarTemplate::HasSeat(int s) const {
  if (s < 0 || s > 3) return false;
  return (SeatMask(model) >> s) & 1u;
}

void CarTemplate::ApplySeatLayout() {
  const int m = model;
  unsigned clear = 0;  // crew records (storage order) that lose their presence
  switch (m) {
    case 5: case 6: case 9: case 10: case 23: case 28: case 29: case 30: case 31: case 33: case 36: case 42:
    case 43: case 58: case 60: case 61: case 68: case 69: case 73: case 92: case 98:
      clear = 0xCu;
      break;
    case 11: case 12: case 17: case 18: case 19: case 20: case 21: case 26: case 48: case 49: case 62:
      clear = 0x8u;
      break;
    case 27:
      clear = 0xDu;
      break;
    case 64: case 74: case 91: case 94: case 99:
      clear = 0xEu;
      break;
    default:
      if (Between(m, 80, 89) || Between(m, 106, 109)) clear = 0xCu;
      if (Between(m, 37, 40)) clear = (GetStageNumber() & 1) ? 0xCu : 0xEu;
      break;
  }
  for (int i = 0; i < 4; ++i)
    if ((clear >> i) & 1u) crew[i].active = 0;
}

bool CarTemplate::IsTurretSeat(int s) const {
  if (s != 2) return false;
  const int m = model;
  if (CarModelTraitsOf(m).turretSeat) return true;
  return m == 109 && bossPhase == 5;
}

void CarTemplate::RenumberSeats() {
  for (int i = 0; i < 4; ++i)
    if (seat[i]) seat[i]->seatNumber = i;
}

bool CarTemplate::IsSelfOrCrew(const AI* object) const {
  if (object == nullptr) return false;
  if (object == this) return true;
  for (const Passenger* member : seat)
    if (object == member) return true;
  return false;
}

void CarTemplate::RollCrewNames() {
  for (Passenger& member : crew) member.RollName();
}

// ---- Health ----

float CarTemplate::GetLowestZoneHealth() const { return *std::min_element(hull.Zones(), hull.Zones() + 4); }

float CarTemplate::GetHealthFraction() const {
  // A car without a positive maximum counts as wrecked rather than dividing by zero.
  if (!(hull.Maximum() > 0.0f)) return 0.0f;
  return GetLowestZoneHealth() / hull.Maximum();
}

float CarTemplate::SumCrewHealth() const {
  float sum = 0.0f;
  for (const Passenger* member : seat)
    if (member && !member->dead && member->active) sum += member->health;
  return sum;
}

// ---- Crew loss ----

void CarTemplate::AddCrewVictim(Passenger* member) {
  const int seatNo = member->seatNumber & 3;
  const bool oddStage = (GetStageNumber() & 1) != 0;
  switch (model) {
    case 6: AddVictim("Brutal Nick", nullptr, kVictimEnemy); return;
    case 27: case 28: case 29: case 30: case 32:
      AddVictim(RandomFemaleFirstName(), RandomSurname(), 12);
      return;
    case 31:
      if (seatNo == 0) AddVictim("Briana", nullptr, 12);
      return;
    case 33: case 34: case 98: return;
    case 35: AddVictim(nullptr, nullptr, 13); return;
    case 36: AddVictim("Rigidick", nullptr, kVictimEnemy); return;
    case 37: AddVictim("Dildora", nullptr, kVictimEnemy); return;
    case 38: AddVictim("Scotty Dooch and the meddling kids", nullptr, kVictimEnemy); return;
    case 39:
      AddVictim(!oddStage ? "Chuck Boris" : ((seatNo & 1) ? "Brusk" : "Vex"), nullptr, kVictimEnemy);
      return;
    case 40: AddVictim(oddStage ? "Metal Canyon" : "Commandator", nullptr, kVictimEnemy); return;
    case 41: {
      static const char* const kNames[4] = {"Kinky Winky", "Tipsy", "Caca", "Poo"};
      AddVictim(kNames[seatNo], nullptr, kVictimEnemy);
      return;
    }
    case 42: AddVictim("Assholoff", nullptr, kVictimEnemy); return;
    case 43: AddVictim("Max Mel", nullptr, kVictimEnemy); return;
    case 75: AddVictim("Quillo", nullptr, kVictimEnemy); return;
    case 99:
      if (member->health <= 0.0f) AddVictim("Stinky", nullptr, kVictimEnemy);
      return;
    case 100: case 101: case 102: case 103: case 106: case 107: case 109: {
      if (seatNo != 0) return;
      const char* name = model == 100   ? "Phred Felch"
                         : model == 101 ? "Prize Pig"
                         : model == 102 ? "Mecha Cop"
                         : model == 103 ? "V666"
                         : model == 106 ? "Big Mama"
                         : model == 107 ? "Wormy"
                                        : "Failed Quillo";
      AddVictim(name, nullptr, kVictimEnemy);
      return;
    }
    case 108: AddVictim(ComposeName(RandomMaleFirstName(), " (Sleazy Rider)"), nullptr, kVictimEnemy); return;
    default:
      break;
  }
  const int c = member->character;
  if (Between(c, 18, 21)) AddVictim(member->firstName, member->secondName, 8 + (c - 18));
  else if (c == 22) AddVictim(RandomFemaleFirstName(), RandomSurname(), 12);
  else if (Between(c, 33, 35)) AddVictim(member->firstName, member->secondName, 14 + (c - 33));
}

bool CarTemplate::OnCrewMemberKilled(Passenger* member) {
  if (member == nullptr) return false;
  const bool player = IsPlayerCar();
  if (!member->counted) {
    member->counted = 1;
    if (player) {
      RegisterKill(7, member);
      AddVictim(member->firstName, member->secondName, 7);
    } else {
      AddCrewVictim(member);
      if (CrewKillScores(model, member->seatNumber)) RegisterKill(3, member);
      if (model == 38)
        for (int i = 0; i < 4; ++i) RegisterKill(3, this);
    }
  }
  const int m = model;
  if (!(Between(m, 0, 26) || Between(m, 35, 97) || Between(m, 99, 105))) return false;
  bool gib;
  if (m == 35 || m == 37 || m == 41) {
    member->gibbed = 1;
    member->remains = 0;
    gib = true;
  } else {
    const int w = member->lastHitWeapon;
    if (member->remains) {
      float chance = kGibChanceDefault();
      if (Between(w, 8, 15) || Between(w, 24, 31) || w == 65) chance = kGibChanceByWeapon(w);
      gib = Random01() <= chance;
    } else {
      gib = std::fabs(member->health) > kGibOverkillHealth() && Random01() <= kGibOverkillChance();
    }
    if (Between(w, 53, 60)) gib = true;
    if (CarModelTraitsOf(m).bossPhases && m != 109) gib = false;
  }
  if (!gib) return false;
  member->gibbed = 1;
  PlayerCar::PayKillBonuses();
  const float x = member->widget.x;
  const float y = member->widget.y - GetRoadScroll();
  if (member->remains) {
    if (CharacterHasPose(member->character, 47))
      SpawnFlyingPiece(GetCharacterSprite(47, member->character, member), x, y, player, member->widget.chromaU,
                       member->widget.chromaV);
    else
      SpawnCrewKilledEffect(member);
  } else {
    SpawnCrewKilledEffect(member);
    for (int part = 0; part < 9; ++part) {
      if ((GameRand() & 1) == 0) continue;
      if (member->lastHitWeapon == 56)
        SpawnCrewDebrisPart(x, y, part, player);
      else
        SpawnDebrisPart(x, y, part, player);
    }
  }
  PlaySound(member->remains ? kRemainsGibSound : kGibSound, this);
  return true;
}

void CarTemplate::PlayReactionSound() {
  if (model == 31)
    PlaySound(kFirstBossReactionSound + (GameRand() & 1), this);
  else
    PlaySound(kFirstReactionSound + GameRand() % kReactionSoundCount, this);
}

// ---- Debris, jitter and drips ----

void CarTemplate::ResetDebris() {
  seats.crewDiesWithWreck = 0;
  for (Debris& d : looks.debris) d.part = -1;
}

void CarTemplate::LaunchDebris(int zone, int part) {
  if (zone == -1) return;
  Debris* d = nullptr;
  for (Debris& candidate : looks.debris)
    if (candidate.part == -1) {
      d = &candidate;
      break;
    }
  if (d == nullptr) return;
  const Rect& r = hull.zoneRect[zone & 3];
  const float w = r.right - r.left;
  const float h = r.bottom - r.top;
  d->part = std::clamp(part, 0, 8);
  d->angle = Random01() * kTwoPi;
  const float px = (zone & 1) ? r.left + Random01() * w * 0.85f : r.left + w * (0.15f + 0.85f * Random01());
  const float py = r.top + h * (0.05f + 0.9f * Random01());
  d->x = px - widget.x;
  d->y = py - (widget.y - GetRoadScroll());
  d->hangTime = 10.0f + 30.0f * Random01();
  d->timeHung = 0.0f;
  d->fallSpeed = 0.0f;
  const float a = Random01();
  d->fallAcceleration = a == 0.0f ? 0.1f : a;
}

void CarTemplate::UpdateDebris(float dt) {
  for (Debris& d : looks.debris) {
    if (d.part == -1) continue;
    if (d.timeHung < d.hangTime) {
      d.timeHung += dt;
    } else {
      d.fallSpeed += d.fallAcceleration * dt;
      d.y += d.fallSpeed * dt;
    }
    if (widget.texture != nullptr && d.y >= widget.texture->scaledHeight * 0.5f) {
      SpawnDebrisPartSlow(widget.x + d.x, widget.y + d.y - GetRoadScroll(), d.part, IsPlayerCar());
      d.part = -1;
    }
  }
}

void CarTemplate::ApplyDamageWobble() {
  jitter[0] = jitter[1] = 0.0f;
  if (Between(model, 27, 35) || Between(model, 100, 103)) return;
  const float e = std::clamp(1.0f - GetHealthFraction() + 0.1f, 0.0f, 1.0f);
  jitter[0] = (Random01() - 0.5f) * e * 0.00625f;
  jitter[1] = (Random01() - 0.5f) * e * 0.00625f;
  widget.x += jitter[0];
  widget.y += jitter[1];
}

void CarTemplate::UpdateModelTimer(float dt) {
  if (!Between(model, 76, 79)) return;
  const float interval = kOilDripInterval();
  if (oilDripTimer >= interval) {
    oilDripTimer = Random01() * 0.01f;
    oilDripping = 1;
  }
  if (!oilDripping) return;
  oilDripTimer += dt;
  if (oilDripTimer >= interval) {
    oilDripping = 0;
    const float width = widget.texture ? widget.texture->scaledWidth : 0.0f;
    SpawnOilSlickAt(widget.x + (Random01() - 0.5f) * 0.75f * width, widget.y - GetRoadScroll() + 0.2f);
  }
}

void CarTemplate::ResetSpecials() {
  specialTarget[0] = specialTarget[1] = -1;
  for (float& s : specialState) s = 0.0f;
  looks.drawTimer = 0.0f;
  looks.drawLevel = 0.0f;
  looks.drawOn = 0;
  builtInWeapon = kNoWeapon;
  bossPhase = 0;
  specialCount = 4;
}

void EnnemyCar::FallBack(float dt) {
  if (widget.y > 1.5f) return;
  float v = (widget.x < 0.22f || widget.x > 0.78f) ? 0.25f : 0.6f;
  if (GetScreenState() == 26) v *= 0.25f;
  widget.y += v * dt;
  widget.x = std::clamp(widget.x, 0.175f, 0.825f);
}

CarTemplate* GetCarSlot(int slot) {
  if (slot >= 0 && slot < 8) return &EnnemyCars[slot];
  if (slot == 8) return &PlayerCarObject;
  return nullptr;
}

int EnemySlotOf(const CarTemplate* car) {
  for (int i = 0; i < 8; ++i)
    if (car == &EnnemyCars[i]) return i;
  return -1;
}

int CarSlotOf(const CarTemplate* car) {
  const int slot = EnemySlotOf(car);
  return slot < 0 ? 8 : slot;
}
