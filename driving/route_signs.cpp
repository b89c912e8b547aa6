// The route signs at a fork: two boards slide down once the stage is over, each
// naming a place, the kilometres left after that branch, the stop on it and
// what the next stage brings; a click on a board takes that branch, and the
// choice advances the stage, takes off the branch's kilometres and goes on to
// the stop or the next stretch of road.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "trip/car_model_traits.h"
#include "cars/car_objects.h"
#include "enemies/enemy_car.h"
#include "road/encounter_director.h"
#include "trip/picture_screen_state.h"
#include "economy/laboratory_state.h"
#include "driving/hud_state.h"
#include "trip/name_tables.h"
#include "trip/picture_sequence.h"
#include "cars/victims_list.h"
#include "tuning/tuning.h"
#include "driving/trip_end.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "trip/car_models.h"

RouteSignState RouteSigns;

namespace {

constexpr int kFinalRunFlag = 0x100000;
constexpr float kBoardX[2] = {0.33f, 0.67f};
constexpr float kWidestPlaceName = 0.290344f;
constexpr int kPlaceNameCut = 19;

int Side(bool left) { return left ? 0 : 1; }
float SignY() { return RouteSigns.slide * 0.3f - 0.15f; }
bool IsOdd(int v) { return (v & 1) != 0; }

bool HasShop(bool left) { return left ? HasShopStopLeft() : HasShopStopRight(); }
bool HasSlot(bool left) { return left ? HasSlotStopLeft() : HasSlotStopRight(); }
bool HasRoulette(bool left) { return left ? HasRouletteStopLeft() : HasRouletteStopRight(); }
bool HasLab(bool left) { return left ? HasLabStopLeft() : HasLabStopRight(); }
int ForkKm(bool left) { return left ? GetLeftForkKm() : GetRightForkKm(); }

TextureRecord* SignTexture(int i) { return i >= 0 && i < kRouteSignTextureCount ? HudPictures.routeSigns[i] : nullptr; }

void DrawOne(const Sprite& s) { HudDraw(s); }

void ClearSprite(BoxedSprite& s) {
  s.texture = nullptr;
  s.FitBoxToTexture();
}

// The milestone picture comes before the next screen; it returns to `next`.
void ShowMilestoneFirst(int next) {
  RouteSigns.hint = 0;
  SetPictureScreenReturn(next);
  SwitchScreenNow(ScreenState::PictureScreenReturn, true);
  RunScreenEnter(ScreenState::PictureScreenReturn);
}

// The next stretch of road: the other driving state, so the driving screen is
// entered again.
int OtherDrivingState() {
  return GetScreenState() == ScreenState::Driving ? ScreenState::DrivingResume : ScreenState::Driving;
}

void RollPlaceName(int side) {
  RouteSignState& r = RouteSigns;
  int* part = r.placePart[side];
  const char** text = r.placeText[side];
  if (GameRand() & 1) {
    text[0] = RandomPlaceAdjective(&part[0]);
    text[1] = RandomPlaceNoun(&part[1]);
    text[2] = RandomPlaceSuffix(&part[2]);
    std::snprintf(r.place[side], kPlaceNameSize, "%s %s %s", text[0] ? text[0] : "", text[1] ? text[1] : "",
                  text[2] ? text[2] : "");
  } else {
    part[0] = -1;
    text[0] = nullptr;
    text[1] = RandomPlaceNoun(&part[1]);
    text[2] = RandomPlaceSuffix(&part[2]);
    std::snprintf(r.place[side], kPlaceNameSize, "%s %s", text[1] ? text[1] : "", text[2] ? text[2] : "");
  }
}

void RecordPlace(int side) {
  const char* const* t = RouteSigns.placeText[side];
  SetVictimPlace(t[0], t[1], t[2]);
}

void TakeRoute(bool left) {
  RouteSignState& r = RouteSigns;
  const int side = Side(left);
  if (!r.chosen[side]) return;
  RecordPlace(side);
  r.chosen[side] = 0;
  const int s = GetStageNumber();
  AdvanceStage();
  SetChosenForkSide(left ? 1 : 0);
  SubtractKm(ForkKm(left));
  if (IsSpecialRunWon()) {
    ChooseEnding();
    return;
  }
  int next = ScreenState::Driving;
  if (GetGameType() == 1) {
    next = ScreenState::Driving;
  } else if (HasShop(left)) {
    next = ScreenState::Shop;
    // The tutorial car's first fork explains the shop before it opens: the
    // picture sequence's shop page, which then goes on to the shop.
    if (GetStageNumber() == 1 && PlayerCarObject.model == kTutorialCarModel) {
      SetPictureSequenceReturn(ScreenState::Shop);
      SetPictureSequencePage(3);
      next = ScreenState::PictureSequence;
    }
  } else if (HasLab(left)) {
    next = IsLabOccupied() || IsOdd(s) ? ScreenState::Laboratory : ScreenState::RerollStop;
  } else if (HasSlot(left)) {
    next = IsOdd(s) ? ScreenState::SlotMachine : ScreenState::WsStop;
  } else if (HasRoulette(left)) {
    next = (s & 3) != 0 || !IsSwStopAvailable() ? ScreenState::RussianRoulette : ScreenState::SwStop;
  }
  if (CheckTripMilestone()) {
    ShowMilestoneFirst(next);
    return;
  }
  RequestScreen(next == ScreenState::Driving ? OtherDrivingState() : next);
}

void DrawText(float x, float y, const char* text) { DrawTextPlain(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f); }

}  // namespace

// ---- Stage reset and place names ----

void CutPlaceNameToBoard(char* name) {
  if (TextWidthPlain(name) <= kWidestPlaceName) return;
  if (std::strlen(name) > static_cast<size_t>(kPlaceNameCut)) name[kPlaceNameCut] = '\0';
  // Wide letters make some 19-character names longer than the board.
  for (size_t n = std::strlen(name); n > 0 && TextWidthPlain(name) > kWidestPlaceName; --n) name[n - 1] = '\0';
}

void ResetRouteSigns() {
  RouteSignState& r = RouteSigns;
  r.slide = 0.0f;
  r.chosen[0] = r.chosen[1] = 0;
  r.hint = 1;
  r.shopVariant[0] = GameRand() & 7;
  r.shopVariant[1] = GameRand() & 7;
  if (r.shopVariant[0] == r.shopVariant[1]) r.shopVariant[0] ^= 7;
  // The HUD's part of the stage reset: no loot held, the model-99 zone marks full.
  HudState.heldLootSlot = -1;
  for (float& level : HudState.zoneOverlayLevel) level = 1.0f;
}

void MakePlaceNames(bool recordPlace) {
  RollPlaceName(0);
  RollPlaceName(1);
  if (recordPlace) RecordPlace(0);
}

// ---- Stops by stage ----

const char* GetRouteStopLabel(bool left) {
  const int stage = GetStageNumber();
  if (HasShop(left)) return "SHOP!";
  if (HasSlot(left)) return IsOdd(stage) ? "SLOT!" : "W.S!";
  if (HasRoulette(left)) return (stage & 3) != 0 || !IsSwStopAvailable() ? "R.R.!" : "S.W.!";
  if (HasLab(left)) return IsLabOccupied() || IsOdd(stage) ? "LAB!" : "!@#$";
  return nullptr;
}

int GetRouteStopPicture(bool left) {
  const int stage = GetStageNumber();
  if (HasLab(left)) return IsLabOccupied() ? 16 : IsOdd(stage) ? 15 : 19;
  if (HasSlot(left)) return IsOdd(stage) ? 5 : 17;
  if (HasRoulette(left)) return (stage & 3) != 0 ? 6 : IsSwStopAvailable() ? 18 : 6;
  if (HasShop(left)) return 7 + (RouteSigns.shopVariant[Side(left)] & 7);
  return -1;
}

int GetRouteSignKm(bool left) {
  const long long km = static_cast<long long>(GetKmLeft()) - ForkKm(left);
  return static_cast<int>(std::clamp(km, 1LL, 2147483647LL));
}

TextureRecord* GetRouteSignIconTexture(int i) {
  return i >= 0 && i < kRouteKindIconCount ? HudPictures.routeKindIcons[i] : nullptr;
}

void PickRouteSignIcon(Sprite* sprite, int kind, bool left) {
  if (!sprite) return;
  const bool rerolled = IsForkSideRerolled(left);
  int icon = -1;
  switch (kind) {
    case 1: icon = 3; break;
    case 2: icon = 9; break;
    case 3: icon = 4; break;
    case 4: icon = 7; break;
    case 5: icon = 8; break;
    case 6: icon = 5; break;
    case 9: icon = 10; break;
    case 12: icon = 6; break;
    case 13: icon = 2; break;
    case 14: sprite->texture = GetRouteSignIconTexture(13); return;
    case 15: sprite->texture = GetRouteSignIconTexture(12); return;
    case 16: sprite->texture = GetRouteSignIconTexture(14); return;
    case 8: {
      // The scheduled special of the side: a boss, the big wave, or one of the
      // scripted layouts; any other code (a special run among them) shows no
      // icon rather than the one drawn before it.
      const int code = GetForkEncounterCode(left);
      if (code == 1) icon = 1;
      else if (code == 2) icon = 0;
      else if (code >= 8 && code <= 1024 && (code & (code - 1)) == 0) icon = 11;
      sprite->texture = GetRouteSignIconTexture(icon);
      return;
    }
    default:
      sprite->texture = nullptr;
      return;
  }
  sprite->texture = GetRouteSignIconTexture(rerolled ? 11 : icon);
}

// ---- Drawing ----

void DrawSingleRouteSign() {
  RouteSignState& r = RouteSigns;
  const float y = SignY();
  r.board[1].x = 20.5f;
  r.board[1].y = y;
  r.board[1].FitBoxToTexture();
  BoxedSprite& b = r.board[0];
  b.texture = SignTexture(IsSpecialRunWon() ? 4 : 3);
  b.x = 0.5f;
  b.y = y;
  b.FitBoxToTexture();
  DrawOne(b);
}

void DrawRouteSigns() {
  RouteSignState& r = RouteSigns;
  // 1. The stop pictures are placed afresh every frame; the loot grid of a
  // model-99 car is drawn with the signs.
  ClearSprite(r.picture[0]);
  ClearSprite(r.picture[1]);
  const int leadModel = EnnemyCars[0].model;
  if (GetCurrentEnemyCar()->model == kLootCarModel) DrawForkPanel();
  // 2.
  if (GetStageEndTime() < 2.0f) return;
  const float ft = GetFrameTime();
  // 3. A replayed stage offers no choice: after a pause the same road again.
  if (GetRepeatCount() != 0) {
    if (leadModel != kEscortCarModel && leadModel != kLootCarModel) {
      r.slide += ft * 0.33f;
      if (r.slide >= 1.0f) {
        r.slide = 0.0f;
        if (CheckTripMilestone())
          ShowMilestoneFirst(ScreenState::Driving);
        else
          RequestScreen(OtherDrivingState());
      }
      return;
    }
    ClearRepeatCount();
  }
  // 4. The slide: in, or out after a choice, which is applied once it is out.
  if (r.chosen[0] || r.chosen[1]) {
    r.slide -= ft * 1.5f;
    if (r.slide < 0.0f) {
      TakeLeftRoute();
      TakeRightRoute();
      r.slide = 0.0f;
    }
  } else if (GetScreenState() != ScreenState::PictureScreenReturn) {
    r.slide = std::min(r.slide + ft * 0.5f, 1.0f);
  }
  // 5.
  if (GetGameType() == 1) return;
  const float y = SignY();
  // 6.
  if (GetRouteFlags() & kFinalRunFlag) {
    DrawSingleRouteSign();
    return;
  }
  // 7. The boards.
  for (int side = 0; side < 2; ++side) {
    BoxedSprite& b = r.board[side];
    b.texture = SignTexture(side);
    b.x = kBoardX[side];
    b.y = y;
    b.colour[3] = 1.0f;
    b.FitBoxToTexture();
    DrawOne(b);
  }
  // 8. The stop pictures (none over a model-99 loot grid).
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const int picture = GetRouteStopPicture(left);
    if (picture < 0 || GetCurrentEnemyCar()->model == kLootCarModel) continue;
    BoxedSprite& p = r.picture[side];
    p.texture = SignTexture(picture);
    p.x = kBoardX[side] + (left ? kRouteSignLeftOffsetX() : kRouteSignRightOffsetX());
    p.y = y + kRouteSignIconOffsetY();
    p.colour[3] = r.slide;
    p.FitBoxToTexture();
    DrawOne(p);
  }
  // 9. What the next stage brings on each branch.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const int32_t* kinds = left ? GetLeftForkSpawnKinds() : GetRightForkSpawnKinds();
    for (int i = 0; i < 4; ++i) {
      BoxedSprite& icon = r.kindIcon[side][i];
      icon.texture = nullptr;
      if (!kinds || kinds[i] == 0) continue;
      PickRouteSignIcon(&icon, kinds[i], left);
      icon.x = (left ? 0.24f : 0.58f) + 0.06f * static_cast<float>(i);
      icon.y = y - 0.01f;
      icon.colour[3] = 1.0f;
      DrawOne(icon);
    }
  }
  // 10. The kilometres left after each branch.
  if (!IsScreenChangePending()) {
    char km[32];
    for (int side = 0; side < 2; ++side) {
      std::snprintf(km, sizeof km, "%dKM", GetRouteSignKm(side == 0));
      DrawText(side == 0 ? 0.27f : 0.66f, y + 0.06f, km);
    }
  }
  // 11. The place names, cut for good when too wide for the board.
  for (int side = 0; side < 2; ++side) {
    char* name = r.place[side];
    name[kPlaceNameSize - 1] = '\0';
    CutPlaceNameToBoard(name);
    DrawText(kBoardX[side] - 0.14f, y - 0.105f, name);
  }
  // 12. The stop labels.
  for (int side = 0; side < 2; ++side) {
    const char* label = GetRouteStopLabel(side == 0);
    if (label) DrawText(side == 0 ? 0.4f : 0.53f, y + 0.06f, label);
  }
  // 13. The blinking hint.
  if (r.hint && SignTexture(2)) {
    Sprite hint;
    hint.texture = SignTexture(2);
    hint.x = 0.5f;
    hint.y = 0.9f;
    hint.colour[3] = std::fabs(std::sin(GetGameTime()));
    DrawOne(hint);
  }
}

// ---- Choice ----

void HitTestRouteSigns() {
  RouteSignState& r = RouteSigns;
  if (GetStageEndTime() < 2.0f) return;
  if (GetScreenState() == ScreenState::Obituary) return;
  if (CheckFallenPassengers(HasTextureBrowser() ? 34 : 33)) return;
  if (IsScreenChangePending()) return;
  if (GetGameType() == 1) {
    r.chosen[0] = 1;
    return;
  }
  const float cx = GetCursorX(), cy = GetCursorY();
  const float glow = 0.25f * std::fabs(std::sin(4.0f * GetGameTime()));
  for (int side = 0; side < 2; ++side) {
    BoxedSprite& b = r.board[side];
    const bool over = b.ContainsPoint(cx, cy, 0.0f, 0.0f) || r.picture[side].ContainsPoint(cx, cy, 0.0f, 0.0f);
    for (int c = 0; c < 3; ++c) b.addColour[c] = over ? glow : 0.0f;
    if (over && r.slide >= 0.66f && WasMouseButtonClicked(0)) {
      r.chosen[side] = 1;
      PlayUiSound(kUiConfirmSound);
    }
  }
}

void TakeLeftRoute() { TakeRoute(true); }
void TakeRightRoute() { TakeRoute(false); }
