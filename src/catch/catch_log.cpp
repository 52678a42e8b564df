#include "catch/catch_log.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/decimal.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr std::string_view header_word = "quorl catches";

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

}  // namespace

std::expected<std::vector<CatchEntry>, CatchLogRefusal> parse_catch_log(std::string_view bytes,
                                                                       std::string_view path) {
  auto refuse = [&](std::string reason, CatchLogRefusal::Kind kind = CatchLogRefusal::Kind::Damaged) {
    return std::unexpected(CatchLogRefusal{kind, fmt::format("{}: {}", path, reason)});
  };
  if (bytes.size() > catch_log_max_bytes) return refuse(fmt::format("over {} bytes", catch_log_max_bytes));
  if (!is_valid_utf8(bytes)) return refuse("stream did not contain valid UTF-8");

  std::string_view rest = skip_bom(bytes);
  std::uint32_t line = 0;
  auto header = next_text_line(rest, line);
  if (!header || !header->text.starts_with(header_word)) return refuse("not a catch log");
  std::string_view version_text = trim_unicode(header->text.substr(header_word.size()));
  auto version = read_whole_u32(version_text);
  if (!version || *version != catch_log_version)
    return refuse(fmt::format("version {}, and this Kelvane reads {}", version_text, catch_log_version),
                  version && *version > catch_log_version ? CatchLogRefusal::Kind::LaterVersion
                                                          : CatchLogRefusal::Kind::Damaged);

  std::vector<CatchEntry> entries;
  while (auto entry = next_text_line(rest, line)) {
    auto fields = split_words(entry->text);
    std::optional<float> cm;
    std::optional<std::uint64_t> at;
    if (fields.size() == 4 && fields[0] == "catch") cm = read_f32(fields[2]), at = read_whole_u64(fields[3]);
    if (!cm || !at) return refuse(fmt::format("line {}: not `catch KEY CM AT`", entry->number));
    if (!is_key(fields[1]) || !std::isfinite(*cm) || !(*cm > 0) || !(*cm < 100000))
      return refuse(fmt::format("line {}: a bad length or species", entry->number));
    float tenths = round_half_away(*cm * 10.0f);
    entries.push_back(CatchEntry{std::string(fields[1]), *at, saturate_cast<std::uint32_t>(tenths)});
  }
  return entries;
}

}  // namespace kelvane
