/*
 * Writes generated files through one routine that first compares the bytes on disk with the new
 * ones and leaves an equal file untouched, keeping its modification time for the build.
 */
#include "tools/assetgen/output.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// True when the file already holds exactly these bytes.
bool FileHolds(const fs::path& path, const char* bytes, size_t n) {
  std::error_code ec;
  // A missing file fails here and counts as different. Comparing sizes first also means the read
  // below needs exactly n bytes.
  if (fs::file_size(path, ec) != n || ec) return false;
  std::ifstream in(path, std::ios::binary);
  std::string current(n, '\0');
  in.read(current.data(), std::streamsize(n));
  return bool(in) && std::memcmp(current.data(), bytes, n) == 0;
}

void Write(const fs::path& path, const char* bytes, size_t n) {
  if (FileHolds(path, bytes, n)) return;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes, std::streamsize(n));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteFile(const fs::path& path, const std::string& text) { Write(path, text.data(), text.size()); }

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace assetgen
