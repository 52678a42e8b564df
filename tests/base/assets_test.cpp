/*
 * Compares the files built into the program with those in the source tree. asset_paths lists names
 * by prefix, find_asset gives the bytes for one exact name, and read_source loads the file of the
 * same relative path.
 */
#include "build_paths.h"
#include "base/assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "temp_folder.h"

namespace kelvane {
namespace {

std::string read_source(std::string_view rel) {
  return file_bytes(std::filesystem::path(kelvane::test::source_dir()) / rel);
}

TEST(Assets, EveryBuiltInFileMatchesItsSourceByteForByte) {
  auto paths = asset_paths("");
  // An empty list would let the loop pass without comparing anything.
  ASSERT_FALSE(paths.empty());
  for (std::string_view path : paths) {
    if (path.starts_with("assets/fonts/")) continue;  // made outside the source tree (cmake/fonts.cmake)
    auto data = find_asset(path);
    ASSERT_TRUE(data) << path;
    EXPECT_EQ(*data, read_source(path)) << path;
  }
}

TEST(Assets, ProbeFileWithBinaryBytes) {
  auto probe = find_asset("assets/test/probe.bin");
  ASSERT_TRUE(probe);
  // The length is given because the text holds a zero byte: without it the view would end after 20
  // of the 33 bytes.
  EXPECT_EQ(*probe, std::string_view("kelvane asset check\n\0\xff bytes \xe2\x82\xac\n", 33));
  EXPECT_FALSE(find_asset("assets/test/missing.bin"));
  // A folder's name is not a file, though files lie under it.
  EXPECT_FALSE(find_asset("assets/test"));
  auto listed = asset_paths("assets/test/");
  EXPECT_NE(std::find(listed.begin(), listed.end(), "assets/test/probe.bin"), listed.end());
}

}  // namespace
}  // namespace kelvane
