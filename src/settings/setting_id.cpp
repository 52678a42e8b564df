/*
 * Treats settings of different types alike through a SettingId: names them, sorts them into
 * categories, compares and copies them between two records, and lists those that differ from the
 * defaults. Switches go through a table of members, the glass is handled as a pair of values, and
 * the other kinds are reached through with_value. For the list of changed settings, the fixed
 * reset order is filtered by scope, compared with a default record and then given its back keys
 * first. The tables are indexed by enum values, so their rows must stay in the order of the enums.
 */
#include "settings/setting_id.h"

#include <algorithm>
#include <array>

#include "base/error.h"
#include "settings/settings.h"

namespace kelvane {

namespace {

// Each switch: the record's on/off member (InTank's is held the other way round), its label and
// the category its row and its reset belong to. Tips keeps three states and Remember lives outside
// the record, so neither has a member.
struct SwitchRow {
  bool Settings::*member;
  bool inverted;
  std::string_view label;
  Category category;
};

// The position of a row is the value of its Switch. A row in the wrong place would make one switch
// read and write another's member, and a row left out at the end would be filled with a null
// member and an empty label.
constexpr std::array<SwitchRow, switch_count> switch_rows{{
    {&Settings::transparent, false, "see-through tank", Category::Window},
    {&Settings::above, false, "float on top", Category::Window},
    {&Settings::through, false, "clicks pass through", Category::Window},
    {&Settings::school_file, false, "school files", Category::School},
    {nullptr, false, "Zazirav's tips", Category::Zazirav},
    {&Settings::clear_centre, false, "focus", Category::Focus},
    {&Settings::adapt_glass, false, "adapt to desktop", Category::Window},
    {&Settings::bank, false, "bank visitors", Category::Catching},
    {&Settings::zazirav_notices, false, "notices visitors", Category::Zazirav},
    {&Settings::zazirav_away, true, "in the tank", Category::Zazirav},
    {&Settings::update_check, false, "check for updates", Category::Zazirav},
    {&Settings::real_fish_only, false, "real fish only", Category::Catching},
    {&Settings::mark_new_species, false, "show new fish", Category::Catching},
    {&Settings::agent_pill, false, "show agent pill", Category::Admin},
    {&Settings::chime, false, "on the hour", Category::Murmurations},
    {&Settings::legend_ring, false, "legend ring", Category::Murmurations},
    {&Settings::tries_left, false, "tries left", Category::Catching},
    {nullptr, false, "remember on this computer", Category::Admin},
}};

const SwitchRow& row_of(Switch which) { return switch_rows[static_cast<std::size_t>(which)]; }

// Found by the value of the SettingKind. The empty labels are never given out, since setting_label
// answers those three kinds from other tables; the categories of Shows and Perf do come from here,
// while that of a switch comes from its own row.
struct KindRow {
  std::string_view label;
  Category category;
};

// Every setting kind but Switch, Shows and Perf, which are named by what they carry.
constexpr std::array<KindRow, 19> kind_rows{{
    {"", Category::Window},  // Switch
    {"back keys", Category::Window},
    {"lock-in keys", Category::Focus},
    {"lock-in length", Category::Focus},
    {"menu corner", Category::Window},
    {"menu look", Category::Appearance},
    {"glass", Category::Appearance},
    {"aquarium look", Category::Appearance},
    {"ring style", Category::Appearance},
    {"font", Category::Appearance},
    {"menu button", Category::Window},
    {"fish opacity", Category::Appearance},
    {"outlines", Category::Appearance},
    {"sizes", Category::School},
    {"", Category::Murmurations},  // Shows
    {"catch", Category::Catching},
    {"new fish", Category::Catching},
    {"in a catch", Category::Catching},
    {"", Category::Performance},  // Perf
}};

// Indexed by the ShowsKind value, as the next table is by the Dial value.
constexpr std::array<std::string_view, 3> show_labels{"murmurations", "shapes", "text"};
constexpr std::array<std::string_view, dial_count> perf_labels{"quality",   "frame rate", "most fish",
                                                               "show size", "big fish",   "if asleep"};

constexpr SettingId plain(SettingKind kind) { return SettingId::plain(kind); }
constexpr SettingId of(Switch which) { return SettingId::of(which); }

// The order in which settings are listed for a reset. It does not follow the categories strictly:
// the lock-in settings of Focus stand between rows of Window. A setting missing here can never
// come out of changed_setting_ids, and the size is written out, so a new entry has to raise it.
constexpr std::array<SettingId, 41> reset_order{{
    of(Switch::Transparent), of(Switch::AdaptGlass), of(Switch::Above), of(Switch::Through),
    plain(SettingKind::Hotkey), plain(SettingKind::LockInKeys), plain(SettingKind::LockInLength),
    plain(SettingKind::MenuCorner), plain(SettingKind::MenuButton),
    plain(SettingKind::Palette), plain(SettingKind::Glass), plain(SettingKind::AquariumLook),
    plain(SettingKind::RingStyle), plain(SettingKind::Font), plain(SettingKind::Opacity), plain(SettingKind::Outline),
    plain(SettingKind::Sizes), of(Switch::SchoolFile),
    of(Switch::Chime), SettingId::shows(ShowsKind::Murmurations), SettingId::shows(ShowsKind::Shapes),
    SettingId::shows(ShowsKind::Text), of(Switch::LegendRing),
    plain(SettingKind::CatchLevel), of(Switch::Bank), of(Switch::RealOnly), of(Switch::MarkNew),
    of(Switch::TriesLeft), plain(SettingKind::NewFishOutline), plain(SettingKind::CatchOutline),
    of(Switch::ClearCentre),
    of(Switch::InTank), of(Switch::Tips), of(Switch::Noticing), of(Switch::Updates),
    SettingId::perf(Dial::Quality), SettingId::perf(Dial::FrameRate), SettingId::perf(Dial::MostFish),
    SettingId::perf(Dial::ShowSize), SettingId::perf(Dial::Detail), SettingId::perf(Dial::Asleep),
}};

// Tips has three states, and the two that are not Off both count as on.
bool tips_off(const Settings& s) { return s.tips == Tips::Off; }

// Calls `visit` with an accessor of the one record value a setting other than a switch or the
// glass is; the accessor serves a const and a changeable record alike.
template <class Visit>
auto with_value(const SettingId& id, Visit&& visit) {
  // Each case passes a lambda of its own type, so the visitor must take it as auto, yet it has to
  // return the same type for every case: bool in same_setting, nothing in copy_setting.
  switch (id.kind) {
    case SettingKind::Hotkey: return visit([](auto& s) -> auto& { return s.hotkey; });
    case SettingKind::LockInKeys: return visit([](auto& s) -> auto& { return s.lock_in_keys; });
    case SettingKind::LockInLength: return visit([](auto& s) -> auto& { return s.lock_in_minutes; });
    case SettingKind::MenuCorner: return visit([](auto& s) -> auto& { return s.cog; });
    case SettingKind::Palette: return visit([](auto& s) -> auto& { return s.palette; });
    case SettingKind::AquariumLook: return visit([](auto& s) -> auto& { return s.aquarium_look; });
    case SettingKind::RingStyle: return visit([](auto& s) -> auto& { return s.ring_style; });
    case SettingKind::Font: return visit([](auto& s) -> auto& { return s.font; });
    case SettingKind::MenuButton: return visit([](auto& s) -> auto& { return s.cog_opacity; });
    case SettingKind::Opacity: return visit([](auto& s) -> auto& { return s.opacity; });
    case SettingKind::Outline: return visit([](auto& s) -> auto& { return s.outline; });
    case SettingKind::Sizes: return visit([](auto& s) -> auto& { return s.sizes; });
    case SettingKind::CatchLevel: return visit([](auto& s) -> auto& { return s.catch_level; });
    case SettingKind::NewFishOutline: return visit([](auto& s) -> auto& { return s.new_fish_outline; });
    case SettingKind::CatchOutline: return visit([](auto& s) -> auto& { return s.catch_outline; });
    case SettingKind::Shows:
      if (id.show == ShowsKind::Shapes) return visit([](auto& s) -> auto& { return s.shapes; });
      if (id.show == ShowsKind::Text) return visit([](auto& s) -> auto& { return s.text; });
      return visit([](auto& s) -> auto& { return s.murmurations; });
    case SettingKind::Perf: {
      // The dial is known only at run time, so the accessor carries the member pointer with it.
      // One dial is thus compared or copied without touching the other five.
      std::uint8_t QualityDials::*member = dial_member(id.dial);
      return visit([member](auto& s) -> auto& { return s.quality.*member; });
    }
    // A switch may be held inverted or have no member, and the glass spans two members, so callers
    // must deal with both before coming here.
    case SettingKind::Switch:
    case SettingKind::Glass:
      break;
  }
  fatal("a switch or the glass has no single value");
}

}  // namespace

// The second byte tells apart the settings that share a kind: the frame rate dial gives 1, its
// place in Dial. Kinds that carry nothing give 0.
PrefWord session_pref(const SettingId& id) {
  std::uint8_t inner = 0;
  if (id.kind == SettingKind::Switch) inner = static_cast<std::uint8_t>(id.toggled);
  if (id.kind == SettingKind::Shows) inner = static_cast<std::uint8_t>(id.show);
  if (id.kind == SettingKind::Perf) inner = static_cast<std::uint8_t>(id.dial);
  return PrefWord{static_cast<std::uint8_t>(id.kind), inner};
}

bool switch_on(const Settings& settings, Switch which) {
  if (which == Switch::Tips) return !tips_off(settings);
  const SwitchRow& row = row_of(which);
  // A switch held outside the record always reads as off here, whatever its real state.
  if (!row.member) return false;
  // The comparison flips inverted switches: "in the tank" with zazirav_away false gives false !=
  // true, which is on.
  return settings.*row.member != row.inverted;
}

// Undoes the flip of switch_on, so a switch with a member reads back as it was set. Turning Tips
// on replaces the third state with On, and a switch without a member is left alone without notice.
void set_switch(Settings& settings, Switch which, bool on) {
  if (which == Switch::Tips) {
    settings.tips = on ? Tips::On : Tips::Off;
    return;
  }
  const SwitchRow& row = row_of(which);
  if (row.member) settings.*row.member = on != row.inverted;
}

// The labels are views of constant tables, so they can be kept for as long as the program runs.
std::string_view setting_label(const SettingId& id) {
  switch (id.kind) {
    case SettingKind::Switch: return row_of(id.toggled).label;
    case SettingKind::Shows: return show_labels[static_cast<std::size_t>(id.show)];
    case SettingKind::Perf: return perf_labels[static_cast<std::size_t>(id.dial)];
    default: return kind_rows[static_cast<std::size_t>(id.kind)].label;
  }
}

Category setting_category(const SettingId& id) {
  if (id.kind == SettingKind::Switch) return row_of(id.toggled).category;
  return kind_rows[static_cast<std::size_t>(id.kind)].category;
}

std::span<const ResetEntry> reset_entries() {
  // Built once, on the first call, and kept for the life of the program, so the returned span
  // stays valid.
  static const std::array<ResetEntry, reset_order.size()> entries = [] {
    std::array<ResetEntry, reset_order.size()> out{};
    for (std::size_t i = 0; i < reset_order.size(); ++i)
      out[i] = {reset_order[i], setting_label(reset_order[i]), setting_category(reset_order[i])};
    return out;
  }();
  return entries;
}

// Keeps the order of the ids given. Without a scope every category passes, but the hidden settings
// are dropped all the same.
std::vector<SettingId> filter_setting_ids(std::span<const SettingId> ids, std::optional<Category> scope,
                                          ResetShows shows) {
  std::vector<SettingId> kept;
  for (const SettingId& id : ids) {
    // Sizes and the school files depend on what the caller shows; AdaptGlass and RealOnly are left
    // out under any scope, although reset_entries lists them.
    const bool hidden = (id == plain(SettingKind::Sizes) && !shows.sizes) ||
                        (id == of(Switch::SchoolFile) && !shows.school_files) || id == of(Switch::AdaptGlass) ||
                        id == of(Switch::RealOnly);
    if (!hidden && (!scope || setting_category(id) == *scope)) kept.push_back(id);
  }
  return kept;
}

std::vector<SettingId> keep_changed(std::span<const SettingId> ids, const Settings& current,
                                    const Settings& defaults) {
  std::vector<SettingId> kept;
  for (const SettingId& id : ids) {
    // While anything is banked, the bank switch is not reported as changed, even when it differs
    // from the default.
    if (id == of(Switch::Bank) && !current.banked.empty()) continue;
    if (!same_setting(id, current, defaults)) kept.push_back(id);
  }
  return kept;
}

void back_keys_first(std::vector<SettingId>& ids) {
  // The partition must be stable to keep the rest in reset order: see-through tank, back keys,
  // font becomes back keys, see-through tank, font.
  std::ranges::stable_partition(ids, [](const SettingId& id) { return id.kind == SettingKind::Hotkey; });
}

std::vector<SettingId> changed_setting_ids(const Settings& current, std::optional<Category> scope,
                                           ResetShows shows) {
  std::vector<SettingId> order;
  for (const ResetEntry& entry : reset_entries()) order.push_back(entry.id);
  // The filtered list and the default record are temporaries that last until this statement ends;
  // that is enough, because keep_changed returns copies of the ids.
  std::vector<SettingId> changed = keep_changed(filter_setting_ids(order, scope, shows), current, Settings{});
  back_keys_first(changed);
  return changed;
}

// Tells whether two records agree on one setting, by the same measure that copy_setting uses. A
// switch without a member agrees in any two records, so it never counts as changed.
bool same_setting(const SettingId& id, const Settings& a, const Settings& b) {
  if (id.kind == SettingKind::Switch) {
    if (id.toggled == Switch::Tips) return tips_off(a) == tips_off(b);
    return switch_on(a, id.toggled) == switch_on(b, id.toggled);
  }
  // The shape of the glass and its lens are one setting, so a change in either marks it as
  // changed.
  if (id.kind == SettingKind::Glass) return a.glass == b.glass && a.lens == b.lens;
  return with_value(id, [&](auto value) { return value(a) == value(b); });
}

// Changes only the named setting in the target; everything else in that record stays.
void copy_setting(const SettingId& id, const Settings& from, Settings& to) {
  if (id.kind == SettingKind::Switch) {
    if (id.toggled == Switch::Tips) {
      // Written only when one side is off and the other is not, so a target in the third state
      // keeps it when the source is on. A source in the third state turns an Off target to On, not
      // to that third state.
      if (tips_off(from) != tips_off(to)) to.tips = tips_off(from) ? Tips::Off : Tips::On;
      return;
    }
    // Goes through the on/off meaning and not the raw member, which also makes a switch without a
    // member a copy of nothing.
    set_switch(to, id.toggled, switch_on(from, id.toggled));
    return;
  }
  if (id.kind == SettingKind::Glass) {
    to.glass = from.glass;
    to.lens = from.lens;
    return;
  }
  // The same accessor reads from the const record and gives a changeable reference into the
  // target.
  with_value(id, [&](auto value) { value(to) = value(from); });
}

}  // namespace kelvane
