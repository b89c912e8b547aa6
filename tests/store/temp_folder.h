// A temporary per-user data folder for one test: APPDATA points at it while the
// test runs, and everything under it is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

// Makes a unique directory under /tmp and derives the game folder's paths from it. The folder
// itself appears only with MakeFolder, which has to run before WriteBytes can fill a File path.
// APPDATA belongs to the whole process, so overlapping objects must end in reverse order of their
// making.
class TempAppData {
 public:
  TempAppData() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/gv_store_test_XXXXXX";
    char* dir = ::mkdtemp(tmpl);
    root_ = dir ? dir : "";
    const char* old = std::getenv("APPDATA");
    // Tells an unset variable from an empty one, so the destructor can unset it again.
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    ::setenv("APPDATA", root_.c_str(), 1);
  }
  ~TempAppData() {
    if (hadOld_) ::setenv("APPDATA", old_.c_str(), 1); else ::unsetenv("APPDATA");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  std::string Folder() const { return root_ + "/Gorevane"; }
  std::string File(const char* name) const { return Folder() + "/" + name; }
  void MakeFolder() const { std::filesystem::create_directories(Folder()); }

  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    return testfiles::ReadFileBytes(path);
  }
  // Names of the entries of the game's folder.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and yields no entries; the order of the names is unspecified.
    for (auto& e : std::filesystem::directory_iterator(Folder(), ec)) names.push_back(e.path().filename().string());
    return names;
  }

 private:
  std::string root_;
  std::string old_;
  bool hadOld_ = false;
};
