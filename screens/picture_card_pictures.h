// The picture cards' pictures: card 0..13's thumbnail, the locked thumbnail and
// the card's full picture, and the test hooks that hand them in.
#pragma once

struct TextureRecord;

TextureRecord* GetPictureCardThumbnail(int card);
TextureRecord* GetLockedCardThumbnail();
TextureRecord* GetPictureCardPicture(int card);

