/*
 * Lists and changes the tuning numbers by value path. The get and set levers begin with the tuning
 * in use and turn it into a form that is looked up by path, while the lines of the shipped text
 * decide which paths are listed and which may be set. A change is made in a local form, read back
 * into a tuning, clamped and only then written, so a pair that fails on the way leaves the lever
 * file alone. Reset skips all that and writes the shipped tuning.
 */
#include "remote/catch_lever_numbers.h"

#include <utility>
#include <vector>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "base/assets.h"
#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "remote/strict_json.h"
#include "tuning/ranges.h"

namespace kelvane {

namespace {

// The pieces between any of the separators, empty ones dropped.
std::vector<std::string_view> pieces(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(separators);
    // A separator at the very front gives an empty piece, which is skipped: "hard, easy" split at
    // spaces and commas gives "hard" and "easy", with nothing for the gap between comma and space.
    if (end != 0) out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// The number lines of the shipped text: the numbers the lever file carries, in its order.
const std::vector<TuningEntry>& lever_lines() {
  static const std::vector<TuningEntry> entries = tuning_entries(builtin_asset(shipped_tuning_path));
  return entries;
}

bool lever_carries(std::string_view path) {
  for (const TuningEntry& entry : lever_lines()) {
    if (entry.key == path) return true;
  }
  return false;
}

// The value text as one JSON number, of the kind it is written in.
std::optional<CatchNumber> json_number(std::string_view text) {
  nlohmann::json value;
  if (!parse_strict_json(text, value)) return std::nullopt;
  switch (value.type()) {
    case nlohmann::json::value_t::number_unsigned: return value.get<std::uint64_t>();
    case nlohmann::json::value_t::number_integer: return value.get<std::int64_t>();
    // Valid JSON that is no number, such as true or a quoted "9", is refused like text that does
    // not parse.
    case nlohmann::json::value_t::number_float: return value.get<double>();
    default: return std::nullopt;
  }
}

struct SettingPair {
  std::string_view name;
  std::string_view value;
};

}  // namespace

Result<std::string> catch_get(const LeverState& state, std::string_view only, bool changed) {
  const std::string status = lever_status(state.tune_path);
  auto tune = tune_in_use(state);
  if (!tune) return std::unexpected(std::move(tune.error()));
  const CatchForm used = tune_to_json(*tune);
  // The shipped numbers never change: their form is built once.
  static const CatchForm defaults = tune_to_json(shipped_tune());
  const std::vector<std::string_view> words = pieces(only, " ,");

  bool matched = false;
  std::vector<std::pair<std::string_view, std::string>> lines;  // group, then its line
  for (const TuningEntry& entry : lever_lines()) {
    auto cut = cut_first(entry.key, '.');
    // A path without a dot belongs to the group "catch": "zone" is listed there as zone, while
    // "hard.fill" is listed under hard as fill.
    const std::string_view group = cut ? cut->first : std::string_view("catch");
    const std::string_view leaf = cut ? cut->second : std::string_view(entry.key);
    if (!words.empty() && std::ranges::find(words, group) == words.end()) continue;
    // Set before the filter on changes, so a group that exists but has no changed number ends as
    // "all defaults" and not as "no group named". One known name among several is enough; the
    // unknown ones are then passed over.
    matched = true;
    const auto now = find_value_path(used, entry.key);
    const auto shipped = find_value_path(defaults, entry.key);
    // A number missing from the form in use counts as changed only if the shipped form has it, and
    // is then shown as "?*".
    const bool differs = now ? now != shipped : shipped.has_value();
    if (changed && !differs) continue;
    std::string item = fmt::format("{}={}{}", leaf, now ? number_text(*now) : "?", differs ? "*" : "");
    // The entries come in file order, so a new line starts when the group differs from that of the
    // last line kept.
    if (lines.empty() || lines.back().first != group) {
      lines.emplace_back(group, std::string(group));
    }
    lines.back().second += " " + item;
  }

  std::string listing;
  if (!matched) {
    listing = "no group named " + capped_value(only);
  } else if (lines.empty()) {
    listing = "all defaults";
  } else {
    std::vector<std::string_view> texts;
    for (const auto& line : lines) texts.push_back(line.second);
    listing = fmt::format("{}", fmt::join(texts, "\n"));
  }
  return status + "\n" + listing;
}

Result<std::string> catch_set(const LeverState& state, std::string_view set) {
  auto tune = tune_in_use(state);
  if (!tune) return std::unexpected(std::move(tune.error()));
  // The form holds the whole tuning in use, so numbers that no pair names are written back with
  // the values they had.
  CatchForm form = tune_to_json(*tune);

  std::vector<SettingPair> pairs;
  for (std::string_view piece : pieces(set, " ,\n")) {
    auto cut = cut_first(piece, '=');
    if (!cut) return fail("{}: say name=value", capped_value(piece));
    pairs.push_back({cut->first, cut->second});
  }
  if (pairs.empty()) return fail("nothing to set: say hard.fill=9");

  for (const SettingPair& pair : pairs) {
    auto slot = form.find(pair.name);
    // The name is capped here because it can be any text the caller sent; past this check it is a
    // known path and is shown whole.
    if (slot == form.end()) return fail("{}: no such catch number (catch_get lists them)", capped_value(pair.name));
    // A number the lever file has no line for (the phase keys of the five fights without phases)
    // would be reported set while the game never sees it.
    if (!lever_carries(pair.name)) {
      return fail("{}: the lever file has no line for it, so Kelvane would never use it", pair.name);
    }
    auto number = json_number(pair.value);
    if (!number) return fail("{}={}: not a number", pair.name, capped_value(pair.value));
    // Only the local form changes, so a later pair can still fail without a trace. A path named
    // twice keeps its last value.
    slot->second = *number;
  }

  auto read = read_catch_form(form);
  if (!read) return std::unexpected(std::move(read.error()));
  const Tune held = clamp_tune(*read);
  const CatchForm held_form = tune_to_json(held);

  std::vector<std::string> entries;
  for (const SettingPair& pair : pairs) {
    // The lookup is used without a check, so it relies on the clamped tuning's form having the
    // same paths as the form the names were found in.
    const std::string text = number_text(*find_value_path(held_form, pair.name));
    const auto asked = read_decimal_f32(pair.value);
    const auto kept = read_decimal_f32(text);
    // Compared as 32-bit floats and not as text, so another spelling of the same number, such as
    // 9.0 for 9, is not reported as held.
    const bool as_asked = asked && kept && *asked == *kept;
    entries.push_back(fmt::format("{}={}{}", pair.name, text, as_asked ? "" : " (held in range)"));
  }

  auto status = write_lever_file(state, held);
  if (!status) return std::unexpected(std::move(status.error()));
  return fmt::format("{}; {}", fmt::join(entries, " "), *status);
}

Result<std::string> catch_reset(const LeverState& state) {
  // The lever file is written with the defaults, not removed.
  auto status = write_lever_file(state, shipped_tune());
  if (!status) return std::unexpected(std::move(status.error()));
  return "defaults; " + *status;
}

}  // namespace kelvane
