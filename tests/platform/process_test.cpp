#include "platform/process.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Process, TheMachineSaysHowBusyItIs) {
  const std::optional<double> load = load_average();
  ASSERT_TRUE(load);  // Linux always keeps one
  EXPECT_GE(*load, 0.0);
  EXPECT_GE(processor_count(), 1u);
}

}  // namespace
}  // namespace kelvane
