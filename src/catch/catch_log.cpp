#include "catch/catch_log.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/record_file.h"
#include "base/utf8.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr std::string_view header_word = "quorl catches";
constexpr std::string_view header_line = "quorl catches 1\n";

// A 32-bit decimal as the writer's language reads one: an optional sign, digits with an optional
// point and exponent, or inf, infinity and nan in any case. A value too large or too small for the
// type still reads (as a number the range check then refuses); only malformed text gives nothing.
std::optional<float> read_f32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  std::string lower = ascii_lower(text);
  float value;
  if (lower == "inf" || lower == "infinity") {
    value = INFINITY;
  } else if (lower == "nan") {
    value = NAN;
  } else {
    if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) value = INFINITY;  // past the range check either way
    else if (error != std::errc()) return std::nullopt;
  }
  return negative ? -value : value;
}

// A collection key has the slug's alphabet (a variant adds "--" and its code), at most 40 bytes.
bool is_key(std::string_view key) { return key.size() <= 40 && is_slug(key); }

constexpr std::uint32_t longest_length = 999999;  // tenths: the reader takes less than 100,000 cm
// "catch", a 40-byte key, "99999.9", a 20-digit time, the spaces and the line feed.
constexpr std::size_t longest_line = 6 + 40 + 1 + 7 + 1 + 20 + 1;

}  // namespace

std::expected<std::vector<CatchLogEntry>, RecordRefusal> parse_catch_log(std::string_view bytes,
                                                                        std::string_view path) {
  auto refuse = [&](std::string_view reason) { return std::unexpected(record_refusal(path, reason)); };
  auto body = open_record(bytes, path, catch_log_max_bytes, header_word, "not a catch log");
  if (!body) return std::unexpected(std::move(body.error()));
  const std::string_view version_text = body->version_text;
  if (read_whole_u32(version_text) != catch_log_version) {
    return std::unexpected(version_refusal(
        path, version_text, catch_log_version,
        fmt::format("version {}, and this Kelvane reads {}", quoted_found_text(capped_value(version_text)),
                    catch_log_version)));
  }
  std::string_view rest = body->rest;
  std::uint32_t line = body->line;

  std::vector<CatchLogEntry> entries;
  while (auto entry = next_text_line(rest, line)) {
    auto fields = split_words(entry->text);
    std::optional<float> cm;
    std::optional<std::uint64_t> at;
    if (fields.size() == 4 && fields[0] == "catch") cm = read_f32(fields[2]), at = read_whole_u64(fields[3]);
    if (!cm || !at) return refuse(fmt::format("line {}: not `catch KEY CM AT`", entry->number));
    if (!is_key(fields[1]) || !std::isfinite(*cm) || !(*cm > 0) || !(*cm < 100000))
      return refuse(fmt::format("line {}: a bad length or species", entry->number));
    float tenths = round_half_away(*cm * 10.0f);
    entries.push_back(CatchLogEntry{std::string(fields[1]), *at, saturate_cast<std::uint32_t>(tenths)});
  }
  return entries;
}

namespace {

std::size_t decimal_digits(std::uint64_t value) {
  std::size_t digits = 1;
  while (value >= 10) value /= 10, ++digits;
  return digits;
}

// "catch KEY CM AT\n", CM the tenths as whole centimetres, a point and one digit; nothing for an
// entry left out.
std::size_t line_size(const CatchLogEntry& entry) {
  if (!catch_log_holds(entry)) return 0;
  return 6 + entry.key.size() + 1 + decimal_digits(entry.length / 10) + 2 + 1 + decimal_digits(entry.time) + 1;
}

}  // namespace

bool catch_log_holds(const CatchLogEntry& entry) {
  return is_key(entry.key) && entry.length > 0 && entry.length <= longest_length;
}

std::size_t catch_log_fit_start(std::span<const CatchLogEntry> entries) {
  std::size_t size = header_line.size();
  std::size_t start = entries.size();
  while (start > 0 && size + line_size(entries[start - 1]) <= catch_log_max_bytes) {
    // Once the rest would fit even at the longest line, they all do: a short log costs no walk.
    if (size + start * longest_line <= catch_log_max_bytes) return 0;
    size += line_size(entries[start - 1]);
    --start;
  }
  return start;
}

std::string catch_log_text(std::span<const CatchLogEntry> entries) {
  entries = entries.subspan(catch_log_fit_start(entries));
  fmt::memory_buffer text;
  text.reserve(header_line.size() + entries.size() * 40);
  text.append(header_line);
  for (const CatchLogEntry& entry : entries) {
    if (!catch_log_holds(entry)) continue;
    fmt::format_to(fmt::appender(text), "catch {} {}.{} {}\n", entry.key, entry.length / 10, entry.length % 10,
                   entry.time);
  }
  return fmt::to_string(text);
}

void append_catch(std::vector<CatchLogEntry>& log, CatchLogEntry entry) {
  if (!catch_log_holds(entry)) return;
  log.push_back(std::move(entry));
  std::size_t drop = log.size() > catch_log_max_entries ? log.size() - catch_log_max_entries : 0;
  drop += catch_log_fit_start(std::span<const CatchLogEntry>(log).subspan(drop));
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
}

}  // namespace kelvane

namespace kelvane {

std::optional<std::uint32_t> best_catch_length(std::span<const CatchLogEntry> log, std::string_view slug) {
  std::optional<std::uint32_t> best;
  for (const CatchLogEntry& entry : log) {
    const std::string_view key = entry.key;
    const bool ours = key == slug || (key.starts_with(slug) && key.substr(slug.size()).starts_with("--"));
    if (ours && (!best || entry.length > *best)) best = entry.length;
  }
  return best;
}

}  // namespace kelvane
