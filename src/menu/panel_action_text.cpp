// The actions' text form, apart from their copy and compare so that neither unit grows past the
// other's cost.
#include "menu/panel_action.h"

#include <array>
#include <tuple>

#include <fmt/format.h>

#include "base/toml_record.h"

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 2> step_names{"Back", "Next"};
constexpr std::array<std::string_view, 5> quick_names{"Aquarium", "Collection", "Timer", "Release", "Settings"};
constexpr std::array<std::string_view, switch_count> switch_names{
    "Transparent", "Above",   "Through",  "SchoolFile", "Tips",  "ClearCentre", "AdaptGlass", "Bank",      "Noticing",
    "InTank",      "Updates", "RealOnly", "MarkNew",    "AgentPill", "Chime", "LegendRing", "TriesLeft", "Remember"};
constexpr std::array<std::string_view, 5> rarity_names{"Common", "Uncommon", "Rare", "Epic", "Legendary"};
constexpr std::array<std::string_view, 3> group_names{"Tier", "Originals", "Exotic"};
constexpr std::array<std::string_view, 6> picker_names{"Search", "Chip", "Clear", "Select", "Shown", "Shelf"};
constexpr std::array<std::string_view, 3> tank_dial_names{"Fish", "Pace", "Sizes"};
constexpr std::array<std::string_view, 3> depth_names{"Zone", "Legendary", "Sorted"};
constexpr std::array<std::string_view, 3> show_kind_names{"Caught", "Patterns", "School"};
constexpr std::array<std::string_view, 6> variant_names{"Normal",   "Albino",  "Melanistic",
                                                        "Leucistic", "Xanthic", "Shiny"};
constexpr std::array<std::string_view, 3> shows_names{"Murmurations", "Shapes", "Text"};
constexpr std::array<std::string_view, 6> dial_names{"Quality", "FrameRate", "MostFish", "ShowSize", "Detail", "Asleep"};
constexpr std::array<std::string_view, 12> school_names{"Saved", "Delete", "Edit", "Cancel", "Swim",  "Save",
                                                        "Name",  "Pick",   "Many", "Count",  "All",   "Apply"};
constexpr std::array<std::string_view, 5> glass_dial_names{"Liquid", "Rim", "Glow", "Depth", "Bend"};
constexpr std::array<std::string_view, 5> lens_dial_names{"On", "Width", "Bend", "Frost", "Split"};
constexpr std::array<std::string_view, 2> appearance_names{"Look", "Advanced"};
constexpr std::array<std::string_view, 6> place_names{"Aquarium", "Collection", "Items", "Agents", "Settings", "Lab"};
constexpr std::array<std::string_view, 10> category_names{"Window", "Appearance", "School",      "Murmurations",
                                                          "Catching", "Focus",    "Zazirav",     "Performance",
                                                          "Advanced", "Admin"};
constexpr std::array<std::string_view, 7> place_tab_names{"Dive", "Grid", "Tank", "Themes", "School", "Compose", "Items"};
constexpr std::array<std::string_view, 5> bait_names{"Use", "Open", "Grant", "Drop", "Speed"};
constexpr std::array<std::string_view, 7> worm_names{"Plain", "Reef", "River", "Coast", "Ocean", "Glow", "Golden"};
constexpr std::array<std::string_view, 2> focus_length_names{"Short", "Long"};
constexpr std::array<std::string_view, 3> confirm_names{"Yes", "No", "Zone"};
constexpr std::array<std::string_view, 9> guide_names{"Back",   "Next", "Close",  "Collection", "ShowMe",
                                                      "NoThanks", "Move", "NotNow", "NeverAsk"};
constexpr std::array<std::string_view, 3> caption_names{"Minimize", "Maximize", "Close"};
constexpr std::array<std::string_view, 5> lab_names{"Preset", "LegendRing", "Murmurs", "Flip", "Tool"};
constexpr std::array<std::string_view, 10> feedback_names{"Open", "Kind", "Text",  "Shot", "File",
                                                          "Drop", "Log",  "Glass", "Send", "Back"};
constexpr std::array<std::string_view, 2> report_kind_names{"Bug", "Idea"};
constexpr std::array<std::string_view, 3> power_names{"Quit", "Restart", "Fit"};
constexpr std::array<std::string_view, 1> style_names{"Art"};

// A name followed by its values in parentheses.
template <class... Values>
void put_call(std::string& out, std::string_view name, const Values&... values);

void put(std::string& out, std::uint64_t value) { out += fmt::format("{}", value); }
void put(std::string& out, bool value) { out += value ? "true" : "false"; }
void put(std::string& out, const std::string& text) { out += quoted_found_text(text); }
void put(std::string& out, Step value) { put_name(out, value, step_names); }
void put(std::string& out, QuickItem value) { put_name(out, value, quick_names); }
void put(std::string& out, Switch value) { put_name(out, value, switch_names); }
void put(std::string& out, Rarity value) { put_name(out, value, rarity_names); }
void put(std::string& out, TankDial value) { put_name(out, value, tank_dial_names); }
void put(std::string& out, ShowKind value) { put_name(out, value, show_kind_names); }
void put(std::string& out, Variant value) { put_name(out, value, variant_names); }
void put(std::string& out, ShowsKind value) { put_name(out, value, shows_names); }
void put(std::string& out, Dial value) { put_name(out, value, dial_names); }
void put(std::string& out, GlassDial value) { put_name(out, value, glass_dial_names); }
void put(std::string& out, LensDial value) { put_name(out, value, lens_dial_names); }
void put(std::string& out, AppearancePage value) { put_name(out, value, appearance_names); }
void put(std::string& out, Place value) { put_name(out, value, place_names); }
void put(std::string& out, Category value) { put_name(out, value, category_names); }
void put(std::string& out, PlaceTab value) { put_name(out, value, place_tab_names); }
void put(std::string& out, WormKind value) { put_name(out, value, worm_names); }
void put(std::string& out, ConfirmChoice value) { put_name(out, value, confirm_names); }
void put(std::string& out, GuideButton value) { put_name(out, value, guide_names); }
void put(std::string& out, CaptionButton value) { put_name(out, value, caption_names); }
void put(std::string& out, PowerAction value) { put_name(out, value, power_names); }
void put(std::string& out, StyleChoice value) { put_name(out, value, style_names); }

void put(std::string& out, const GroupKey& key) {
  if (key.kind == GroupKey::Kind::Tier) return put_call(out, "Tier", key.tier);
  put_name(out, key.kind, group_names);
}

void put(std::string& out, const PickerAction& a) {
  using K = PickerAction::Kind;
  const auto name = [&] {
    std::string n;
    put_name(n, a.kind, picker_names);
    return n;
  }();
  switch (a.kind) {
    case K::Chip:
    case K::Select:
    case K::Shown: return put_call(out, name, a.value);
    case K::Shelf: return put_call(out, name, a.value, a.second);
    default: out += name;
  }
}

void put(std::string& out, const DepthChoice& c) {
  if (c.kind == DepthChoice::Kind::Zone) return put_call(out, "Zone", std::uint64_t{c.zone});
  put_name(out, c.kind, depth_names);
}

void put(std::string& out, const SchoolAction& a) {
  using K = SchoolAction::Kind;
  std::string name;
  put_name(name, a.kind, school_names);
  switch (a.kind) {
    case K::Saved:
    case K::Delete:
    case K::Edit:
    case K::Pick:
    case K::All: return put_call(out, name, a.value);
    case K::Many:
    case K::Count: return put_call(out, name, a.value, a.second);
    default: out += name;
  }
}

void put(std::string& out, const SubTabChoice& c) {
  if (c.kind == SubTabChoice::Kind::Settings) return put_call(out, "Settings", c.category);
  put_call(out, "Collection", c.tab);
}

void put(std::string& out, const BaitAction& a) {
  using K = BaitAction::Kind;
  switch (a.kind) {
    case K::Use:
      out += "Use { worm: ";
      put(out, a.worm);
      out += ", plain: ";
      put(out, a.plain);
      out += " }";
      return;
    case K::Speed: return put_call(out, "Speed", a.speed);
    default: put_name(out, a.kind, bait_names);
  }
}

void put(std::string& out, const FocusAction& a) {
  if (a.kind == FocusAction::Kind::Stop) {
    out += "Stop";
    return;
  }
  out += "Start(";
  put_name(out, a.choice, focus_length_names);
  out += ')';
}

void put(std::string& out, const ResetTarget& t) {
  if (t.kind == ResetTarget::Kind::All) {
    out += "All";
    return;
  }
  put_call(out, "Page", t.page);
}

void put(std::string& out, const LabAction& a) {
  std::string name;
  put_name(name, a.kind, lab_names);
  put_call(out, name, a.value);
}

void put(std::string& out, const FeedbackAction& a) {
  using K = FeedbackAction::Kind;
  std::string name;
  put_name(name, a.kind, feedback_names);
  switch (a.kind) {
    case K::Open:
    case K::Kind:
      out += name + "(";
      put_name(out, a.value, report_kind_names);
      out += ')';
      return;
    case K::Drop: return put_call(out, name, a.value);
    default: out += name;
  }
}

template <class... Values>
void put_call(std::string& out, std::string_view name, const Values&... values) {
  out += name;
  if constexpr (sizeof...(Values) > 0) {
    out += '(';
    bool first = true;
    ((out += first ? "" : ", ", first = false, put(out, values)), ...);
    out += ')';
  }
}

}  // namespace

std::string action_text(const PanelAction& action) {
  return visit_action(action, [](const auto& a) {
    std::string out;
    std::apply([&](const auto&... values) { put_call(out, a.name, values...); }, a.fields());
    return out;
  });
}

template <class T>
void put_action_value(std::string& out, const T& value) {
  put(out, value);
}

template void put_action_value(std::string&, const std::uint64_t&);
template void put_action_value(std::string&, const bool&);
template void put_action_value(std::string&, const std::string&);
template void put_action_value(std::string&, const Step&);
template void put_action_value(std::string&, const Switch&);
template void put_action_value(std::string&, const Rarity&);
template void put_action_value(std::string&, const TankDial&);
template void put_action_value(std::string&, const ShowsKind&);
template void put_action_value(std::string&, const Dial&);
template void put_action_value(std::string&, const Place&);
template void put_action_value(std::string&, const Category&);
template void put_action_value(std::string&, const PlaceTab&);
template void put_action_value(std::string&, const WormKind&);
template void put_action_value(std::string&, const CaptionButton&);
template void put_action_value(std::string&, const GroupKey&);
template void put_action_value(std::string&, const BaitAction&);
template void put_action_value(std::string&, const FocusAction&);
template void put_action_value(std::string&, const SubTabChoice&);
template void put_action_value(std::string&, const ResetTarget&);

}  // namespace kelvane
