// Fuzz target: the saved-trip loader and every section owner on arbitrary
// section data behind a valid header and checksum.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/store/save_file.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> image;
  static size_t used = 0;
  BuildSaveImageFromFuzzInput(data, size, image, used);
  LoadSaveImageForTest(image.data(), image.size());
  return 0;
}
