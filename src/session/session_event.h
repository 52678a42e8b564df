#pragma once
// The session record's values and their JSON lines: one SessionEvent per thing worth telling
// (21 kinds, numbered as they are written), the queued form with its time and frame, the header and
// panic lines, and the writers that turn each into one compact JSON object.
//
// Every word field holds the number of its word; the words are written through snake_word of the
// owning enumeration's name, so the record never depends on the folders above (settings, catch).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/error.h"
#include "base/version.h"

namespace kelvane {

// Kinds in written order: the variant index of SessionEvent is the kind number.
enum class EventKind : std::uint8_t {
  Launch = 0, Focus = 1, Resize = 2, Click = 3, Key = 4, Panel = 5, Setting = 6, Form = 7,
  School = 8, Spawn = 9, Dart = 10, BrokeOut = 11, Caught = 12, Perf = 13, Hitch = 14, Rung = 15,
  Warn = 16, Err = 17, Dropped = 18, Truncated = 19, End = 20,
};
inline constexpr std::size_t event_kind_count = 21;

// Levels of the record: an event is kept when the record's level is at least the kind's least level.
enum class LogLevel : std::uint8_t { Error = 0, Warn = 1, Info = 2, Debug = 3 };

// The value words of the plain enumerated fields, in their written order.
enum class AquariumWord : std::uint8_t { Caught, Theme, Demo, Preset, Mine, Saved };
enum class CollectionRead : std::uint8_t { Read, SetAside, NotSaved };
enum class KeyWord : std::uint8_t { Panel, SlowMotion, Murmur, Escape, Confirm, Tab, PageUp, PageDown };
enum class FormState : std::uint8_t { Opened, Closed, Sent };
enum class EventModule : std::uint8_t { Settings, Collection, Catches, Hotkey, Report, Other };
enum class EventCode : std::uint8_t { Save, Register, Attach, Other };
enum class EndReason : std::uint8_t { Quit };

// The number of the menu's place (settings Place), of a rarity (catch Rarity) and of a quality level
// (settings Quality), in their enumerations' order.
using TabByte = std::uint8_t;
using TierByte = std::uint8_t;
using QualityByte = std::uint8_t;

// What a click did: the ClickOutcome byte (settings/click_outcome.h): 0 to 17 a switch toggled,
// 18 Nothing, 20 Bait ... 34 Other.
using ClickByte = std::uint8_t;

// A setting identifier (settings/setting_id.h): `id` is the SettingId variant's number (0 Switch ...
// 18 Perf), `inner` the value it carries (a switch, a show kind or a quality dial; 0 otherwise).
struct PrefWord {
  std::uint8_t id = 0;
  std::uint8_t inner = 0;
  friend bool operator==(const PrefWord&, const PrefWord&) = default;
};

// A species by its row in the built-in species table; 108 and above is written "unknown".
using SpeciesIndex = std::uint64_t;

struct LaunchEvent {
  AquariumWord aquarium = AquariumWord::Caught;
  std::uint16_t caught = 0;
  std::uint16_t fish = 0;
  std::uint16_t prestige = 0;
  CollectionRead collection = CollectionRead::Read;
};
struct FocusEvent { bool on = false; };
struct ResizeEvent { std::uint16_t w = 0; std::uint16_t h = 0; };
struct ClickEvent { std::uint16_t x = 0; std::uint16_t y = 0; ClickByte did = 18; };
struct KeyEvent { KeyWord key = KeyWord::Panel; };
struct PanelEvent { bool open = false; TabByte tab = 0; };
struct SettingEvent { PrefWord pref; };
struct FormEvent { FormState state = FormState::Opened; };
struct SchoolEvent { std::uint16_t fish = 0; std::uint8_t visitors = 0; };
struct SpawnEvent { SpeciesIndex sp = 0; TierByte tier = 0; };
struct DartEvent { SpeciesIndex sp = 0; };
struct BrokeOutEvent {};
struct CaughtEvent { SpeciesIndex sp = 0; bool is_new = false; bool brought = false; };  // "new"
struct PerfEvent {
  std::uint16_t n = 0;
  std::uint16_t p50 = 0;  // tenths of a millisecond, as are p95, max and sim
  std::uint16_t p95 = 0;
  std::uint16_t max = 0;
  std::uint16_t sim = 0;
  std::uint16_t fish = 0;
  QualityByte quality = 0;
};
struct HitchEvent { std::uint16_t ms = 0; };
struct RungEvent { std::uint8_t rung = 0; std::uint16_t fps = 0; };
struct WarnEvent { EventModule module = EventModule::Other; EventCode code = EventCode::Other; std::int32_t os_code = 0; };
struct ErrEvent { EventModule module = EventModule::Other; EventCode code = EventCode::Other; std::int32_t os_code = 0; };
struct DroppedEvent { std::uint32_t n = 0; };
struct TruncatedEvent {};
struct EndEvent { EndReason reason = EndReason::Quit; };

// A fixed-size value without heap data; the alternative's index is the kind.
using SessionEvent = std::variant<LaunchEvent, FocusEvent, ResizeEvent, ClickEvent, KeyEvent, PanelEvent,
                                  SettingEvent, FormEvent, SchoolEvent, SpawnEvent, DartEvent, BrokeOutEvent,
                                  CaughtEvent, PerfEvent, HitchEvent, RungEvent, WarnEvent, ErrEvent,
                                  DroppedEvent, TruncatedEvent, EndEvent>;
static_assert(std::variant_size_v<SessionEvent> == event_kind_count);

inline EventKind event_kind(const SessionEvent& event) { return static_cast<EventKind>(event.index()); }

// "launch", "focus", ... "end".
std::string_view kind_word(EventKind kind);
// The least level at which a kind is kept.
LogLevel least_level(EventKind kind);
// hitch, warn, err, dropped and truncated: exactly the kinds whose least level is error or warn.
bool is_important(EventKind kind);

// An event as the writer receives it: milliseconds since the record began and the frame number.
struct QueuedEvent {
  SessionEvent event;
  std::uint32_t t = 0;
  std::uint32_t f = 0;
};

// The species table's slugs in row order; with none, every species is written "unknown".
using SpeciesSlugs = std::span<const std::string_view>;

// Appends the event's compact JSON object (no line feed): "t", "f", "k", then the kind's keys.
Status write_event(const QueuedEvent& line, std::string& out, SpeciesSlugs slugs = {});

// The header line's values, in written order: v, k, sid, ver, build, os, arch, gpu, scale, win,
// seed, src, settings {quality, catch, reduce_motion}.
struct HeaderLine {
  std::uint32_t v = 1;
  std::string k = "session";
  std::string sid;
  std::string ver = std::string(kelvane_version);
  std::string build = "game";
  std::string os;
  std::string arch = "x86_64";
  std::string gpu;
  float scale = 2.0f;               // written as null when not finite
  std::uint16_t win[2] = {0, 0};
  std::uint64_t seed = 0;
  std::string src = "live";
  std::string quality;
  std::string catch_level;          // "catch"
  bool reduce_motion = false;
};
Status write_header(const HeaderLine& header, std::string& out);

// The panic line: t, f, k "panic", thread, at, msg.
struct PanicLine {
  std::uint32_t t = 0;
  std::uint32_t f = 0;
  std::string thread;
  std::string at;
  std::string msg;
};
Status write_panic_line(const PanicLine& line, std::string& out);

// The snake-case word of a name: "LockInKeys" gives "lock_in_keys", "Toggle(SchoolFile)" gives
// "toggle_school_file". Capitals start a new piece, other characters that are not small letters or
// digits separate pieces; no "_" leads, doubles or trails.
std::string snake_word(std::string_view text);

// The written words of the word fields, for the record's checker and tests.
std::string did_word(ClickByte did);          // "nothing", "toggle_transparent", ... ; "other" past the end
std::string pref_word(PrefWord pref);         // "switch_transparent", "hotkey", "perf_asleep", ...
std::string tab_word(TabByte tab);            // "aquarium" ... "lab"
std::string tier_word(TierByte tier);         // "common" ... "legendary"
std::string quality_word(QualityByte quality);  // "auto" ... "max"
// The species' slug; "private" for a slug that begins with "homage"; "unknown" past the table.
std::string_view species_word(SpeciesIndex sp, SpeciesSlugs slugs);

// The record's level from the text of KELVANE_LOG: "error", "warn", "info" or "debug", trimmed, in
// any ASCII case; anything else gives nothing (and the record keeps everything).
std::optional<LogLevel> parse_log_level(std::string_view text);

}  // namespace kelvane
