/*
 * Checks that json_escape writes the quotes itself and escapes quotes, backslashes and control
 * characters, while 0x7f and UTF-8 bytes pass through unchanged.
 */
#include "base/json_text.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(JsonEscape, WritesOneJsonString) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"a\tb", R"("a\u0009b")"},
      {"line\n", R"("line\u000a")"},
      {"\x1f", R"("\u001f")"},
      {R"(say "hi" \ )", R"("say \"hi\" \\ ")"},
      {"caf\xc3\xa9\x7f", "\"caf\xc3\xa9\x7f\""},
  };
  for (const Case& c : cases) {
    // The leading "x" must survive, as json_escape appends to the string.
    std::string out = "x";
    json_escape(out, c.text);
    EXPECT_EQ(out, "x" + std::string(c.json)) << c.text;
  }
}

}  // namespace
}  // namespace kelvane
