// The shop's deals: each visit to a shop stop offers nine shelf items, three
// services, three seat modules and perhaps a passenger for hire, dealt from the
// region's tables; the model-99 encounter deals its own shelf of weapons. The
// offer tables live for the program and hold the last deal until the next one.
#pragma once

#include <cstdint>

struct Passenger;
struct TextureRecord;

inline constexpr int kShelfSlotCount = 9;
inline constexpr int kServiceSlotCount = 3;
inline constexpr int kSeatModuleOfferCount = 3;
// The candidates of the shelf deal, in the order of the chance table.
inline constexpr int kShelfCandidateCount = 36;
// The achievement that unlocks items 10 and 11 on the shelf.
inline constexpr int kSuperDrugsAchievement = 12;

// ---- The offer tables ----
// A ShopItemId per shelf slot (77 empty); 77 for a slot outside 0..8.
int GetShelfItem(int slot);
void SetShelfItem(int slot, int item);
// A ServiceKind per service slot (6 none); 6 outside 0..2.
int GetServiceSlot(int slot);
void SetServiceSlot(int slot, int kind);
// A SeatModuleKind per offer slot (0 none); 0 outside 0..2.
int GetSeatModuleOffer(int slot);
void SetSeatModuleOffer(int slot, int kind);
// The character dealt for the current offer (36 none). It stays when the player
// swaps the offer with a seat.
int GetOfferedCharacter();
// Sets the offered character as it is (a loaded trip's; the caller checks it).
void SetOfferedCharacter(int character);
// The passenger offered for hire; null when there is none.
const Passenger* GetPassengerOffer();
// The ShopItemId of candidate position 0..35 of the chance table (77 outside).
int GetShelfCandidate(int position);

// ---- The trip-start perks' heal upgrades ----
void SetHealUpgradeAlways(uint8_t on);
void SetHealUpgradeChance(uint8_t on);
uint8_t GetHealUpgradeAlways();
uint8_t GetHealUpgradeChance();

// ---- The deals ----
// A complete visit: the passenger offer, the shelf, the price factors and the
// three services, adjusted for the stage, the car model and the perks; the seat
// cards' module badges reset (the shop board's, through the game's events,
// trip/game_events.h) and the modules of dead crew members dropped.
void RollShopVisit();
// Nine shelf items from the region's chances, promoted and adjusted for the car.
void RollShopStock();
// The model-99 encounter's shelf: weapons only, at the next region's chances.
void RollEncounterShopStock();
// A ServiceKind 0..5 weighted by the region, 6 when nothing was picked.
int RollServiceKind();
// Deals the passenger offer and the offered character.
void RollPassengerOffer();
// A SeatModuleKind 1..44 weighted by the trip's progress, 0 when nothing was picked.
int PickSeatModule();

// The passenger offer ends (a hire, an arcade admission): no passenger and no
// offered character; the other offers stay.
void EndPassengerOffer();
// Empties the offer tables: shelf 77, services 6, modules 0, no passenger and
// no offered character (a new trip, an arcade wreck).
void ClearShopOffers();
// The offer tables emptied and the heal upgrades cleared, as at program start.
void ResetShopOffers();
