// Start-up texture loaders of the road stops, in the order the start-up calls them.
#pragma once


// Each loader is declared once, with the other calls the engine makes of the
// stops; what each registers:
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
