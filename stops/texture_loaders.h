// Start-up texture loaders of the road stops, in the order the start-up calls them.
#pragma once


// What each registers:
//   LoadShopTextures           183 rows
//   LoadSlotMachineTextures    9 rows
//   LoadRouletteTextures       16 rows
//   LoadTripStartShopTextures  32 rows
//   LoadLaboratoryTextures     4 rows
//   LoadWsStopTextures         44 rows
//   LoadSwStopTextures         1 row
//   LoadRerollStopTextures     2 rows

struct TextureRecord;
// The slot machine's bet-minus and bet-plus button pictures (the laboratory's
// tier buttons show them too).
void GetSlotBetButtonTextures(TextureRecord** minus, TextureRecord** plus);

void LoadShopTextures();
void LoadSlotMachineTextures();
void LoadRouletteTextures();
void LoadTripStartShopTextures();
void LoadLaboratoryTextures();
void LoadWsStopTextures();
void LoadSwStopTextures();
void LoadRerollStopTextures();
