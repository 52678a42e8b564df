/*
 * Checks that the path running_program finds for the current process exists and ends in the test
 * binary's own file name.
 */
#include "platform/restart.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

TEST(RunningProgram, IsThisTestsOwnFile) {
  auto found = running_program();
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_TRUE(std::filesystem::exists(*found)) << *found;
  EXPECT_EQ(std::filesystem::path(*found).filename(), "tests_platform_unit");
}

}  // namespace
}  // namespace kelvane
