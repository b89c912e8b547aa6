#include "tests/app/app_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace apptest {

std::string UseTemporaryUserFolder() {
  setenv("GV_HEADLESS", "1", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  char pattern[] = "/tmp/gv_app_test_XXXXXX";
  const char* dir = mkdtemp(pattern);
  std::string folder = dir ? dir : "/tmp";
  setenv("APPDATA", folder.c_str(), 1);
  return folder;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

}  // namespace apptest
