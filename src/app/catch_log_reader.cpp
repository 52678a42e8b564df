#include "app/catch_log_reader.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "config/option_values.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "platform/files.h"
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

std::vector<std::string_view> fields_of(std::string_view line) {
  auto space_at = [&](std::size_t& pos) {
    std::size_t before = pos;
    auto cp = decode_utf8(line, pos);
    if (!cp) pos = before + 1;  // not reached for checked text; never stall
    return cp && is_unicode_space(*cp);
  };
  std::vector<std::string_view> fields;
  std::size_t pos = 0, start = 0;
  bool in_field = false;
  while (pos < line.size()) {
    std::size_t here = pos;
    bool space = space_at(pos);
    if (space && in_field) fields.push_back(line.substr(start, here - start));
    if (!space && !in_field) start = here;
    in_field = !space;
  }
  if (in_field) fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

std::expected<std::vector<CatchEntry>, CatchLogRefusal> read_catch_log_file(const std::filesystem::path& path) {
  auto refuse = [&](std::string reason, CatchLogRefusal::Kind kind = CatchLogRefusal::Kind::Damaged) {
    return std::unexpected(CatchLogRefusal{kind, fmt::format("{}: {}", path.string(), reason)});
  };
  auto read = read_file_capped(path, catch_log_max_bytes + 1);
  if (!read) return refuse(read.error().message);
  if (!*read) return std::vector<CatchEntry>();
  const std::string& bytes = **read;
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
    auto fields = fields_of(entry->text);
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

CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp) {
  CatchLogForRun run;
  auto read = read_catch_log_file(path);
  if (read) {
    run.entries = std::move(*read);
    return run;
  }
  const CatchLogRefusal& refusal = read.error();
  if (refusal.kind == CatchLogRefusal::Kind::LaterVersion) {
    run.enabled = false;
    run.notice = fmt::format("kelvane: {}: the catch log is off for this run\n", refusal.message);
    return run;
  }
  auto kept = set_aside_unreadable(path, stamp);
  if (kept) {
    run.notice = fmt::format("kelvane: {}: kept as {}, starting a new catch log\n", refusal.message, kept->string());
  } else {
    run.enabled = false;
    run.notice = fmt::format("kelvane: {}: could not set it aside ({})\n", refusal.message, kept.error().message);
  }
  return run;
}

}  // namespace kelvane
