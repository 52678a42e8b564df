/*
 * Turns session events, the header and the panic line into compact JSON objects, and turns
 * numbered fields into the words the record stores. One field visitor walks an event and hands
 * each key and value to a sink: one sink appends JSON text to a string, the other fills a JSON
 * value, so both outputs carry the same fields and words. Words come from fixed tables indexed by
 * number, so the order of each table is part of the record's format. Names in CamelCase pass
 * through the snake-case converter on the way out, while the lower-case tables are written as they
 * stand. The writers append to the caller's string and add no line feed.
 */
#include "session/session_event.h"

#include <array>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/json_text.h"
#include "base/utf8.h"
#include "session/click_outcome.h"
#include "session/event_value.h"

namespace kelvane {

namespace {

// Indexed by the variant's index through EventKind, so an entry may not move without its
// alternative. The array's size comes from event_kind_count: a surplus word fails to compile, but
// a missing one would leave an empty word at the end.
constexpr std::array<std::string_view, event_kind_count> kind_words = {
    "launch", "focus", "resize",  "click", "key",  "panel", "setting", "form",      "school", "spawn", "dart",
    "broke_out", "caught", "perf", "hitch", "rung", "warn",  "err",     "dropped", "truncated", "end"};

// These lower-case lists are written without snake_word, so multi-word entries already carry their
// underscores. Each follows the order of its enumeration in the header; AquariumWord::Demo is 2
// and reads "demo".
constexpr std::array<std::string_view, 6> aquarium_words = {"caught", "theme", "demo", "preset", "mine", "saved"};
constexpr std::array<std::string_view, 3> collection_words = {"read", "set_aside", "not_saved"};
constexpr std::array<std::string_view, 8> key_words = {"panel",   "slow_motion", "murmur", "escape",
                                                       "confirm", "tab",         "page_up", "page_down"};
constexpr std::array<std::string_view, 3> form_words = {"opened", "closed", "sent"};
constexpr std::array<std::string_view, 6> module_words = {"settings", "collection", "catches",
                                                          "hotkey",   "report",     "other"};
constexpr std::array<std::string_view, 4> code_words = {"save", "register", "attach", "other"};

// Display names of the enumerations the record names by number.
constexpr std::array<std::string_view, 6> tab_names = {"Aquarium", "Collection", "Items", "Agents", "Settings", "Lab"};
constexpr std::array<std::string_view, 5> tier_names = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
constexpr std::array<std::string_view, 5> quality_names = {"Auto", "Saver", "Balanced", "High", "Max"};
// The length of this list also decides which click bytes are toggles in did_word. It must stay
// equal to first_outcome: with a 19th switch, byte 18 would read as a toggle instead of the first
// click outcome.
constexpr std::array<std::string_view, 18> switch_names = {
    "Transparent", "Above",   "Through",  "SchoolFile", "Tips",      "ClearCentre", "AdaptGlass",
    "Bank",        "Noticing", "InTank",  "Updates",    "RealOnly",  "MarkNew",     "AgentPill",
    "Chime",       "LegendRing", "TriesLeft", "Remember"};
constexpr std::array<std::string_view, 19> setting_names = {
    "Switch",  "Hotkey", "LockInKeys", "LockInLength", "MenuCorner", "Palette", "Glass",
    "AquariumLook", "RingStyle", "Font", "MenuButton", "Opacity", "Outline", "Sizes",
    "Shows",   "CatchLevel", "NewFishOutline", "CatchOutline", "Perf"};
constexpr std::array<std::string_view, 3> show_names = {"Murmurations", "Shapes", "Text"};
constexpr std::array<std::string_view, 6> dial_names = {"Quality", "FrameRate", "MostFish", "ShowSize", "Detail", "Asleep"};
// The three settings that carry an inner value, given as positions in setting_names. Inserting a
// name before one of them means changing its number here too.
constexpr std::uint8_t setting_switch = 0;
constexpr std::uint8_t setting_shows = 14;
constexpr std::uint8_t setting_perf = 18;
// The click outcomes after the switch numbers: byte 18 + position.
constexpr ClickByte first_outcome = 18;
// A toggle is written by its switch number instead.
constexpr ClickByte toggle_outcome = first_outcome + static_cast<ClickByte>(ClickOutcome::Toggle);

// A plain word by number; a number past the list (only a caller's fault) reads "unknown".
template <std::size_t N>
std::string_view nth(const std::array<std::string_view, N>& words, std::size_t at) {
  // The bound check matters because the numbers arrive as plain bytes or cast enumerations, which
  // can hold values beyond the table. The returned view points at static text, so it stays valid
  // after the call.
  return at < N ? words[at] : std::string_view("unknown");
}

template <class E>
std::size_t number_of(E value) {
  return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
}

// "Name(Inner)" as its debug name is written, then snake-cased.
std::string carried_word(std::string_view name, std::string_view inner) {
  // The parentheses act only as separators for snake_word: "Perf" with "MostFish" becomes
  // "Perf(MostFish)" and then "perf_most_fish".
  return snake_word(fmt::format("{}({})", name, inner));
}

// Visits the kind's fields in written order. The sink takes (key, value) for u64, i64, bool and words.
template <class Sink>
void visit_fields(const SessionEvent& event, SpeciesSlugs slugs, Sink& sink) {
  using U = std::uint64_t;
  // The alternatives are told apart at compile time. A type without a branch still compiles and
  // writes no fields of its own, as BrokeOutEvent and TruncatedEvent do, so a new event with
  // fields needs a branch here. The braces in U{...} reject narrowing: a field changed to a signed
  // type stops the build instead of wrapping to a huge number.
  std::visit(
      [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, LaunchEvent>) {
          sink.word("aquarium", nth(aquarium_words, number_of(e.aquarium)));
          sink.number("caught", U{e.caught});
          sink.number("fish", U{e.fish});
          sink.number("prestige", U{e.prestige});
          sink.word("collection", nth(collection_words, number_of(e.collection)));
        } else if constexpr (std::is_same_v<T, FocusEvent>) {
          sink.boolean("on", e.on);
        } else if constexpr (std::is_same_v<T, ResizeEvent>) {
          sink.number("w", U{e.w});
          sink.number("h", U{e.h});
        } else if constexpr (std::is_same_v<T, ClickEvent>) {
          sink.number("x", U{e.x});
          sink.number("y", U{e.y});
          sink.word("did", did_word(e.did));
        } else if constexpr (std::is_same_v<T, KeyEvent>) {
          sink.word("key", nth(key_words, number_of(e.key)));
        } else if constexpr (std::is_same_v<T, PanelEvent>) {
          sink.boolean("open", e.open);
          sink.word("tab", tab_word(e.tab));
        } else if constexpr (std::is_same_v<T, SettingEvent>) {
          sink.word("pref", pref_word(e.pref));
        } else if constexpr (std::is_same_v<T, FormEvent>) {
          sink.word("state", nth(form_words, number_of(e.state)));
        } else if constexpr (std::is_same_v<T, SchoolEvent>) {
          sink.number("fish", U{e.fish});
          sink.number("visitors", U{e.visitors});
        } else if constexpr (std::is_same_v<T, SpawnEvent>) {
          sink.word("sp", species_word(e.sp, slugs));
          sink.word("tier", tier_word(e.tier));
        } else if constexpr (std::is_same_v<T, DartEvent>) {
          sink.word("sp", species_word(e.sp, slugs));
        } else if constexpr (std::is_same_v<T, CaughtEvent>) {
          sink.word("sp", species_word(e.sp, slugs));
          sink.boolean("new", e.is_new);
          sink.boolean("brought", e.brought);
        } else if constexpr (std::is_same_v<T, PerfEvent>) {
          sink.number("n", U{e.n});
          sink.number("p50", U{e.p50});
          sink.number("p95", U{e.p95});
          sink.number("max", U{e.max});
          sink.number("sim", U{e.sim});
          sink.number("fish", U{e.fish});
          sink.word("quality", quality_word(e.quality));
        } else if constexpr (std::is_same_v<T, HitchEvent>) {
          sink.number("ms", U{e.ms});
        } else if constexpr (std::is_same_v<T, RungEvent>) {
          sink.number("rung", U{e.rung});
          sink.number("fps", U{e.fps});
        } else if constexpr (std::is_same_v<T, WarnEvent> || std::is_same_v<T, ErrEvent>) {
          // Both types share this branch because their fields match; the kind word "warn" or "err"
          // written before the fields tells them apart.
          sink.word("module", nth(module_words, number_of(e.module)));
          sink.word("code", nth(code_words, number_of(e.code)));
          sink.signed_number("os_code", std::int64_t{e.os_code});
        } else if constexpr (std::is_same_v<T, DroppedEvent>) {
          sink.number("n", U{e.n});
        } else if constexpr (std::is_same_v<T, EndEvent>) {
          sink.word("reason", "quit");  // the only reason, whatever the value
        }
      },
      event);
}

// Appends "," (after the first member), the key and ":".
class ObjectWriter {
 public:
  // The opening brace is written on construction, but there is no destructor to write the closing
  // one: close() must be called once after the last member. The string is held by reference and
  // must outlive the writer.
  explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
  // Whole numbers without {fmt}'s format_to, which would build its whole formatter, floats and all,
  // into this unit (its library has no extern copy of it).
  void number(std::string_view key, std::uint64_t value) { key_(key) += std::to_string(value); }
  void signed_number(std::string_view key, std::int64_t value) { key_(key) += std::to_string(value); }
  void boolean(std::string_view key, bool value) { key_(key) += value ? "true" : "false"; }
  void word(std::string_view key, std::string_view value) { json_string(key_(key), value); }
  // The text goes in unquoted and unescaped, so the caller must pass complete, valid JSON such as
  // "null", "[800,600]" or a finished object.
  void raw(std::string_view key, std::string_view json) { key_(key) += json; }
  void close() { out_ += '}'; }

  // A JSON string with the short escapes (\b \f \n \r \t) and \u00xx for the other control characters.
  static void json_string(std::string& out, std::string_view text) {
    // Splits the text at the five characters with a short escape and sends the runs between them
    // to json_escape. For a, line feed, b: at i = 1 the run "a" is written, then the two
    // characters \n, and from becomes 2; the last run "b" follows the loop.
    out += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      std::string_view short_form;
      switch (c) {
        case '\b': short_form = "\\b"; break;
        case '\f': short_form = "\\f"; break;
        case '\n': short_form = "\\n"; break;
        case '\r': short_form = "\\r"; break;
        case '\t': short_form = "\\t"; break;
        // This continues the for loop, not the switch: an ordinary character stays in the current
        // run and nothing is written yet.
        default: continue;
      }
      escaped_run(out, text.substr(from, i - from));
      out += short_form;
      from = i + 1;
    }
    escaped_run(out, text.substr(from));
    out += '"';
  }

 private:
  // json_escape writes the quotes too; keep what lies between them.
  static void escaped_run(std::string& out, std::string_view run) {
    if (run.empty()) return;
    // The position is taken before json_escape appends, so that the erase removes the opening
    // quote of this run and leaves earlier text alone; pop_back then drops the closing quote.
    const std::size_t at = out.size();
    json_escape(out, run);
    out.erase(at, 1);
    out.pop_back();
  }
  // Returns the output string right after the colon, so that each caller appends its value in the
  // same expression. A key written without a value would leave broken JSON.
  std::string& key_(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    json_string(out_, key);
    out_ += ':';
    return out_;
  }
  std::string& out_;
  bool first_ = true;
};

// Offers the same member functions as ObjectWriter, which is all visit_fields asks of a sink.
// Words are copied into the JSON value, so it does not depend on the slug table afterwards.
class ValueWriter {
 public:
  explicit ValueWriter(nlohmann::json& out) : out_(out) {}
  void number(std::string_view key, std::uint64_t value) { out_[std::string(key)] = value; }
  void signed_number(std::string_view key, std::int64_t value) { out_[std::string(key)] = value; }
  void boolean(std::string_view key, bool value) { out_[std::string(key)] = value; }
  void word(std::string_view key, std::string_view value) { out_[std::string(key)] = std::string(value); }

 private:
  nlohmann::json& out_;
};

}  // namespace

std::string_view kind_word(EventKind kind) { return nth(kind_words, number_of(kind)); }

LogLevel least_level(EventKind kind) {
  switch (kind) {
    case EventKind::Err: return LogLevel::Error;
    case EventKind::Hitch:
    case EventKind::Warn:
    case EventKind::Dropped:
    case EventKind::Truncated: return LogLevel::Warn;
    case EventKind::Spawn:
    case EventKind::Dart:
    case EventKind::BrokeOut: return LogLevel::Debug;
    // A new kind that is not listed above lands here and counts as Info without any compiler
    // error.
    default: return LogLevel::Info;
  }
}

// Works because LogLevel numbers the most severe level lowest: Error is 0 and Warn is 1, so "at
// most Warn" selects just those two.
bool is_important(EventKind kind) { return least_level(kind) <= LogLevel::Warn; }

std::string snake_word(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') {
      // The check on the last character avoids a doubled "_" when a capital follows a separator.
      // In "Toggle(SchoolFile)" the "(" adds "_", S adds only "s", F adds "_f", and the "_" left
      // by ")" is removed after the loop. Adjacent capitals split apart: "AB" gives "a_b".
      if (!out.empty() && out.back() != '_') out += '_';
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

std::string did_word(ClickByte did) {
  // Bytes below 18 are switches: 2 gives "toggle_through". This test must come first, since the
  // subtraction of first_outcome below relies on the byte being at least 18.
  if (did < switch_names.size()) return carried_word("Toggle", switch_names[did]);
  // The bare toggle byte names no switch, so it reads "other", just like a byte past the outcome
  // names.
  if (did == toggle_outcome || std::size_t(did - first_outcome) >= click_outcome_names.size()) return "other";
  return snake_word(click_outcome_names[did - first_outcome]);
}

std::string pref_word(PrefWord pref) {
  // An inner number past its list still gives a word: id 0 with inner 40 reads "switch_unknown".
  // For ids other than these three the inner value is ignored, so id 3 reads "lock_in_length"
  // whatever it carries.
  if (pref.id == setting_switch) return carried_word("Switch", nth(switch_names, pref.inner));
  if (pref.id == setting_shows) return carried_word("Shows", nth(show_names, pref.inner));
  if (pref.id == setting_perf) return carried_word("Perf", nth(dial_names, pref.inner));
  return snake_word(nth(setting_names, pref.id));
}

std::string tab_word(TabByte tab) { return snake_word(nth(tab_names, tab)); }
std::string tier_word(TierByte tier) { return snake_word(nth(tier_names, tier)); }
std::string quality_word(QualityByte quality) { return snake_word(nth(quality_names, quality)); }

std::string_view species_word(SpeciesIndex sp, SpeciesSlugs slugs) {
  // The index is 64 bits wide and is compared before use, so a huge value or an empty table gives
  // "unknown" instead of a read past the end.
  if (sp >= slugs.size()) return "unknown";
  const std::string_view slug = slugs[sp];
  // Tested on the prefix, so that the slug itself stays out of the record for the whole group. The
  // other returned slugs are views into the caller's table and live only as long as its text.
  if (slug.starts_with("homage")) return "private";
  return slug.empty() ? std::string_view("unknown") : slug;
}

// Appends to whatever the string already holds. The t, f and k members come first for every kind,
// followed by the fields from visit_fields.
Status write_event(const QueuedEvent& line, std::string& out, SpeciesSlugs slugs) {
  ObjectWriter object(out);
  object.number("t", line.t);
  object.number("f", line.f);
  object.word("k", kind_word(event_kind(line.event)));
  visit_fields(line.event, slugs, object);
  object.close();
  return {};
}

// Gives the same members as write_event, but nlohmann::json keeps object keys sorted by default,
// so a dump of this value does not follow the written order.
nlohmann::json event_value(const QueuedEvent& line, SpeciesSlugs slugs) {
  nlohmann::json value = nlohmann::json::object();
  ValueWriter writer(value);
  writer.number("t", line.t);
  writer.number("f", line.f);
  writer.word("k", kind_word(event_kind(line.event)));
  visit_fields(line.event, slugs, writer);
  return value;
}

Status write_header(const HeaderLine& header, std::string& out) {
  ObjectWriter object(out);
  object.number("v", header.v);
  object.word("k", header.k);
  object.word("sid", header.sid);
  object.word("ver", header.ver);
  object.word("build", header.build);
  object.word("os", header.os);
  object.word("arch", header.arch);
  object.word("gpu", header.gpu);
  // JSON has no infinity or NaN, so such a scale becomes null and the line still parses.
  object.raw("scale", std::isfinite(header.scale) ? shortest_decimal_point(header.scale) : "null");
  object.raw("win", fmt::format("[{},{}]", header.win[0], header.win[1]));
  object.number("seed", header.seed);
  object.word("src", header.src);
  // The nested object is built in its own string with its own writer, which keeps its comma state
  // apart from the outer object's; it is closed before being inserted as raw text.
  std::string settings;
  ObjectWriter inner(settings);
  inner.word("quality", header.quality);
  inner.word("catch", header.catch_level);
  inner.boolean("reduce_motion", header.reduce_motion);
  inner.close();
  object.raw("settings", settings);
  object.close();
  return {};
}

Status write_panic_line(const PanicLine& line, std::string& out) {
  ObjectWriter object(out);
  object.number("t", line.t);
  object.number("f", line.f);
  // attach_session_record searches a record's text for this member exactly as written here,
  // without spaces, to recognise a run that crashed. Changing the key, the word or the spacing
  // would break that search.
  object.word("k", "panic");
  object.word("thread", line.thread);
  object.word("at", line.at);
  object.word("msg", line.msg);
  object.close();
  return {};
}

std::optional<LogLevel> parse_log_level(std::string_view text) {
  // The whole word has to match after trimming and lowering: " WARN " gives Warn, while "warning"
  // and an empty text give nothing.
  const std::string word = ascii_lower(trim_ascii(text));
  if (word == "error") return LogLevel::Error;
  if (word == "warn") return LogLevel::Warn;
  if (word == "info") return LogLevel::Info;
  if (word == "debug") return LogLevel::Debug;
  return std::nullopt;
}

}  // namespace kelvane
