/*
 * Creates a uniquely named folder by letting mkdtemp fill in the pattern, and ignores errors on
 * removal so that a failed cleanup does not throw from the destructor.
 */
#include "tests/core/core_test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gv_core_test_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Without owner rights on the folder, its entries could not be deleted.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}
