// What the tests that write pictures for a reviewer share: the build folder's
// test-output/ and the PNG files written there, contact sheets of decoded
// pictures, and the generated asset pack's pictures registered in the texture
// table and decoded for drawing in software.
//
// Nothing here depends on the edition: a test passes its own pack file name
// (kAssetPackFileName) and its own picture names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/loader_rows.h"
#include "engine/assets/texture_table.h"
#include "platform/texture.h"

namespace test_pictures {

// ---- Output ----

// The build folder's test-output/ (or the folder `sub` inside it), created when
// missing. Empty when the build folder is not known (GV_BINARY_DIR not set).
std::filesystem::path OutputFolder(const std::string& sub = {});

// Writes w x h pixels of R, G, B, A bytes as an RGB PNG (the alpha bytes are
// dropped). False when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int w, int h);

// Writes a read-back frame of 0xAARRGGBB words, opaque, as `name` in
// OutputFolder(). Does nothing when there is no output folder or no pixels.
void SaveFrame(const std::string& name, const std::vector<uint32_t>& argb, int w, int h);

class PackPictures;

// ---- Contact sheets ----

// The checker a cell shows behind a picture's transparent parts: squares of
// `square` pixels in two greys.
struct Checker {
  int square;
  int light;
  int dark;
};
inline constexpr Checker kFineChecker{6, 110, 80};
inline constexpr Checker kCoarseChecker{8, 90, 60};

// A sheet of cells on a dark grey ground (40, 40, 40).
struct Sheet {
  int width, height;
  std::vector<uint8_t> rgba;
  Sheet(int w, int h);
  // Draws a decoded picture (B, G, R, A rows of w x h) scaled into the cw x ch
  // cell at (x0, y0), over the checker.
  void Blit(const std::vector<uint8_t>& bgra, int w, int h, int x0, int y0, int cw, int ch,
            Checker checker = kFineChecker);
  // Writes the sheet as `name` in OutputFolder(); false when it could not.
  bool Save(const std::string& name) const;
};

// Decodes every record of `rows` from the pack onto the sheet, row r at
// y = r * rowPitch and column c at x = c * (cell + gap), each scaled into a
// cell x cell square, or with tallCells twice as tall when the picture is taller
// than wide; `drawn` counts them. A missing record, an empty item or one that
// does not decode is a fatal failure (call it in ASSERT_NO_FATAL_FAILURE); each
// picture is expected as wide as its record.
void DrawRowsOnSheet(PackPictures& pack, const std::vector<std::vector<TextureRecord*>>& rows, Sheet& sheet,
                     int cell, int gap, int rowPitch, bool tallCells, int& drawn);

// ---- The generated pack ----

// Starts the texture table and the row cursor afresh on the compiled-in asset
// directory, as at start-up (screen state 0, renderer usable): registrations
// take the directory's rows in order without device textures.
void StartTextureTableOnPackDirectory();
// Only the row cursor: back to row 0 of the compiled-in directory, the texture
// table left as it is (a running renderer keeps its own pictures there).
void StartRowsOnPackDirectory();
// Registers fillers until the next registration takes `row`.
void RegisterFillersUpTo(int row);
// The crew sprites and the vehicle bank registered in their rows of a fresh
// texture table, as start-up does (the rows before them are fillers).
void RegisterCrewAndVehiclePictures();
// The same from where the row cursor stands, without a fresh table.
void LoadCrewAndVehiclePictures();
// The player's car of `model` as a car choice shows it, at the middle of the
// screen: its paint surfaces, the model's four hull looks decoded from the pack,
// the whole undamaged look copied into the look surface, an unmarked hit mask
// and an empty overlay. False when a hull look or a surface's pixels are missing.
bool ShowPlayerCarUndamaged(PackPictures& pack, int model);
// Empties the texture table and forgets the pack. With pictures attached from a
// PackPictures, call its Release instead.
void ResetTextureTableAndPack();

// The rows of the texture loader with this name (a start-up loader or one run
// inside one); null when the manifest lists no such loader.
const LoaderRows* FindLoaderRows(std::string_view name);
// Its first row; -1 when there is no such loader.
int FirstLoaderRow(std::string_view name);

// The items of the generated pack (build folder's game/<file name>), read and
// decoded on request.
class PackPictures {
 public:
  PackPictures() = default;
  PackPictures(const PackPictures&) = delete;
  PackPictures& operator=(const PackPictures&) = delete;
  // Takes the attached pictures back from their records (see Detach). A test
  // that empties the texture table calls Release instead: the records must
  // still be there.
  ~PackPictures();

  // Opens the pack; false when the build folder is not known or no pack has
  // been generated.
  bool Open(const char* packFileName);
  bool IsOpen() const { return pack_.is_open() && static_cast<bool>(pack_); }

  // Reads and decodes a record's picture as B, G, R, A rows; false when the
  // record has no item or the item does not decode.
  bool Decode(const TextureRecord* r, std::vector<uint8_t>& bgra, int& w, int& h);
  bool Decode(const TextureRecord* r, plat::Texture& decoded);

  // Gives a record its decoded picture as 32-bit rows, as the loader would, and
  // keeps it until Detach or the end; the record's own picture when it has one.
  // Null when the record has no item or it does not decode.
  plat::Texture* Attach(TextureRecord* r);
  // Takes every attached picture back from its record (and its device copy
  // from the renderer, where one was made).
  void Detach();
  // Detach, then empty the texture table and forget the pack (the fixtures'
  // tear-down). The table's reset deletes every record's picture: detached
  // first, the pack's own pictures are neither freed twice nor left behind.
  void Release();

 private:
  std::ifstream pack_;
  std::vector<std::unique_ptr<plat::Texture>> owned_;
  std::vector<TextureRecord*> attached_;
};

}  // namespace test_pictures
