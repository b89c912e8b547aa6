// Stand-in for the built-in name tables until they are built: the tooltip loader
// takes its rows of the asset directory in the right number, the tables' counts
// hold their stated values, and the title's tagline is empty.
#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "engine/imports/screens.h"
#include "screens/taglines.h"

namespace {

int g_taglineCount = 0;
int g_obituaryCount = 0;
int g_nameTableCounts[6] = {};
int g_placeNameCounts[3] = {};
// The records the loader made that take no row (the screens would keep them in
// their widgets).
TextureRecord* g_emptyTooltips[6] = {};

}  // namespace

// ---- Counts of the built-in tables ----
void SetTaglineCount() { g_taglineCount = 66; }
void SetObituaryCount() { g_obituaryCount = 47; }
void SetNameTableCounts() {
  const int counts[6] = {1219, 4277, 6000, 206, 201, 120};
  for (int i = 0; i < 6; ++i) g_nameTableCounts[i] = counts[i];
}
void SetPlaceNameCounts() {
  g_placeNameCounts[0] = 91;
  g_placeNameCounts[1] = 282;
  g_placeNameCounts[2] = 127;
}

// ---- Loaders ----
void LoadTooltipTextures() {
  for (int i = 0; i < LoaderRowCount("LoadTooltipTextures"); ++i) RegisterTextureHighlighted("gvx", 0, 0);
  // Six tooltips have no picture: empty names take no row.
  for (TextureRecord*& t : g_emptyTooltips) t = RegisterTextureHighlighted("", 0, 0);
}
// The tagline table is not built yet: the title shows an empty line.
const char* RandomTagline() { return ""; }
