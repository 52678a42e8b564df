#pragma once
// How the game names one setting: the on/off switches, and the SettingId the settings rows, the resets
// and the session record's "setting" events carry.

#include <cstdint>

#include "session/session_event.h"
#include "settings/dials.h"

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

}  // namespace kelvane
