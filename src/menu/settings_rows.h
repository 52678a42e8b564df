#pragma once
// The settings rows of each category as page items: what each row shows, its value word, which of
// its arrows can move, and the two passes over a built category (one value box for all its
// steppers, and stacking a row whose label and control do not fit side by side). Built afresh
// every frame from the settings and the game's state; a press only sends the row's action.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "school/aquarium.h"
#include "settings/admin_state.h"
#include "settings/dials.h"
#include "settings/setting_id.h"
#include "settings/settings_record.h"
#include "settings/step.h"
#include "settings/words.h"
#include "menu/panel_action.h"

namespace kelvane {

// Read and built by reference only: a unit that builds or reads the rows includes their headers.
class PanelAction;
struct Canvas;
struct MenuState;
struct PageActions;
struct PageItem;
struct PanelInputs;

// Whether the unlock was remembered on this computer, or remembering it failed.
enum class RememberedUnlock : std::uint8_t { None, Remembered, Failed };

// The school the rows offer dials for: the aquarium the player chose, a made-up school (its count
// shown too), or a tank without the fish, pace and sizes dials.
enum class SchoolState : std::uint8_t { Chosen, MadeUp, NoDials };

// What the rows read beyond the menu state: the settings and the game's state around them.
struct SettingsRowsInput {
  Settings settings;
  bool back_keys_taken = false;  // another program holds the back keys: click-through reads off
  bool lock_in_taken = false;    // another program holds the lock-in keys
  // School: whether the showcase swims instead of the menu's aquarium choices, and the school state
  // with the made-up school's fish count.
  bool showcase = false;
  SchoolState school_state = SchoolState::Chosen;
  std::optional<std::uint64_t> demo_count;
  // Performance: automatic quality's summary of its own choice, when it has one to show.
  std::optional<std::string> auto_quality;
  // Advanced.
  bool prestige_open = false;
  // Admin.
  AdminState admin;
  std::string connect_text;  // the add-client line (`add_client_line`)
  RememberedUnlock remembered = RememberedUnlock::None;
  std::optional<std::uint32_t> visitor_pace;  // none: real; else every n seconds
  std::optional<std::uint32_t> bait_speed;    // none without a bait state; 1, 10 or 60
};

// The settings rows' input the panel was given, or every setting at its default.
const SettingsRowsInput& shown_settings(const PanelInputs& in);

// Which optional School rows show, so that a reset lists and puts back only those: "sizes" while
// the school has dials. No school files are read by this game, so their switch is never offered.
ResetShows reset_shows(const SettingsRowsInput& app);

// Each category's one-line headline.
std::string_view category_headline(Category category);

// A switch's label; the tips switch's is Zazirav's own line.
std::string_view switch_label(Switch which);

// The row's label, or none: a SwitchRow's by its id, a Stepper's, Button's, Pill's and Link's
// own, a Keys row's only for the lock-in keys, a Stacked row's inner one's.
std::optional<std::string_view> row_label(const PageActions& actions, const PageItem& row);

// Appends the category's rows at the row width, their actions into `actions`, then gives its
// steppers one value box and stacks the rows that do not fit. `searching` shows Appearance's look
// and glass rows together.
void build_settings_rows(std::vector<PageItem>& out, PageActions& actions, const Canvas& canvas,
                         const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in,
                         Category category, float width, bool searching);

// The row under its label when label and control do not fit in the width side by side; a
// Stepper, Button or Pill only.
void stack_if_narrow(PageItem& row, const Canvas& canvas, float width);
void stack_rows(std::span<PageItem> rows, const Canvas& canvas, float width);

// A lens dial's value word: "on" or "off", the width in points ("12 pt"), "×" and two decimals
// for bend and frost, two decimals for dispersion.
std::string lens_value_text(const Lens& lens, LensDial dial);
// A liquid dial's: the liquid as its shortest number, the others "×" and two decimals.
std::string liquid_value_text(const LiquidGlass& glass, GlassDial dial);

// The aquarium choice before or after the current one, wrapping; a current one not in the list
// counts as the first. An empty list gives the current one.
AquariumKind step_aquarium(std::span<const AquariumKind> choices, const AquariumKind& current, Step step);

// What a lens row's arrow carries: On always flips; another dial's arrow carries nothing at the
// end of its range.
std::optional<PanelAction> lens_arrow_target(const Lens& lens, LensDial dial, Step step);
// What the made-up school's "how many" arrows carry, along 5, 10, 20, 40, 80, 150, 300.
std::optional<PanelAction> fish_count_arrow_target(std::optional<std::uint64_t> count, Step step);

// "{m}:{ss}" of the seconds left, rounded up, never below 0.
std::string focus_time_text(float seconds_left);

}  // namespace kelvane
