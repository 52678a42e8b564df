#pragma once
// Text against a regular expression (ECMAScript, as std::regex reads it). The matching is compiled
// once, in the tests' support library: std::regex's templates cost a test unit seconds to compile.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

// A match's groups: 0 the whole match, then each group in order ("" where one took no part).
using MatchGroups = std::vector<std::string>;

// A pattern read once, for a test that matches many lines against it; copies share it.
class TextPattern {
 public:
  explicit TextPattern(const std::string& pattern);

  // Whether the whole of `text` matches.
  bool matches(const std::string& text) const;
  // Whether some part of `text` matches.
  bool found_in(const std::string& text) const;
  // The groups of a match of the whole of `text`; none when it does not match.
  std::optional<MatchGroups> whole(const std::string& text) const;
  // The groups of the first match in `text`; none when there is none.
  std::optional<MatchGroups> first(const std::string& text) const;
  // The groups of every match in `text`, in order.
  std::vector<MatchGroups> every(const std::string& text) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

// The same, for a pattern used once.
bool text_matches(const std::string& text, const std::string& pattern);
bool text_contains(const std::string& text, const std::string& pattern);
std::optional<MatchGroups> whole_match(const std::string& text, const std::string& pattern);
std::optional<MatchGroups> first_match(const std::string& text, const std::string& pattern);
std::vector<MatchGroups> every_match(const std::string& text, const std::string& pattern);

// `text` as a pattern that matches exactly it.
std::string pattern_for(const std::string& text);

}  // namespace kelvane::test
