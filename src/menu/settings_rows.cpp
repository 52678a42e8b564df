/*
 * Turns the settings and the game's state into page items for one menu category at a time.
 * build_settings_rows picks the category's row function, which appends rows through a Builder and
 * registers what a press sends in the action table. Two passes then run over the new rows in a
 * fixed order: the steppers get a common value box, then rows too narrow for their label and
 * control are stacked. Several steppers learn whether an arrow can move by trying the step and
 * comparing the result with the current value; an arrow with nowhere to go carries no action. The
 * settings are only read here.
 */
#include "menu/settings_rows.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "menu/guide/guide_lines.h"
#include "menu/settings_row_builder.h"
#include "ui/tank_choice.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace settings_row {

std::vector<std::string> as_strings(Words words) { return {words.begin(), words.end()}; }

// The list must hold at least one word: an index past the end falls back to word 0, so an
// unexpected setting value still shows something. With three words, index 2 gives the last and
// index 7 the first.
std::string word_at(Words words, std::size_t index) {
  return std::string(words[index < words.size() ? index : 0]);
}

// The view may point into the menu's own message, so use it while the menu state is alive and
// unchanged.
std::string_view capture_note(const MenuState& menu) {
  return menu.settings_draft.key_capture_message.empty() ? std::string_view("esc cancels") : std::string_view(menu.settings_draft.key_capture_message);
}

}  // namespace settings_row

namespace {

using namespace settings_row;

// These tables are indexed by the numeric value of the matching setting, so their order has to
// follow the enumerators. Reordering a table alone would show the wrong word without any error.
constexpr std::string_view look_words[] = {"depth", "light"};
constexpr std::string_view font_words[] = {"pixel", "mixed", "native"};
constexpr std::string_view ring_words[] = {"auto", "clear", "dark"};
constexpr std::string_view opacity_words[] = {"100%", "75%", "50%", "25%"};
constexpr std::string_view outline_words[] = {"natural", "two-tone", "light", "dark", "halo"};
constexpr std::string_view preset_words[] = {"smooth", "bevel", "middle", "bubble", "captain", "custom"};
constexpr std::string_view corner_words[] = {"bottom right", "bottom left", "top left", "top right"};
constexpr std::string_view pace_words[] = {"auto", "calm", "lively", "frantic"};
constexpr std::string_view size_words[] = {"consistent size", "default", "true to size"};

std::string cog_word(std::uint32_t percent) { return percent == 0 ? "hidden" : fmt::format("{}%", percent); }

// The settings file calls the bubble preset "full-bubble"; the menu says "bubble".
std::string preset_name(const LiquidGlass& glass) {
  const std::string_view file_word = glass_preset_word(glass);
  return file_word == "full-bubble" ? std::string("bubble") : std::string(file_word);
}

std::string two_decimals(float value) { return fmt::format("{:.2f}", value); }

void window_rows(Builder& b, const SettingsRowsInput& app, const MenuState& menu) {
  const Settings& s = app.settings;
  b.heading("on the desktop");
  b.toggle(Switch::Transparent, s.transparent);
  b.toggle(Switch::Above, s.above);
  // With the back keys taken, click-through reads off here even if the saved setting is on; the
  // setting itself stays as it was.
  b.toggle(Switch::Through, s.through && !app.back_keys_taken);
  const bool capturing = menu.settings_draft.key_capture == HotkeySlot::BackKeys;
  // While new keys are being captured the row gets no key label, and the note below it shows the
  // capture message instead.
  b.keys("back: cog or", capturing ? std::nullopt : std::optional(hotkey_label(s.hotkey)), act::Hotkey{});
  if (capturing) b.note(capture_note(menu));
  if (app.back_keys_taken) b.note(fmt::format("{} is taken by another app", hotkey_text(s.hotkey)));
  b.heading("menu");
  b.pill("menu corner", word_at(corner_words, static_cast<std::size_t>(s.cog)), act::Run{command::CogCorner{}});
  std::vector<std::string> words;
  // The words of the values the walk yields go to the stepper along with the current one, so that
  // its box can be sized for values not showing now.
  for (std::uint8_t p : walk_list(s.cog_opacity, step_cog_opacity)) words.push_back(cog_word(p));
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  // A step that returns the same opacity means that end is reached, and the arrow is left without
  // an action.
  if (step_cog_opacity(s.cog_opacity, Step::Back) != s.cog_opacity) back = act::Run{command::CogOpacity{Step::Back}};
  if (step_cog_opacity(s.cog_opacity, Step::Next) != s.cog_opacity) next = act::Run{command::CogOpacity{Step::Next}};
  b.stepper("menu button", cog_word(s.cog_opacity), words, back, next);
}

void look_rows(Builder& b, const SettingsRowsInput& app) {
  const Settings& s = app.settings;
  b.heading("menu");
  list_stepper<command::Palette>(b, "menu look", look_words, static_cast<std::size_t>(s.palette), false);
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  // glass_preset_of returns the glass a step would lead to. If that equals the current glass there
  // is nowhere to go, so the arrow stays empty.
  if (!(glass_preset_of(s.glass, Step::Back) == s.glass)) back = act::GlassPreset{Step::Back};
  if (!(glass_preset_of(s.glass, Step::Next) == s.glass)) next = act::GlassPreset{Step::Next};
  b.stepper("glass", preset_name(s.glass), as_strings(preset_words), back, next);
  list_stepper<command::Font>(b, "font", font_words, static_cast<std::size_t>(s.font), false);
  b.heading("aquarium");
  list_stepper<command::AquariumLook>(b, "aquarium look", look_words, static_cast<std::size_t>(s.aquarium_look), false);
  list_stepper<command::RingStyle>(b, "ring style", ring_words, static_cast<std::size_t>(s.ring_style), false);
  list_stepper<command::Opacity>(b, "fish opacity", opacity_words, static_cast<std::size_t>(s.opacity), true);
  list_stepper<command::Outline>(b, "outlines", outline_words, static_cast<std::size_t>(s.outline), false);
}

// Both loops turn a counter into a dial by a cast, so the label tables must keep the order of the
// GlassDial and LensDial values, and the bound of 5 must match their length. Adding a dial means
// changing the enum, the labels and the bound together.
void glass_rows(Builder& b, const SettingsRowsInput& app) {
  const Settings& s = app.settings;
  static constexpr std::string_view liquid_labels[] = {"liquid", "rim", "glow", "depth", "bend"};
  static constexpr std::string_view lens_labels[] = {"rim lens", "lens width", "lens bend", "lens frost", "dispersion"};
  b.heading("LIQUID GLASS");
  for (std::size_t d = 0; d < 5; ++d) {
    const GlassDial dial = static_cast<GlassDial>(d);
    std::optional<PanelAction> back;
    std::optional<PanelAction> next;
    if (!(liquid_step(s.glass, dial, Step::Back) == s.glass)) back = act::Liquid{dial, Step::Back};
    if (!(liquid_step(s.glass, dial, Step::Next) == s.glass)) next = act::Liquid{dial, Step::Next};
    const std::string value = liquid_value_text(s.glass, dial);
    // The box is sized from the current value and one sample wide word, not from a walk over the
    // whole range. Keeping the current value in the list covers one that is wider than the sample.
    const std::vector<std::string> words{value, d == 0 ? "0.125" : "×4.00"};
    b.stepper(std::string(liquid_labels[d]), value, words, back, next);
  }
  b.heading("RIM LENS");
  for (std::size_t d = 0; d < 5; ++d) {
    const LensDial dial = static_cast<LensDial>(d);
    const std::string value = lens_value_text(s.lens, dial);
    // One sample word per lens dial, in the same order as lens_labels.
    static constexpr std::string_view widest_words[] = {"off", "28 pt", "×4.00", "×5.00", "0.30"};
    const std::vector<std::string> words{value, std::string(widest_words[d])};
    b.stepper(std::string(lens_labels[d]), value, words, lens_arrow_target(s.lens, dial, Step::Back),
              lens_arrow_target(s.lens, dial, Step::Next));
  }
  b.buttons("glass settings", {{"copy", act::GlassCopy{}}, {"paste", act::GlassPaste{}}});
  b.button("default glass", "reset", act::GlassReset{});
}

void appearance_rows(Builder& b, const SettingsRowsInput& app, const MenuState& menu, bool searching) {
  // A search has to reach the rows of both tabs, so both groups are appended and the tab strip is
  // left out.
  if (searching) {
    look_rows(b, app);
    glass_rows(b, app);
    return;
  }
  PageItem tabs;
  tabs.kind = K::Segments;
  tabs.tabs = {{"look", add_action(b.actions, act::AppearanceTab{AppearancePage::Look})},
               {"advanced", add_action(b.actions, act::AppearanceTab{AppearancePage::Advanced})}};
  // The selected tab is named by the action that opens the pane now showing, not by its position
  // in the tab list.
  tabs.selected = add_action(b.actions, act::AppearanceTab{menu.settings_draft.appearance_pane});
  b.out.push_back(std::move(tabs));
  if (menu.settings_draft.appearance_pane == AppearancePage::Advanced) glass_rows(b, app);
  else look_rows(b, app);
}

// Handed to step_tank_choice, which knows kinds only as plain integers; the cast undoes the one
// made in step_aquarium.
bool aquarium_carries_number(std::uint32_t kind) {
  const auto member = static_cast<AquariumMember>(kind);
  return member == AquariumMember::Theme || member == AquariumMember::Preset || member == AquariumMember::Saved;
}

void school_rows(Builder& b, const SettingsRowsInput& app, std::span<const AquariumKind> aquariums) {
  const Settings& s = app.settings;
  // With the showcase on and no dials, none of the rows below would appear, so the heading is
  // dropped as well. With no dials but no showcase, the aquarium stepper still shows.
  if (!(app.school_state == SchoolState::NoDials && app.showcase)) {
    b.heading("aquarium");
    if (!app.showcase) {
      std::vector<std::string> names;
      for (const AquariumKind& choice : aquariums) names.push_back(aquarium_label(choice));
      std::optional<PanelAction> back;
      std::optional<PanelAction> next;
      // Stepping wraps round, so there are no ends to test for. An arrow is empty only when the
      // step lands on the current choice, as it does with an empty list.
      if (!(step_aquarium(aquariums, s.aquarium, Step::Back) == s.aquarium)) back = act::Aquarium{Step::Back};
      if (!(step_aquarium(aquariums, s.aquarium, Step::Next) == s.aquarium)) next = act::Aquarium{Step::Next};
      b.stepper("aquarium", aquarium_label(s.aquarium), names, back, next);
    }
    if (app.school_state == SchoolState::MadeUp) {
      // Without a count the value is blank, and fish_count_arrow_target leaves both arrows empty.
      // "300" is the top of the ladder and sizes the box; the value beside it covers a larger
      // count.
      const std::string value = app.demo_count ? std::to_string(*app.demo_count) : std::string();
      b.stepper("how many", value, std::vector<std::string>{value, "300"},
                fish_count_arrow_target(app.demo_count, Step::Back),
                fish_count_arrow_target(app.demo_count, Step::Next));
    }
    if (app.school_state != SchoolState::NoDials) {
      // Builds a stepper that stops at both ends, judged by position alone. For pace, index 0
      // ("auto") has only a next arrow and index 3 ("frantic") only a back arrow.
      auto dial = [&](std::string label, Words words, std::size_t index, TankDial which) {
        std::optional<PanelAction> back;
        std::optional<PanelAction> next;
        if (index > 0) back = act::Run{command::Tank{which, Step::Back}};
        if (index + 1 < words.size()) next = act::Run{command::Tank{which, Step::Next}};
        b.stepper(std::move(label), word_at(words, index), as_strings(words), back, next);
      };
      dial("pace", pace_words, static_cast<std::size_t>(s.pace), TankDial::Pace);
      dial("sizes", size_words, static_cast<std::size_t>(s.sizes), TankDial::Sizes);
    }
  }
}

// Every stepper of the category gets the widest of their value words, so their boxes line up.
void share_value_box(std::span<PageItem> rows, const Canvas& canvas) {
  // The search starts from a fixed word, which gives the box a minimum width even when each
  // stepper of the category has shorter values.
  std::string widest(frantic);
  float widest_width = text_width(canvas.fonts, canvas.look, widest, BODY);
  for (const PageItem& row : rows) {
    if (row.kind != K::Stepper) continue;
    const float w = text_width(canvas.fonts, canvas.look, row.widest, BODY);
    if (w > widest_width) {
      widest = row.widest;
      widest_width = w;
    }
  }
  // A second loop is needed because the widest word is known only after all rows are measured. The
  // word is stored, not its width, and stack_if_narrow measures it again.
  for (PageItem& row : rows)
    if (row.kind == K::Stepper) row.widest = widest;
}

}  // namespace

std::string_view category_headline(Category category) {
  static constexpr std::string_view headlines[] = {
      "Your desktop, and the way back.", "How the menu and the fish look.", "What swims, and how.",
      "Shows the school puts on.",       "Visitors, and catching them.",    "Timer, clear middle, lock-in",
      "Your guide fish.",                "Speed, battery and heat.",        "Prestige, resets, the version.",
      "Tools for testing.",
  };
  // The headlines follow the order of Category. A value past the end is clamped to the last
  // headline instead of reading outside the array.
  return headlines[std::min<std::size_t>(static_cast<std::size_t>(category), std::size(headlines) - 1)];
}

std::string_view switch_label(Switch which) {
  if (which == Switch::Tips) return guide_line("tips switch");
  return setting_label(SettingId::of(which));
}

// The returned view can point into row.text, so it must not outlive the row or a change to its
// text.
std::optional<std::string_view> row_label(const PageActions& actions, const PageItem& row) {
  const PanelAction* action = find_action(actions, row.action);
  switch (row.kind) {
    case K::SwitchRow:
      // The action may be missing or of another type; either way the row counts as having no
      // label.
      if (const auto* toggle = action ? action->get_if<act::Switch>() : nullptr)
        return switch_label(toggle->id);
      return std::nullopt;
    case K::Stepper:
    case K::Button:
    case K::Pill:
    case K::Link:
    case K::Stacked:
      return std::string_view(row.text);
    case K::Keys:
      if (action && action_is<act::LockInKeys>(*action)) return std::string_view(row.text);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

const SettingsRowsInput& shown_settings(const PanelInputs& in) {
  // Static, so the reference returned for a panel without settings stays valid after the call.
  static const SettingsRowsInput defaults;
  return in.settings_rows ? *in.settings_rows : defaults;
}

ResetShows reset_shows(const SettingsRowsInput& app) { return {app.school_state != SchoolState::NoDials, false}; }

void build_settings_rows(std::vector<PageItem>& out, PageActions& actions, const Canvas& canvas,
                         const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in,
                         Category category, float width, bool searching) {
  // The rows may be appended behind others already in the list. Remembering the start as an index,
  // and making the span only after the last append, keeps both passes off the earlier rows and
  // survives the vector moving its storage.
  const std::size_t first = out.size();
  Builder b{out, actions, canvas, width};
  switch (category) {
    case Category::Window: window_rows(b, app, menu); break;
    case Category::Appearance: appearance_rows(b, app, menu, searching); break;
    case Category::School: school_rows(b, app, aquarium_choices(in)); break;
    case Category::Murmurations: murmuration_rows(b, app); break;
    case Category::Catching: catching_rows(b, app, in); break;
    case Category::Focus: focus_rows(b, app, menu, in); break;
    case Category::Zazirav: zazirav_rows(b, app); break;
    case Category::Performance: performance_rows(b, app); break;
    case Category::Advanced: advanced_rows(b, app); break;
    case Category::Admin: admin_rows(b, app, in); break;
  }
  const std::span<PageItem> rows = std::span(out).subspan(first);
  // This must come before stacking. Stacking measures the shared word to decide what fits, and a
  // stacked row is no longer of the Stepper kind, so sharing afterwards would pass it by.
  share_value_box(rows, canvas);
  stack_rows(rows, canvas, width);
}

// A stacked row falls into the default case, so calling this again on the same row changes
// nothing.
void stack_if_narrow(PageItem& row, const Canvas& canvas, float width) {
  auto trimmed = [&](std::string_view text) {
    return std::max(text_width(canvas.fonts, canvas.look, text, BODY) - 1.0f, 0.0f);
  };
  float control = 0.0f;
  switch (row.kind) {
    // A stepper needs its value box plus 88 for the rest of the control. An empty widest word is
    // measured as the same minimum word that share_value_box starts from.
    case K::Stepper: control = round_up4(trimmed(row.widest.empty() ? frantic : row.widest) + 88.0f); break;
    case K::Button: control = 128.0f; break;
    case K::Pill: control = trimmed(row.word + " ›"); break;
    default: return;
  }
  const float label = trimmed(row.text);
  // The 16 is the least gap between label and control. A button with a label 100 wide needs 128 +
  // 100 + 16 = 244: at width 244 it stays on one line, at 243 it is stacked.
  if (width >= control + label + 16.0f) return;
  // The old kind has to be saved before it is overwritten, since it alone tells which control the
  // stacked row holds.
  row.inner = row.kind;
  row.kind = K::Stacked;
}

void stack_rows(std::span<PageItem> rows, const Canvas& canvas, float width) {
  for (PageItem& row : rows) stack_if_narrow(row, canvas, width);
}

std::string lens_value_text(const Lens& lens, LensDial dial) {
  switch (dial) {
    case LensDial::On: return lens.on ? "on" : "off";
    case LensDial::Width: return glass_number_text(lens.width) + " pt";
    case LensDial::Bend: return "×" + two_decimals(lens.bend);
    case LensDial::Frost: return "×" + two_decimals(lens.frost);
    case LensDial::Split: return two_decimals(lens.split);
  }
  // Reached only by a value outside the enumerators; the row then shows an empty word.
  return {};
}

std::string liquid_value_text(const LiquidGlass& glass, GlassDial dial) {
  switch (dial) {
    case GlassDial::Liquid: return glass_number_text(glass.liquid);
    case GlassDial::Rim: return "×" + two_decimals(glass.rim);
    case GlassDial::Glow: return "×" + two_decimals(glass.glow);
    case GlassDial::Depth: return "×" + two_decimals(glass.depth);
    case GlassDial::Bend: return "×" + two_decimals(glass.bend);
  }
  return {};
}

AquariumKind step_aquarium(std::span<const AquariumKind> choices, const AquariumKind& current, Step step) {
  if (choices.empty()) return current;
  // step_tank_choice works on pairs of kind and number, so the choices are converted, stepped and
  // converted back.
  std::vector<TankChoice> tagged;
  tagged.reserve(choices.size());
  for (const AquariumKind& c : choices) tagged.push_back({static_cast<std::uint32_t>(c.member), c.value});
  const TankChoice now{static_cast<std::uint32_t>(current.member), current.value};
  const TankChoice to = step_tank_choice(tagged, now, step == Step::Next, aquarium_carries_number);
  return {static_cast<AquariumMember>(to.kind), to.number};
}

std::optional<PanelAction> lens_arrow_target(const Lens& lens, LensDial dial, Step step) {
  // On is tested first and skips the comparison, since a flip has no end to reach.
  if (dial != LensDial::On && step_lens(lens, dial, step) == lens) return std::nullopt;
  return act::Lens{dial, step};
}

// The ladder only decides whether the arrow is live: the action carries the direction, not the
// target count. A count between rungs moves to the nearest one on that side, so 45 goes back to 40
// or on to 80.
std::optional<PanelAction> fish_count_arrow_target(std::optional<std::uint64_t> count, Step step) {
  if (!count) return std::nullopt;
  static constexpr std::uint64_t ladder[] = {5, 10, 20, 40, 80, 150, 300};
  const std::uint64_t n = *count;
  std::uint64_t to = n;
  if (step == Step::Next) {
    // From 150 up the only rung left is 300. At 300 the target equals the count and the arrow is
    // empty; above 300 the target is never changed, with the same result.
    if (n < 150) {
      for (std::uint64_t v : ladder)
        if (v > n) {
          to = v;
          break;
        }
    } else if (n <= 300) {
      to = 300;
    }
  } else if (n > 300) {
    to = 300;
  } else {
    // The ladder ascends, so the last rung below the count wins: 300 gives 150. At 5 or less no
    // rung is smaller, and back is empty.
    for (std::uint64_t v : ladder)
      if (v < n) to = v;
  }
  if (to == n) return std::nullopt;
  return act::Run{command::Tank{TankDial::Fish, step}};
}

std::string focus_time_text(float seconds_left) {
  // Rounding up keeps the clock from reading 0:00 while time is left: 0.2 shows 0:01 and 59.2
  // shows 1:00. Minutes are not split into hours, so 3600 shows 60:00.
  const std::uint64_t whole = saturate_cast<std::uint64_t>(std::ceil(std::max(seconds_left, 0.0f)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace kelvane
