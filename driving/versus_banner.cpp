// The encounter banner: when the lead enemy car arrives it presents the
// opponent for about three seconds (a boss or special car's own picture, a
// group picture for a pack, or the line-up of the car's crew with faces,
// weapon badges and names) while the enemy cars hold their entrance.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/math_helpers.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "cars/cars.h"
#include "driving/hud_state.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "trip/car_model_traits.h"
#include "cars/car_slots.h"

VersusBannerState VersusBanner;

namespace {

// What the last frame drew: the game's state reset forgets it.
struct VersusBannerFrame {
  int lastPicture = -1;
  bool lastLineUp = false;
  float alpha = 0.0f;
};
StateRecord<VersusBannerFrame> g_frame;

TextureRecord* Banner(int i) { return i >= 0 && i < kBannerPictureCount ? HudPictures.banner[i] : nullptr; }

void Draw(int picture, float x, float y, bool centred, float r = 1.0f, float g = 1.0f, float b = 1.0f,
          const float* chroma = nullptr) {
  TextureRecord* t = Banner(picture);
  if (!t) return;
  Sprite s;
  s.texture = t;
  s.x = x;
  s.y = y;
  if (!centred) s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
  s.colour[0] = r;
  s.colour[1] = g;
  s.colour[2] = b;
  s.colour[3] = g_frame.alpha;
  if (chroma) {
    s.chromaU = chroma[0];
    s.chromaV = chroma[1];
  }
  HudDraw(s);
}

// The ordinary region cars that come as a pack under one shared picture.
bool IsPackPictureModel(int model) { return Between(model, 22, 26) || model == 84 || model == 89; }

// A boss or special car's own picture, -1 for a model without one.
int OwnPicture(int model) {
  const bool oddStage = (GetStageNumber() & 1) != 0;
  if (model == kMuscleCarModel) return 178;  // Brutal Nick
  if (IsPackPictureModel(model)) return 137;
  if (Between(model, kSawGroupiesModel, kClownsModel)) return 138 + (model - kSawGroupiesModel);
  if (model == kRigidickModel) return 152;
  if (model == kDildoraModel) return 153;
  if (model == kMysteryVanModel) return 154;
  if (model == kChuckBorisModel) return oddStage ? 248 : 155;
  if (model == kCommandatorModel) return oddStage ? 247 : 156;
  if (model == kKinkyWinkyModel) return 157;
  if (model == kAssholoffModel) return 159;
  if (model == kMaxMelModel) return 158;
  if (Between(model, kShotgunWagonModel, kFlameWagonModel)) return 160 + (model - kShotgunWagonModel);
  if (model == kTutorialCarModel) return 179;
  if (model == kEscortCarModel) return 168;
  if (model == kLootCarModel) return 169;
  if (Between(model, kPhredFelchModel, kV666Model)) return 174 + (model - kPhredFelchModel);
  if (Between(model, kBigMamaModel, kFailedQuilloModel)) return 147 + (model - kBigMamaModel);
  return -1;
}
// The models shown by a picture of their own rather than a line-up: the ones
// above, and every model from the escort car on (the player's late cars
// among them, which have no picture and show none).
bool HasOwnPicture(int model) {
  return model == kMuscleCarModel || IsPackPictureModel(model) || Between(model, kSawGroupiesModel, kFlameWagonModel) ||
         model == kTutorialCarModel || model >= kEscortCarModel;
}

// The ordinary cars' four line-up picture sets, each by the first picture of
// the set (its crew's faces follow it) and the models drawn with it.
struct LineUpSet {
  int firstPicture;
  int models[10];
};
constexpr LineUpSet kLineUpSets[] = {
    {32, {1, 5, 13, 18, kArmoredBrawlerModel, kBuzzsawCruiserModel, 52, 76, 80, 85}},
    {90, {2, 11, 14, 19, kShotgunWagonModel, kArmoredGunnerModel, 53, 77, 81, 86}},
    {3, {3, 7, 15, 20, kBrawlerCarModel, kFlameWagonModel, 54, 78, 82, 87}},
    {61, {4, 9, 16, 21, kSniperCarModel, kTurretCruiserModel, 55, 79, 83, 88}},
};

// The first picture of a model's line-up set, 0 for a model in none.
int GroupOffset(int model) {
  for (const LineUpSet& set : kLineUpSets)
    for (int m : set.models)
      if (m == model) return set.firstPicture;
  return 0;
}

int WeaponBadge(int weapon) {
  static constexpr int kBadges[16] = {124, 123, 126, 125, 128, 132, 133, 135, 119, 120, 121, 127, 129, 131, 134, 130};
  if (weapon >= 0 && weapon < 16) return kBadges[weapon];
  if (weapon == 36) return 126;
  return -1;
}

bool IsLineUpMember(const Passenger* m) { return m && m->active && !m->dead && m->health > 0.0f; }
int FaceIndex(const Passenger* m) { return std::clamp(static_cast<int>(m->GetMimicValue()), 0, 19); }

void DrawPrompt() { Draw(IsPadActive() ? 2 : 1, 0.5f, kVersusLogoY(), true); }

void DrawNameBox(int seat, const Passenger* m) {
  const char* first = m->firstName ? m->firstName : "";
  const char* second = m->secondName;
  const int face = FaceIndex(m);
  if (face >= 10 && face <= 14 && m->character != 34) {
    first = GetCrewNameLine1(seat) ? GetCrewNameLine1(seat) : "";
    second = GetCrewNameLine2(seat);
  }
  char line1[128], line2[128];
  std::snprintf(line1, sizeof line1, "%s", first);
  line2[0] = '\0';
  if (second && second[0]) {
    std::snprintf(line2, sizeof line2, "%s", second);
  } else if (char* blank = std::strchr(line1, ' ')) {
    *blank = '\0';
    std::snprintf(line2, sizeof line2, "%s", blank + 1);
  }
  const bool two = line2[0] != '\0';
  const float x = kVersusNamePos(seat, 0), y = kVersusNamePos(seat, 1);
  const float w = std::max(TextWidthBold(line1), two ? TextWidthBold(line2) : 0.0f);
  if (TextureRecord* box = Banner(0)) {
    Sprite s;
    s.texture = box;
    s.x = x;
    s.y = y;
    s.flags = static_cast<uint8_t>(s.flags & ~kSpriteCentred);
    s.colour[3] = g_frame.alpha;
    HudDrawSized(s, w, two ? 0.05f : 0.025f);
  }
  DrawTextBold(x, y, line1, 1.0f, 1.0f, 1.0f, 1.0f, g_frame.alpha);
  if (two) DrawTextBold(x, y + kVersusNameLineStep(), line2, 1.0f, 1.0f, 1.0f, 1.0f, g_frame.alpha);
}

void DrawLineUp(const EnemyCarRecord& car) {
  g_frame.lastLineUp = true;
  const int model = car.model;
  const Passenger* driver = car.seat[0];
  const int driverCharacter = driver ? driver->character : -1;
  if (driverCharacter == 33) {
    g_frame.lastPicture = 188;
    Draw(188, 0.5f, 0.5f, true);
    return;
  }
  int g = GroupOffset(model);
  if (driverCharacter == 34) g = 189;
  if (driverCharacter == 35) g = 218;
  const bool faces = !Between(model, 80, 97);
  if (faces) {
    int drawn = 0;
    for (int seat = 0; seat < 4; ++seat) {
      const Passenger* m = car.seat[seat];
      if (!IsLineUpMember(m)) continue;
      const float x = kVersusCrewPos(seat, 0);
      const float y = Between(model, 13, 16) ? kVersusCrewYAlt(seat) : kVersusCrewPos(seat, 1);
      int face;
      const float* chroma = nullptr;
      float chromaPair[2];
      if (m->HasWeapon53to60()) {
        face = 180 + ((m->weapon + 3) & 7);
      } else if (m->character == 33) {
        face = 180 + (GetStageNumber() & 7);
      } else if (m->character == 34) {
        face = 189 + FaceIndex(m);
        chromaPair[0] = car.seatChromaU[seat];
        chromaPair[1] = car.seatChromaV[seat];
        chroma = chromaPair;
      } else if (m->character == 35) {
        face = 218 + FaceIndex(m);
      } else {
        face = g + FaceIndex(m);
      }
      const bool tinted = drawn < 2;
      Draw(face, x, y, true, tinted ? kVersusCrewTintR() : 1.0f, tinted ? kVersusCrewTintG() : 1.0f,
           tinted ? kVersusCrewTintB() : 1.0f, chroma);
      ++drawn;
      const int badge = seat == 0 ? 122 : car.IsTurretSeat(seat) ? 136 : WeaponBadge(m->weapon);
      Draw(badge, x + kVersusCrewOffsetX(), y + kVersusCrewOffsetY(), true);
    }
  }
  // The car picture.
  const float chromaCar[2] = {car.widget.chromaU, car.widget.chromaV};
  const float* carChroma = driverCharacter == 34 ? chromaCar : nullptr;
  if (Between(model, 80, 83) || Between(model, 85, 88)) {
    static constexpr int kOwn[2][4] = {{59, 117, 30, 88}, {60, 118, 31, 89}};
    static constexpr int kGroup[4] = {32, 90, 3, 61};
    const int k = model <= 83 ? model - 80 : model - 85;
    g = kGroup[k];
    int picture = kOwn[model <= 83 ? 0 : 1][k];
    if (picture == 59 && driverCharacter == 35) picture = 245;
    if (picture == 59 && driverCharacter == 34) picture = 216;
    if (picture == 60 && driverCharacter == 35) picture = 246;
    if (picture == 60 && driverCharacter == 34) picture = 217;
    Draw(picture, 0.5f, 0.57f, true, 1.0f, 1.0f, 1.0f, carChroma);
  } else {
    int picture = g + 21;
    if (Between(model, 76, 79)) picture = g + 22;
    else if (model == 5 || model == 7 || model == 9 || model == 11) picture = g + 23;
    else if (Between(model, 13, 16)) picture = g + 24;
    else if (Between(model, 18, 21)) picture = g + 25;
    else if (Between(model, 52, 55)) picture = g + 26;
    Draw(picture, kVersusPictureAX(), kVersusPictureAY(), false, 1.0f, 1.0f, 1.0f, carChroma);
  }
  DrawPrompt();
  g_frame.lastPicture = g + 20;
  Draw(g + 20, kVersusPictureBX(), kVersusPictureBY(), true);
  if (!faces) return;
  for (int seat = 0; seat < 4; ++seat) {
    const Passenger* m = car.seat[seat];
    if (IsLineUpMember(m)) DrawNameBox(seat, m);
  }
}

}  // namespace

void StartVersusBanner() {
  VersusBanner.clock = 0.0f;
  VersusBanner.rate = 1.0f;
  VersusBanner.showing = 1;
}

bool IsVersusBannerShowing() { return VersusBanner.showing != 0; }

void ResetVersusBanner() {
  VersusBanner.clock = 0.0f;
  VersusBanner.rate = 1.0f;
  VersusBanner.showing = 0;
  VersusBanner.groupIndex = GameRand() & 3;
}

int GetVersusBannerPicture() { return g_frame.lastPicture; }
bool IsVersusBannerLineUp() { return g_frame.lastLineUp; }

void DrawVersusBanner() {
  VersusBannerState& b = VersusBanner;
  g_frame.lastPicture = -1;
  g_frame.lastLineUp = false;
  const EnnemyCar& lead = EnnemyCars[0];
  float step = GetFrameTime() * b.rate;
  if (CarModelTraitsOf(lead.model).specialRun) step *= 0.75f;
  b.clock += step;
  if (b.rate < 0.0f && b.clock < 0.0f) b.showing = 0;
  // The clock runs to 2 (one second in, one held), then turns back from 1 so
  // that the fade out follows the hold at once: 1 s in, 1 s held, 1 s out.
  if (b.clock >= 2.0f && b.rate > 0.0f) {
    b.rate = -1.0f;
    b.clock = 1.0f;
  }
  if (!b.showing) return;
  g_frame.alpha = std::clamp(b.clock, 0.0f, 1.0f);

  const EnemyCarRecord& car = *GetCurrentEnemyCar();
  const int model = car.model;
  if (car.aiDriver.pattern == kMirrorCarPattern) {
    g_frame.lastPicture = 151;
    Draw(151, 0.5f, 0.5f, true);
    return;
  }
  if (HasOwnPicture(model)) {
    g_frame.lastPicture = OwnPicture(model);
    Draw(g_frame.lastPicture, 0.5f, 0.5f, true);
    if (!CarModelTraitsOf(model).boss) DrawPrompt();
    return;
  }
  const int limit = Between(model, 85, 88) ? 2 : 1;
  if (GetEnemyCarCount() > limit) {
    g_frame.lastPicture = 170 + (b.groupIndex & 3);
    Draw(g_frame.lastPicture, 0.5f, 0.5f, true);
    return;
  }
  DrawLineUp(car);
}
