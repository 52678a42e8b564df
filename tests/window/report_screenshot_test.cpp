// The read-back's row arithmetic for the report's picture.
#include <gtest/gtest.h>

#include "window/report_screenshot.h"

namespace kelvane {
namespace {

TEST(ReportScreenshot, RowsArePaddedTo256Bytes) {
  struct Case {
    std::uint32_t width, padded;
  };
  for (const Case c : {Case{100, 512}, Case{64, 256}, Case{1, 256}, Case{65, 512}})
    EXPECT_EQ(padded_row_bytes(c.width), c.padded) << c.width;
}

}  // namespace
}  // namespace kelvane
