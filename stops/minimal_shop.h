// The call record of the minimal shop's DealPendingSeatItems (minimal_shop.cpp).
#pragma once

int GetDealPendingSeatItemsCallCount();
int GetLastDealPendingSeatItemsClear();
void ResetDealPendingSeatItemsLog();
