/*
 * Checks a session record against an allow list, so that it holds nothing but known keys with
 * values of the expected form. The first non-blank line must be a header; the others are panic
 * lines, which have rules of their own, or events, which are compared with shapes taken from
 * sample events of the writer. The refusal helpers answer with a sentence, or with nothing when
 * the line passes, and parse_record_line adds the line number. A last line that is not JSON is
 * tolerated after a good one, and the summary then tells how many bytes are whole.
 */
#include "record/session_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "record/session_keys.h"
#include "session/event_value.h"
#include "session/session_event.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using Json = nlohmann::json;
using namespace session_keys;


template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view key) {
  return std::ranges::find(list, key) != list.end();
}

// Covers the C1 range from 0x80 to 0x9F as well as the ASCII controls and delete.
bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// 1 to 160 characters, no control character, slash, backslash, at sign or tilde.
bool is_plain_text(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> cp = decode_utf8(text, pos);
    // Text that is not valid UTF-8 is refused too. The count is of decoded characters, so a
    // two-byte letter uses one of the 160.
    if (!cp || is_control(*cp) || *cp == '/' || *cp == '\\' || *cp == '@' || *cp == '~') return false;
    ++count;
  }
  return count >= 1 && count <= 160;
}

bool is_ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Header words and path parts: ASCII letters, digits, ".", "-" and "_".
bool is_dotted_word(std::string_view text, std::size_t max_bytes) {
  // The empty test is needed because all_of holds for an empty range. With ASCII alone allowed,
  // bytes and characters are the same count.
  return !text.empty() && text.size() <= max_bytes && std::ranges::all_of(text, [](char c) {
    return is_ascii_alnum(c) || c == '.' || c == '-' || c == '_';
  });
}

// Setting and event words: small letters, digits, "_" and "-".
bool is_event_word(std::string_view text) {
  return !text.empty() && text.size() <= 48 && std::ranges::all_of(text, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool is_digit_run(std::string_view text, std::size_t max_digits) {
  return !text.empty() && text.size() <= max_digits && std::ranges::all_of(text, [](char c) {
    return c >= '0' && c <= '9';
  });
}

// A float such as 1.0 is refused even though its value is whole. Testing unsigned first keeps
// numbers above the signed 64-bit range from being read as negative.
bool is_whole(const Json& value) {
  return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

// Null means the key is absent; a member holding JSON null still gives a pointer. The pointer is
// good only as long as the object is alive and unchanged.
const Json* member(const Json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

bool is_string_member(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value && value->is_string();
}

// Unlike is_plain_text, this accepts malformed text: a byte that does not decode is stepped over
// and counted as one character, so the loop still reaches the end.
std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!decode_utf8(text, pos)) ++pos;
    ++count;
  }
  return count;
}

// The two fixed words stand beside the table's slugs, so a record may leave the species unnamed.
bool is_species_word(std::string_view word) {
  return word == "private" || word == "unknown" || find_species(word).has_value();
}

// "unknown", or up to three path parts joined by "/", then ":line:column".
bool is_source_place(std::string_view at) {
  if (at == "unknown") return true;
  // "scene/pond.cpp:12:5" is cut at its first colon into a path of two parts and "12:5", and
  // passes. A path of four parts is refused, and so is a place without a column.
  const auto cut = cut_first(at, ':');
  if (!cut) return false;
  const std::vector<std::string_view> parts = split_at(cut->first, '/');
  if (parts.size() > 3) return false;
  if (!std::ranges::all_of(parts, [](std::string_view p) { return is_dotted_word(p, 40); })) return false;
  const std::vector<std::string_view> numbers = split_at(cut->second, ':');
  return numbers.size() == 2 &&
         std::ranges::all_of(numbers, [](std::string_view n) { return is_digit_run(n, 7); });
}

std::optional<std::string> header_refusal(const Json& line) {
  const Json* v = member(line, "v");
  const Json* k = member(line, "k");
  // Tested before the keys, so a record of another version is refused as such and not for a key it
  // happens to have.
  if (!k || *k != "session" || !v || !v->is_number_integer() || !is_whole(*v) || v->get<std::uint64_t>() != 1) {
    return "not a session header of this version";
  }
  for (const auto& [key, value] : line.items()) {
    if (!listed(header_keys, key)) return fmt::format("key `{}` is not allowed in the header", key);
  }
  const Json* win = member(line, "win");
  const Json* seed = member(line, "seed");
  const Json* scale = member(line, "scale");
  // The size is tested before the elements are read, because indexing a constant array past its
  // end is undefined.
  const bool win_good = win && win->is_array() && win->size() == 2 && is_whole((*win)[0]) && is_whole((*win)[1]);
  if (!win_good || !seed || !is_whole(*seed) || !scale || !scale->is_number()) {
    return "the seed, scale or window size is not a number";
  }
  for (std::string_view key : header_texts) {
    // The string test must come first: it ensures that the member exists and that get_ref will not
    // throw.
    if (!is_string_member(line, key) || !is_plain_text(member(line, key)->get_ref<const std::string&>())) {
      return fmt::format("`{}` is not plain text", key);
    }
  }
  for (std::string_view key : header_words) {
    if (!is_string_member(line, key) || !is_dotted_word(member(line, key)->get_ref<const std::string&>(), 32)) {
      return fmt::format("`{}` is not a plain word", key);
    }
  }
  const Json* settings = member(line, "settings");
  if (!settings || !settings->is_object()) return "no settings";
  // Keys and types are checked for the whole object before the words are, so a key that is not
  // allowed is reported first. Settings may be left out: an empty object passes.
  for (const auto& [key, value] : settings->items()) {
    if (!listed(settings_keys, key) || !(value.is_boolean() || value.is_string() || value.is_number_integer())) {
      return "settings holds more than the quality, catch level and reduced motion";
    }
  }
  for (const auto& [key, value] : settings->items()) {
    if (value.is_string() && !is_event_word(value.get_ref<const std::string&>())) {
      return "a setting is not a plain word";
    }
  }
  return std::nullopt;
}

// Accepts a null pointer, so a missing member counts as a refusal and callers can pass the result
// of member directly.
bool short_single_line(const Json* value, std::size_t max_characters) {
  if (!value || !value->is_string()) return false;
  const std::string& text = value->get_ref<const std::string&>();
  return text.find('\n') == std::string::npos && character_count(text) <= max_characters;
}

// The thread, message and place are required. Thread and message are limited in length and to one
// line but not to plain words, which is why panic lines do not go through event_refusal.
std::optional<std::string> panic_refusal(const Json& line) {
  for (const auto& [key, value] : line.items()) {
    if (key != "t" && key != "f" && key != "k" && !listed(panic_keys, key)) {
      return fmt::format("key `{}` is not allowed on a panic line", key);
    }
  }
  // A cut message is its first 200 characters and "...".
  if (!short_single_line(member(line, "thread"), panic_thread_max) ||
      !short_single_line(member(line, "msg"), panic_message_max + 3)) {
    return "a panic line's text is missing or too long";
  }
  if (!is_string_member(line, "at") || !is_source_place(member(line, "at")->get_ref<const std::string&>())) {
    return "a panic's place is not a source place";
  }
  return std::nullopt;
}

bool has_shape(const Json& value, ValueShape shape) {
  switch (shape) {
    case ValueShape::Int: return value.is_number_integer();
    // A whole number passes as a float, since JSON may write 3 for 3.0; the reverse, 3.5 for an
    // integer, is refused.
    case ValueShape::Float: return value.is_number();
    case ValueShape::Bool: return value.is_boolean();
    case ValueShape::Word: return value.is_string();
  }
  return false;
}

// Judges the keys that are present; an event that lacks one of its kind's keys is not refused. The
// caller has already checked t, f and k.
std::optional<std::string> event_refusal(const Json& line, const KindSpec& kind) {
  for (const auto& [key, value] : line.items()) {
    if (key == "t" || key == "f" || key == "k") continue;
    const auto spec = std::ranges::find(kind.keys, key, &KindKey::key);
    if (spec == kind.keys.end()) return fmt::format("key `{}` is not allowed on a {} line", key, kind.name);
    if (!has_shape(value, spec->shape)) return fmt::format("`{}` is not a {}", key, shape_name(spec->shape));
    // The other shapes carry no text, so the type check is enough for them.
    if (spec->shape != ValueShape::Word) continue;
    const std::string& word = value.get_ref<const std::string&>();
    if (!is_event_word(word)) return fmt::format("`{}` is not a plain word", key);
    if (key == "sp" && !is_species_word(word)) return std::string("`sp` is not a species");
  }
  return std::nullopt;
}

// The record's non-blank lines, each with the byte length of the text up to and including its
// line feed.
struct RecordLine {
  std::string_view text;
  std::size_t good_length = 0;
};

std::vector<RecordLine> record_lines(std::string_view text) {
  std::vector<RecordLine> lines;
  std::string_view rest = text;
  std::uint32_t number = 0;
  while (auto line = next_line(rest, number)) {
    if (trim_unicode(line->text).empty()) continue;
    // Relies on the line being a view into the same text, so the pointer difference is its offset.
    // For "a\n\nb" the lengths are 2 and 4: the blank line is skipped, and the last line, having
    // no feed, ends with the text. Searching from the line's end also takes in a carriage return
    // before the feed.
    const auto end = static_cast<std::size_t>(line->text.data() - text.data()) + line->text.size();
    const std::size_t feed = text.find('\n', end);
    lines.push_back({line->text, feed == std::string_view::npos ? text.size() : feed + 1});
  }
  return lines;
}

// The key and shape of every member of an event object but t, f and k; null, arrays and objects
// have no shape and are left out.
KindSpec kind_spec_of(const Json& event) {
  KindSpec spec;
  if (const Json* k = member(event, "k"); k && k->is_string()) spec.name = k->get<std::string>();
  for (const auto& [key, value] : event.items()) {
    if (key == "t" || key == "f" || key == "k") continue;
    // Integers are tested before numbers in general, because is_number is true for them too and
    // would turn integer keys into float ones.
    if (value.is_number_integer()) spec.keys.push_back({key, ValueShape::Int});
    else if (value.is_number()) spec.keys.push_back({key, ValueShape::Float});
    else if (value.is_boolean()) spec.keys.push_back({key, ValueShape::Bool});
    else if (value.is_string()) spec.keys.push_back({key, ValueShape::Word});
  }
  return spec;
}

// Builds one default event for each index and reads its keys from the JSON the writer makes of it,
// so the check follows the writer without a second list to maintain.
template <std::size_t... Kind>
std::vector<KindSpec> kind_specs(SpeciesSlugs slugs, std::index_sequence<Kind...>) {
  return {kind_spec_of(event_value(QueuedEvent{SessionEvent(std::in_place_index<Kind>)}, slugs))...};
}

}  // namespace

// A field whose default is written as null, an array or an object would be missing from its kind's
// keys, and real lines carrying it would then be refused.
const std::vector<KindSpec>& sample_events() {
  // Built once: a long record checks every line against it.
  static const std::vector<KindSpec> kinds = [] {
    std::vector<std::string_view> slugs;
    for (const Species& row : species_table()) slugs.push_back(row.slug);
    // Every field of a default event holds a value the writer can write, so each key shows up.
    return kind_specs(slugs, std::make_index_sequence<event_kind_count>());
  }();
  return kinds;
}

Result<RecordSummary> parse_record_line(std::string_view text) {
  const std::vector<KindSpec>& kinds = sample_events();
  const std::vector<RecordLine> lines = record_lines(text);
  // Text made up of blank lines counts as empty too.
  if (lines.empty()) return fail("empty");

  RecordSummary summary;
  std::uint64_t previous_time = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Counts non-blank lines, so the number in a message can be lower than the line's place in the
    // file.
    const std::size_t n = i + 1;
    // The reader would skip a byte-order mark; the writer never writes one, so it is not JSON here.
    const bool bom = lines[i].text.starts_with("\xEF\xBB\xBF");
    const Json line = bom ? Json(Json::value_t::discarded) : json_or_discarded(lines[i].text);
    if (line.is_discarded()) {
      // A writer that died in the middle of its last line leaves the lines before it whole.
      if (n == lines.size() && n >= 2) {
        summary.good_length = lines[i - 1].good_length;
        return summary;
      }
      return fail("line {}: not JSON", n);
    }
    if (!line.is_object()) return fail("line {}: not an object", n);
    const Json* k = member(line, "k");
    // A missing kind or one that is not a string becomes an empty string here, so reading it does
    // not throw.
    const std::string kind = k && k->is_string() ? k->get<std::string>() : std::string();

    if (n == 1) {
      if (auto refused = header_refusal(line)) return fail("line 1: {}", *refused);
      summary.sid = member(line, "sid")->get<std::string>();
      continue;
    }
    const Json* t = member(line, "t");
    // Time and frame are checked ahead of the kind, so the panic and event checks can pass over
    // them.
    if (!t || !t->is_number_integer() || !is_whole(*t)) return fail("line {}: no time", n);
    const Json* f = member(line, "f");
    if (!f || !f->is_number_integer() || !is_whole(*f)) return fail("line {}: no frame", n);
    const std::uint64_t time = t->get<std::uint64_t>();
    // Equal times are allowed, as several events may fall on one moment: 12 after 12 passes, 11
    // after 12 does not.
    if (time < previous_time) return fail("line {}: time goes backwards", n);

    // This does not stop the loop: the line is still checked and counted as an event, and lines
    // after it are checked as usual.
    if (kind == "end") summary.ended = true;
    // Handled before the kinds are searched, and left out of the event count.
    if (kind == "panic") {
      if (auto refused = panic_refusal(line)) return fail("line {}: {}", n, *refused);
      summary.panic = true;
      previous_time = time;
      continue;
    }
    const auto spec = std::ranges::find(kinds, kind, &KindSpec::name);
    if (spec == kinds.end()) return fail("line {}: unknown kind", n);
    if (auto refused = event_refusal(line, *spec)) return fail("line {}: {}", n, *refused);
    previous_time = time;
    ++summary.events;
  }
  // Blank lines after the last record line lie beyond this length.
  summary.good_length = lines.back().good_length;
  return summary;
}

// Reduces the summary to its good length and passes a refusal on with its message unchanged.
Result<std::size_t> report_record_check(std::string_view text) {
  auto summary = parse_record_line(text);
  if (!summary) return std::unexpected(summary.error());
  return summary->good_length;
}

}  // namespace kelvane
