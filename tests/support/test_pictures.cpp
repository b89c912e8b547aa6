/*
 * Reads items of the generated pack by the offset and length in their texture records, decodes
 * them in software and writes pictures out as PNG files, singly or on a sheet. The row functions
 * set up the texture table and the loaders fill it, so they run before Decode or Attach is given a
 * record. PackPictures owns each picture it lends to a record and keeps both lists, so that Detach
 * can undo the loans before the table is reset. Output goes through OutputFolder and WritePng,
 * which report trouble by an empty path or false.
 */
#include "tests/support/test_pictures.h"

#include <cstdlib>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/assets/asset_directory_data.h"
#include "engine/assets/asset_pack.h"
#include "engine/render/paint_surface.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "cars/vehicle_texture_bank.h"
#include "platform/gfx.h"
#include "platform/image_decode.h"
#include "tools/common/png_write.h"
#include "engine/assets/assets_test_seams.h"

namespace test_pictures {

std::filesystem::path OutputFolder(const std::string& sub) {
  const char* binary = std::getenv("GV_BINARY_DIR");
  // An empty variable counts as unset: joined to test-output it would give a relative path, in
  // whatever folder the program runs from.
  if (binary == nullptr || *binary == '\0') return {};
  std::filesystem::path out = std::filesystem::path(binary) / "test-output";
  if (!sub.empty()) out /= sub;
  // With an error code the call does not throw. A folder that could not be made shows up later,
  // when WritePng cannot open its file.
  std::error_code ignored;
  std::filesystem::create_directories(out, ignored);
  return out;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int w, int h) {
  // A longer buffer is accepted, a shorter one is not: 2 x 3 pixels need 24 bytes. The cast comes
  // first so the product is worked out in size_t.
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
  const std::vector<uint8_t> png = tools::EncodePng(rgba, w, h, false);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

void SaveFrame(const std::string& name, const std::vector<uint32_t>& argb, int w, int h) {
  const std::filesystem::path out = OutputFolder();
  if (out.empty() || argb.empty()) return;
  std::vector<uint8_t> rgba(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    // The shifts pick out red, green and blue, and the casts drop the higher bits: 0x80FF4020
    // becomes FF 40 20, then 255 in place of its alpha.
    rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
    rgba[i * 4 + 3] = 255;
  }
  WritePng(out / name, rgba, w, h);
}

Sheet::Sheet(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 40) {
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

// The cell must lie wholly on the sheet, as nothing is clipped here. The sheet's own alpha bytes
// are not written and stay 255.
void Sheet::Blit(const std::vector<uint8_t>& bgra, int w, int h, int x0, int y0, int cw, int ch, Checker checker) {
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // Takes the nearest source pixel, without smoothing: a picture 128 wide in a cell 64 wide
      // gives column 10 from source column 20.
      const int sx = x * w / cw, sy = y * h / ch;
      const uint8_t* p = &bgra[(static_cast<size_t>(sy) * w + sx) * 4];
      // Counted from the cell's corner, so the pattern starts alike in each cell: with squares of
      // 6, columns 0 to 5 of the top row are dark and 6 to 11 light.
      const int back = ((x / checker.square + y / checker.square) & 1) ? checker.light : checker.dark;
      uint8_t* d = &rgba[(static_cast<size_t>(y0 + y) * width + x0 + x) * 4];
      const int a = p[3];
      // Blends by alpha and swaps B, G, R to R, G, B. White at alpha 128 over a grey of 80 gives
      // (255 * 128 + 80 * 127) / 255 = 167.
      d[0] = static_cast<uint8_t>((p[2] * a + back * (255 - a)) / 255);
      d[1] = static_cast<uint8_t>((p[1] * a + back * (255 - a)) / 255);
      d[2] = static_cast<uint8_t>((p[0] * a + back * (255 - a)) / 255);
    }
}

bool Sheet::Save(const std::string& name) const {
  const std::filesystem::path out = OutputFolder();
  return !out.empty() && WritePng(out / name, rgba, width, height);
}

void DrawRowsOnSheet(PackPictures& pack, const std::vector<std::vector<TextureRecord*>>& rows, Sheet& sheet,
                     int cell, int gap, int rowPitch, bool tallCells, int& drawn) {
  // Set before the first assertion, which leaves the function when it fails: the caller then reads
  // how many pictures were drawn up to that point.
  drawn = 0;
  std::vector<uint8_t> bgra;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const TextureRecord* t = rows[r][c];
      ASSERT_NE(t, nullptr);
      ASSERT_GT(t->length, 0u) << r << "/" << c;
      int w = 0, h = 0;
      ASSERT_TRUE(pack.Decode(t, bgra, w, h)) << r << "/" << c;
      EXPECT_EQ(w, t->width);
      // With a cell of 100, a 64 x 128 picture is drawn 200 tall, so with tallCells rowPitch has
      // to leave room for two cells.
      const int ch = tallCells && h > w ? 2 * cell : cell;
      sheet.Blit(bgra, w, h, static_cast<int>(c) * (cell + gap), static_cast<int>(r) * rowPitch, cell, ch);
      ++drawn;
    }
}

namespace {
int ScreenStateZero() { return 0; }
bool RendererUsableForSheets() { return true; }
}  // namespace

void StartTextureTableOnPackDirectory() {
  ResetTexturesForTest(ScreenStateZero, RendererUsableForSheets);
  StartRowsOnPackDirectory();
}

void StartRowsOnPackDirectory() {
  ResetAssetPackForTest();
  SetAssetDirectoryForTest(kAssetDirectoryTable, kAssetDirectoryRowCount, kAssetPictureRowCount);
}

void RegisterFillersUpTo(int row) {
  while (GetNextAssetRow() < row && GetNextAssetRow() < GetAssetPictureRowCount()) RegisterTexture("filler", 0, 0);
}

void RegisterCrewAndVehiclePictures() {
  StartTextureTableOnPackDirectory();
  LoadCrewAndVehiclePictures();
}

void LoadCrewAndVehiclePictures() {
  // A name missing from the manifest gives row -1, for which no filler is registered. The vehicle
  // bank follows without fillers, from the row where the crew's loader stops.
  RegisterFillersUpTo(FirstLoaderRow("Passenger::LoadTextures"));
  Passenger::LoadTextures();
  LoadVehicleTextures();
}

bool ShowPlayerCarUndamaged(PackPictures& pack, int model) {
  bool complete = true;
  // Attach stands before `&& complete` so that it runs for all four levels even after one has
  // failed. Model 2 takes hull textures 8 to 11.
  for (int level = 0; level < 4; ++level) complete = pack.Attach(GetHullTexture(4 * model + level)) && complete;
  PlayerCar& car = PlayerCarObject;
  car.model = model;
  car.looks.lookSurface = GetPlayerLookSurface();
  car.looks.hitSurface = GetPlayerBodySurface();
  car.looks.overlaySurface = GetPlayerOverlaySurface();
  // On this return the car already has its new model and surfaces, but its widget is unchanged.
  if (!(car.looks.lookSurface && car.looks.lookSurface->pixels && car.looks.hitSurface && car.looks.hitSurface->pixels &&
        car.looks.overlaySurface && car.looks.overlaySurface->pixels))
    return false;
  PaintSurface::Clear(car.looks.lookSurface);
  PaintSurface::FillWhite(car.looks.hitSurface);
  PaintSurface::Clear(car.looks.overlaySurface);
  // As the car's set-up does: the whole undamaged look first.
  CopyTextureRect(GetHullTexture(4 * model), car.looks.lookSurface, 0, 0, 128, 256);
  car.widget.texture = car.looks.lookSurface->texture;
  car.widget.x = 0.5f;
  car.widget.y = 0.5f;
  car.widget.rotation = 0.0f;
  return complete;
}

void ResetTextureTableAndPack() {
  ResetTexturesForTest(nullptr, nullptr);
  ResetAssetPackForTest();
}

const LoaderRows* FindLoaderRows(std::string_view name) {
  // The start-up list is searched first, so a name in both lists gives its start-up rows.
  for (const LoaderRows& l : kStartUpLoaderRows)
    if (name == l.name) return &l;
  for (const LoaderRows& l : kInnerLoaderRows)
    if (name == l.name) return &l;
  return nullptr;
}

int FirstLoaderRow(std::string_view name) {
  const LoaderRows* rows = FindLoaderRows(name);
  return rows ? rows->firstRow : -1;
}

PackPictures::~PackPictures() { Detach(); }

bool PackPictures::Open(const char* packFileName) {
  const char* binary = std::getenv("GV_BINARY_DIR");
  if (binary == nullptr || *binary == '\0' || packFileName == nullptr) return false;
  // Meant for one call per object: opening a stream that is already open sets its fail bit, and
  // the result is then false.
  pack_.open(std::filesystem::path(binary) / "game" / packFileName, std::ios::binary);
  return IsOpen();
}

bool PackPictures::Decode(const TextureRecord* r, plat::Texture& decoded) {
  if (r == nullptr || r->length == 0 || !pack_.is_open()) return false;
  std::vector<char> item(r->length);
  // The offset counts from the start of the pack, so records can be decoded in any order.
  pack_.seekg(r->offset);
  pack_.read(item.data(), r->length);
  if (!pack_.good() || !plat::DecodeImageFile(item.data(), item.size(), decoded)) {
    // A short read leaves the stream failed: later items still read.
    pack_.clear();
    return false;
  }
  return true;
}

bool PackPictures::Decode(const TextureRecord* r, std::vector<uint8_t>& bgra, int& w, int& h) {
  plat::Texture decoded;
  // On this failure w, h and bgra are left as the caller had them.
  if (!Decode(r, decoded)) return false;
  plat::DecodeDxtToBgra(decoded, bgra);
  w = decoded.width;
  h = decoded.height;
  return !bgra.empty();
}

plat::Texture* PackPictures::Attach(TextureRecord* r) {
  if (r == nullptr || r->length == 0) return nullptr;
  // A picture found here is not added to the lists, so Detach leaves a loader's picture alone and
  // a second Attach adds no second entry.
  if (r->texture) return r->texture;
  plat::Texture decoded;
  if (!Decode(r, decoded)) return nullptr;
  // Held by pointer because the record keeps the address, which must not move when owned_ grows.
  auto t = std::make_unique<plat::Texture>();
  plat::DecodeDxtToBgra(decoded, t->pixels);
  t->width = decoded.width;
  t->height = decoded.height;
  t->format = plat::PixelFormat::A8R8G8B8;
  r->texture = t.get();
  owned_.push_back(std::move(t));
  attached_.push_back(r);
  return r->texture;
}

void PackPictures::Detach() {
  // Device copies go first, while their textures still exist, then the records let go, and only
  // then is the memory freed. Both lists end empty, so the destructor has nothing left to do after
  // Release.
  for (const auto& t : owned_)
    if (t->deviceName != 0) plat::gfx::ReleaseTexture(t.get());
  for (TextureRecord* r : attached_) r->texture = nullptr;
  attached_.clear();
  owned_.clear();
}

void PackPictures::Release() {
  Detach();
  ResetTextureTableAndPack();
}

}  // namespace test_pictures
