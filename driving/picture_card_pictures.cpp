// The picture cards' pictures: registered at start-up, kept for the program
// (the game's reset keeps them), read by the card reveal and the pause panel.
#include "driving/picture_card_pictures.h"

#include "engine/assets/texture_table.h"
#include "driving/pictures_internal.h"
#include "driving/texture_loaders.h"

namespace {

struct PictureCardPictures {
  TextureRecord* pictures[kPictureCardCount] = {};
  TextureRecord* thumbnails[kPictureCardCount] = {};
  TextureRecord* locked = nullptr;
};
PictureCardPictures g_pictures;

bool IsCard(int card) { return card >= 0 && card < kPictureCardCount; }

// When the texture table frees its records the cards' pictures are forgotten
// until the loader registers them again.
void ForgetPictureCardTextures() {
  for (TextureRecord*& p : g_pictures.pictures) ForgetTextureRecord(p);
  for (TextureRecord*& p : g_pictures.thumbnails) ForgetTextureRecord(p);
  ForgetTextureRecord(g_pictures.locked);
}
const bool kPictureCardTexturesHeld = RegisterTextureHolder(&ForgetPictureCardTextures);

}  // namespace

void LoadPictureCardTextures() {
  for (TextureRecord*& p : g_pictures.pictures) p = RegisterTextureHighlighted("picture card", 0, 0);
  for (TextureRecord*& p : g_pictures.thumbnails) p = RegisterTextureHighlighted("picture card thumbnail", 0, 0);
  g_pictures.locked = RegisterTextureHighlighted("locked picture card", 0, 0);
}

TextureRecord* GetPictureCardPicture(int card) { return IsCard(card) ? g_pictures.pictures[card] : nullptr; }
TextureRecord* GetPictureCardThumbnail(int card) { return IsCard(card) ? g_pictures.thumbnails[card] : nullptr; }
TextureRecord* GetLockedCardThumbnail() { return g_pictures.locked; }

void SetPictureCardPictures(int card, TextureRecord* thumbnail, TextureRecord* picture) {
  if (!IsCard(card)) return;
  g_pictures.thumbnails[card] = thumbnail;
  g_pictures.pictures[card] = picture;
}
void SetLockedCardThumbnail(TextureRecord* thumbnail) { g_pictures.locked = thumbnail; }
