// Source and build folders for the tuning tests: the environment's, else the
// ones the build was configured with.
#pragma once

#include <cstdlib>
#include <string>

inline std::string TuningTestSourceDir() {
  const char* env = std::getenv("GV_SOURCE_DIR");
  return env && *env ? env : GV_TUNING_SOURCE_DIR;
}

inline std::string TuningTestBinaryDir() {
  const char* env = std::getenv("GV_BINARY_DIR");
  return env && *env ? env : GV_TUNING_BINARY_DIR;
}
