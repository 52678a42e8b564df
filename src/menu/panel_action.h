#pragma once
// What a control of the menu panel does: every hit region carries one. The same values key hover
// animations, rests, press flares, moves and group transitions from one frame to the next, so two
// actions compare equal exactly when they name the same control: same variant, equal payloads
// (texts byte for byte). The variant's index is the action's number (0 to 56); the order is fixed.
// A control that does nothing but ask for a command carries that command (`act::Run`).
//
// Plain data: the menu builds these and the window reads them. The toolkit sees each as a `UiAction`:
// its id, its rules and the action itself, carried unopened.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/record_list.h"
#include "catch/wild_pool.h"
#include "menu/command.h"
#include "settings/dials.h"
#include "settings/setting_id.h"
#include "settings/step.h"
#include "settings/words.h"
#include "species/species_table.h"
#include "ui/panel_rect.h"
#include "ui/ui_action.h"
#include "visitors/worm_kind.h"

namespace kelvane {

struct Canvas;

enum class QuickItem : std::uint8_t { Aquarium, Collection, Timer, Release, Settings };

// Nested choices with values: the values a kind does not carry stay 0, so equality by all fields
// is equality by variant and payload.
struct PickerAction {
  enum class Kind : std::uint8_t { Search, Chip, Clear, Select, Shown, Shelf } kind = Kind::Search;
  std::uint64_t value = 0;   // Chip, Select, Shown, Shelf
  std::uint64_t second = 0;  // Shelf
  bool operator==(const PickerAction&) const = default;
};

struct DepthChoice {
  enum class Kind : std::uint8_t { Zone, Legendary, Sorted } kind = Kind::Zone;
  std::uint8_t zone = 0;  // 0 to 4, read only for Zone
  bool operator==(const DepthChoice&) const = default;
};

enum class ShowKind : std::uint8_t { Caught, Patterns, School };

struct SchoolAction {
  enum class Kind : std::uint8_t { Saved, Delete, Edit, Cancel, Swim, Save, Name, Pick, Many, Count, All, Apply };
  Kind kind = Kind::Saved;
  std::uint64_t value = 0;   // Saved, Delete, Edit, Pick, Many, Count, All
  std::uint64_t second = 0;  // Many, Count
  bool operator==(const SchoolAction&) const = default;
};

enum class AppearancePage : std::uint8_t { Look, Advanced };

enum class ConfirmChoice : std::uint8_t { Yes, No, Zone };
enum class GuideButton : std::uint8_t { Back, Next, Close, Collection, ShowMe, NoThanks, Move, NotNow, NeverAsk };

struct LabAction {
  enum class Kind : std::uint8_t { Preset, LegendRing, Murmurs, Flip, Tool } kind = Kind::Preset;
  std::uint64_t value = 0;
  bool operator==(const LabAction&) const = default;
};

struct FeedbackAction {
  enum class Kind : std::uint8_t { Open, Kind, Text, Shot, File, Drop, Log, Glass, Send, Back };
  Kind kind = Kind::Open;
  std::uint64_t value = 0;  // Open and Kind: report or idea; Drop: the screenshot or a file's index
  bool operator==(const FeedbackAction&) const = default;
};

enum class PowerAction : std::uint8_t { Quit, Restart, Fit };
enum class StyleChoice : std::uint8_t { Art };

// The variants, one record each.
namespace act {

// Each record knows its variant's name and hands out its payload in order, for the text form.
#define KELVANE_BARE_ACTION(Name)                   \
  struct Name {                                     \
    static constexpr std::string_view name = #Name; \
    auto fields() const { return std::tie(); }      \
    bool operator==(const Name&) const = default;   \
  }
#define KELVANE_ACTION(Name, Type, field)           \
  struct Name {                                     \
    static constexpr std::string_view name = #Name; \
    Type field{};                                   \
    auto fields() const { return std::tie(field); } \
    bool operator==(const Name&) const = default;   \
  }
#define KELVANE_DIAL_ACTION(Name, Type)                   \
  struct Name {                                           \
    static constexpr std::string_view name = #Name;       \
    Type dial{};                                          \
    Step step = Step::Back;                               \
    auto fields() const { return std::tie(dial, step); }  \
    bool operator==(const Name&) const = default;         \
  }
KELVANE_BARE_ACTION(HoverCog);
KELVANE_ACTION(Quick, QuickItem, item);
KELVANE_BARE_ACTION(QuickZone);
KELVANE_ACTION(Switch, kelvane::Switch, id);
KELVANE_ACTION(Help, std::string, label);
KELVANE_BARE_ACTION(Search);
KELVANE_BARE_ACTION(Hotkey);
KELVANE_BARE_ACTION(LockInKeys);
KELVANE_ACTION(Picker, PickerAction, action);
KELVANE_BARE_ACTION(DiveSearch);
KELVANE_ACTION(Tier, Rarity, tier);
KELVANE_BARE_ACTION(AllTiers);
KELVANE_ACTION(Depth, DepthChoice, choice);
KELVANE_ACTION(Show, ShowKind, kind);
KELVANE_ACTION(Pattern, Variant, variant);
KELVANE_ACTION(Aquarium, Step, step);
KELVANE_ACTION(Swim, std::uint64_t, index);
KELVANE_ACTION(School, SchoolAction, action);
KELVANE_DIAL_ACTION(Liquid, GlassDial);
KELVANE_ACTION(GlassPreset, Step, step);
KELVANE_DIAL_ACTION(Lens, LensDial);
KELVANE_BARE_ACTION(GlassReset);
KELVANE_BARE_ACTION(GlassCopy);
KELVANE_BARE_ACTION(GlassPaste);
KELVANE_ACTION(AppearanceTab, AppearancePage, page);
KELVANE_BARE_ACTION(AgentPill);
KELVANE_ACTION(MenuTab, Place, place);
KELVANE_ACTION(SubTab, SubTabChoice, choice);
KELVANE_ACTION(PageTurn, Step, step);
KELVANE_ACTION(Scroll, Step, step);
KELVANE_BARE_ACTION(AskZazirav);
KELVANE_ACTION(Tile, std::uint64_t, index);
KELVANE_ACTION(CardStep, Step, step);
KELVANE_BARE_ACTION(CardClose);
KELVANE_BARE_ACTION(MenuClose);
KELVANE_ACTION(BaitKind, WormKind, worm);
KELVANE_ACTION(Focus, FocusAction, action);
KELVANE_BARE_ACTION(Credits);
KELVANE_BARE_ACTION(Prestige);
KELVANE_BARE_ACTION(PrestigeConfirm);
KELVANE_ACTION(Reset, ResetTarget, target);
KELVANE_ACTION(Confirm, ConfirmChoice, choice);
KELVANE_BARE_ACTION(Back);
KELVANE_BARE_ACTION(NavBack);
KELVANE_ACTION(Row, std::string, key);
KELVANE_ACTION(Record, std::string, key);
KELVANE_ACTION(Download, std::string, key);
KELVANE_ACTION(Zazirav, GuideButton, button);
KELVANE_BARE_ACTION(Panel);
KELVANE_ACTION(Glance, std::uint64_t, index);
KELVANE_BARE_ACTION(CatchBubble);
KELVANE_ACTION(Lab, LabAction, action);
KELVANE_ACTION(Feedback, FeedbackAction, action);
KELVANE_BARE_ACTION(About);
KELVANE_ACTION(Power, PowerAction, action);
KELVANE_ACTION(Style, StyleChoice, choice);

// A control that only asks for a command: its text form is the command's.
struct Run {
  static constexpr std::string_view name = "Run";
  Command command;
  auto fields() const { return std::tie(command); }
  bool operator==(const Run&) const = default;
};

#undef KELVANE_BARE_ACTION
#undef KELVANE_ACTION
#undef KELVANE_DIAL_ACTION

}  // namespace act

// The records in their fixed order. A class of its own, so that the templates over it are named by it
// and not by all 57 records.
struct PanelActionRecords
    : RecordList<
    act::HoverCog, act::Quick, act::QuickZone, act::Switch, act::Help, act::Search, act::Hotkey, act::LockInKeys,
    act::Picker, act::DiveSearch, act::Tier, act::AllTiers, act::Depth, act::Show, act::Pattern, act::Aquarium,
    act::Swim, act::School, act::Liquid, act::GlassPreset, act::Lens, act::GlassReset, act::GlassCopy,
    act::GlassPaste, act::AppearanceTab, act::AgentPill, act::MenuTab, act::SubTab, act::PageTurn, act::Scroll,
    act::AskZazirav, act::Tile, act::CardStep, act::CardClose, act::MenuClose, act::BaitKind, act::Focus,
    act::Credits, act::Prestige, act::PrestigeConfirm, act::Reset, act::Confirm, act::Back, act::NavBack,
    act::Row, act::Record, act::Download, act::Zazirav, act::Panel, act::Glance, act::CatchBubble, act::Lab,
    act::Feedback, act::About, act::Power, act::Style, act::Run> {};

inline constexpr std::size_t panel_action_count = PanelActionRecords::count;

template <class T>
inline constexpr std::size_t action_index = PanelActionRecords::index_of<T>();

template <std::size_t I>
using action_record_t = PanelActionRecords::at<I>;

static_assert(panel_action_count == 57);
static_assert(std::is_same_v<action_record_t<48>, act::Panel>);
static_assert(std::is_same_v<action_record_t<56>, act::Run>);

template <class T>
concept panel_action_record = action_index<T> < panel_action_count;

// One record in typed storage; copy, move, compare and destroy are defined once, in panel_action.cpp.
class PanelAction {
 public:
  PanelAction();
  template <panel_action_record T>
  PanelAction(T record) : index_(static_cast<std::uint8_t>(action_index<T>)) {  // NOLINT: implicit on purpose
    ::new (static_cast<void*>(bytes_)) T(std::move(record));
  }
  PanelAction(const PanelAction& other);
  PanelAction(PanelAction&& other) noexcept;
  PanelAction& operator=(const PanelAction& other);
  PanelAction& operator=(PanelAction&& other) noexcept;
  ~PanelAction();

  bool operator==(const PanelAction& other) const;

  // The control the toolkit draws and hands back: implicit, so a widget takes the action as it is.
  operator UiAction() const&;  // NOLINT: implicit on purpose
  operator UiAction() &&;      // NOLINT: implicit on purpose

  // The action's number, 0 to 56: the record's place in the list.
  std::size_t index() const { return index_; }

  // The record when the action is of variant T, else null.
  template <panel_action_record T>
  const T* get_if() const {
    return index_ == action_index<T> ? std::launder(reinterpret_cast<const T*>(bytes_)) : nullptr;
  }
  template <panel_action_record T>
  T* get_if() {
    return index_ == action_index<T> ? std::launder(reinterpret_cast<T*>(bytes_)) : nullptr;
  }

  // The record, whatever its variant, for `visit_action`.
  const void* record() const { return bytes_; }

 private:
  alignas(PanelActionRecords::align) unsigned char bytes_[PanelActionRecords::size];
  std::uint8_t index_ = 0;
};

// Calls `f` with the action's record, for the few places that switch over every variant (the text form,
// the press handler); every overload returns the same type.
template <class F>
decltype(auto) visit_action(const PanelAction& action, F&& f) {
  return visit_record<PanelActionRecords>(action.index(), action.record(), f);
}

// Whether the action is of variant T.
template <panel_action_record T>
bool action_is(const PanelAction& action) {
  return action.get_if<T>() != nullptr;
}

// The command the action runs when it is a `Run` of a command of kind C, else null.
template <command_record C>
const C* run_command(const PanelAction& action) {
  const auto* run = action.get_if<act::Run>();
  return run ? run->command.get_if<C>() : nullptr;
}

// Whether the action runs a command of kind C.
template <command_record C>
bool action_runs(const PanelAction& action) {
  return run_command<C>(action) != nullptr;
}

// A control's identity from one frame to the next: FNV-1a 64 of its action's text form, and the
// action's number. Hover amounts, rests, flares, moves and the keyboard focus are keyed on it, so
// only a press carries or compares the whole action. Made once, where a region is made.
ControlId control_id(const PanelAction& action);

// Whether the control's action is of variant T.
template <panel_action_record T>
bool control_is(ControlId id) {
  return id.kind == action_index<T>;
}

// What the toolkit must know of the action's control: help markers let a click through, the panel's
// glass the rest light; a control that presses on a rest shows the rest light (of the power buttons
// only Fit); "yes" of a confirmation has an accent rim; a picker's change is kept 0.98 s.
ControlRules control_rules(const PanelAction& action);

// The action a region of the menu's carries; every region the menu makes holds one.
const PanelAction& game_action(const UiAction& action);

// The toolkit's hover glow for an action not yet made a control: most frames glow nothing, and then
// no id is made.
void hover_glow(Canvas& canvas, const PanelAction& action, const PanelRect& rect, float radius);

// Whether the region's action is `other`.
bool operator==(const UiAction& action, const PanelAction& other);

// Whether the control's action is of variant T.
template <panel_action_record T>
bool action_is(const UiAction& action) {
  return control_is<T>(action.id);
}

// Whether the control's action runs a command of kind C; the id names only `Run`, so this opens the
// action.
template <command_record C>
bool action_runs(const UiAction& action) {
  return action_is<act::Run>(action) && action_runs<C>(game_action(action));
}

// The text form the recording's messages quote: the variant's name, then its values in parentheses
// separated by ", " (Tank(Fish, Next)); a value with named fields as { name: value, ... }
// (Help("fish")); numbers in decimal, flags as true or false, texts in double quotes with their
// special characters escaped. A `Run` is written as its command (Tank(Fish, Next)), so a control keeps
// its text, and its id, whichever form it takes.
std::string action_text(const PanelAction& action);

}  // namespace kelvane
