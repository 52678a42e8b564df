// The actions' text form, apart from their copy and compare so that neither unit grows past the
// other's cost.
#include "menu/panel_action.h"

#include <array>
#include <tuple>
#include <type_traits>

namespace kelvane {

namespace {

// Each table goes to put_name together with a value of the enum it names, so a change to an enum
// needs a matching change here. The length is written out: one name too many fails to compile, but
// one too few compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, 5> quick_names{"Aquarium", "Collection", "Timer", "Release", "Settings"};
constexpr std::array<std::string_view, 6> picker_names{"Search", "Chip", "Clear", "Select", "Shown", "Shelf"};
constexpr std::array<std::string_view, 3> depth_names{"Zone", "Legendary", "Sorted"};
constexpr std::array<std::string_view, 3> show_kind_names{"Caught", "Patterns", "School"};
constexpr std::array<std::string_view, 6> variant_names{"Normal",   "Albino",  "Melanistic",
                                                        "Leucistic", "Xanthic", "Shiny"};
constexpr std::array<std::string_view, 12> school_names{"Saved", "Delete", "Edit", "Cancel", "Swim",  "Save",
                                                        "Name",  "Pick",   "Many", "Count",  "All",   "Apply"};
constexpr std::array<std::string_view, 5> glass_dial_names{"Liquid", "Rim", "Glow", "Depth", "Bend"};
constexpr std::array<std::string_view, 5> lens_dial_names{"On", "Width", "Bend", "Frost", "Split"};
constexpr std::array<std::string_view, 2> appearance_names{"Look", "Advanced"};
constexpr std::array<std::string_view, 3> confirm_names{"Yes", "No", "Zone"};
constexpr std::array<std::string_view, 9> guide_names{"Back",   "Next", "Close",  "Collection", "ShowMe",
                                                      "NoThanks", "Move", "NotNow", "NeverAsk"};
constexpr std::array<std::string_view, 5> lab_names{"Preset", "LegendRing", "Murmurs", "Flip", "Tool"};
constexpr std::array<std::string_view, 10> feedback_names{"Open", "Kind", "Text",  "Shot", "File",
                                                          "Drop", "Log",  "Glass", "Send", "Back"};
constexpr std::array<std::string_view, 2> report_kind_names{"Bug", "Idea"};
constexpr std::array<std::string_view, 3> power_names{"Quit", "Restart", "Fit"};
constexpr std::array<std::string_view, 1> style_names{"Art"};

// A name followed by its values in parentheses.
template <class... Values>
void put_call(std::string& out, std::string_view name, const Values&... values);

// The values commands carry too are written as the commands write them.
template <class T>
void put(std::string& out, const T& value) {
  // Reached only for types without an overload of their own below. On an equal match a plain
  // function wins over this template, so QuickItem takes its name table while a type with no
  // overload lands here.
  put_action_value(out, value);
}

void put(std::string& out, QuickItem value) { put_name(out, value, quick_names); }
void put(std::string& out, ShowKind value) { put_name(out, value, show_kind_names); }
void put(std::string& out, Variant value) { put_name(out, value, variant_names); }
void put(std::string& out, GlassDial value) { put_name(out, value, glass_dial_names); }
void put(std::string& out, LensDial value) { put_name(out, value, lens_dial_names); }
void put(std::string& out, AppearancePage value) { put_name(out, value, appearance_names); }
void put(std::string& out, ConfirmChoice value) { put_name(out, value, confirm_names); }
void put(std::string& out, GuideButton value) { put_name(out, value, guide_names); }
void put(std::string& out, PowerAction value) { put_name(out, value, power_names); }
void put(std::string& out, StyleChoice value) { put_name(out, value, style_names); }

// Kinds that carry data are written as calls and the others as the bare name. Shelf uses both
// value and second; Chip, Select and Shown use value alone, so their second is not part of the
// text.
void put(std::string& out, const PickerAction& a) {
  using K = PickerAction::Kind;
  // The name is built in a string of its own because put_name writes into a string, while put_call
  // wants the finished name before it appends to out.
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
  // Zone is the one kind written with a number. Widening to 64 bits gives put a plain integer
  // whatever integer type zone has, and the braces refuse a narrowing conversion at compile time.
  if (c.kind == DepthChoice::Kind::Zone) return put_call(out, "Zone", std::uint64_t{c.zone});
  put_name(out, c.kind, depth_names);
}

// The case groups decide how many values are written: Many with value 3 and second 1 passes both
// on, Pick passes only value, and Cancel writes its name alone. A new kind that carries data must
// join a group, or the default drops its values.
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

void put(std::string& out, const LabAction& a) {
  std::string name;
  put_name(name, a.kind, lab_names);
  // No kind is singled out here: the value is written even for a kind that makes no use of it.
  put_call(out, name, a.value);
}

void put(std::string& out, const FeedbackAction& a) {
  using K = FeedbackAction::Kind;
  std::string name;
  put_name(name, a.kind, feedback_names);
  switch (a.kind) {
    case K::Open:
    case K::Kind:
      // The parentheses are written by hand because this value is a report kind to be named, as in
      // Kind(Idea). Going through put_call would hand it to put_action_value instead, as Drop does
      // with its own value.
      out += name + "(";
      put_name(out, a.value, report_kind_names);
      out += ')';
      return;
    case K::Drop: return put_call(out, name, a.value);
    default: out += name;
  }
}

// Defined after the put overloads on purpose. Its call to put sees the overloads declared above
// it, and argument-dependent lookup does not search this unnamed namespace for types declared
// outside it. An overload added further down would be passed over in favour of the generic
// template.
template <class... Values>
void put_call(std::string& out, std::string_view name, const Values&... values) {
  out += name;
  // Without values the name stands alone, with no empty parentheses.
  if constexpr (sizeof...(Values) > 0) {
    out += '(';
    // The comma fold runs from left to right, so only the first value goes without a separator:
    // two values give name(a, b).
    bool first = true;
    ((out += first ? "" : ", ", first = false, put(out, values)), ...);
    out += ')';
  }
}

}  // namespace

std::string action_text(const PanelAction& action) {
  return visit_action(action, [](const auto& a) {
    // A wrapped command is written exactly as command_text gives it, with no name of the action
    // around it.
    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, act::Run>) {
      return command_text(a.command);
    } else {
      std::string out;
      // The fields are unpacked into put_call, whose put may call put_call again for a nested
      // action. A School action holding Many is therefore written as a call within a call.
      std::apply([&](const auto&... values) { put_call(out, a.name, values...); }, a.fields());
      return out;
    }
  });
}

}  // namespace kelvane
