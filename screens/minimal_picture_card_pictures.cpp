// Minimal picture-card pictures of the pause panel: the cards are not built yet;
// tests can hand pictures in, the game shows none.
#include "screens/picture_card_pictures.h"

namespace {
TextureRecord* g_thumbnails[14] = {};
TextureRecord* g_pictures[14] = {};
TextureRecord* g_locked = nullptr;
}  // namespace

TextureRecord* GetPictureCardThumbnail(int card) { return card >= 0 && card < 14 ? g_thumbnails[card] : nullptr; }
TextureRecord* GetLockedCardThumbnail() { return g_locked; }
TextureRecord* GetPictureCardPicture(int card) { return card >= 0 && card < 14 ? g_pictures[card] : nullptr; }

void SetPictureCardPicturesForTest(int card, TextureRecord* thumbnail, TextureRecord* picture) {
  if (card < 0 || card >= 14) return;
  g_thumbnails[card] = thumbnail;
  g_pictures[card] = picture;
}
void SetLockedCardThumbnailForTest(TextureRecord* thumbnail) { g_locked = thumbnail; }
