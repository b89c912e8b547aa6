// Writing the generator's outputs: a file is rewritten only when its content
// changes, so what is compiled from it is not rebuilt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Both create missing folders and throw std::runtime_error when the file cannot
// be written.
void WriteFile(const std::filesystem::path& path, const std::string& text);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
