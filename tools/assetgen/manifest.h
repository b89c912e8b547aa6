// The asset manifest (data/assets/*.tsv): one record per pack item and per
// picture built into the program.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct PictureRow {
  int row = 0;
  std::string loader;
  int place = 0;
  std::string kind;
  int width = 0, height = 0;
  bool stated = false;   // size fixed by the game's design, not chosen by us
  bool argb32 = false;   // uncompressed 32-bit (read back by the game) instead of DXT5
  std::map<std::string, std::string> params;
  std::string label;     // text shown on the picture, empty for none
  std::string shows;     // what the picture is (also its small-print caption)

  int param(const std::string& key, int fallback) const;
  std::string paramText(const std::string& key, const std::string& fallback) const;
};

struct SoundRow {
  int row = 0;
  bool music = false;  // music track, else voice clip
  int number = 0;      // track 1..53 or clip 0..127
  std::string style;
  int seconds = 0, channels = 0, rate = 0;
  std::string shows;
};

struct BuiltinImage {
  std::string symbol;  // as declared in data/builtin_data.h, e.g. kLogoImages[1]
  std::string kind;
  int width = 0, height = 0, baseWidth = 0, baseHeight = 0;
  bool stated = false;  // size fixed by the game's design, not chosen by us
  bool dds = false;     // extended edition stores it as DXT5 DDS, else PNG
  std::string shows;
  std::map<std::string, std::string> params;
};

// One texture loader in start-up order. rows counts the rows it registers itself;
// runsIn names the loader that calls it, or is "-" for one the start-up sequence
// calls. A loader that registers nothing from the pack is listed with 0 rows.
struct LoaderRange {
  std::string loader;
  int firstRow = 0, rows = 0;
  std::string runsIn;
};

struct Manifest {
  std::vector<PictureRow> pictures;
  std::vector<SoundRow> sounds;
  std::vector<BuiltinImage> builtins;
  std::vector<LoaderRange> loaders;
};

// Reads the four tables from a folder; throws std::runtime_error naming the
// file and the line of a malformed line, or the file that cannot be opened.
Manifest LoadManifest(const std::string& folder);

}  // namespace assetgen
