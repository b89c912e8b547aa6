// The laboratory's screen: its pictures, the entry with the experiment, the
// frame (tier buttons, drag and drop between the seats and the table, the pad
// focus, the way out) and the picture with the report.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/input/input.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "economy/crew_records.h"
#include "stops/laboratory.h"
#include "stops/shop_screen.h"
#include "stops/shop_screen_draw.h"
#include "stops/stop_cursors.h"
#include "stops/texture_loaders.h"
#include "tuning/tuning.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"
#include "stops/pictures_internal.h"
#include "stops/seat_drop.h"

namespace {

constexpr int kLeftButton = 0;
// How far the tier number's top stands above its buttons' tops: the digits'
// height and a small gap.
constexpr float kTierTextLift = 0.085f;
constexpr const char kCreatureName[] = "Quillo";

// The loader's four pictures: the background and the table, each plain and with
// the report. Kept apart from the state: a new trip keeps the loaded pictures.
enum { kTexBackground, kTexBackgroundReport, kTexTable, kTexTableReport, kTexCount };
TextureRecord* g_textures[kTexCount] = {};

// Each record the laboratory moves (the four crew records and the subject)
// reads its names from its own storage: after a load the crew's names point
// into the car's per-seat buffers, which the next save refills seat by seat
// from those pointers, so two records exchanged between seats would both save
// one name.
PinnedNameSlot g_pinnedNames[5];

LabState& Lab() { return GetLabState(); }
PlayerCar& Car() { return PlayerCarObject; }
Passenger* Member(int s) { return s >= 0 && s < 4 ? Car().seat[s] : nullptr; }
bool SeatExists(int s) { return s >= 0 && s < 4 && Car().HasSeat(s) && Car().seat[s] != nullptr; }
bool IsLiving(const Passenger* m) {
  return m != nullptr && m->active && !m->dead && m->health > 0.0f && m->character != kEmptySeatCharacter;
}
bool HasSubject() { return LabSubject.character != kEmptySeatCharacter; }

void PinNames() {
  Passenger* records[5] = {&Car().crew[0], &Car().crew[1], &Car().crew[2], &Car().crew[3], &LabSubject};
  PinRecordNames(records, 5, g_pinnedNames);
}

void Place(BoxedSprite& w, TextureRecord* texture, float x, float y) {
  w.texture = texture;
  w.x = x;
  w.y = y;
  w.FitBoxToTexture();
  for (int c = 0; c < 4; ++c) {
    w.colour[c] = 1.0f;
    w.addColour[c] = 0.0f;
  }
}
void Highlight(Sprite& s) {
  s.colour[0] = kHighlightColourRed();
  s.colour[1] = kHighlightColourGreen();
  s.colour[2] = kHighlightColourBlue();
}
bool UnderCursor(const BoxedSprite& w) {
  return w.texture != nullptr && w.ContainsPoint(Lab().cursorX, Lab().cursorY, 0.0f, 0.0f);
}
void Draw(Sprite s) {
  if (s.texture != nullptr) DrawSprites(&s, 1, 0.0f, 0.0f);
}

// The shop lays the seat column out; its tiles and cards are copied here.
void RefreshSeats() {
  UpdateShopScreen();
  CopyShopSeatTiles(Lab().w.seatTile);
  CopyShopSeatCards(Lab().w.seatCard);
}

// The table's record and a seat's exchange; the weapons, bonus and extra item
// stay with the seat, and the record now on the table has none.
void TableToSeat(Passenger& seat) {
  Passenger& subject = LabSubject;
  const int32_t weapon = seat.weapon, spare = seat.spareWeapon, upgrade = seat.upgradeLevel;
  const uint8_t extra = seat.item57Flag;
  SwapCrewRecords(seat, subject);
  seat.weapon = weapon;
  seat.spareWeapon = spare;
  seat.upgradeLevel = upgrade;
  seat.item57Flag = extra;
  subject.weapon = kNoWeapon;
  subject.spareWeapon = kNoWeapon;
  subject.item57Flag = 0;
  subject.upgradeLevel = 0;
}

// A seat's member onto the table without his weapons: the seat keeps them, in
// the record that comes off the table.
void SeatToTable(Passenger& member) {
  Passenger& subject = LabSubject;
  subject.weapon = member.weapon;
  subject.upgradeLevel = member.upgradeLevel;
  subject.spareWeapon = member.spareWeapon;
  subject.item57Flag = member.item57Flag;
  member.weapon = kNoWeapon;
  member.spareWeapon = kNoWeapon;
  member.upgradeLevel = 0;
  member.item57Flag = 0;
  SwapCrewRecords(member, subject);
}

void SwapSeats(int a, int b) {
  SwapCrewRecords(*Member(a), *Member(b));
  std::swap(Car().seats.seatModule[a], Car().seats.seatModule[b]);
}

// The seat a drop at the cursor lands on: among the existing seats other than
// `except` whose card or tile meets a portrait-sized box at the cursor, the one
// whose card centre is nearest; -1 for none.
int FindDropSeat(int except) {
  LabState& lab = Lab();
  BoxedSprite probe;
  probe.texture = GetCrewHealthIcon(nullptr, false);
  if (probe.texture == nullptr) probe.texture = GetLabDragIcon();
  probe.x = lab.cursorX;
  probe.y = lab.cursorY;
  probe.FitBoxToTexture();
  bool accepts[4];
  for (int s = 0; s < 4; ++s) accepts[s] = s != except && SeatExists(s);
  return FindNearestSeatUnder(probe, lab.w.seatCard, lab.w.seatTile, lab.w.seatCard, accepts, lab.cursorX, lab.cursorY);
}

void PickUp() {
  LabState& lab = Lab();
  for (int s = 0; s < 4; ++s) {
    if (!SeatExists(s) || !IsLiving(Member(s))) continue;
    if (!lab.w.seatCard[s].ContainsPoint(lab.cursorX, lab.cursorY, 0.0f, 0.0f)) continue;
    lab.dragIndex = s;
    PlayUiSound(kPickUpSound);
    return;
  }
  if (HasSubject() && UnderCursor(lab.w.table)) {
    lab.dragIndex = kLabTableIndex;
    PlayUiSound(kPickUpSound);
  }
}

// The tier buttons and the leave button clicked.
void HandleClicks() {
  LabState& lab = Lab();
  if (!WasMouseButtonClicked(kLeftButton) || lab.dragIndex != kLabNothingDragged) return;
  if (UnderCursor(lab.w.leave) && (lab.w.leave.flags & kSpriteDrawn) != 0) {
    PlayUiSound(kUiConfirmSound);
    LeaveLaboratory();
    return;
  }
  if (lab.reportShown) return;
  if (UnderCursor(lab.w.tierDown)) lab.tier = std::max(lab.tier - 1, 1);
  if (UnderCursor(lab.w.tierUp)) lab.tier += 1;
  lab.tier = std::min(lab.tier, kLabMaxTier());
}

// The pad's focus moves and takes the cursor along.
void HandlePad() {
  LabState& lab = Lab();
  const bool r = lab.reportShown;
  // Up, down, left, right for each focus.
  const int table[8][4] = {
      {3, 1, 7, 4},
      {0, 2, 7, 4},
      {1, 3, 7, 4},
      {2, 0, 7, 4},
      {4, 4, 0, r ? 7 : 5},
      {r ? 7 : 6, r ? 7 : 6, r ? 7 : 4, r ? 7 : 6},
      {r ? 7 : 5, r ? 7 : 5, r ? 7 : 5, 7},
      {r ? 4 : 6, 0, r ? 4 : 6, 0},
  };
  const int directions[4] = {kDirectionUp, kDirectionDown, kDirectionLeft, kDirectionRight};
  bool moved = false;
  for (int d = 0; d < 4; ++d) {
    if (!WasDirectionReleased(directions[d])) continue;
    lab.focus = table[std::clamp(lab.focus, 0, 7)][d];
    moved = true;
  }
  if (!moved) return;
  const BoxedSprite* target = nullptr;
  switch (lab.focus) {
    case kLabFocusTable: target = &lab.w.table; break;
    case kLabFocusTierUp: target = &lab.w.tierUp; break;
    case kLabFocusTierDown: target = &lab.w.tierDown; break;
    case kLabFocusLeave: target = &lab.w.leave; break;
    default: target = &lab.w.seatCard[lab.focus]; break;
  }
  SetPadCursorPosition(target->x, target->y);
  lab.cursorX = target->x;
  lab.cursorY = target->y;
}

void LayOutWidgets() {
  LabState& lab = Lab();
  LabWidgets& w = lab.w;
  if (!lab.reportShown) {
    TextureRecord* minus = nullptr;
    TextureRecord* plus = nullptr;
    GetSlotBetButtonTextures(&minus, &plus);
    Place(w.tierDown, minus, kLabTierDownButtonX(), kLabTierDownButtonY());
    Place(w.tierUp, plus, kLabTierUpButtonX(), kLabTierUpButtonY());
  }
  Place(w.leave, GetStopLeaveTexture(), kStopButtonX(), kStopButtonY());
  Place(w.table, g_textures[lab.reportShown ? kTexTableReport : kTexTable], kLabTableX(), kLabTableY());
}

// The subject line of the report: "Subject: " with the names (the prefix for an
// experimented subject); a line longer than the width moves its last word down.
std::vector<std::string> SubjectLine(const Passenger& s) {
  auto text = [](const char* t) { return t != nullptr ? t : ""; };
  const bool second = s.secondName != nullptr && s.secondName[0] != '\0';
  char line[256];
  if (s.experimented) {
    if (second)
      std::snprintf(line, sizeof line, "Subject: %s %s %s", text(s.namePrefix), text(s.firstName), s.secondName);
    else
      std::snprintf(line, sizeof line, "Subject: %s %s", text(s.namePrefix), text(s.firstName));
  } else if (second) {
    std::snprintf(line, sizeof line, "Subject: %s %s", text(s.firstName), s.secondName);
  } else {
    std::snprintf(line, sizeof line, "Subject: %s", text(s.firstName));
  }
  std::string first = line;
  if (static_cast<int>(first.size()) <= kLabSubjectLineWidth) return {first};
  const size_t space = first.rfind(' ');
  return {first.substr(0, space), first.substr(space + 1)};
}

void DrawLines(const std::vector<std::string>& lines, float x, float& y) {
  for (const std::string& line : lines) {
    DrawTextBold(x, y, line.c_str(), 1.0f, kLabReportColourRed(), kLabReportColourGreen(), kLabReportColourBlue(),
                 1.0f);
    y += kLabReportLineStep();
  }
}

}  // namespace

// ---- Loader ----

void LoadLaboratoryTextures() {
  for (TextureRecord*& t : g_textures) t = RegisterTextureHighlighted("gvx", 0, 0);
}

void SetLabTextures(TextureRecord* background, TextureRecord* backgroundReport, TextureRecord* table,
                           TextureRecord* tableReport) {
  g_textures[kTexBackground] = background;
  g_textures[kTexBackgroundReport] = backgroundReport;
  g_textures[kTexTable] = table;
  g_textures[kTexTableReport] = tableReport;
}

TextureRecord* GetLabDragIcon() {
  const int i = Lab().dragIndex;
  if (i == kLabTableIndex) return GetCrewHealthIcon(&LabSubject, false);
  if (i >= 0 && i < 4) return GetCrewHealthIcon(Member(i), false);
  return nullptr;
}

void PinLabSubjectNames() { PinNames(); }

bool IsLabEntrySubjectOnTable() {
  const LabState& lab = Lab();
  return LabSubject.character != kEmptySeatCharacter && LabSubject.character == lab.entryCharacter &&
         LabSubject.serial == lab.entrySerial;
}

// ---- The experiment ----

void RunLabExperiment() {
  LabState& lab = Lab();
  Passenger& s = LabSubject;
  lab.reportTemplate = GameRand() % kLabTemplateCount;
  for (int i = 0; i < kLabWordCount; ++i)
    lab.words[i] = GameRand() % GetLabWordTableSize(GetLabWordSlotTable(i));
  lab.statPointText = nullptr;
  if (s.experimented) {
    // A second experiment: the subject becomes the creature.
    s.experimented = 0;
    s.firstName = kCreatureName;
    s.secondName = nullptr;
    s.character = kLabCreatureCharacter;
    lab.entryCharacter = kLabCreatureCharacter;
    lab.goodText = kLabCreatureText;
    lab.badText = nullptr;
    lab.goodOutcome = lab.badOutcome = kLabNoOutcome;
    lab.statPoints = 0;
    return;
  }
  s.experimented = 1;
  const int tier = std::clamp(lab.experimentTier, 0, kLabMaxTier());
  const LabRoll roll = RollLabOutcomes(tier);
  lab.badOutcome = roll.bad;
  lab.goodOutcome = roll.good;
  lab.goodText = GetLabGoodText(roll.good);
  lab.badText = GetLabBadText(roll.bad);
  lab.statPoints = roll.statPoints;
  lab.statPointText = GetLabStatPointText(roll.statPoints);
  AddRandomStatPoints(s, lab.statPoints);
  ApplyLabGoodOutcome(s, lab.goodOutcome);
  ApplyLabBadOutcome(s, lab.badOutcome);
}

// ---- Entry ----

void EnterLaboratory() {
  LabState& lab = Lab();
  Passenger& s = LabSubject;
  lab.goodOutcome = lab.badOutcome = kLabNoOutcome;
  lab.goodText = lab.badText = lab.statPointText = nullptr;
  lab.statPoints = 0;
  lab.reportShown = s.character != kEmptySeatCharacter;
  // Too many forks since the subject was left: it is gone.
  if (lab.tier < 0) {
    ResetLaboratory();
    lab.reportShown = false;
  }
  lab.entryCharacter = s.character;
  lab.entrySerial = s.serial;
  if (lab.reportShown) RunLabExperiment();
  PlayMusic(lab.reportShown ? kLabReportMusic : kLabMusic, true);
  PinNames();
  LayOutWidgets();
  RefreshSeats();
  lab.tier = 1;
  lab.experimentTier = 1;
  lab.dragIndex = kLabNothingDragged;
  lab.focus = 0;
}

// ---- Leaving ----

namespace {
void KeepLabOnLeaving() {
  LabState& lab = Lab();
  PlayerCar& car = Car();
  car.RefillDriverSeat();
  car.RefreshSeats(false);
  lab.experimentTier = lab.tier;
  // A money outcome is owed only for a subject taken off the table.
  const int bad = lab.badOutcome;
  if ((bad == 4 || bad == 9 || bad == 14 || bad == 19) && LabSubject.character != lab.entryCharacter &&
      LabSubject.serial != lab.entrySerial)
    AddMoney(-GetLabBadMoneyCharge(bad, GetMoney()), false);
  lab.goodOutcome = lab.badOutcome = kLabNoOutcome;
  // Whoever lies on the table after an experiment is gone.
  if (lab.reportShown) ResetLaboratory();
  lab.dragIndex = kLabNothingDragged;
}
}  // namespace

void LeaveLaboratory() {
  KeepLabOnLeaving();
  RequestScreen(ScreenState::Driving);
}

void LeaveLaboratoryForSave() {
  if (GetScreenState() == ScreenState::Laboratory) KeepLabOnLeaving();
}

// ---- The frame ----

void DropLabMember() {
  LabState& lab = Lab();
  const int from = lab.dragIndex;
  bool moved = false;
  PinNames();
  if (from != kLabTableIndex && from >= 0 && UnderCursor(lab.w.table)) {
    // The table wins over a seat under it.
    SeatToTable(*Member(from));
    moved = true;
  } else {
    const int target = FindDropSeat(from == kLabTableIndex ? -1 : from);
    if (target >= 0 && from == kLabTableIndex) {
      TableToSeat(*Member(target));
      moved = true;
    } else if (target >= 0 && from >= 0) {
      SwapSeats(from, target);
      moved = true;
    }
  }
  if (moved) {
    PlayUiSound(kPlacedSound);
    RefreshSeats();
    // The driver's seat is never left empty while anyone rides along.
    if (Member(0) != nullptr && Member(0)->character == kEmptySeatCharacter) {
      for (int s = 1; s < 4; ++s) {
        if (!SeatExists(s) || Member(s)->character == kEmptySeatCharacter) continue;
        SwapSeats(0, s);
        RefreshSeats();
        break;
      }
    }
  } else {
    PlayUiSound(kRefusedSound);
  }
  lab.dragIndex = kLabNothingDragged;
}

void UpdateLaboratory() {
  LabState& lab = Lab();
  LayOutWidgets();
  if (IsScreenChangePending()) return;
  lab.cursorX = GetCursorX();
  lab.cursorY = GetCursorY();
  HandlePad();
  // The shop's seat column highlights the card under this cursor.
  GetShopScreenState().cursorX = lab.cursorX;
  GetShopScreenState().cursorY = lab.cursorY;
  if (lab.dragIndex != kLabNothingDragged) {
    const float glow = 0.25f * std::fabs(std::sin(GetGameTime() * 4.0f));
    for (int c = 0; c < 3; ++c) lab.w.table.addColour[c] = glow;
  }
  HandleClicks();
  if (IsScreenChangePending()) return;
  if (lab.dragIndex != kLabNothingDragged && !IsMouseButtonDown(kLeftButton)) {
    DropLabMember();
  } else if (lab.dragIndex == kLabNothingDragged && IsMouseButtonDown(kLeftButton)) {
    PickUp();
  }
}

// ---- The picture ----

LabReportLines BuildLabReportLines() {
  const LabState& lab = Lab();
  LabReportLines lines;
  lines.subject = SubjectLine(LabSubject);
  lines.report = WrapLabText(FormatLabReport(lab.reportTemplate, lab.words), kLabReportWidth);
  std::string results = lab.statPointText != nullptr ? lab.statPointText : "";
  if (lab.goodText != nullptr) results += lab.goodText;
  lines.results = WrapLabText(results, kLabResultsWidth);
  if (lab.badText != nullptr) lines.bad = WrapLabText(lab.badText, kLabResultsWidth);
  return lines;
}

void DrawLaboratory() {
  LabState& lab = Lab();
  LabWidgets& w = lab.w;
  // 1. The background from the top-left corner, the seat tiles.
  Sprite background;
  background.texture = g_textures[lab.reportShown ? kTexBackgroundReport : kTexBackground];
  background.flags = static_cast<uint8_t>(background.flags & ~kSpriteCentred);
  background.x = background.y = 0.0f;
  Draw(background);
  for (int s = 0; s < 4; ++s)
    if (SeatExists(s)) Draw(w.seatTile[s]);
  // 2. The seat cards.
  DrawSeatCardsLab(lab.dragIndex != kLabNothingDragged);
  // 3. and 4. The buttons under the cursor, the tier.
  if (UnderCursor(w.leave)) Highlight(w.leave);
  if (!lab.reportShown) {
    for (BoxedSprite* b : {&w.tierUp, &w.tierDown}) {
      if (UnderCursor(*b)) Highlight(*b);
      Draw(*b);
    }
    // The tier stands centred over the gap between its two buttons, clear of
    // both: no lower than its set line allows, and above the buttons' tops.
    char tier[16];
    std::snprintf(tier, sizeof tier, "%d", lab.tier);
    const float top = std::min(w.tierUp.box.top, w.tierDown.box.top);
    const float x = (w.tierUp.x + w.tierDown.x) * 0.5f - TextWidthPixelHiRes(tier) * 0.5f;
    const float y = std::min(kLabTierTextY(), top - kTierTextLift);
    DrawTextPixelHiRes(x, y, tier, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  // 5. The leave button, the table and the subject on it.
  Draw(w.leave);
  Draw(w.table);
  if (HasSubject()) {
    Sprite portrait;
    portrait.texture = GetCrewHealthIcon(&LabSubject, false);
    portrait.x = kLabTableX() + kLabSubjectOffsetX();
    portrait.y = kLabTableY() + kLabSubjectOffsetY();
    Draw(portrait);
  }
  // 6. The report, while the subject of the entry is still on the table.
  if (!lab.reportShown || !IsLabEntrySubjectOnTable()) return;
  const LabReportLines lines = BuildLabReportLines();
  SetLinearFiltering(0);
  const float r = kLabReportColourRed(), g = kLabReportColourGreen(), b = kLabReportColourBlue();
  DrawTextBold(kLabSubjectLineX(), kLabSubjectLineY(), lines.subject[0].c_str(), 1.0f, r, g, b, 1.0f);
  if (lines.subject.size() > 1)
    DrawTextBold(kLabSubjectLine2X(), kLabSubjectLine2Y(), lines.subject[1].c_str(), 1.0f, r, g, b, 1.0f);
  float y = kLabReportY();
  DrawLines(lines.report, kLabReportX(), y);
  DrawTextBold(kLabReportBlock2X(), kLabReportBlock2Y(), "Results:", 1.0f, r, g, b, 1.0f);
  y = kLabReportBlock3Y();
  DrawLines(lines.results, kLabReportBlock3X(), y);
  y += kLabReportLineStep();
  DrawLines(lines.bad, kLabReportBlock3X(), y);
  SetPointFiltering(0);
}
