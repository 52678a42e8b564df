#pragma once
// How the game names one setting: the on/off switches, and the SettingId the settings rows, the resets
// and the session record's "setting" events carry. Which member of the `Settings` record each switch
// is, and the reset list: every setting a reset can put back, its label and its category, compared
// and copied one setting at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "session/session_event.h"
#include "settings/dials.h"
#include "settings/words.h"

namespace kelvane {

// The on/off settings, in this fixed order (their numbers are written in the session record).
enum class Switch : std::uint8_t {
  Transparent, Above, Through, SchoolFile, Tips, ClearCentre, AdaptGlass, Bank, Noticing, InTank,
  Updates, RealOnly, MarkNew, AgentPill, Chime, LegendRing, TriesLeft, Remember,
};
inline constexpr std::size_t switch_count = 18;

// Which show's frequency.
enum class ShowsKind : std::uint8_t { Murmurations, Shapes, Text };

// The SettingId variants in order; Switch, Shows and Perf carry a value.
enum class SettingKind : std::uint8_t {
  Switch, Hotkey, LockInKeys, LockInLength, MenuCorner, Palette, Glass, AquariumLook, RingStyle, Font,
  MenuButton, Opacity, Outline, Sizes, Shows, CatchLevel, NewFishOutline, CatchOutline, Perf,
};

struct SettingId {
  SettingKind kind = SettingKind::Hotkey;
  Switch toggled = Switch::Transparent;      // read only for Switch
  ShowsKind show = ShowsKind::Murmurations;  // read only for Shows
  Dial dial = Dial::Quality;                 // read only for Perf

  static constexpr SettingId plain(SettingKind kind) { return SettingId{kind}; }
  static constexpr SettingId of(Switch which) { return SettingId{SettingKind::Switch, which}; }
  static constexpr SettingId shows(ShowsKind which) { return SettingId{.kind = SettingKind::Shows, .show = which}; }
  static constexpr SettingId perf(Dial which) { return SettingId{.kind = SettingKind::Perf, .dial = which}; }
  friend bool operator==(const SettingId&, const SettingId&) = default;
};

// The setting as the session record carries it: the variant's number and the value it carries.
PrefWord session_pref(const SettingId& id);

struct Settings;

// Whether the switch is on. InTank is on while Zazirav is not away; Tips is on unless it is off (not
// asked yet counts as on). Remember belongs to the admin passcode entry, not to the record: off.
bool switch_on(const Settings& settings, Switch which);
// Turns the switch on or off; Tips becomes On or Off; Remember changes nothing.
void set_switch(Settings& settings, Switch which, bool on);

// The words a settings row and a reset list name the setting by.
std::string_view setting_label(const SettingId& id);
// The settings category the setting belongs to (AgentPill and Remember: Admin).
Category setting_category(const SettingId& id);

struct ResetEntry {
  SettingId id;
  std::string_view label;
  Category category;
};

// The 41 settings a reset can put back, in the order every reset lists them.
std::span<const ResetEntry> reset_entries();

// Which optional settings rows show: "sizes", and the "school files" switch.
struct ResetShows {
  bool sizes = true;
  bool school_files = true;
};

// The ids that show and lie in the scope (every category when there is none). The switches
// AdaptGlass and RealOnly have no row and are never kept.
std::vector<SettingId> filter_setting_ids(std::span<const SettingId> ids, std::optional<Category> scope,
                                          ResetShows shows);
// The ids whose setting differs between the current settings and the defaults. Bank is kept only
// while no visitor waits in the bank: turning it off would let them all in.
std::vector<SettingId> keep_changed(std::span<const SettingId> ids, const Settings& current,
                                    const Settings& defaults);
// Moves the back keys before every other id, keeping the order otherwise.
void back_keys_first(std::vector<SettingId>& ids);
// What a reset of the scope (every category when there is none) puts back to the record's defaults,
// in the order it does so.
std::vector<SettingId> changed_setting_ids(const Settings& current, std::optional<Category> scope,
                                           ResetShows shows);

// Whether the setting is the same in both records: a key chord by its modifiers and key, the glass
// by its ten dials (a number that is not a number is never the same), Tips only by being off or not,
// and Remember always.
bool same_setting(const SettingId& id, const Settings& a, const Settings& b);
// Copies what same_setting compares; Tips becomes On or Off only when the two differ in being off,
// and Remember copies nothing.
void copy_setting(const SettingId& id, const Settings& from, Settings& to);

}  // namespace kelvane
