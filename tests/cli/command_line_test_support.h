#pragma once
// The command line as the options tests read it: built-in tables of their own, and an argument list
// read (its options) or refused (the sentence).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/options.h"

namespace kelvane::command_line_test {

inline const OptionTables& test_tables() {
  static const OptionTables tables{{"reef", "kelp-forest"}, {"reef", "arctic"}};
  return tables;
}

inline Result<CommandLine> parse(const std::vector<std::string>& args) {
  return parse_command_line(args, test_tables);
}

inline Options read(const std::vector<std::string>& args) {
  Result<CommandLine> line = parse(args);
  EXPECT_TRUE(line) << (line ? "" : line.error().message);
  EXPECT_FALSE(line && line->help);
  return line ? line->options : Options{};
}

inline std::string refusal(const std::vector<std::string>& args) {
  Result<CommandLine> line = parse(args);
  EXPECT_FALSE(line);
  return line ? std::string("(accepted)") : line.error().message;
}

}  // namespace kelvane::command_line_test
