/*
 * Maps worm kinds to the species and visitor requests they stand for, and converts BaitState to
 * and from its text record. The reader checks the header and version, gathers the remaining lines,
 * then walks them once in a fixed order: held, clock, an optional chest, an optional session. The
 * first line that does not fit refuses the whole record, so no partly read state gets out. The
 * writer uses the same limits and order, which lets its output be read back.
 */
#include "visitors/bait_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/capped_value.h"
#include "base/decimal.h"
#include "base/hash.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/utf8.h"
#include "species/facts.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

constexpr std::string_view header_word = "quorl bait";
constexpr std::uint32_t bait_version = 2;
// Wider than the ten visits a new session gets; reader and writer share this bound.
constexpr std::uint32_t most_visits_read = 999;

// Indexed by WormKind's value, so the order must follow the enum.
constexpr std::array<std::string_view, worm_kind_count> kind_names{"Plain", "Reef",  "River", "Coast",
                                                                   "Ocean", "Glow", "Golden"};

// Kinds may overlap: a freshwater species in the Reef zone answers to both Reef and River. Coast
// leaves out fresh water, so a freshwater species of the shallows answers to River alone.
bool lures(WormKind kind, const Fact& fact) {
  switch (kind) {
    case WormKind::Reef: return fact.zone == Zone::Reef;
    case WormKind::River: return fact.fresh;
    case WormKind::Coast: return fact.zone == Zone::Shallows && !fact.fresh;
    case WormKind::Ocean: return fact.zone == Zone::Surface || fact.zone == Zone::OpenOcean;
    case WormKind::Glow: return fact.zone == Zone::Deep;
    default: return false;
  }
}

// "WORD N" with exactly one space after the word; the rest trimmed.
std::optional<std::string_view> after_keyword(std::string_view line, std::string_view keyword) {
  // The length test comes first so that line[keyword.size()] stays in range. A bare keyword with
  // no space after it is refused.
  if (line.size() <= keyword.size() || !line.starts_with(keyword) || line[keyword.size()] != ' ')
    return std::nullopt;
  return trim_unicode(line.substr(keyword.size() + 1));
}

// The older session word (a species slug once): lower-case letters, digits and dashes.
bool is_old_session_word(std::string_view word) {
  return !word.empty() && word.size() <= 40 &&
         std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace

std::string_view kind_name(WormKind kind) { return kind_names[static_cast<std::size_t>(kind)]; }

std::vector<std::uint64_t> species_of_kind(WormKind kind) {
  std::vector<std::uint64_t> found;
  for (std::size_t i = 0; i < species_count; ++i) {
    const Fact* fact = species_fact(i);
    // A species without a fact card is skipped, so no habitat kind lures it.
    if (fact && lures(kind, *fact)) found.push_back(i);
  }
  return found;
}

VisitorRequest request_for_kind(WormKind kind) {
  if (kind == WormKind::Plain) return {};
  if (kind == WormKind::Golden) return {VisitorAsk::Rarer, {}};
  return {VisitorAsk::Species, species_of_kind(kind)};
}

std::uint64_t fresh_chest_clock(std::uint64_t& stream) {
  stream += splitmix_gamma;
  // The top 24 bits over 2^24 give a value from 0 up to but not including 1, so the clock runs
  // from 7,200,000 to 10,799,999 ms. A value of 0.5 gives 9,000,000.
  const double u = static_cast<double>(splitmix64(stream) >> 40) / 16777216.0;
  return 7200000 + static_cast<std::uint64_t>(u * 3600000.0);
}

BaitState fresh_bait_state(std::uint64_t& stream, std::uint32_t plain) {
  BaitState state;
  state.chest_clock = fresh_chest_clock(stream);
  state.held[static_cast<std::size_t>(WormKind::Plain)] = plain;
  return state;
}

std::expected<BaitState, RecordRefusal> read_bait(std::string_view bytes, std::string_view path) {
  auto refuse = [&](std::string_view reason) { return std::unexpected(record_refusal(path, reason)); };
  auto body = open_record(bytes, path, bait_max_bytes, header_word, "not a bait file");
  if (!body) return std::unexpected(std::move(body.error()));
  const std::string_view version_text = body->version_text;
  const auto version = read_whole_u32(version_text);
  if (!version || *version == 0) {
    return refuse(fmt::format("version {}, and this Kelvane reads 1 to {}",
                              quoted_found_text(capped_value(version_text)), bait_version));
  }
  if (*version > bait_version) {
    // Unlike version 0 or unreadable text, a later version gets its own refusal kind and carries
    // its number, so the caller can tell it from damage.
    RecordRefusal later = record_refusal(
        path, fmt::format("version {}, from a later Kelvane: bait is off this run", capped_value(version_text)));
    later.kind = RecordRefusal::Kind::LaterVersion;
    later.version = *version;
    return std::unexpected(std::move(later));
  }

  std::vector<NumberedLine> lines;
  std::string_view rest = body->rest;
  std::uint32_t number = body->line;
  while (auto line = next_text_line(rest, number)) lines.push_back(*line);
  std::size_t at = 0;
  // Reads lines[at], so it may be called only while `at` is inside the list; running out of lines
  // goes through `refuse` instead.
  auto numbered = [&](std::string_view what) { return refuse(fmt::format("line {}: {}", lines[at].number, what)); };

  BaitState state;
  // Version 1 knows one kind: its single held line is required, may be 0 and counts as Plain.
  if (*version == 1) {
    if (at == lines.size()) return refuse("no held line");
    const auto text = after_keyword(lines[at].text, "held");
    const auto count = text ? read_whole_u32(*text) : std::nullopt;
    if (!count || *count > most_worms) return numbered("not `held N`, or past any this game has");
    state.held[static_cast<std::size_t>(WormKind::Plain)] = *count;
    ++at;
  } else {
    // Version 2 may have no held lines at all, but a listed count must be at least 1. `given`
    // catches a repeated kind, which would otherwise overwrite the earlier count.
    std::array<bool, worm_kind_count> given{};
    while (at < lines.size() && lines[at].text.starts_with("held ")) {
      // Skips the five characters of "held ", then splits at the first space: "Reef 3" becomes a
      // kind and a count.
      const auto pair = cut_first(lines[at].text.substr(5), ' ');
      const auto kind = pair ? parse_worm_kind(pair->first) : std::nullopt;
      const auto count = pair ? read_whole_u32(trim_unicode(pair->second)) : std::nullopt;
      if (!kind || !count || *count == 0 || *count > most_worms || given[static_cast<std::size_t>(*kind)])
        return numbered("not `held KIND N`, each kind once");
      given[static_cast<std::size_t>(*kind)] = true;
      state.held[static_cast<std::size_t>(*kind)] = *count;
      ++at;
    }
  }

  if (at == lines.size()) return refuse("no clock line");
  const auto clock_text = after_keyword(lines[at].text, "clock");
  const auto clock = clock_text ? read_whole_u64(*clock_text) : std::nullopt;
  if (!clock || *clock > longest_bait_clock) return numbered("not `clock N`, or past any this game has");
  state.chest_clock = *clock;
  ++at;

  if (at < lines.size() && lines[at].text == "chest") {
    state.chest_waiting = true;
    ++at;
  }

  // Whatever is left must be a session, so a second chest line or a held line out of place is
  // refused here too.
  if (at < lines.size()) {
    const auto words = split_words(lines[at].text);
    std::optional<WormKind> kind;
    if (*version == 2 && words.size() == 4) kind = parse_worm_kind(words[3]);
    // The older fourth word is checked for its form but not kept; the session becomes Plain.
    if (*version == 1 && (words.size() == 3 || (words.size() == 4 && is_old_session_word(words[3]))))
      kind = WormKind::Plain;
    // Each step depends on the one before: `kind` is set only when there are at least three words,
    // which makes words[0] to words[2] valid, and a set `ms` means `left` is set.
    const auto left = kind && words[0] == "session" ? read_whole_u32(words[1]) : std::nullopt;
    const auto ms = left ? read_whole_u64(words[2]) : std::nullopt;
    if (!ms || *left == 0 || *left > most_visits_read || *ms > longest_bait_clock)
      return numbered("not `session LEFT MS KIND`");
    state.visits_left = *left;
    state.session_clock = *ms;
    state.session_kind = kind;
    ++at;
  }

  if (at < lines.size()) return numbered("more than the file holds");
  return state;
}

std::string bait_text(const BaitState& state) {
  std::string text = fmt::format("{} {}\n", header_word, bait_version);
  for (std::size_t k = 0; k < worm_kind_count; ++k) {
    // Clamped to the reader's limit, and zero counts are left out because the reader refuses them.
    const std::uint32_t count = std::min(state.held[k], most_worms);
    if (count > 0) text += fmt::format("held {} {}\n", word(static_cast<WormKind>(k)), count);
  }
  text += fmt::format("clock {}\n", std::min(state.chest_clock, longest_bait_clock));
  if (state.chest_waiting) text += "chest\n";
  // A session with no visits left is dropped, since the reader would refuse the whole record over
  // it.
  if (state.session_kind && state.visits_left > 0) {
    text += fmt::format("session {} {} {}\n", std::min(state.visits_left, most_visits_read),
                        std::min(state.session_clock, longest_bait_clock), word(*state.session_kind));
  }
  return text;
}

}  // namespace kelvane
