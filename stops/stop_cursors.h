// What the stop screens tell the screen table about the mouse cursor: the thing
// the player drags on each stop, and the states that change the idle pointer.
#pragma once

struct TextureRecord;

// What the player drags on each stop screen (null when nothing is dragged).
TextureRecord* GetShopDragTexture();
TextureRecord* GetTripShopDragTexture();
TextureRecord* GetLabDragIcon();
TextureRecord* GetWsDragIcon();
TextureRecord* GetSwDragTexture();
TextureRecord* GetRerollDragTexture();
// The shop shows its category menu (the cursor is then the arrow).
bool IsShopCategoryMenu();
// The texture belongs to one of the S.W.! stop's offer cards.
bool IsSwOfferTexture(const TextureRecord* texture);
