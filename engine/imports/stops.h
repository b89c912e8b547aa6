// What the engine needs from the road stops and shops. The engine declares it;
// the game's stops/ and economy/ folders implement it.
#pragma once

#include <cstdint>

struct TextureRecord;

// Screen callbacks (enter, update, draw) of the stop screens.
void EnterShopScreen(); void UpdateShopScreen(); void DrawShopScreen();
void EnterSlotMachineScreen(); void UpdateSlotMachineScreen(); void DrawSlotMachineScreen();
void EnterRussianRouletteStop(); void UpdateRussianRouletteStop(); void DrawRussianRouletteStop();
void EnterTripStartShop(); void UpdateTripStartShop(); void DrawTripStartShop();
void EnterLaboratory(); void UpdateLaboratory(); void DrawLaboratory();
void EnterWsStop(); void UpdateWsStop(); void DrawWsStop();
void EnterSwStop(); void UpdateSwStop(); void DrawSwStop();
void EnterRerollStop(); void UpdateRerollStop(); void DrawRerollStop();

// Start-up texture loaders of the stops, in the order the start-up calls them.
void LoadShopTextures();
void LoadSlotMachineTextures();
void LoadRouletteTextures();
void LoadTripStartShopTextures();
void LoadLaboratoryTextures();
void LoadWsStopTextures();
void LoadSwStopTextures();
void LoadRerollStopTextures();

// The way out of the trip-start perk shop into the new trip (the old saved trip
// is erased first); the picture-card reveal's exit runs it as well.
void LeaveTripStartShop();

// The music goes on playing when the shop is entered.
bool IsShopMusicEarly();
// The !@#$ stop's re-roll animation runs (the transition picture's noise).
bool IsRerollAnimating();

// Save sections of the stops (tags LAB, SHOP), and the W.S! stop's return of the
// stored weapons to their seats before a save at exit.
void SerializeLaboratory();
// The laboratory's way-out bookkeeping before a save at exit from its screen.
void LeaveLaboratoryForSave();
void SerializeShopState();
void ReturnStoredWeapons();
