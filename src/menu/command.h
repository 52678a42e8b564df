#pragma once
// What a press asks of the game: pressing a control of the menu (by a rest, a click or Enter), a
// tray item or a hotkey gives at most one `Command`, which the window (or the recording) carries
// out on its own state. The menu only says which command; it never carries one out.
//
// Plain data. The record's place in the list is the command's number (0 to 55); the order is fixed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/record_list.h"
#include "catch/wild_pool.h"
#include "menu/form/draft.h"
#include "school/aquarium.h"
#include "school/figures.h"
#include "settings/dials.h"
#include "settings/setting_id.h"
#include "settings/settings_record.h"
#include "settings/step.h"
#include "settings/words.h"
#include "ui/caption.h"
#include "visitors/worm_kind.h"

namespace kelvane {

// The values a command carries that the panel's controls name too.

// A rarity or origin group of the species toggles; `tier` is read only for Tier.
struct GroupKey {
  enum class Kind : std::uint8_t { Tier, Originals, Exotic } kind = Kind::Tier;
  Rarity tier = Rarity::Common;
  bool operator==(const GroupKey&) const = default;
};

enum class TankDial : std::uint8_t { Fish, Pace, Sizes };

// A settings category or a collection sub-tab.
struct SubTabChoice {
  enum class Kind : std::uint8_t { Settings, Collection } kind = Kind::Settings;
  Category category = Category::Window;  // Settings
  PlaceTab tab = PlaceTab::Dive;             // Collection
  bool operator==(const SubTabChoice&) const = default;
};

struct BaitAction {
  enum class Kind : std::uint8_t { Use, Open, Grant, Drop, Speed } kind = Kind::Use;
  bool plain = false;               // Use
  WormKind worm = WormKind::Plain;  // Use
  Step speed = Step::Back;          // Speed
  bool operator==(const BaitAction&) const = default;
};

struct FocusAction {
  enum class Kind : std::uint8_t { Start, Stop } kind = Kind::Start;
  std::uint8_t choice = 0;  // Start: 0 is 25 + 5 minutes, 1 is 50 + 10
  bool operator==(const FocusAction&) const = default;
};

struct ResetTarget {
  enum class Kind : std::uint8_t { Page, All } kind = Kind::Page;
  Category page = Category::Window;  // Page
  bool operator==(const ResetTarget&) const = default;
};

// Whether fish are put into the swimming school or left out of it.
enum class Side : std::uint8_t { In, Out };

// Where the list of a `Many` came from; `value` is the rarity for Shelf, the fish's index for Fish.
struct ManyFrom {
  enum class Kind : std::uint8_t { Shown, Shelf, Group, Fish } kind = Kind::Shown;
  std::uint64_t value = 0;
  GroupKey group;  // Group
  bool operator==(const ManyFrom&) const = default;
};

// A show to put on now; `minutes` is read by Time only.
struct ShowFigure {
  ShowFigureKind kind = ShowFigureKind::Hello;
  std::uint32_t minutes = 0;
  bool operator==(const ShowFigure&) const = default;
};

// The catch lab's make-it-happen-now buttons, in the order of their rows.
enum class LabTool : std::uint8_t { VisitorNow, NewSpecies, LegendNow, MurmurNow, ShowNow };

namespace command {

#define KELVANE_COMMAND(Name, ...)                                   \
  static constexpr std::string_view name = #Name;                    \
  auto fields() const { return std::tie(__VA_ARGS__); }              \
  bool operator==(const Name&) const = default
#define KELVANE_BARE_COMMAND(Name)                                   \
  struct Name {                                                      \
    static constexpr std::string_view name = #Name;                  \
    auto fields() const { return std::tie(); }                       \
    bool operator==(const Name&) const = default;                    \
  }
#define KELVANE_STEP_COMMAND(Name) \
  struct Name {                    \
    Step step = Step::Back;        \
    KELVANE_COMMAND(Name, step);   \
  }

struct Toggle { Switch id = Switch::Transparent; KELVANE_COMMAND(Toggle, id); };
KELVANE_BARE_COMMAND(Release);
struct Bait { BaitAction action; KELVANE_COMMAND(Bait, action); };
struct Focus { FocusAction action; KELVANE_COMMAND(Focus, action); };
struct Tank { TankDial dial = TankDial::Fish; Step step = Step::Back; KELVANE_COMMAND(Tank, dial, step); };
struct Pick { std::uint64_t index = 0; KELVANE_COMMAND(Pick, index); };
struct Group { GroupKey key; KELVANE_COMMAND(Group, key); };
// Written with named fields.
struct Many {
  std::vector<std::uint64_t> species;
  Side side = Side::In;
  ManyFrom from;
  static constexpr std::string_view name = "Many";
  bool operator==(const Many&) const = default;
};
struct OpenRecord { std::string path; KELVANE_COMMAND(OpenRecord, path); };
struct OpenLink { std::string link; KELVANE_COMMAND(OpenLink, link); };
KELVANE_BARE_COMMAND(Prestige);
struct Strike { std::string key; KELVANE_COMMAND(Strike, key); };
KELVANE_BARE_COMMAND(PopBubble);
KELVANE_STEP_COMMAND(Opacity);
KELVANE_STEP_COMMAND(Sort);
struct Each { std::uint64_t species = 0; Step step = Step::Back; KELVANE_COMMAND(Each, species, step); };
struct Keep { std::uint64_t species = 0; Step step = Step::Back; KELVANE_COMMAND(Keep, species, step); };
KELVANE_STEP_COMMAND(CogOpacity);
KELVANE_STEP_COMMAND(LockIn);
struct Shows { ShowsKind kind = ShowsKind::Murmurations; Step step = Step::Back; KELVANE_COMMAND(Shows, kind, step); };
struct Perf { Dial dial = Dial::Quality; Step step = Step::Back; KELVANE_COMMAND(Perf, dial, step); };
struct Show { ShowFigure figure; KELVANE_COMMAND(Show, figure); };
KELVANE_STEP_COMMAND(CatchLevel);
KELVANE_BARE_COMMAND(CogCorner);
struct CopyGlass { std::string line; KELVANE_COMMAND(CopyGlass, line); };
KELVANE_BARE_COMMAND(PasteGlass);
KELVANE_STEP_COMMAND(Palette);
KELVANE_STEP_COMMAND(AquariumLook);
KELVANE_STEP_COMMAND(RingStyle);
KELVANE_STEP_COMMAND(Font);
KELVANE_STEP_COMMAND(Outline);
KELVANE_STEP_COMMAND(NewFishOutline);
KELVANE_STEP_COMMAND(CatchOutline);
KELVANE_STEP_COMMAND(Link);
KELVANE_STEP_COMMAND(VisitorPace);
KELVANE_BARE_COMMAND(LinkOff);
KELVANE_BARE_COMMAND(HideAdmin);
// Written with named fields.
struct Unlocked {
  bool remember = false;
  static constexpr std::string_view name = "Unlocked";
  bool operator==(const Unlocked&) const = default;
};
KELVANE_BARE_COMMAND(ForgetAdmin);
struct Tips { kelvane::Tips answer = kelvane::Tips::Unasked; KELVANE_COMMAND(Tips, answer); };
KELVANE_BARE_COMMAND(MoveToApplications);
KELVANE_BARE_COMMAND(NeverAskToMove);
struct Caption { CaptionButton button = CaptionButton::Minimize; KELVANE_COMMAND(Caption, button); };
struct Lab { LabTool tool = LabTool::VisitorNow; KELVANE_COMMAND(Lab, tool); };
struct MenuTab { Place place = Place::Aquarium; KELVANE_COMMAND(MenuTab, place); };
struct SubTab { SubTabChoice choice; KELVANE_COMMAND(SubTab, choice); };
struct Aquarium { AquariumKind choice; KELVANE_COMMAND(Aquarium, choice); };
KELVANE_BARE_COMMAND(Own);
KELVANE_BARE_COMMAND(Snapshot);
KELVANE_BARE_COMMAND(PickFiles);
struct Report { Draft draft; KELVANE_COMMAND(Report, draft); };
struct Style { kelvane::Style style; KELVANE_COMMAND(Style, style); };
KELVANE_BARE_COMMAND(Quit);
KELVANE_BARE_COMMAND(Restart);
KELVANE_BARE_COMMAND(Fit);
struct Reset { ResetTarget target; KELVANE_COMMAND(Reset, target); };

#undef KELVANE_COMMAND
#undef KELVANE_BARE_COMMAND
#undef KELVANE_STEP_COMMAND

}  // namespace command

// The records in their fixed order; a class of its own so that templates over it have short names.
struct CommandRecords
    : RecordList<
    command::Toggle, command::Release, command::Bait, command::Focus, command::Tank, command::Pick,
    command::Group, command::Many, command::OpenRecord, command::OpenLink, command::Prestige, command::Strike,
    command::PopBubble, command::Opacity, command::Sort, command::Each, command::Keep, command::CogOpacity,
    command::LockIn, command::Shows, command::Perf, command::Show, command::CatchLevel, command::CogCorner,
    command::CopyGlass, command::PasteGlass, command::Palette, command::AquariumLook, command::RingStyle,
    command::Font, command::Outline, command::NewFishOutline, command::CatchOutline, command::Link,
    command::VisitorPace, command::LinkOff, command::HideAdmin, command::Unlocked, command::ForgetAdmin,
    command::Tips, command::MoveToApplications, command::NeverAskToMove, command::Caption, command::Lab,
    command::MenuTab, command::SubTab, command::Aquarium, command::Own, command::Snapshot, command::PickFiles,
    command::Report, command::Style, command::Quit, command::Restart, command::Fit, command::Reset> {};

inline constexpr std::size_t command_count = CommandRecords::count;

template <class T>
inline constexpr std::size_t command_index = CommandRecords::index_of<T>();

template <class T>
concept command_record = command_index<T> < command_count;

static_assert(command_count == 56);
static_assert(std::is_same_v<CommandRecords::at<44>, command::MenuTab>);
static_assert(std::is_same_v<CommandRecords::at<55>, command::Reset>);

// One record in typed storage (see base/record_list.h for why not a std::variant); copy, move, compare
// and destroy are defined once, in command.cpp.
class Command {
 public:
  template <command_record T>
  Command(T record) : index_(static_cast<std::uint8_t>(command_index<T>)) {  // NOLINT: implicit on purpose
    ::new (static_cast<void*>(bytes_)) T(std::move(record));
  }
  Command(const Command& other);
  Command(Command&& other) noexcept;
  Command& operator=(const Command& other);
  Command& operator=(Command&& other) noexcept;
  ~Command();

  bool operator==(const Command& other) const;

  // The command's number, 0 to 55.
  std::size_t index() const { return index_; }

  // The record when the command is of kind T, else null.
  template <command_record T>
  const T* get_if() const {
    return index_ == command_index<T> ? std::launder(reinterpret_cast<const T*>(bytes_)) : nullptr;
  }

  const void* record() const { return bytes_; }

 private:
  alignas(CommandRecords::align) unsigned char bytes_[CommandRecords::size];
  std::uint8_t index_ = 0;
};

// Calls `f` with the command's record; every overload returns the same type.
template <class F>
decltype(auto) visit_command(const Command& command, F&& f) {
  return visit_record<CommandRecords>(command.index(), command.record(), f);
}

// Whether the command is of kind T.
template <command_record T>
bool command_is(const Command& command) {
  return command.get_if<T>() != nullptr;
}

// A press gives one command or none.
using MaybeCommand = std::optional<Command>;

// The text form, as for actions: Tank(Fish, Next), Release, Many { species: [3, 5], side: Out,
// from: Shelf(Rare) }, Unlocked { remember: true }; a list in square brackets, an absent value
// None and a present one Some(...), numbers in decimal, texts quoted with escapes.
std::string command_text(const Command& command);

// One payload value in the text form, appended to `out`: for the values that the panel's actions
// carry too, so both forms agree. Instantiated for std::uint64_t, bool, std::string, Step, Switch,
// Rarity, TankDial, ShowsKind, Dial, Place, Category, PlaceTab, WormKind, CaptionButton, GroupKey,
// BaitAction, FocusAction, SubTabChoice and ResetTarget.
template <class T>
void put_action_value(std::string& out, const T& value);

// An enumeration's name in the text form from its names in the enumeration's order; a value past the
// table (never made by the game) is written as its number.
template <class E, std::size_t N>
void put_name(std::string& out, E value, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<std::size_t>(value);
  if (i < N) {
    out += names[i];
  } else {
    out += std::to_string(i);
  }
}

}  // namespace kelvane
