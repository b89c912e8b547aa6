// Start-up texture loaders of the road stops, in the order the start-up calls them.
#pragma once

void LoadShopTextures();           // 183 rows
void LoadSlotMachineTextures();    // 9 rows
void LoadRouletteTextures();       // 16 rows
void LoadTripStartShopTextures();  // 32 rows
void LoadLaboratoryTextures();     // 4 rows
void LoadWsStopTextures();         // 44 rows
void LoadSwStopTextures();         // 1 row
void LoadRerollStopTextures();     // 2 rows
