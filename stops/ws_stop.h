// The W.S! stop: a workbench of four slots (the main slot and three storage
// slots) onto which the player drags the crew's primary weapons. The upgrade
// button, once a visit, melts the stored weapons into the main weapon: each adds
// its own damage and speed steps to the main weapon's bonus (5 % a step, at most
// 20 steps of each kind) and is used up. Nothing costs money. Whatever is left on
// the bench goes back to the seats when the player leaves (and before a save at
// exit from this screen).
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "trip/sound_names.h"

struct TextureRecord;

inline constexpr int kWsSlotCount = 4;  // slot 0 the main slot, 1..3 storage
inline constexpr int kWsBonusTableSize = 61;
inline constexpr int kWsMaxSteps = 20;
inline constexpr int kWsStepPercent = 5;
inline constexpr int kWsBonusLineCount = 6;
inline constexpr int kWsBonusLineBytes = 32;
inline constexpr int kWsTextureCount = 44;
inline constexpr int kWsBonusPictureCount = 40;
inline constexpr int kWsMusic = 51;
// WsDragIndex: nothing, a seat's primary weapon (0..3) or a slot (4..7).
inline constexpr int kWsNoDrag = -1;
inline constexpr int kWsDragSlot0 = 4;

// One bench slot: the weapon (68 for none), its bonus word as the crew record
// packs it (damage steps in the low byte, speed steps in the second) and the
// seat it came from.
struct WsSlot {
  int32_t weapon = 68;
  int32_t bonus = 0;
  int32_t origin = 0;
};

struct WsWidgets {
  BoxedSprite seatTile[4], seatCard[4];
  BoxedSprite mainFrame, leaveButton, upgradeButton;
  // 0: the main slot's weapon; 1..3: the storage slots' weapons.
  BoxedSprite slotIcon[kWsSlotCount];
  BoxedSprite background;
};

struct WsStopState {
  WsSlot slots[kWsSlotCount];
  int dragIndex = kWsNoDrag;
  bool upgradeApplied = false;
  char bonusLines[kWsBonusLineCount][kWsBonusLineBytes] = {};
  float cursorX = 0.0f, cursorY = 0.0f;
  WsWidgets w;
};

struct WsBonusSteps {
  int damage = 0;
  int speed = 0;
};

WsStopState& GetWsStopState();

// The steps a weapon adds when it is melted; weapons outside 0..60 add none.
WsBonusSteps GetWsBonusSteps(int weapon);
// A bonus word from its two step counts, and back.
int32_t PackWsBonus(int damage, int speed);
int GetWsDamageSteps(int32_t bonus);
int GetWsSpeedSteps(int32_t bonus);

// The upgrade button can be used: not yet used this visit, a weapon in the main
// slot and at least one in storage.
bool IsWsUpgradeAvailable();
// Melts the stored weapons into the main slot's weapon.
void ApplyWsUpgrade();
// Rebuilds the preview lines ("Damage +%d%%", "Speed +%d%%") of what the stored
// weapons would add; returns how many there are.
int BuildWsBonusLines();

// The stored weapons back to their seats (before a save at exit from the stop).
void ReturnStoredWeapons();

// Lays out the buttons, the frame and the slot icons for this frame.
void LayOutWsWidgets();

// The picture of a weapon that carries a bonus (the first one for a weapon that
// has none of its own).
TextureRecord* GetWsBonusIcon(int weapon);
// One of the loader's 44 registrations, 0-based; null outside.
TextureRecord* GetWsTexture(int registration);

// The stop's callbacks (enter, update, draw), named in the screen table.
void EnterWsStop(); void UpdateWsStop(); void DrawWsStop();
