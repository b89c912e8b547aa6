// The texture loaders' rows, from the manifest's loaders.tsv: the check that the
// table fits the picture rows, and the header the game compiles them from.
#pragma once

#include <string>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// Throws std::runtime_error naming the first loader that does not fit: names
// are unique identifiers, the loaders take rows 0 up to the last picture row one
// after the other, a loader run by another comes right after that start-up loader
// (or its other inner loaders), and every picture row names the loader whose
// rows hold it, at its place in that loader.
void ValidateLoaders(const Manifest& m);

// The header loader_rows_data.h: kStartUpLoaderRows, the loaders the start-up
// sequence calls, in their order, each with its first row and every row taken
// while it runs (its inner loaders' included); kInnerLoaderRows, the loaders run
// inside them, each with its own rows and the loader that runs it.
std::string LoaderRowsHeader(const Manifest& m);

}  // namespace assetgen
