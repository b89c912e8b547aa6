// What the shop's other units call of the shop screen: the widgets its loader
// points at their pictures, the seat cards' module badges a visit resets and the
// request to refresh the car's damage look.
#pragma once

struct TextureRecord;

// The loader's last step: the leave button, the four seat tiles and the four
// extra-item badges of the seat cards take their pictures, and the offered
// passenger's card is placed.
void SetUpShopScreenWidgets(TextureRecord* leaveButton, TextureRecord* seatTile, TextureRecord* extraItemBadge,
                            float offerCardX, float offerCardY);
// Every seat card's module badge shows this picture.
void SetShopSeatModuleBadges(TextureRecord* badge);
// The damage-look refresh that the shop screen's entry asks for is dropped.
void ClearShopDamageLookRefresh();
// Asks the shop screen to redraw the car's damage look (after a repair).
void RequestShopDamageLookRefresh();
bool IsShopDamageLookRefreshRequested();
