/*
 * Writes commands and their payload values as text, and defines how a Command copies, moves,
 * compares and destroys the record in its raw bytes. command_text visits the record and picks a
 * put_command, which passes each field to the put overload for its type; enumerations end in
 * put_name with one of the name tables. The Command members instead use index_ to choose the
 * function for the stored record type, so the index and the bytes must always change together.
 */
#include "menu/command.h"

#include <array>

#include <fmt/format.h>

#include "base/toml_record.h"

namespace kelvane {

namespace {

// Each table is indexed by the enumeration's value, so its names must stay in the enumeration's
// order.
constexpr std::array<std::string_view, 2> step_names{"Back", "Next"};
// A list shorter than switch_count would still compile and leave empty names at the end, so a new
// switch needs its name added here.
constexpr std::array<std::string_view, switch_count> switch_names{
    "Transparent", "Above",   "Through",  "SchoolFile", "Tips",  "ClearCentre", "AdaptGlass", "Bank",      "Noticing",
    "InTank",      "Updates", "RealOnly", "MarkNew",    "AgentPill", "Chime", "LegendRing", "TriesLeft", "Remember"};
constexpr std::array<std::string_view, 5> rarity_names{"Common", "Uncommon", "Rare", "Epic", "Legendary"};
// "Tier" holds place 0 so that the other two line up with their values; a tier key itself is
// written by put_call with its rarity.
constexpr std::array<std::string_view, 3> group_names{"Tier", "Originals", "Exotic"};
constexpr std::array<std::string_view, 3> tank_dial_names{"Fish", "Pace", "Sizes"};
constexpr std::array<std::string_view, 3> shows_names{"Murmurations", "Shapes", "Text"};
constexpr std::array<std::string_view, 6> dial_names{"Quality", "FrameRate", "MostFish", "ShowSize", "Detail", "Asleep"};
constexpr std::array<std::string_view, 6> place_names{"Aquarium", "Collection", "Items", "Agents", "Settings", "Lab"};
constexpr std::array<std::string_view, 10> category_names{"Window", "Appearance", "School",      "Murmurations",
                                                          "Catching", "Focus",    "Zazirav",     "Performance",
                                                          "Advanced", "Admin"};
constexpr std::array<std::string_view, 7> place_tab_names{"Dive", "Grid", "Tank", "Themes", "School", "Compose", "Items"};
constexpr std::array<std::string_view, 5> bait_names{"Use", "Open", "Grant", "Drop", "Speed"};
constexpr std::array<std::string_view, 7> worm_names{"Plain", "Reef", "River", "Coast", "Ocean", "Glow", "Golden"};
constexpr std::array<std::string_view, 2> focus_length_names{"Short", "Long"};
constexpr std::array<std::string_view, 3> caption_names{"Minimize", "Maximize", "Close"};
constexpr std::array<std::string_view, 2> side_names{"In", "Out"};
constexpr std::array<std::string_view, 4> figure_names{"Hello", "Time", "Spiral", "Heart"};
constexpr std::array<std::string_view, 5> lab_tool_names{"VisitorNow", "NewSpecies", "LegendNow", "MurmurNow",
                                                         "ShowNow"};
constexpr std::array<std::string_view, 3> tips_names{"Unasked", "On", "Off"};
constexpr std::array<std::string_view, 2> report_names{"Bug", "Idea"};

// A name followed by its values in parentheses.
template <class... Values>
void put_call(std::string& out, std::string_view name, const Values&... values);

void put(std::string& out, std::uint64_t value) { out += fmt::format("{}", value); }
// A string literal given to put would land here, because a pointer converts to bool before it
// converts to std::string. Literals are therefore appended to out directly.
void put(std::string& out, bool value) { out += value ? "true" : "false"; }
void put(std::string& out, const std::string& text) { out += quoted_found_text(text); }
void put(std::string& out, Step value) { put_name(out, value, step_names); }
void put(std::string& out, Switch value) { put_name(out, value, switch_names); }
void put(std::string& out, Rarity value) { put_name(out, value, rarity_names); }
void put(std::string& out, TankDial value) { put_name(out, value, tank_dial_names); }
void put(std::string& out, ShowsKind value) { put_name(out, value, shows_names); }
void put(std::string& out, Dial value) { put_name(out, value, dial_names); }
void put(std::string& out, Place value) { put_name(out, value, place_names); }
void put(std::string& out, Category value) { put_name(out, value, category_names); }
void put(std::string& out, PlaceTab value) { put_name(out, value, place_tab_names); }
void put(std::string& out, WormKind value) { put_name(out, value, worm_names); }
void put(std::string& out, CaptionButton value) { put_name(out, value, caption_names); }
void put(std::string& out, Side side) { put_name(out, side, side_names); }
void put(std::string& out, LabTool tool) { put_name(out, tool, lab_tool_names); }
void put(std::string& out, Tips tips) { put_name(out, tips, tips_names); }
void put(std::string& out, const AquariumKind& choice) { out += aquarium_debug_text(choice); }

void put(std::string& out, const GroupKey& key) {
  if (key.kind == GroupKey::Kind::Tier) return put_call(out, "Tier", key.tier);
  put_name(out, key.kind, group_names);
}

void put(std::string& out, const SubTabChoice& c) {
  if (c.kind == SubTabChoice::Kind::Settings) return put_call(out, "Settings", c.category);
  put_call(out, "Collection", c.tab);
}

// Only the values that belong to the kind are written: Use { worm: Reef, plain: false },
// Speed(Next), or just the name, as in Open.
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

// A choice of 0 gives Start(Short) and 1 gives Start(Long); a larger one is written as its number,
// as in Start(2).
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

void put(std::string& out, const ShowFigure& figure) {
  std::string name;
  put_name(name, figure.kind, figure_names);
  // The minutes are widened to std::uint64_t because a 32-bit value would convert equally well to
  // the bool overload, and the call would be ambiguous.
  if (figure.kind == ShowFigureKind::Time) return put_call(out, name, std::uint64_t{figure.minutes});
  out += name;
}

// The kind decides how value is read: 2 gives Shelf(Rare) for a shelf but Fish(2) for a fish.
void put(std::string& out, const ManyFrom& from) {
  switch (from.kind) {
    case ManyFrom::Kind::Shown: out += "Shown"; return;
    case ManyFrom::Kind::Shelf:
      out += "Shelf(";
      put_name(out, from.value, rarity_names);
      out += ')';
      return;
    case ManyFrom::Kind::Group: return put_call(out, "Group", from.group);
    case ManyFrom::Kind::Fish: return put_call(out, "Fish", from.value);
  }
}

void put_number(std::string& out, float value) { out += glass_number_text(value); }

// The values are written by position, without names, so the order in both loops is part of the
// text form. In the lens list each number is followed by a comma because the on flag closes the
// list.
void put(std::string& out, const kelvane::Style& style) {
  out += fmt::format("Style {{ art: {}, liquid: [", style.art == FishArt::Pixel ? "true" : "false");
  const LiquidGlass& g = style.liquid;
  bool first = true;
  for (float v : {g.liquid, g.rim, g.glow, g.depth, g.bend}) {
    out += first ? "" : ", ";
    first = false;
    put_number(out, v);
  }
  out += "], lens: [";
  const Lens& l = style.lens;
  for (float v : {l.width, l.bend, l.frost, l.split}) {
    put_number(out, v);
    out += ", ";
  }
  out += l.on ? "true] }" : "false] }";
}

void put(std::string& out, const Draft& d) {
  out += "Draft { kind: ";
  put_name(out, d.kind, report_names);
  out += ", text: ";
  put(out, d.text);
  out += ", shot: ";
  put(out, d.shot);
  out += ", log: ";
  if (d.log) {
    out += "Some(";
    put(out, *d.log);
    out += ')';
  } else {
    out += "None";
  }
  // Of each attached file only the path is written.
  out += ", files: [";
  for (std::size_t i = 0; i < d.files.size(); ++i) {
    if (i > 0) out += ", ";
    put(out, d.files[i].path);
  }
  out += "] }";
}

// Declared near the top so that the put overloads can call it, and defined below them because its
// own calls to put find only overloads declared before this point: argument-dependent lookup does
// not search an unnamed namespace. A new put overload used as a payload must go above. Without
// values only the name is written, as in Release; with two it is Tank(Fish, Next).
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

// Many and Unlocked have no fields(), so the general template below cannot write them; these plain
// overloads win over it for their types.
void put_command(std::string& out, const command::Many& many) {
  out += "Many { species: [";
  for (std::size_t i = 0; i < many.species.size(); ++i) {
    if (i > 0) out += ", ";
    put(out, many.species[i]);
  }
  out += "], side: ";
  put(out, many.side);
  out += ", from: ";
  put(out, many.from);
  out += " }";
}

void put_command(std::string& out, const command::Unlocked& unlocked) {
  out += "Unlocked { remember: ";
  put(out, unlocked.remember);
  out += " }";
}

// fields() gives a tuple of references into the record, which std::apply spreads into put_call in
// the order the record lists them.
template <class C>
void put_command(std::string& out, const C& c) {
  std::apply([&](const auto&... values) { put_call(out, C::name, values...); }, c.fields());
}

}  // namespace

namespace {
// One table per operation, each with a function for every record type at that type's command
// number.
constexpr const auto& tables = RecordOps<CommandRecords>::tables;
}  // namespace

// If copying the record throws, the constructor has not finished, so the destructor does not run
// on the unfilled bytes.
Command::Command(const Command& other) : index_(other.index_) { tables.copy[index_](bytes_, other.bytes_); }

Command::Command(Command&& other) noexcept : index_(other.index_) { tables.move[index_](bytes_, other.bytes_); }

Command& Command::operator=(const Command& other) {
  if (this != &other) {
    // The copy is made before the old record is touched, so a copy that throws leaves this command
    // as it was.
    Command copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Command& Command::operator=(Command&& other) noexcept {
  if (this != &other) {
    // The order matters: the old index must still be in place to destroy the old record, and the
    // new one must be set before the move picks its function. The self check above keeps a command
    // from destroying the record it is about to move from.
    tables.destroy[index_](bytes_);
    index_ = other.index_;
    tables.move[index_](bytes_, other.bytes_);
  }
  return *this;
}

Command::~Command() { tables.destroy[index_](bytes_); }

bool Command::operator==(const Command& other) const {
  // The indexes are compared first because the equal function reads both byte arrays as the same
  // record type.
  return index_ == other.index_ && tables.equal[index_](bytes_, other.bytes_);
}

std::string command_text(const Command& command) {
  std::string out;
  visit_command(command, [&](const auto& c) { put_command(out, c); });
  return out;
}

// Stands outside the unnamed namespace so that other source files can link to it, while the put
// overloads stay private to this one.
template <class T>
void put_action_value(std::string& out, const T& value) {
  put(out, value);
}

// The template's body is seen only here, so a type used elsewhere without a line in this list
// compiles but fails to link. A new type needs a put overload as well.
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
