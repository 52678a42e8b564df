/*
 * Runs std::regex for the tests: the whole-text calls need the pattern to cover the text from end
 * to end, the others look for a part of it. Groups are copied out as strings, so a result can
 * outlive the text. The free functions compile their pattern anew on each call, and a pattern that
 * does not parse throws std::regex_error from the constructor.
 */
#include "text_match.h"

#include <regex>
#include <string_view>

namespace kelvane::test {

// Defined here, not in the header, so that users of the header do not pull in std::regex.
struct TextPattern::Compiled {
  std::regex re;
};

namespace {

MatchGroups groups_of(const std::smatch& m) {
  MatchGroups groups;
  for (const auto& group : m) groups.push_back(group.str());
  return groups;
}

}  // namespace

TextPattern::TextPattern(const std::string& pattern)
    : compiled_(std::make_shared<const Compiled>(Compiled{std::regex(pattern)})) {}

bool TextPattern::matches(const std::string& text) const { return std::regex_match(text, compiled_->re); }

bool TextPattern::found_in(const std::string& text) const { return std::regex_search(text, compiled_->re); }

std::optional<MatchGroups> TextPattern::whole(const std::string& text) const {
  std::smatch m;
  if (!std::regex_match(text, m, compiled_->re)) return std::nullopt;
  return groups_of(m);
}

std::optional<MatchGroups> TextPattern::first(const std::string& text) const {
  std::smatch m;
  if (!std::regex_search(text, m, compiled_->re)) return std::nullopt;
  return groups_of(m);
}

std::vector<MatchGroups> TextPattern::every(const std::string& text) const {
  std::vector<MatchGroups> all;
  // The iterator goes on after the end of each match, so matches do not overlap: "aa" is found
  // twice in "aaaa".
  for (auto it = std::sregex_iterator(text.begin(), text.end(), compiled_->re); it != std::sregex_iterator(); ++it)
    all.push_back(groups_of(*it));
  return all;
}

bool text_matches(const std::string& text, const std::string& pattern) { return TextPattern(pattern).matches(text); }

bool text_contains(const std::string& text, const std::string& pattern) { return TextPattern(pattern).found_in(text); }

std::optional<MatchGroups> whole_match(const std::string& text, const std::string& pattern) {
  return TextPattern(pattern).whole(text);
}

std::optional<MatchGroups> first_match(const std::string& text, const std::string& pattern) {
  return TextPattern(pattern).first(text);
}

std::vector<MatchGroups> every_match(const std::string& text, const std::string& pattern) {
  return TextPattern(pattern).every(text);
}

std::string pattern_for(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    // A backslash makes a special character stand for itself: a.b becomes a\.b in the pattern.
    if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace kelvane::test
