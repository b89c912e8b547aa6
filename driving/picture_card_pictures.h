// The picture cards' pictures: card 0..13's thumbnail, the locked thumbnail and
// the card's full picture, registered at start-up (LoadPictureCardTextures,
// a step of the game's start-up table, driving/texture_loaders.h) and drawn by the card reveal and the
// pause panel's gallery. The test hooks that hand them in are in
// driving/pictures_internal.h.
#pragma once

struct TextureRecord;

inline constexpr int kPictureCardCount = 14;

TextureRecord* GetPictureCardThumbnail(int card);
TextureRecord* GetLockedCardThumbnail();
TextureRecord* GetPictureCardPicture(int card);

