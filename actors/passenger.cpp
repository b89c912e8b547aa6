// Crew members, their sprites, wound surfaces, names, deck and saves.
#include "actors/passenger.h"

#include <cmath>
#include <cstring>

#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "trip/car_models.h"
#include "trip/name_tables.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"
#include "actors/pictures_internal.h"

const int32_t kCrewFrameTables[3][4] = {{0, 1, 1, 1}, {1, 2, 3, 3}, {0, 1, 2, 2}};

const char NamePrefix[5][20] = {"Uber", "Super", "Ultra", "Duper", "Mega"};

namespace {

const int32_t* TableA() { return kCrewFrameTables[0]; }
const int32_t* TableB() { return kCrewFrameTables[1]; }
const int32_t* TableC() { return kCrewFrameTables[2]; }

// Constant-initialised: counts every Passenger constructed.
int32_t g_passengerSerial = 0;

// The crew's pictures, registered by Passenger::LoadTextures: a sprite per
// character and pose, the props, the blank and the fallback picture.
struct CrewPicturesRecord {
  TextureRecord* sprites[kCharacterCount * kCrewPoseCount] = {};
  TextureRecord* props[15] = {};
  TextureRecord* blank = nullptr;
  TextureRecord* fallback = nullptr;
};
CrewPicturesRecord CrewPictures;

// When the texture table frees its records the crew lets go of every one it
// holds: the pictures above, and the two records of each wound surface, which
// then also leaves the speckle list. The next Passenger::LoadTextures registers
// them all again.
void ForgetCrewPictures();
const bool kCrewPicturesHeld = RegisterTextureHolder(&ForgetCrewPictures);

// The crew character deck: the order the shops offer characters 1..16 in, and
// the next card. A new trip shuffles it; the game reset puts it back in order.
struct CrewCharacterDeckRecord {
  int32_t position = 0;
  int32_t ids[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
};
StateRecord<CrewCharacterDeckRecord> g_deck;

// Traits 0..3 by character; the characters not listed have all four 0.
const int8_t kCharacterTraits[kCharacterCount][4] = {
    {0, 0, 0, 0},    {1, 0, 0, -1},   {0, -1, 1, 0},   {0, 0, 1, -1},  {-1, 0, 0, 1},  {1, -1, 1, -1},
    {0, 0, 0, 0},    {1, -1, -1, 1},  {1, 1, 1, -1},   {1, 1, -1, -1}, {-1, 1, -1, 1}, {-1, -1, 1, 1},
    {0, 1, -1, 0},   {-1, -1, -1, -1}, {-1, 1, 1, -1}, {1, 1, 1, 1},   {1, -1, -1, -1}, {-1, -1, -1, -1},
    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},
    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},
    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 0, 0, 0},   {-1, -1, -1, -1}, {1, 1, 1, 1},
};

bool IsFemaleCharacter(int k) { return k == 4 || k == 5 || k == 10 || k == 14 || k == 22 || k == 23; }
bool KeepsFirstName(int k) { return k == 0 || k == 17 || (k >= 24 && k <= 32) || k > 35; }

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

int GetPassengerSerialCounter() { return g_passengerSerial; }

// ---- Clocks ----

void Clock::Step(float dt) {
  previous = value;
  value += rate * dt;
  if (value < end) return;
  if (loop) {
    if (!(end > 0.0f)) {
      value = 0.0f;
      return;
    }
    value = std::fmod(value, end);
    if (value >= end) value = 0.0f;
  } else {
    value = end - 1.0f;
    done = 1;
  }
}

void SaveSpriteAnimation(Clock* clock, const int32_t* base, int tableCount) {
  SerializeBytes(&clock->value, 4);
  SerializeBytes(&clock->rate, 4);
  SerializeBytes(&clock->end, 4);
  SerializeBytes(&clock->previous, 4);
  int32_t offset = -1;
  if (!IsLoadingSave() && clock->table != nullptr)
    offset = static_cast<int32_t>(reinterpret_cast<const char*>(clock->table) - reinterpret_cast<const char*>(base));
  SerializeBytes(&offset, 4);
  SerializeBytes(&clock->loop, 1);
  SerializeBytes(&clock->done, 1);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  const int32_t tableBytes = static_cast<int32_t>(4 * sizeof(int32_t));
  const bool offsetOk = offset == -1 || (offset >= 0 && offset % tableBytes == 0 && offset / tableBytes < tableCount);
  // A looping clock subtracts its end until its value is below it, and the pose
  // offset is read at the integer part of the value: both need a positive end,
  // a value inside 0..end and an end within the four table words.
  const bool numbersOk = Finite(clock->value) && Finite(clock->rate) && Finite(clock->end) && Finite(clock->previous);
  bool shapeOk = numbersOk;
  if (numbersOk && (clock->loop || offset != -1)) {
    shapeOk = clock->end > 0.0f && clock->value >= 0.0f && clock->value <= clock->end;
    if (offset != -1) shapeOk = shapeOk && clock->end <= 4.0f;
  }
  if (!offsetOk || !shapeOk) {
    FailSaveStream();
    return;
  }
  clock->table = offset == -1 ? nullptr : base + offset / static_cast<int32_t>(sizeof(int32_t));
}

// ---- The record ----

Passenger::Passenger() {
  for (Clock& c : clocks) c = Clock{};
  woundSurface = nullptr;
  seatNumber = 0;
  Reset();
  InitClocks();
  serial = g_passengerSerial++;
}

void Passenger::Reset() {
  for (int32_t& s : stats) s = 0;
  item57Flag = 0;
  holdSpare = 0;
  weapon = kNoWeapon;
  spareWeapon = kNoWeapon;
  lastHitWeapon = kNoWeapon;
  upgradeLevel = 0;
  dead = 0;
  active = 1;
  gibbed = 0;
  remains = 0;
  counted = 0;
  for (uint8_t& b : stateBytes) b = 0;
  stateByte2 = 0;
  experimented = 0;
  aimAngles[0] = aimAngles[1] = 0.0f;
  weaponTimer = Random01();
  shotCounter = 0;
  health = previousHealth = maxHealth = kCrewHealth();
  controlA = 0.0f;
  controlB = 0;
  controlC = Random01() + 1.0f;
  repairZone = -1;
  patientSeat = -1;
  repairTimer = 0.0f;
  medicTimer = 0.0f;
  firstName = nullptr;
  secondName = nullptr;
  namePrefix = nullptr;
  SetHeading(0.0f);
  kind = kEntityPassenger;
  character = kEmptySeatCharacter;
  widget.chromaU = 0.0f;
  widget.chromaV = 0.0f;
  extra[0] = extra[1] = extra[2] = 0.0f;
}

void Passenger::Update(float) {}
void Passenger::OnContact(AI*) {}

void Passenger::InitClocks() {
  const int speedSteps = (upgradeLevel >> 8) & 0xFF;
  const float f = 1.0f + 0.05f * static_cast<float>(speedSteps);
  // A clock keeps its value through a new set-up, unless the value lies outside
  // the new run from 0 to end (a clock that ran to another end before): that one
  // starts again from 0, so the pose it reads stays inside its table and the
  // trip it belongs to saves in a form that loads back.
  auto set = [](Clock& c, float rate, float end, const int32_t* table, bool loop) {
    c.rate = rate;
    c.end = end;
    c.table = table;
    c.loop = loop ? 1 : 0;
    if (!(c.value >= 0.0f && c.value <= end)) {
      c.value = 0.0f;
      c.previous = 0.0f;
    }
  };
  float r = Random01();
  set(clocks[0], 8.0f + (r - 0.5f) * 0.5f, 2.0f, TableA(), true);
  r = Random01();
  set(clocks[1], (r - 0.5f) + f * kCrewClockRate(1), 4.0f, TableB(), true);
  r = Random01();
  set(clocks[2], (r - 0.5f) + f * kCrewClockRate(2), 4.0f, TableB(), true);
  r = Random01();
  set(clocks[3], 8.0f + (r - 0.5f) * 0.5f, 4.0f, TableC(), false);
  r = Random01();
  set(clocks[4], f * kCrewClockRate(3) + (r - 0.5f) * 0.5f, 4.0f, TableB(), true);
  r = Random01();
  set(clocks[5], f * kCrewClockRate(4) + (r - 0.5f) * 1.5f, 4.0f, TableB(), true);
  r = Random01();
  set(clocks[6], (r - 0.5f) + f * kCrewClockRate(5), 2.0f, TableA(), true);
}

void RollCharacterName(const char** first, const char** second) {
  if ((GameRand() & 7) != 0) {
    *first = RandomFemaleFirstName();
    *second = RandomSurname();
  } else {
    *first = RandomFemaleNickname();
    *second = nullptr;
  }
}

void Passenger::RollName() {
  // A newly rolled member also gets one of the character's two faces. The face
  // takes the low bit of the draw that picks the prefix, so rolling a crew uses
  // no more random numbers than the name alone.
  const int draw = GameRand();
  namePrefix = NamePrefix[draw % 5];
  faceVariant = static_cast<uint8_t>(draw & 1);
  const int k = character;
  if (k == 34) {
    firstName = RandomMascotName(static_cast<int>(GetMimicValue()));
    secondName = nullptr;
    return;
  }
  const bool full = (GameRand() & 7) != 0;
  if (full) {
    if (!KeepsFirstName(k)) {
      bool female = IsFemaleCharacter(k);
      if (k == 15 || k == 35) female = Random01() >= 0.75f;
      firstName = female ? RandomFemaleFirstName() : RandomMaleFirstName();
    }
    secondName = RandomSurname();
    return;
  }
  if (!KeepsFirstName(k)) {
    bool female = IsFemaleCharacter(k);
    if (k == 15 || k == 35) female = Random01() >= 0.75f;
    firstName = female ? RandomFemaleNickname() : RandomMaleNickname();
  }
  secondName = nullptr;
}

float Passenger::GetDamageFactor() const {
  if (upgradeLevel == 0xFFFF) return kSpecialCrewDamageFactor();
  return 1.0f + 0.05f * static_cast<float>(upgradeLevel & 0xFF);
}

bool Passenger::HasWeapon53to60() const { return weapon >= 53 && weapon <= 60; }

int GetCharacterTrait(int character, int t) {
  if (character < 0 || character >= kCharacterCount || t < 0 || t > 3) return 0;
  return kCharacterTraits[character][t];
}

int Passenger::GetTrait(int t) const { return GetCharacterTrait(character, t); }

void Passenger::ApplyWoundSurface(bool clear) {
  if (woundSurface == nullptr) return;
  if (clear)
    PaintSurface::Clear(woundSurface);
  else
    PaintSurface::FillWhite(woundSurface);
}

bool Passenger::IsLoadedIdentityValid(int32_t index, int32_t loadedKind) const {
  if (loadedKind != kEntityPassenger) return false;
  if (index == tableIndex) return true;
  // A crew record carries the identity of whichever record was copied into it.
  if (index < 0 || index >= AiTable::GetCount()) return false;
  const AI* owner = AiTable::Lookup(index);
  return owner != nullptr && dynamic_cast<const Passenger*>(owner) != nullptr;
}

void Passenger::Save() {
  AI::Save();
  SerializeBytes(stats, 16);
  SerializeBytes(&health, 4);
  SerializeBytes(&previousHealth, 4);
  SerializeBytes(&maxHealth, 4);
  SerializeBytes(&character, 4);
  SerializeBytes(&seatNumber, 4);
  SerializeBytes(&holdSpare, 1);
  SerializeBytes(&item57Flag, 1);
  SerializeBytes(&gibbed, 1);
  SerializeBytes(&remains, 1);
  SerializeBytes(&faceVariant, 1);
  SerializeBytes(&counted, 1);
  SerializeBytes(&stateByte2, 1);
  SerializeBytes(&lastHitWeapon, 4);
  SerializeBytes(&weapon, 4);
  SerializeBytes(&spareWeapon, 4);
  SerializeBytes(&upgradeLevel, 4);
  int32_t surfaceIndex = woundSurface ? woundSurface->index : -1;
  SerializeBytes(&surfaceIndex, 4);
  SerializeBytes(&weaponTimer, 4);
  SerializeBytes(&shotCounter, 4);
  SerializeBytes(stateBytes, 6);
  SerializeBytes(aimAngles, 8);
  SerializeBytes(&controlA, 4);
  SerializeBytes(&controlB, 4);
  SerializeBytes(&controlC, 4);
  SerializeBytes(&repairZone, 4);
  SerializeBytes(&patientSeat, 4);
  SerializeBytes(&repairTimer, 4);
  SerializeBytes(&medicTimer, 4);
  for (Clock& c : clocks) SaveSpriteAnimation(&c, kCrewFrameTables[0], 3);
  int32_t prefix = -1;
  for (int i = 0; i < 5; ++i)
    if (namePrefix == NamePrefix[i]) prefix = i;
  SerializeBytes(&prefix, 4);
  SerializeBytes(&serial, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  // A saved prefix that is none of the five loads as the last one; but the
  // state a refused load puts back keeps a name never rolled (saved as -1) as
  // it was, without one.
  if (prefix == -1 && IsRestoringStateBeforeLoad()) namePrefix = nullptr;
  else namePrefix = (prefix >= 0 && prefix < 5) ? NamePrefix[prefix] : NamePrefix[4];
  const auto weaponOk = [](int32_t w) { return w >= 0 && w <= kNoWeapon; };
  const bool ok = character >= 0 && character <= kEmptySeatCharacter && seatNumber >= 0 && seatNumber <= 7 &&
                  faceVariant <= 1 &&
                  weaponOk(lastHitWeapon) && weaponOk(weapon) && weaponOk(spareWeapon) &&
                  (surfaceIndex == -1 || GetPaintSurface(surfaceIndex) != nullptr) && Finite(health) &&
                  Finite(previousHealth) && Finite(maxHealth) && Finite(weaponTimer) && Finite(aimAngles[0]) &&
                  Finite(aimAngles[1]) && Finite(controlA) && Finite(controlC) && Finite(repairTimer) &&
                  Finite(medicTimer) && repairZone >= -1 && repairZone <= 3 && patientSeat >= -1 && patientSeat <= 3;
  if (!ok) {
    FailSaveStream();
    return;
  }
  woundSurface = surfaceIndex == -1 ? nullptr : GetPaintSurface(surfaceIndex);
}

// ---- Sprites and textures ----

bool CharacterHasPose(int character, int pose) {
  if (character < 0 || character >= kCharacterCount || pose < 0 || pose >= kCrewPoseCount) return false;
  if (character <= 22 || character == 33 || character == 34) return true;
  switch (character) {
    case 23:
      return pose <= 45 || pose == 48;
    case 24:
      return (pose >= 10 && pose <= 13) || pose == 15 || pose == 46 || pose == 47;
    case 25:
    case 26:
    case 31:
    case 32:
      return (pose >= 10 && pose <= 15) || pose == 46 || pose == 47;
    case 27:
    case 28:
    case 29:
    case 30:
      return (pose >= 11 && pose <= 15) || pose == 46 || pose == 48;
    default:
      return false;  // character 35 is drawn as another character
  }
}

void Passenger::LoadTextures() {
  for (int character = 0; character < kCharacterCount; ++character)
    for (int pose = 0; pose < kCrewPoseCount; ++pose)
      CrewPictures.sprites[character * kCrewPoseCount + pose] =
          RegisterTextureHighlighted(CharacterHasPose(character, pose) ? "crew" : "", 0, 0);
  for (TextureRecord*& prop : CrewPictures.props) prop = RegisterTextureHighlighted("crewprop", 0, 0);
  for (int i = 0; i < kCrewSurfaceCount; ++i) {
    PaintSurface* s = GetCrewSurface(i);
    TextureRecord* front = RegisterTextureHidden("crewsurface", 0, 0);
    TextureRecord* back = RegisterTextureHidden("crewsurface", 0, 0);
    s->Attach(front, back);
    s->dirty = 0;
    if (front != nullptr) {
      PaintSurface::FillWhite(s);
      s->dirty = 0;
      AddToSpeckleList(s);
    }
  }
  CrewPictures.blank = RegisterTextureHighlighted("crewblank", 0, 0);
  CrewPictures.fallback = RegisterTextureHighlighted("crewfallback", 0, 0);
}

namespace {
void ForgetCrewPictures() {
  for (TextureRecord*& t : CrewPictures.sprites) ForgetTextureRecord(t);
  for (TextureRecord*& t : CrewPictures.props) ForgetTextureRecord(t);
  ForgetTextureRecord(CrewPictures.blank);
  ForgetTextureRecord(CrewPictures.fallback);
  for (int i = 0; i < kCrewSurfaceCount; ++i) ReleaseTableRecords(GetCrewSurface(i));
}
}  // namespace

void Passenger::WhitenCrewSurfaces() {
  for (int i = 0; i < kCrewSurfaceCount; ++i) PaintSurface::FillWhite(GetCrewSurface(i));
}

// At every entry to the driving screen the crews start unmarked: every wound
// surface is whitened, which flags it for the end-of-frame upload.
void UploadCrewSurfaces() { Passenger::WhitenCrewSurfaces(); }

TextureRecord* GetCharacterSprite(int pose, int character, const Passenger* member) {
  if (character == 35) {
    static const int kMimic[19] = {15, 0, 18, 4, 9, 8, 12, 5, 1, 10, 22, 21, 20, 19, 3, 7, 11, 2, 16};
    const float m = member ? member->GetMimicValue() : 0.0f;
    const int v = (member && std::isfinite(m) && m >= 0.0f && m < 19.0f) ? static_cast<int>(m) : 0;
    character = kMimic[v];
  }
  if (character < 0 || character >= kCharacterCount || pose < 0 || pose >= kCrewPoseCount)
    return CrewPictures.fallback;
  TextureRecord* t = CrewPictures.sprites[character * kCrewPoseCount + pose];
  if (!CharacterHasPose(character, pose) || t == nullptr) return CrewPictures.fallback;
  return t;
}

TextureRecord* GetCrewPropTexture(int i) { return (i >= 0 && i < 15) ? CrewPictures.props[i] : nullptr; }
TextureRecord* GetCrewBlankTexture() { return CrewPictures.blank; }
TextureRecord* GetCrewFallbackTexture() { return CrewPictures.fallback; }

void SetCharacterSprite(int character, int pose, TextureRecord* texture) {
  if (character < 0 || character >= kCharacterCount || pose < 0 || pose >= kCrewPoseCount) return;
  CrewPictures.sprites[character * kCrewPoseCount + pose] = texture;
}

PaintSurface* GetCrewSurface(int i) {
  if (i < 0 || i >= kCrewSurfaceCount) return nullptr;
  return i < 4 ? &CrewSurfaces.player[i] : &CrewSurfaces.enemy[i - 4];
}

PaintSurface* GetPlayerCrewSurface(int seat) { return GetCrewSurface(seat & 3); }

PaintSurface* GetEnemyCrewSurface(int seat) {
  const int car = GetCurrentEnemyIndex() & 7;
  return GetCrewSurface(4 + car * 4 + (seat & 3));
}

namespace {

// The driver character of each model that has one of its own; every other
// model is driven by character 22.
struct ModelDriver {
  int model;
  int character;
};
constexpr ModelDriver kModelDrivers[] = {
    {kFamilySedanModel, 6}, {kMuscleCarModel, 6}, {kArmoredTruckModel, 6}, {kRocketCarModel, 6},
    {kHarvesterModel, 6}, {kTurretCarModel, 6},
    {1, 18}, {5, 18}, {13, 18}, {18, 18}, {kArmoredBrawlerModel, 18}, {kBuzzsawCruiserModel, 18}, {52, 18},
    {76, 18}, {80, 18}, {85, 18},
    {2, 19}, {11, 19}, {14, 19}, {19, 19}, {kShotgunWagonModel, 19}, {kArmoredGunnerModel, 19}, {53, 19},
    {77, 19}, {81, 19}, {86, 19},
    {3, 20}, {7, 20}, {15, 20}, {20, 20}, {kBrawlerCarModel, 20}, {kFlameWagonModel, 20}, {54, 20},
    {78, 20}, {82, 20}, {87, 20},
    {4, 21}, {9, 21}, {16, 21}, {21, 21}, {kSniperCarModel, 21}, {kTurretCruiserModel, 21}, {55, 21},
    {79, 21}, {83, 21}, {88, 21},
};

}  // namespace

int GetDriverCharacterForModel(int model) {
  for (const ModelDriver& row : kModelDrivers)
    if (row.model == model) return row.character;
  return 22;
}

// ---- The deck ----

void CrewCharacterDeck::Shuffle() {
  g_deck.position = 0;
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 0; i < 16; ++i) {
      const int j = GameRand() & 15;
      const int32_t t = g_deck.ids[i];
      g_deck.ids[i] = g_deck.ids[j];
      g_deck.ids[j] = t;
    }
}

int CrewCharacterDeck::Draw() {
  if (g_deck.position < 0 || g_deck.position >= 16) return 6;
  return g_deck.ids[g_deck.position++];
}

int CrewCharacterDeck::GetDrawPosition() { return g_deck.position; }
int CrewCharacterDeck::GetEntry(int i) { return (i >= 0 && i < 16) ? g_deck.ids[i] : 6; }

// ---- Section GLB2 ----

namespace {

void StreamSurfacePixels(PaintSurface* s) {
  s->dirty = 1;
  if (s->texture == nullptr || s->pixels == nullptr) return;
  const int64_t bytes = static_cast<int64_t>(s->pixelWidth) * s->pixelHeight * 4;
  SerializeBytes(s->pixels, static_cast<int32_t>(bytes));
}

}  // namespace

void SaveCrewGlobals() {
  CrewCharacterDeckRecord loaded = g_deck;
  SerializeBytes(&loaded.position, 4);
  SerializeBytes(loaded.ids, 64);
  if (IsLoadingSave() && !HasSaveStreamFailed()) {
    bool ok = loaded.position >= 0 && loaded.position <= 16;
    for (int32_t id : loaded.ids) ok = ok && id >= 0 && id < kCharacterCount;
    if (!ok) {
      FailSaveStream();
      return;
    }
  }
  g_deck = loaded;
  for (int i = 0; i < kCrewSurfaceCount; ++i) StreamSurfacePixels(GetCrewSurface(i));
}
