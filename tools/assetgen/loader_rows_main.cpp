// Build-time generator of the texture loaders' rows: reads the asset manifest
// (data/assets) and writes loader_rows_data.h. It is separate from the pack
// generator so the game's sources, which include the header, need not wait for
// the packs; like it, it rewrites its output only when the content changes.
//
//   assetgen_loader_rows <source dir> <output header>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/assetgen/loader_rows.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/output.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: assetgen_loader_rows <source dir> <output header>\n";
    return 2;
  }
  try {
    const assetgen::Manifest m = assetgen::LoadManifest((std::filesystem::path(argv[1]) / "data/assets").string());
    assetgen::ValidateLoaders(m);
    assetgen::WriteFile(argv[2], assetgen::LoaderRowsHeader(m));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "assetgen_loader_rows: " << e.what() << "\n";
    return 1;
  }
}
