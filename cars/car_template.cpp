// The car record: construction, save stream and the model and crew predicates.
#include "cars/car_template.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/core/math_helpers.h"
#include "engine/render/paint_surface.h"
#include "engine/store/save_file.h"
#include "trip/car_model_traits.h"
#include "tuning/tuning.h"
#include "cars/player_car.h"

namespace {

// Streams a car record in both directions through one Save and answers questions about a car's
// model and crew. A save writes the fields in a fixed order; a load runs the same calls to
// overwrite them, then hands the hull its values, turns seat numbers back into pointers and checks
// ranges and finiteness. Trouble is reported through the stream's failure state, since Save
// returns nothing. The predicates read only the record, the model traits and, for the crew rolls,
// the tutorial state, so they can be called in any order.
bool AllFinite(const float* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}
// Takes copies of the values, so results of getters such as hull.Maximum(), which have no array to
// point into, can be checked too.
bool AllFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Both ends are allowed, which is why callers pass a count minus one as the upper bound.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A surface as its registry index; on load -1 is none and any other value must
// name a registered surface.
void SaveSurfaceRef(PaintSurface** surface) {
  // On load this is only a starting value, which the stream then overwrites.
  int32_t index = *surface ? (*surface)->index : -1;
  SerializeBytes(&index, 4);
  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  if (index == -1) {
    *surface = nullptr;
    return;
  }
  PaintSurface* s = GetPaintSurface(index);
  // The pointer keeps its earlier value when the index names no surface; only the stream is marked
  // as failed.
  if (s == nullptr) {
    FailSaveStream();
    return;
  }
  *surface = s;
}

// Copies a name into a 64-byte slot: at most 63 characters, the rest zero.
void CopyName(char (&slot)[64], const char* name) {
  // The name may already lie in the slot: after a load the crew's name pointers lead into these
  // same slots, and the next save copies them back. Going through a separate buffer keeps that
  // from being an overlapping memcpy or clearing the source first.
  char temp[64] = {};
  if (name != nullptr) {
    size_t n = 0;
    while (n < 63 && name[n] != 0) ++n;
    std::memcpy(temp, name, n);
  }
  std::memcpy(slot, temp, 64);
}

}  // namespace

CarTemplate::CarTemplate() {
  const float h = kCarHullHealth();
  hull.SetUp(h, h);
  // The links lead into this object's own crew array, seat i to record i at first. They can differ
  // later, so code that wants the person in a seat goes through seat, not crew.
  for (int i = 0; i < 4; ++i) seat[i] = &crew[i];
}

// Turns a link into a number for the stream, because an address means nothing in a later run. The
// mask wraps a bad seat number into 0..3: 4 reads seat 0 and -1 reads seat 3.
int CarTemplate::GetSeatCrewNumber(int s) const {
  for (int i = 0; i < 4; ++i)
    if (seat[s & 3] == &crew[i]) return i;
  return -1;
}

// The sequence and sizes of these calls are the save format. Moving, adding or resizing one shifts
// everything after it, so older saves would be read into the wrong fields.
void CarTemplate::Save() {
  const bool loading = IsLoadingSave();
  AIWithStats::Save();
  SerializeBytes(prevPosition, 8);
  SerializeBytes(jitter, 8);
  SerializeBytes(reserved, 32);
  SerializeBytes(&side, 4);
  SerializeBytes(&model, 4);
  SaveSurfaceRef(&looks.lookSurface);
  SaveSurfaceRef(&looks.hitSurface);
  SaveSurfaceRef(&looks.overlaySurface);
  SerializeBytes(&lookVariant, 4);
  SerializeBytes(&sideFlag, 1);
  SerializeBytes(&boost, 1);
  SerializeBytes(&oilDripping, 1);
  SerializeBytes(&wreckExploded, 1);
  SerializeBytes(&seats.crewDiesWithWreck, 1);
  SerializeBytes(&touching, 1);
  SerializeBytes(&specialActive, 1);
  SerializeBytes(&spareByte, 1);
  SerializeBytes(&seats.driverSwapTimer, 4);
  SerializeBytes(&weaponJamTimer, 4);
  SerializeBytes(&fireTimer, 4);
  SerializeBytes(&oilDripTimer, 4);
  // The hull's values go through copies: a load hands them back to the hull
  // whole, through its restore.
  float zones[4];
  for (int z = 0; z < 4; ++z) zones[z] = hull.Zone(z);
  float maximum = hull.Maximum(), quarter = hull.Quarter(), maxArmour = hull.MaxArmour(), armour = hull.Armour();
  SerializeBytes(zones, 16);
  SerializeBytes(looks.smokePoint, 64);
  SerializeBytes(&maximum, 4);
  SerializeBytes(&quarter, 4);
  SerializeBytes(&maxArmour, 4);
  SerializeBytes(&armour, 4);
  // The stream holds maxArmour before armour, but Restore takes armour first. All are floats, so a
  // mix-up would compile without complaint.
  if (loading) hull.Restore(zones, maximum, quarter, armour, maxArmour);
  SerializeBytes(looks.zoneLook, 16);
  SerializeBytes(&builtInWeapon, 4);
  SerializeBytes(&bossPhase, 4);
  SerializeBytes(mounts.mountHealth, 32);
  SerializeBytes(mounts.mountLook, 32);
  SerializeBytes(mounts.mountType, 8);
  SerializeBytes(pushA, 12);
  SerializeBytes(pushB, 12);
  SerializeBytes(pushC, 12);
  SerializeBytes(&speedFactor, 4);
  SerializeBytes(&driftAngle, 4);
  SerializeBytes(&setupFactor, 4);
  SerializeBytes(meleeShove, 8);
  SerializeBytes(&looks.drawScale, 4);
  for (Passenger& member : crew) member.Save();
  int32_t links[4];
  // A seat linked to record 2 is written as 2. A foreign link is written as -1, which the range
  // test rejects on load.
  for (int i = 0; i < 4; ++i) links[i] = GetSeatCrewNumber(i);
  SerializeBytes(links, 16);
  if (loading && !HasSaveStreamFailed()) {
    for (int32_t link : links)
      if (!InRange(link, 0, 3)) FailSaveStream();
    // The pointers change only once all four numbers have passed, so a bad link leaves the earlier
    // seating whole.
    if (!HasSaveStreamFailed())
      for (int i = 0; i < 4; ++i) seat[i] = &crew[links[i] & 3];
  }
  SerializeBytes(hull.zoneRect, 64);
  SerializeBytes(seats.seatRect, 64);
  SerializeBytes(&edgeTimer, 4);
  SerializeBytes(&edgeSide, 4);
  // Debris goes out as raw bytes, so the layout of that struct and the length of the array are
  // part of the format as well.
  SerializeBytes(looks.debris, 640);
  SerializeBytes(seats.seatModule, 16);
  SerializeBytes(seats.seatModuleTimer, 16);
  SerializeBytes(specialTarget, 8);
  SerializeBytes(specialState, 16);
  SerializeBytes(&model98Timer, 4);
  SerializeBytes(&looks.drawTimer, 4);
  SerializeBytes(&looks.drawLevel, 4);
  SerializeBytes(&looks.drawOn, 1);
  SerializeBytes(&looks.drawCount, 4);
  SerializeBytes(&looks.smokeLatchA, 1);
  SerializeBytes(&looks.smokeLatchB, 1);
  // Only a save gathers the names from the crew. On load the slots are filled from the stream, and
  // the crew are pointed at them further down.
  if (!loading) {
    for (int i = 0; i < 4; ++i) {
      CopyName(seats.crewFirstName[i], crew[i].firstName);
      CopyName(seats.crewLastName[i], crew[i].secondName);
    }
  }
  SerializeBytes(seats.crewFirstName, 256);
  SerializeBytes(seats.crewLastName, 256);
  // A save is finished here; everything below repairs or checks loaded values.
  if (!loading || HasSaveStreamFailed()) return;
  // Every name ends inside its slot, and the crew read their names from here.
  for (int i = 0; i < 4; ++i) {
    seats.crewFirstName[i][63] = 0;
    seats.crewLastName[i][63] = 0;
    crew[i].firstName = seats.crewFirstName[i];
    crew[i].secondName = seats.crewLastName[i];
  }
  // kNoWeapon is itself accepted as a built-in weapon, and -1 stands for no entry in the targets.
  // The draw count is capped at 65536.
  bool ok = InRange(model, 0, kCarModelCount - 1) && InRange(side, 0, 1) && InRange(lookVariant, 0, 2) &&
            InRange(builtInWeapon, 0, kNoWeapon) && InRange(bossPhase, 0, 5) && InRange(specialTarget[0], -1, 3) &&
            InRange(specialTarget[1], -1, 3) && InRange(looks.drawCount, 0, 1 << 16);
  for (int i = 0; i < 4; ++i)
    ok = ok && InRange(looks.zoneLook[i], -1, 4) && InRange(seats.seatModule[i], 0, kSeatModuleKindCount - 1);
  for (int i = 0; i < 8; ++i) ok = ok && InRange(mounts.mountLook[i], -1, 4) && mounts.mountType[i] <= 8;
  // These read runs of neighbouring floats, two from x and five from angle, so those members of
  // Debris must stay adjacent and in order.
  for (const Debris& d : looks.debris)
    ok = ok && InRange(d.part, -1, 8) && AllFinite(&d.x, 2) && AllFinite(&d.angle, 5);
  // Single floats are checked one by one: their neighbours in the declaration
  // need not be their neighbours in memory.
  ok = ok && AllFinite(prevPosition, 2) && AllFinite(jitter, 2) && AllFinite(reserved, 8) &&
       AllFinite({seats.driverSwapTimer, weaponJamTimer, fireTimer, oilDripTimer}) && AllFinite(hull.Zones(), 4) &&
       AllFinite(&looks.smokePoint[0][0][0], 16) && AllFinite({hull.Maximum(), hull.Quarter(), hull.MaxArmour(), hull.Armour()}) &&
       AllFinite(mounts.mountHealth, 8) && AllFinite(pushA, 3) && AllFinite(pushB, 3) && AllFinite(pushC, 3) &&
       AllFinite({speedFactor, driftAngle, setupFactor}) && AllFinite(meleeShove, 2) && AllFinite({looks.drawScale}) &&
       AllFinite(&hull.zoneRect[0].left, 16) && AllFinite(&seats.seatRect[0].left, 16) && AllFinite({edgeTimer, edgeSide}) &&
       AllFinite(seats.seatModuleTimer, 4) && AllFinite(specialState, 4) && AllFinite({model98Timer, looks.drawTimer, looks.drawLevel});
  // The loaded values are already in the record at this point. A caller that sees the failure
  // can't treat the car as unchanged.
  if (!ok) FailSaveStream();
}

// ---- Predicates ----

bool CarTemplate::IsModel80to84Phase5() const { return bossPhase == 5 && CarModelTraitsOf(model).eliteUpgrade; }
bool CarTemplate::IsConvoyCar() const { return CarModelTraitsOf(model).convoy; }

bool CarTemplate::HasNoCrewUpgrades() const { return CarModelTraitsOf(model).noCrewUpgrades; }

bool CarTemplate::IsPassiveRearSeat(int s) const {
  // The cars whose back seats face backwards, and the Flame Wagon.
  const bool rearModel = CarModelTraitsOf(model).backSeatsFaceBack || model == kFlameWagonModel;
  return rearModel && (s == 2 || s == 3);
}

bool CarTemplate::IsModel71RearSeat(int s) const { return model == kWarRigModel && (s == 2 || s == 3); }

namespace {
// The tests the crew weapon upgrade and the special crew share.
bool CommonCrewRollAllowed(const CarTemplate& car) {
  if (IsTutorialActive()) return false;
  if (car.HasNoCrewUpgrades()) return false;
  // Both seat tests depend on the model and on s being 2 or 3, so a match on a rear seat rules out
  // the whole car, front seats included.
  for (int i = 0; i < 4; ++i)
    if (car.IsModel71RearSeat(i) || car.IsPassiveRearSeat(i)) return false;
  return !car.IsConvoyCar();
}
}  // namespace

bool CarTemplate::AllowsCrewWeaponUpgrade() const {
  if (!CommonCrewRollAllowed(*this)) return false;
  // A number past the models is let through, as the ordinary cars are.
  return CarModelTraitsOf(model).crewWeaponUpgrade || model >= kCarModelCount;
}

bool CarTemplate::AllowsSpecialCrew() const {
  if (!CommonCrewRollAllowed(*this)) return false;
  return model != kFamilySedanModel && CarModelTraitsOf(model).smallCar;
}

// Goes through the seat links and skips absent members and empty-seat characters, whose records
// may still carry a weapon number. A dead member who is still active counts.
bool CarTemplate::HasCrewWeapon53to60() const {
  for (Passenger* member : seat)
    if (member && member->active && member->character != kEmptySeatCharacter && member->HasWeapon53to60()) return true;
  return false;
}

// Looks only at who is in the driver's seat; a dead driver still counts.
bool CarTemplate::IsDriverCharacter34() const { return seat[0] && seat[0]->character == 34; }
bool CarTemplate::IsDriverCharacter35() const { return seat[0] && seat[0]->character == 35; }

bool CarTemplate::IsTurretOrBossSeat(int s) const {
  if (IsTurretSeat(s)) return true;
  const int m = model;
  return Between(m, kSawGroupiesModel, kPella5Model) || CarModelTraitsOf(m).eliteUpgrade || m == kBigMamaModel ||
         m == kWormyModel || m == kFailedQuilloModel;
}

bool CarTemplate::IsSmallCarModel() const {
  return CarModelTraitsOf(model).smallCar;
}

// Model 5 itself gives false, as do models below 7.
bool CanSwapToModel5(int model) { return model >= 7 && model <= 12; }
bool CanSwapToModel10(int model) {
  return model == 5 || model == 7 || model == kArmoredTruckModel || model == 11 || model == kHarvesterModel;
}
