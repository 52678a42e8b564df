#include "menu/command.h"

#include <array>

#include <fmt/format.h>

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 2> side_names{"In", "Out"};
constexpr std::array<std::string_view, 5> rarity_names{"Common", "Uncommon", "Rare", "Epic", "Legendary"};
constexpr std::array<std::string_view, 4> figure_names{"Hello", "Time", "Spiral", "Heart"};
constexpr std::array<std::string_view, 5> lab_tool_names{"VisitorNow", "NewSpecies", "LegendNow", "MurmurNow",
                                                         "ShowNow"};
constexpr std::array<std::string_view, 3> tips_names{"Unasked", "On", "Off"};
constexpr std::array<std::string_view, 2> report_names{"Bug", "Idea"};

template <class T>
void put(std::string& out, const T& value) {
  put_action_value(out, value);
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

void put_number(std::string& out, float value) { out += glass_number_text(value); }

template <>
void put(std::string& out, const Side& side) {
  put_name(out, side, side_names);
}
template <>
void put(std::string& out, const AquariumKind& choice) {
  out += aquarium_debug_text(choice);
}
template <>
void put(std::string& out, const ShowFigure& figure) {
  std::string name;
  put_name(name, figure.kind, figure_names);
  if (figure.kind == ShowFigureKind::Time) return put_call(out, name, std::uint64_t{figure.minutes});
  out += name;
}
template <>
void put(std::string& out, const LabTool& tool) {
  put_name(out, tool, lab_tool_names);
}
template <>
void put(std::string& out, const Tips& tips) {
  put_name(out, tips, tips_names);
}
template <>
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
template <>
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
template <>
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
  out += ", files: [";
  for (std::size_t i = 0; i < d.files.size(); ++i) {
    if (i > 0) out += ", ";
    put(out, d.files[i].path);
  }
  out += "] }";
}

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

template <class C>
void put_command(std::string& out, const C& c) {
  std::apply([&](const auto&... values) { put_call(out, C::name, values...); }, c.fields());
}

}  // namespace

namespace {
constexpr const auto& tables = RecordOps<CommandRecords>::tables;
}  // namespace

Command::Command(const Command& other) : index_(other.index_) { tables.copy[index_](bytes_, other.bytes_); }

Command::Command(Command&& other) noexcept : index_(other.index_) { tables.move[index_](bytes_, other.bytes_); }

Command& Command::operator=(const Command& other) {
  if (this != &other) {
    Command copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Command& Command::operator=(Command&& other) noexcept {
  if (this != &other) {
    tables.destroy[index_](bytes_);
    index_ = other.index_;
    tables.move[index_](bytes_, other.bytes_);
  }
  return *this;
}

Command::~Command() { tables.destroy[index_](bytes_); }

bool Command::operator==(const Command& other) const {
  return index_ == other.index_ && tables.equal[index_](bytes_, other.bytes_);
}

std::string command_text(const Command& command) {
  std::string out;
  visit_command(command, [&](const auto& c) { put_command(out, c); });
  return out;
}

}  // namespace kelvane
