// The HUD's save section (the loot slot, the money roll, the route signs and the
// encounter banner inside a saved trip), the welcome line of a new passenger,
// the identity of the R.R.! stop's opponent, and the one drawing path of every
// HUD picture.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "engine/store/save_file.h"
#include "driving/hud_state.h"
#include "trip/name_tables.h"

namespace {

void Note(const Sprite& s, float w, float h) {
  if (GameObserver* o = ActiveGameObserver()) o->OnHudSpriteDrawn(s, w, h);
}

// A place name made from its word indexes: "adjective noun suffix", or "noun
// suffix" without an adjective; all three -1 is no name yet. False when an index
// names no word.
bool RebuildPlace(const int32_t part[3], char* text, const char* words[3]) {
  text[0] = '\0';
  words[0] = words[1] = words[2] = nullptr;
  if (part[0] == -1 && part[1] == -1 && part[2] == -1) return true;  // no name made yet
  words[0] = part[0] == -1 ? nullptr : PlaceAdjectiveAt(part[0]);
  words[1] = PlaceNounAt(part[1]);
  words[2] = PlaceSuffixAt(part[2]);
  if ((part[0] != -1 && !words[0]) || !words[1] || !words[2]) return false;
  if (words[0])
    std::snprintf(text, kPlaceNameSize, "%s %s %s", words[0], words[1], words[2]);
  else
    std::snprintf(text, kPlaceNameSize, "%s %s", words[1], words[2]);
  return true;
}

}  // namespace

// ---- Drawing ----

void HudDraw(const Sprite& sprite) {
  if (!sprite.texture) return;
  Note(sprite, 0.0f, 0.0f);
  Sprite s = sprite;
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

void HudDrawSized(const Sprite& sprite, float w, float h) {
  if (!sprite.texture) return;
  Note(sprite, w, h);
  Sprite s = sprite;
  DrawSpritesSized(&s, 1, 0.0f, 0.0f, w, h);
}

void HudDrawList(Sprite* sprites, int count) {
  if (!sprites || count <= 0) return;
  for (int i = 0; i < count; ++i)
    if (sprites[i].texture) Note(sprites[i], 0.0f, 0.0f);
  DrawSprites(sprites, count, 0.0f, 0.0f);
}

// ---- Save section ----

void SerializeHud() {
  HudOverlayState& h = HudState;
  RouteSignState& r = RouteSigns;
  VersusBannerState& b = VersusBanner;
  // Streamed through copies: a load that finds an impossible value fails and
  // leaves the running state as it was.
  int32_t held = h.heldLootSlot, group = b.groupIndex;
  float slide = r.slide, clock = b.clock, rate = b.rate, money = h.moneyRollTimer;
  uint8_t showing = b.showing, chosenL = r.chosen[0], chosenR = r.chosen[1], hint = r.hint;
  int32_t variant[2] = {r.shopVariant[0], r.shopVariant[1]};
  // A text is written with zeros after its end, so that equal names give equal sections.
  char place[2][kPlaceNameSize] = {};
  for (int side = 0; side < 2; ++side)
    std::memcpy(place[side], r.place[side], strnlen(r.place[side], kPlaceNameSize - 1));
  int32_t part[2][3];
  std::memcpy(part, r.placePart, sizeof part);

  SerializeValue(held);
  SerializeValue(group);
  SerializeValue(slide);
  SerializeValue(clock);
  SerializeValue(rate);
  SerializeValue(money);
  SerializeValue(showing);
  SerializeValue(variant[0]);
  SerializeValue(variant[1]);
  SerializeValue(chosenL);
  SerializeValue(chosenR);
  SerializeValue(hint);
  SerializeBytes(place[0], kPlaceNameSize);
  SerializeBytes(place[1], kPlaceNameSize);
  for (auto& side : part)
    for (int32_t& p : side) SerializeValue(p);

  if (!IsLoadingSave() || HasSaveStreamFailed()) return;
  bool ok = held >= -1 && held <= 3 && group >= 0 && group <= 3;
  ok = ok && std::isfinite(slide) && std::isfinite(clock) && std::isfinite(money);
  ok = ok && (rate == 1.0f || rate == -1.0f);
  for (int32_t v : variant) ok = ok && v >= 0 && v <= 7;
  // The texts in the file are not trusted: they are made again from the words.
  char text[2][kPlaceNameSize] = {};
  const char* words[2][3] = {};
  for (int side = 0; side < 2 && ok; ++side) ok = RebuildPlace(part[side], text[side], words[side]);
  if (!ok) {
    FailSaveStream();
    return;
  }
  h.heldLootSlot = held;
  h.moneyRollTimer = money;
  b.groupIndex = group;
  b.clock = clock;
  b.rate = rate;
  b.showing = showing ? 1 : 0;
  r.slide = slide;
  r.chosen[0] = chosenL ? 1 : 0;
  r.chosen[1] = chosenR ? 1 : 0;
  r.hint = hint ? 1 : 0;
  r.shopVariant[0] = variant[0];
  r.shopVariant[1] = variant[1];
  // A name drawn on its board was cut for good when too wide: when the file's
  // text is the board's cut of the rebuilt name, the name loads cut, so the
  // trip loads to the text it was saved with and saves again to the same bytes.
  for (int side = 0; side < 2; ++side) {
    char cut[kPlaceNameSize];
    std::memcpy(cut, text[side], sizeof cut);
    CutPlaceNameToBoard(cut);
    if (std::strncmp(cut, place[side], kPlaceNameSize) == 0) std::memcpy(text[side], cut, sizeof cut);
  }
  std::memcpy(r.place, text, sizeof text);
  std::memcpy(r.placePart, part, sizeof part);
  std::memcpy(r.placeText, words, sizeof words);
}

// ---- Encounter services ----

void ShowWelcomeMessage(const char* first, const char* second) {
  HudState.welcomeTimer = 0.0f;
  if (second && second[0])
    std::snprintf(HudState.welcome, sizeof HudState.welcome, "Welcome aboard %s %s", first ? first : "", second);
  else
    std::snprintf(HudState.welcome, sizeof HudState.welcome, "Welcome aboard %s", first ? first : "");
}

TextureRecord* RollRouletteOpponent(const char** first, const char** surname) {
  static constexpr int kGroups[4] = {32, 90, 3, 61};
  const int offset = kGroups[GameRand() & 3];
  int table[20];
  for (int i = 0; i < 20; ++i) table[i] = i;
  for (int pass = 0; pass < 16; ++pass)
    for (int j = 0; j < 20; ++j) std::swap(table[j], table[GameRand() % 20]);
  const int face = table[0];
  NoteGameEvent("roulette opponent face", face);
  const char* name = face >= 10 && face <= 14 ? RandomFemaleFirstName() : RandomMaleFirstName();
  const char* last = RandomSurname();
  if (first) *first = name;
  if (surname) *surname = last;
  return HudPictures.banner[offset + face];
}

void ResetHudState() {
  HudState = HudOverlayState();
  RouteSigns = RouteSignState();
  VersusBanner = VersusBannerState();
  ResetHudOverlay();
}

// The game's state reset runs this unit's reset with every other registered one.
namespace {
const bool kResetHudStateRegistered = RegisterStateReset(&ResetHudState);
}  // namespace
