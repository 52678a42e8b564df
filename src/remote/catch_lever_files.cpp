/*
 * Carries a tune between three shapes: the value itself, a flat map of numbers by dotted path, and
 * the text of a tuning file. A write rewrites the built-in text with the tune's numbers, saves it
 * at the lever path, then polls for the marker the game leaves beside it. The status is worked out
 * afresh from the file and marker each time, so nothing is remembered between calls. Reading goes
 * the other way, laying the file's text over the shipped defaults.
 */
#include "remote/catch_lever_files.h"

#include <cerrno>
#include <cmath>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "remote/strict_json.h"
#include "tuning/live_tune.h"
#include "tuning/overlay.h"
#include "tuning/tune_json.h"

namespace kelvane {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Walks the tree depth first, joining keys with dots, so "fill" inside "hard" lands at
// "hard.fill". Anything but an object or a number is dropped, and each number keeps the kind the
// JSON value holds.
void flatten(const json& value, const std::string& path, CatchForm& form) {
  switch (value.type()) {
    case json::value_t::object:
      for (const auto& [key, item] : value.items()) flatten(item, path.empty() ? key : path + "." + key, form);
      break;
    case json::value_t::number_unsigned: form.emplace(path, value.get<std::uint64_t>()); break;
    case json::value_t::number_integer: form.emplace(path, value.get<std::int64_t>()); break;
    case json::value_t::number_float: form.emplace(path, value.get<double>()); break;
    default: break;  // a float that is not finite names no number
  }
}

// The line's text with its line end (a line feed, and a carriage return before it) kept, in the
// numbering of split_lines.
std::vector<std::string_view> lines_with_ends(std::string_view text) {
  // The pieces joined together give back the text byte for byte, which lets the rewrite copy
  // untouched lines exactly.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::size_t take = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return lines;
}

// A key inside a section is written without its section, which the header line above already
// names: "hard.fill" gives "fill".
std::string_view last_part(std::string_view key) {
  auto cut = cut_last(key, '.');
  return cut ? cut->second : key;
}

std::string path_text(const fs::path& path) { return path.string(); }

}  // namespace

CatchForm tune_to_json(const Tune& tune) {
  // From the value itself: the levers take the form several times a call, and writing the text
  // only to read it back cost a third of a call.
  CatchForm form;
  flatten(to_json_value(tune), "", form);
  return form;
}

std::optional<CatchNumber> find_value_path(const CatchForm& form, std::string_view path) {
  auto found = form.find(path);
  if (found == form.end()) return std::nullopt;
  return found->second;
}

// Rebuilds the nested tree by walking each path from the root, making objects on the way. No path
// may also be the start of another: with both "hard" and "hard.fill" present, the second would try
// to index into a number.
Result<Tune> read_catch_form(const CatchForm& form) {
  json tree = json::object();
  for (const auto& [path, number] : form) {
    json* at = &tree;
    for (std::string_view part : split_at(path, '.')) at = &(*at)[std::string(part)];
    // As the written text would hold it: a number that is not finite is written null.
    std::visit([&](auto n) { *at = std::isfinite(static_cast<double>(n)) ? json(n) : json(nullptr); }, number);
  }
  // Read as the value, not through its text: every other number is written and read back as itself.
  return read_tune_value(tree);
}

std::string number_text(const CatchNumber& number) {
  // Only this kind keeps all its digits; the others pass through a 32-bit float, so digits beyond
  // its precision are lost.
  if (const auto* whole = std::get_if<std::uint64_t>(&number)) return std::to_string(*whole);
  const double value = std::visit([](auto n) { return static_cast<double>(n); }, number);
  return shortest_decimal(static_cast<float>(value));
}

std::string file_number_text(const CatchNumber& number) {
  std::string text = number_text(number);
  // The mark keeps a fraction recognisable as one in the file. A negative whole number gets it
  // too: -3 becomes "-3.0".
  if (!std::holds_alternative<std::uint64_t>(number) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::vector<TuningEntry> tuning_entries(std::string_view text) {
  std::vector<TuningEntry> entries;
  std::string prefix;
  std::uint32_t index = 0;
  for (std::string_view line : split_lines(text)) {
    // Every line takes a number, headers and blank lines included, because the rewrite finds its
    // lines again by this count.
    const std::uint32_t number = index++;
    // The comment goes first, so a '=' inside one makes no entry and a header followed by a
    // comment is still a header.
    std::string_view bare = trim_unicode(line.substr(0, line.find('#')));
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
      // The prefix stays in force until the next header; keys before the first header have none.
      prefix = std::string(trim_unicode(bare.substr(1, bare.size() - 2))) + ".";
      continue;
    }
    if (auto pair = cut_first(bare, '=')) {
      entries.push_back({prefix + std::string(trim_unicode(pair->first)), number,
                         std::string(trim_unicode(pair->second))});
    }
  }
  return entries;
}

// Works in two passes over the template: the first finds which line numbers hold which key, the
// second copies the text and replaces only those lines. Both must number lines alike, or a number
// would land on the wrong line.
Result<std::string> rewrite_tuning_text(std::string_view template_text, const Tune& tune) {
  const CatchForm form = tune_to_json(tune);
  std::map<std::uint32_t, std::string> keys;
  for (TuningEntry& entry : tuning_entries(template_text)) keys.emplace(entry.line, std::move(entry.key));

  std::string out;
  std::uint32_t index = 0;
  for (std::string_view line : lines_with_ends(template_text)) {
    auto key = keys.find(index++);
    if (key == keys.end()) {
      out += line;
      continue;
    }
    auto number = find_value_path(form, key->second);
    // One unknown key fails the whole rewrite, so no half-changed text is ever returned.
    if (!number) return fail("{}: no such catch number", key->second);
    // A number line holds a '=', so its trimmed core is never empty.
    std::string_view core = trim_unicode(line);
    // The offset is valid because the trimmed view points into the same line. For "  fill = 0.3 #
    // x" and a new value of 0.28 it is 2, and the line becomes "  fill = 0.28  # x".
    const std::size_t core_start = static_cast<std::size_t>(core.data() - line.data());
    const std::size_t core_end = core_start + core.size();
    out += line.substr(0, core_start);
    out += last_part(key->second);
    out += " = ";
    out += file_number_text(*number);
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      out += "  ";
      out += line.substr(hash, core_end - hash);
    }
    // What follows the core is the trailing blank space and the line end, kept as they were.
    out += line.substr(core_end);
  }
  return out;
}

Status write_through_part(const fs::path& target, std::string_view text) {
  const fs::path folder = target.parent_path();
  // A bare file name has no parent path, and is refused rather than written into the current
  // folder.
  if (folder.empty()) return fail("no folder");
  if (auto made = create_private_folders(folder); !made) return fail("{}: {}", path_text(folder), made.error().message);
  if (auto saved = save_file(target, text); !saved) return fail("{}: {}", path_text(target), saved.error().message);
  return {};
}

Result<std::string> read_lever_text(const fs::path& path) {
  // One byte past the cap tells an oversized file from one exactly at it.
  auto bytes = read_file_capped(path, tuning_file_max_bytes + 1);
  if (!bytes) return std::unexpected(bytes.error());
  // A file that is not there arrives as an empty optional, not an error, so it is given the
  // system's wording here.
  if (!*bytes) return fail(describe_os_error(ENOENT));
  if ((*bytes)->size() > tuning_file_max_bytes) return fail("the file is over {} bytes", tuning_file_max_bytes);
  if (!is_valid_utf8(**bytes)) return fail("the file is not valid UTF-8 text");
  return std::move(**bytes);
}

std::optional<fs::file_time_type> lever_applied(const fs::path& file) {
  const fs::path marker = applied_marker_path(file);
  std::error_code error;
  const fs::file_time_type marked = fs::last_write_time(marker, error);
  if (error) return std::nullopt;
  const fs::file_time_type written = fs::last_write_time(file, error);
  // A marker older than the file answers an earlier text. The time alone does not prove the match,
  // so the hash is compared below as well; a failure to read either file counts as not applied.
  if (error || marked < written) return std::nullopt;
  auto text = read_lever_text(file);
  auto marker_text = read_lever_text(marker);
  if (!text || !marker_text) return std::nullopt;
  if (*marker_text != applied_marker_text(*text)) return std::nullopt;
  return marked;
}

std::string lever_status(const fs::path& tune_path) {
  // Tested first, because lever_applied gives nothing both for an absent file and for one not
  // taken in.
  if (path_is_missing(tune_path)) return "defaults (no lever written yet)";
  if (auto marked = lever_applied(tune_path)) {
    const auto now = fs::file_time_type::clock::now();
    if (*marked <= now) {
      // Seconds and minutes are both cut down: 59 s still reads "in Kelvane", and 150 s gives 2
      // min.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *marked).count();
      if (seconds >= 60) return fmt::format("in Kelvane when it read it {} min ago: is it still running?", seconds / 60);
      return "in Kelvane";
    }
  }
  return "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?";
}

bool wait_for_game(std::chrono::nanoseconds wait, const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  // The question comes before the clock, so even a wait of zero looks once. The sleep is not
  // shortened near the end, so the call can outlast the wait by about 100 ms.
  while (!done()) {
    if (std::chrono::steady_clock::now() - start >= wait) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

Result<std::string> write_lever_file(const LeverState& state, const Tune& tune) {
  // The template is always the built-in text, never the present lever file, so comments or layout
  // changed by hand in that file do not survive a write.
  auto text = rewrite_tuning_text(builtin_asset(shipped_tuning_path), tune);
  if (!text) return std::unexpected(std::move(text.error()));
  if (auto written = write_through_part(state.tune_path, *text); !written) return std::unexpected(written.error());
  (void)wait_for_game(state.read_back_wait, [&] { return lever_applied(state.tune_path).has_value(); });
  // A wait that runs out is not a failure: the write stands, and the status line tells whether the
  // game has taken it in.
  return lever_status(state.tune_path);
}

Result<Tune> load_tuning_path(const fs::path& path) {
  auto text = read_lever_text(path);
  if (!text) return fail("{}: {}", path_text(path), text.error().message);
  auto overlaid = overlay_tuning_text(*text);
  if (!overlaid) return fail("{}: {}", path_text(path), overlaid.error().message);
  return overlaid->tune;
}

Result<Tune> tune_in_use(const LeverState& state) {
  // Only an absent file stands for the shipped tune. One that cannot be read or parsed is an
  // error, so a broken lever file is not mistaken for the defaults.
  if (path_is_missing(state.tune_path)) return shipped_tune();
  return load_tuning_path(state.tune_path);
}

}  // namespace kelvane
