// The pause panel, the wreck and stage-end banners, the mount kits, the
// fallen-passenger check, the ending choice and the settling of the world
// behind the victims list.
#include "driving/trip_end.h"

#include <cmath>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/core/state_records.h"
#include "trip/options_state.h"
#include "trip/car_model_traits.h"
#include "actors/passenger.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/store/save_file.h"
#include "cars/cars.h"
#include "enemies/enemy_car.h"
#include "cars/car_objects.h"
#include "cars/victims_list.h"
#include "tuning/tuning.h"
#include "effects/effects.h"
#include "economy/pending_seat_items.h"
#include "driving/fallen_passengers.h"
#include "driving/picture_card_pictures.h"
#include "driving/prompt_pictures.h"
#include "driving/driving_screen.h"
#include "driving/obituary_state.h"
#include "road_objects/road_objects.h"
#include "trip/trip_state.h"
#include "road_objects/world_lists.h"
#include "trip/sound_names.h"
#include "engine/core/math_helpers.h"
#include "trip/car_models.h"

namespace {

constexpr int kWreckMusic = 3;



// Banner times pass through here because one value drives both size and colour: past 1 the banner
// would shrink below its own size, and below 0 its colour would go negative.
float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The colour stays on the sprite between frames, so callers pass false as well as true; otherwise
// a button would stay lit after the cursor left it.
void Highlight(Sprite& s, bool on) {
  s.colour[0] = on ? kHighlightColourRed() : 1.0f;
  s.colour[1] = on ? kHighlightColourGreen() : 1.0f;
  s.colour[2] = on ? kHighlightColourBlue() : 1.0f;
  s.colour[3] = 1.0f;
}

// Draws a picture centred at (x, y) at `scale` times its size with one value in
// all four colour channels.
void DrawScaledCentred(TextureRecord* picture, float x, float y, float scale, float colour) {
  // A missing picture draws nothing, which lets callers pass a texture lookup straight in.
  if (!picture) return;
  Sprite s;
  s.texture = picture;
  s.x = x;
  s.y = y;
  for (float& c : s.colour) c = colour;
  DrawSpritesSized(&s, 1, 0.0f, 0.0f, picture->scaledWidth * scale, picture->scaledHeight * scale);
}

// The banner's size factor: three times its size at t = 0, its own size at t = 1.
float BannerGrowth(float t) { return (1.0f - t * t) * 2.0f + 1.0f; }

bool LeadIsBossModel() {
  return IsBossOrSpecialRunModel(EnnemyCars[0].model);
}

// Card i's thumbnail sprite, laid out by the pause update.
struct PauseCards {
  BoxedSprite cards[kPauseCardCount];
  bool cardLocked[kPauseCardCount] = {};
};
// Shared by the update and the draw. Both lay it out afresh, so neither depends on the other
// having run first.
StateRecord<PauseCards> g_pauseCards;

void LayOutCards() {
  for (int i = 0; i < kPauseCardCount; ++i) {
    // A set bit means the card has been seen. With a mask of 5 (binary 101), cards 0 and 2 show
    // their own thumbnails and the other twelve show the locked one.
    g_pauseCards.cardLocked[i] = ((CurrentOptions.cardsSeenMask >> i) & 1) == 0;
    BoxedSprite& c = g_pauseCards.cards[i];
    c.texture = g_pauseCards.cardLocked[i] ? GetLockedCardThumbnail() : GetPictureCardThumbnail(i);
    // Card 7 sits exactly at the row's x. The 14 cards run from -7 to +6 spacings around it, so
    // the row reaches one spacing further left than right.
    c.x = kPauseCardRowX() + kPauseCardSpacing() * static_cast<float>(i - 7);
    c.y = kPauseCardRowY();
    if (c.texture) {
      c.FitBoxToTextureScaled(kPauseCardScale(), kPauseCardScale());
    } else {
      c.box = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    }
  }
}

// Runs before the hit test and again before the draw, so the boxes match the current textures and
// tuning values in both.
void PlaceButtons() {
  BoxedSprite& go = GetPauseButton(0);
  BoxedSprite& quit = GetPauseButton(1);
  go.x = kPauseContinueX();
  go.y = kPauseContinueY();
  quit.x = kPauseQuitX();
  quit.y = kPauseQuitY();
  for (BoxedSprite* b : {&go, &quit}) {
    if (b->texture) {
      b->FitBoxToTexture();
    } else {
      b->box = Rect{0.0f, 0.0f, 0.0f, 0.0f};
    }
  }
}

bool Over(const BoxedSprite& s) { return s.ContainsPoint(GetCursorX(), GetCursorY(), 0.0f, 0.0f); }

}  // namespace

// ---- Pause panel ----
void UpdatePausePanel() {
  // Once a screen change is under way the panel ignores clicks, so a second click on quit cannot
  // save again or ask for the menu twice.
  if (IsScreenChangePending()) return;
  PlaceButtons();
  BoxedSprite& go = GetPauseButton(0);
  BoxedSprite& quit = GetPauseButton(1);
  const bool overGo = go.texture && Over(go);
  Highlight(go, overGo);
  if (overGo && WasMouseButtonClicked(0)) CurrentTrip.paused = false;
  const bool overQuit = quit.texture && Over(quit);
  Highlight(quit, overQuit);
  if (overQuit && WasMouseButtonClicked(0)) {
    // Over an obituary notice the trip is saved from the road beneath it, as a
    // close saves it there (the fallen have already left their seats): a save
    // made on the notice would name a screen no trip loads on, and Continue
    // would fail.
    if (GetScreenState() == ScreenState::Obituary && IsRoadScreen(Obituaries.interrupted))
      SwitchScreenNow(Obituaries.interrupted, false);
    // The save is taken before the menu is requested, while the current screen is still the one
    // the save should name.
    SaveGameNow();
    CurrentTrip.paused = false;
    SetEndingState(ScreenState::MainMenu);
    RequestScreen(ScreenState::MainMenu);
  }
  LayOutCards();
}

void DrawPausePanel() {
  // Linear filtering is for the frame picture alone; point filtering is put back before the panel,
  // buttons and cards are drawn.
  SetLinearFiltering(0);
  DrawScaledCentred(GetPauseFramePicture(), 0.5f, 0.5f, 1.0f, 1.0f);
  SetPointFiltering(0);
  PlaceButtons();
  DrawScaledCentred(GetDrivingTexture(40), 0.5f, kPausePanelY(), 1.0f, 1.0f);
  for (int b = 0; b < 2; ++b) {
    BoxedSprite& button = GetPauseButton(b);
    if (button.texture) DrawSprites(&button, 1, 0.0f, 0.0f);
  }
  LayOutCards();
  bool hovered = false;
  for (int i = 0; i < kPauseCardCount; ++i) {
    BoxedSprite& c = g_pauseCards.cards[i];
    // A locked card never counts as hovered, so its full picture is not revealed.
    const bool over = c.texture && !g_pauseCards.cardLocked[i] && Over(c);
    // Only the first card under the cursor, in index order, gets the highlight and the preview,
    // even if two boxes overlap.
    if (over && !hovered) {
      hovered = true;
      Highlight(c, true);
      // Moving onto a different card restarts the zoom and plays the sound once; staying on the
      // same card skips this and lets the zoom carry on.
      if (i != CurrentRun.pauseHoverCard) {
        CurrentRun.pauseCardZoom = 0.0f;
        PlaySound(kCardRevealSound, &PlayerCarObject);
      }
      CurrentRun.pauseHoverCard = i;
      DrawScaledCentred(GetPictureCardPicture(i), kPauseCardPreviewX(), kPauseCardPreviewY(),
                        CurrentRun.pauseCardZoom, 1.0f);
      // The zoom grows by 4 per unit of frame time and stops at full size. With a frame time of
      // 0.05 it gains 0.2 a frame and is full after about five frames.
      CurrentRun.pauseCardZoom += 4.0f * GetFrameTime();
      if (CurrentRun.pauseCardZoom > 1.0f) CurrentRun.pauseCardZoom = 1.0f;
    } else {
      Highlight(c, false);
    }
    if (c.texture) {
      // The thumbnail at 0.9 of its size, highlighted or white.
      DrawSpritesSized(&c, 1, 0.0f, 0.0f, c.texture->scaledWidth * kPauseCardScale(),
                       c.texture->scaledHeight * kPauseCardScale());
    }
  }
  // Resetting the index to -1 makes a return to the same card count as new, with its sound and
  // zoom from zero.
  if (!hovered) {
    CurrentRun.pauseCardZoom = 0.0f;
    CurrentRun.pauseHoverCard = -1;
  }
}

// ---- Wreck and encounter checks ----
bool CheckPlayerWrecked() {
  if (!PlayerCarObject.CheckWrecked()) return false;
  // The flag is tested before it is set below, so the music starts and the sound loops are cleared
  // only on the first check that finds the wreck.
  if (!CurrentRun.playerWrecked) {
    PlayMusic(kWreckMusic, false);
    ClearSoundLoops();
  }
  CurrentRun.playerWrecked = 1;
  if (CurrentTrip.gameType == 1) DealPendingSeatItems(1);
  return true;
}

namespace {

// The lead cars whose escorts fall with them: the special runs, Big Mama and
// Wormy.
bool EscortsFallWithLead(int model) {
  return Between(model, kPhredFelchModel, kV666Model) || model == kBigMamaModel || model == kWormyModel;
}

}  // namespace

bool IsEncounterBeaten() {
  int count = CurrentRun.enemyCarCount;
  // The count is held to 0..8 before it is used to index the cars. At 0 neither loop runs and the
  // encounter counts as beaten.
  if (count < 0) count = 0;
  if (count > 8) count = 8;
  const int lead = EnnemyCars[0].model;
  // This query also changes state: once such a lead is wrecked, hull zone 0 of every car in use is
  // emptied, and the loop below then asks each car as usual.
  if (EscortsFallWithLead(lead) && count > 0 && EnnemyCars[0].CheckWrecked()) {
    // The special runs' escorts fall with their lead.
    for (int s = 0; s < count; ++s) EnnemyCars[s].hull.SetZone(0, 0.0f);
  }
  for (int s = 0; s < count; ++s) {
    if (!EnnemyCars[s].CheckWrecked()) return false;
  }
  return true;
}

// ---- Banners ----
void DrawContinuePrompt() {
  TextureRecord* prompt = GetContinuePromptTexture();
  if (!prompt) return;
  Sprite s;
  s.texture = prompt;
  // Without the centred flag, x and y give the top-left corner, so subtracting the size puts the
  // far edges at 0.98. A prompt 0.2 wide starts at x = 0.78.
  s.flags &= static_cast<uint8_t>(~kSpriteCentred);
  s.x = 0.98f - prompt->scaledWidth;
  s.y = 0.98f - prompt->scaledHeight;
  s.colour[3] = std::fabs(std::sin(GetGameTime()));
  DrawSprites(&s, 1, 0.0f, 0.0f);
}

void DrawDrivingWreckBanner() {
  if (!CurrentRun.playerWrecked) return;
  const float dt = GetFrameTime();
  // The banner shrinks as it brightens: at 0 it is three times its size and invisible, at 0.5 it
  // is 2.5 times its size at half colour, and at 1 it rests at its own size.
  CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime + dt);
  const float t = CurrentRun.bannerTime;
  DrawScaledCentred(GetDrivingTexture(36), 0.5f, kWreckedBannerY(), BannerGrowth(t), t);
  // At a third of the frame time, the prompt and its input open only after about 6 units of time,
  // so an early click cannot skip the wreck.
  CurrentRun.wreckPromptTime += dt * 0.33f;
  if (!IsScreenChangePending() && CurrentRun.wreckPromptTime > 2.0f) {
    DrawContinuePrompt();
    if (WasMouseButtonClicked(0) || WasAnyKeyReleased() || WasKeyReleased(27)) {
      SetEndingState(ScreenState::MainMenu);
      RequestScreen(ScreenState::VictimsList);
      PlayUiSound(kUiConfirmSound);
    }
  }
}

void DrawDimOverlay() {
  SetLinearFiltering(0);
  DrawScaledCentred(GetDrivingTexture(41), 0.5f, 0.5f, 1.0f, 1.0f);
  SetPointFiltering(0);
}

// Unlike the banner on the road, this one reads no input, and it shows the prompt as soon as the
// banner has settled instead of waiting for the prompt time.
void DrawWreckedBanner() {
  if (!CurrentRun.playerWrecked) return;
  DrawDimOverlay();
  CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime + GetFrameTime());
  const float t = CurrentRun.bannerTime;
  DrawScaledCentred(GetDrivingTexture(36), 0.5f, 0.375f, BannerGrowth(t), t);
  CurrentRun.wreckPromptTime += GetFrameTime() * 0.33f;
  if (CurrentRun.bannerTime >= 1.0f) DrawContinuePrompt();
}

// Does not test the wreck flag, so the caller decides when it shows. It advances the same banner
// and prompt times as the wreck banners.
void DrawRouletteBanner() {
  DrawDimOverlay();
  CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime + GetFrameTime());
  const float t = CurrentRun.bannerTime;
  // Sized as the wreck banner, whatever the roulette picture's own size.
  TextureRecord* banner = GetDrivingTexture(37);
  TextureRecord* sizeOf = GetDrivingTexture(36);
  if (banner && sizeOf) {
    Sprite s;
    s.texture = banner;
    s.x = 0.5f;
    s.y = 0.375f;
    for (float& c : s.colour) c = t;
    DrawSpritesSized(&s, 1, 0.0f, 0.0f, sizeOf->scaledWidth * BannerGrowth(t), sizeOf->scaledHeight * BannerGrowth(t));
  }
  CurrentRun.wreckPromptTime += GetFrameTime() * 0.33f;
  if (CurrentRun.bannerTime >= 1.0f) DrawContinuePrompt();
}

void DrawStageEndBanner() {
  if (!CurrentTrip.stageOver) return;
  const bool boss = LeadIsBossModel();
  const bool escaped = CurrentRun.stageEscaped != 0;
  // Called on every frame of a beaten boss stage, but a fitted kit is taken from its carrier, so
  // later calls find nothing. It must precede the choice of banner below, which reads the flag it
  // sets.
  if (boss && !escaped) InstallMountKits();
  // An ordinary cleared stage shows no banner.
  if (!boss && !escaped) return;
  const float dt = GetFrameTime();
  // In this game type no picture is drawn here; only the banner time moves, rising until stage-end
  // time 2 and then falling twice as fast.
  if (CurrentTrip.gameType == 1 && !escaped) {
    if (CurrentRun.stageEndTime < 2.0f) {
      CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime + dt);
    } else {
      CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime - 2.0f * dt);
    }
    return;
  }
  // An escape takes precedence over the kits: 39 for an escape, 38 when a kit was fitted, 37
  // otherwise.
  const int index = escaped ? 39 : CurrentRun.specialsApplied ? 38 : 37;
  TextureRecord* banner = GetDrivingTexture(index);
  if (!banner) return;
  if (CurrentRun.stageEndTime < 3.0f) {
    CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime + dt);
    const float t = CurrentRun.bannerTime;
    // An escape banner is also drawn at the size of picture 37 or 38 while it grows; its own size
    // is used only if that picture is missing.
    TextureRecord* sizeOf = GetDrivingTexture(CurrentRun.specialsApplied ? 38 : 37);
    if (!sizeOf) sizeOf = banner;
    Sprite s;
    s.texture = banner;
    s.x = 0.5f;
    s.y = 0.375f;
    for (float& c : s.colour) c = t;
    DrawSpritesSized(&s, 1, 0.0f, 0.0f, sizeOf->scaledWidth * BannerGrowth(t), sizeOf->scaledHeight * BannerGrowth(t));
  } else {
    // From stage-end time 3 the banner stays at its own size and fades, reaching zero about one
    // unit of time later.
    CurrentRun.bannerTime = Clamp01(CurrentRun.bannerTime - dt);
    DrawScaledCentred(banner, 0.5f, 0.375f, 1.0f, CurrentRun.bannerTime);
  }
}

// ---- Mount kits ----
void InstallMountKits() {
  // The row is the spare weapon minus 49, and -1 pads the shorter rows. Spare weapon 50 is row 1
  // and fills mounts 2, 3, 6 and 7. Rows share mounts, so when two members carry overlapping kits
  // the later seat's roll replaces the earlier one.
  static const int kKitMounts[4][4] = {{2, 3, -1, -1}, {2, 3, 6, 7}, {0, 1, 4, 5}, {0, 1, -1, -1}};
  PlayerCar& car = PlayerCarObject;
  bool installed = false;
  for (int s = 0; s < 4; ++s) {
    Passenger* m = car.seat[s];
    if (!m || !m->active) continue;
    const int kit = m->spareWeapon - 49;
    if (kit < 0 || kit > 3) continue;
    for (int mount : kKitMounts[kit]) {
      if (mount < 0) continue;
      // Each mount rolls its own type from 1 to 8. With a hull maximum of 100, type 3 gets 166.6
      // health, types 5 to 8 get 66.6, and types 1, 2 and 4 get 100.
      const int type = 1 + (GameRand() & 7);
      float hp = car.hull.Maximum();
      if (type == 3) hp *= 1.666f;
      if (type >= 5) hp *= 0.666f;
      car.mounts.mountLook[mount] = -1;
      car.mounts.mountHealth[mount] = hp;
      car.mounts.mountType[mount] = static_cast<uint8_t>(type);
    }
    // Using up the kit keeps the next frame's call from rolling the mounts again and restoring
    // their health.
    m->spareWeapon = kNoWeapon;
    CurrentRun.specialsApplied = 1;
    installed = true;
  }
  if (installed) PlaySound(kMountKitSound, &PlayerCarObject);
}

// ---- Passengers and the ending ----
bool CheckFallenPassengers(int returnState) {
  PlayerCar& car = PlayerCarObject;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = car.seat[s];
    if (!m || m->character == kEmptySeatCharacter) continue;
    // Only the first fallen member in seat order is handled per call. The true result tells the
    // caller to stop, as the screen has already changed.
    if (m->health <= 0.0f) {
      // The notice is prepared before the switch because it needs the screen being interrupted,
      // which GetScreenState would no longer give afterwards.
      PrepareObituaryNotice(GetScreenState(), returnState);
      SwitchScreenNow(ScreenState::Obituary, false);
      return true;
    }
  }
  return false;
}

void ChooseEnding() {
  PlayerCar& car = PlayerCarObject;
  int living = 0;
  int flagged = 0;
  bool ownCharacter = false;
  for (int s = 0; s < 4; ++s) {
    const Passenger* m = car.seat[s];
    if (!m || !m->active || m->dead || !(m->health > 0.0f)) continue;
    ++living;
    if (m->item57Flag) ++flagged;
    if (m->character == 0) ownCharacter = true;
  }
  int ending;
  // True when every living member carries the flag: three living and two flagged goes to the other
  // branch. With nobody living, 0 equals 0 and the result is EndingPicture.
  if (flagged == living) {
    ending = ownCharacter ? ScreenState::GoodEnding : ScreenState::EndingPicture;
  } else {
    ending = ownCharacter ? ScreenState::BadEnding : ScreenState::EndingSplash;
  }
  // The ending is only stored here; the victims list is the screen that opens next.
  SetEndingState(ending);
  RequestScreen(ScreenState::VictimsList);
}

void SettleWorldForVictimsList() {
  const int n = GetWorldListACount();
  for (int i = 0; i < n; ++i) {
    AI* o = GetWorldListAItem(static_cast<uint32_t>(i));
    if (!o || !o->active || !o->dead) continue;
    if (o->kind == kEntityPedestrian || o->kind == kEntityRpg) StopRoadObjectMotion(o);
  }
  // The background world restarts its scroll at 5. The cars on the road are
  // placed in screen units and stay where they are (the player's wreck goes on
  // falling behind, in view); what lies on the road is placed in road units
  // (drawn at y + scroll) and moves by the scroll's change, so the whole scene
  // keeps its layout on the screen.
  const float s = CurrentTrip.roadScroll - 5.0f;
  for (int i = 0; i < GetWorldListACount(); ++i)
    if (AI* o = GetWorldListAItem(static_cast<uint32_t>(i)); o && o->active) o->widget.y += s;
  for (int i = 0; i < GetWorldListBCount(); ++i)
    if (AI* o = GetWorldListBItem(static_cast<uint32_t>(i)); o && o->active) o->widget.y += s;
  // Dust is shifted by the same amount as both world lists, or it would jump relative to the
  // objects around it.
  ScrollDust(s);
  CurrentRun.stageTime = 5.0;
  CurrentRun.roadTilePhase = 5.0f;
  CurrentTrip.roadScroll = 5.0f;
}
