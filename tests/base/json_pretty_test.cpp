/*
 * Fixes the exact text pretty_json gives for a value: two spaces of indent per level, one member
 * or element per line, and a line feed at the end. Equal documents thus give equal bytes, whatever
 * order their members were added in.
 */
#include "base/json_pretty.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(JsonPretty, OneLayoutForEveryKindOfValue) {
  struct Case {
    JsonValue value;
    std::string text;
  };
  const std::vector<Case> cases{
      {json_number(0), "0\n"},
      {json_number(18446744073709551615u), "18446744073709551615\n"},
      {json_bool(false), "false\n"},
      {json_string("a \"b\"\n"), "\"a \\\"b\\\"\\u000a\"\n"},
      {json_array({}), "[]\n"},
      {json_object({}), "{}\n"},
      {json_array({json_number(1), json_array({json_bool(true)}), json_object({})}),
       "[\n  1,\n  [\n    true\n  ],\n  {}\n]\n"},
      {json_object({{"k", json_object({{"a", json_string("é")}})}}), "{\n  \"k\": {\n    \"a\": \"é\"\n  }\n}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(pretty_json(c.value), c.text);
}

// Keys go in the order of their bytes, as unsigned: "Z" < "_" < "a" < "ab" < "é".
TEST(JsonPretty, MembersInByteOrderOfTheirKeysAtEveryLevel) {
  // In UTF-8 "é" starts with byte 0xC3, which as a signed char would be negative and sort first.
  const JsonValue doc = json_object({
      {"é", json_number(5)},
      {"ab", json_number(4)},
      {"a", json_array({json_object({{"y", json_number(2)}, {"x", json_number(1)}})})},
      {"_", json_number(2)},
      {"Z", json_number(1)},
  });
  EXPECT_EQ(pretty_json(doc),
            "{\n  \"Z\": 1,\n  \"_\": 2,\n  \"a\": [\n    {\n      \"x\": 1,\n      \"y\": 2\n    }\n  ],\n"
            "  \"ab\": 4,\n  \"é\": 5\n}\n");
}

}  // namespace
}  // namespace kelvane
