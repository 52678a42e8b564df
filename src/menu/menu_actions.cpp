/*
 * Turns a press on the panel or the tank into changes of MenuState and, where something beyond the
 * menu must happen, a command for the caller to run. A press first ends any key capture and
 * withdraws any pending question. With no action it falls to the fish under the pointer; otherwise
 * the action either arms a Confirmation in menu.pending or is carried out at once by its own
 * lambda. A later Yes hands the withdrawn question to confirm_pending, which does the work without
 * asking again. Opening, closing and aquarium choice have helpers here that several paths share.
 */
#include "menu/menu_actions.h"

#include <limits>
#include <utility>

#include "menu/menu_navigation.h"
#include "menu/press_hooks.h"
#include "menu/form/report_form.h"
#include "ui/tank_choice.h"
#include "school/pick.h"
#include "species/species_table.h"
#include "visitors/lab_ideas.h"
#include "settings/admin.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Joins lambdas into one overload set; without the using line, calls would be ambiguous between
// the bases. A lambda for an exact action type beats the generic one, so an action type with no
// lambda of its own compiles and quietly does nothing.
template <class... F>
struct Rows : F... {
  using F::operator()...;
};

constexpr std::string_view wild_prefix = "\x1fwild/";

// Fills only the kind and the anchor. The caller adds whichever of category, text, index or action
// confirm_pending reads for that kind, so the two must be changed together.
Confirmation armed(Confirmation::Kind kind, PanelPoint anchor) {
  Confirmation c;
  c.kind = kind;
  c.anchor = anchor;
  return c;
}

// Tests run from the most special fish to the plainest: the guide, then wild visitors, then any
// other fish, whose selection is toggled. A click on open water clears the selection, while a
// click on the guide or a wild fish does not touch it here.
MaybeCommand tank_click(MenuState& menu, PanelPoint at, const World& world) {
  const std::optional<std::size_t> hit = pick_fish_at(world, Vec2{at.x, at.y});
  if (!hit) {
    menu.selected.reset();
    return std::nullopt;
  }
  const Fish& fish = world.fish[*hit];
  // Other variants of this species fall through and are treated like any other fish.
  if (fish.species == zazirav_species && fish.variant == Variant::Normal) {
    click_guide(menu, world, *hit);
    return std::nullopt;
  }
  if (fish.key.size() > 5 && fish.key.starts_with(wild_prefix)) return command::Strike{fish.key};
  if (menu.selected == fish.key) {
    menu.selected.reset();
  } else {
    menu.selected = fish.key;
  }
  return std::nullopt;
}

Command style_command(const MenuState& menu) { return command::Style{menu.settings_draft.glass}; }

// Page number and search text belong to the page being left; kept, they would apply to the new
// one.
void leave_for(MenuState& menu, SettingsPage page) {
  menu.settings_page = page;
  menu.page = 0;
  menu.settings_draft.search.clear();
}

std::uint8_t lab_value(Step step) { return step == Step::Next ? 1 : 0; }

// Tools become commands at once, while setting changes wait in the press queue and give no
// command.
MaybeCommand lab_press(MenuState& menu, const LabAction& a) {
  if (a.kind != LabAction::Kind::Tool) {
    menu.presses.queue.emplace_back(std::in_place_type<LabAction>, a);
  } else if (a.value <= static_cast<std::uint64_t>(LabTool::ShowNow)) {
    // The bound is checked before the cast, so a number above ShowNow is dropped and never becomes
    // a LabTool.
    return command::Lab{static_cast<LabTool>(a.value)};
  }
  return std::nullopt;
}

bool choice_carries_number(std::uint32_t kind) { return has_payload(static_cast<AquariumMember>(kind)); }

// Steps through the offered aquariums by way of the generic tank chooser, which knows only kind
// and number, then converts back. Ending in choose_aquarium means that a step landing on the
// current choice sends no command.
MaybeCommand step_aquarium(MenuState& menu, std::span<const AquariumKind> offered, Step step) {
  if (!menu.school.aquarium_choice || offered.empty()) return std::nullopt;
  std::vector<TankChoice> choices;
  for (const AquariumKind& c : offered)
    choices.push_back({static_cast<std::uint32_t>(c.member), c.value});
  const TankChoice now{static_cast<std::uint32_t>(menu.school.aquarium_choice->member), menu.school.aquarium_choice->value};
  const TankChoice next = step_tank_choice(choices, now, step == Step::Next, choice_carries_number);
  return choose_aquarium(menu, static_cast<AquariumMember>(next.kind), next.number);
}

// Folds the choice into one byte. Zones keep their own number, so a zone numbered 5 or 6 would be
// indistinguishable from Legendary or Sorted.
std::uint8_t depth_value(const DepthChoice& c) {
  switch (c.kind) {
    case DepthChoice::Kind::Zone: return c.zone;
    case DepthChoice::Kind::Legendary: return 5;
    case DepthChoice::Kind::Sorted: return 6;
  }
  return 0;
}

}  // namespace

// The second argument of step_lab_setting picks the setting, 0 to 3 in the order of these cases.
// The first three read the value as a Step, passed on as 1 for Next and 0 otherwise; Flip passes
// its value as it is. Tools change no setting, because lab_press has already made commands of
// them.
void apply_lab_press(LabState& lab, const LabAction& a) {
  switch (a.kind) {
    case LabAction::Kind::Preset: step_lab_setting(lab, 0, lab_value(static_cast<Step>(a.value))); break;
    case LabAction::Kind::LegendRing: step_lab_setting(lab, 1, lab_value(static_cast<Step>(a.value))); break;
    case LabAction::Kind::Murmurs: step_lab_setting(lab, 2, lab_value(static_cast<Step>(a.value))); break;
    case LabAction::Kind::Flip: step_lab_setting(lab, 3, static_cast<std::uint32_t>(a.value)); break;
    case LabAction::Kind::Tool: break;
  }
}

// Decides whether an action needs a yes first, and gives none when it can go ahead. Some actions
// ask in both modes; with resting set, deleting a school, hiding or forgetting admin, beginning
// again and opening a record ask too. carry_out_action passes false, so there those five act on
// the press itself.
std::optional<Confirmation> confirmation_for(const PanelAction& action, PanelPoint anchor, bool resting) {
  using K = Confirmation::Kind;
  std::optional<Confirmation> c;
  if (const auto* reset = action.get_if<act::Reset>()) {
    c = armed(K::Reset, anchor);
    // With no category, confirm_pending resets everything, so a page reset must fill it in.
    if (reset->target.kind == ResetTarget::Kind::Page) c->category = reset->target.page;
  } else if (const auto* link = action.get_if<act::Download>()) {
    c = armed(K::OpenDownloadPage, anchor);
    c->text = link->key;
  } else if (action_is<act::GlassReset>(action)) {
    c = armed(K::ResetGlass, anchor);
  } else if (const auto* school = action.get_if<act::School>()) {
    using S = SchoolAction::Kind;
    if (school->action.kind == S::Cancel) {
      c = armed(K::DiscardChanges, anchor);
    } else if (school->action.kind == S::Many && school->action.second != 0) {
      c = armed(K::RemoveAll, anchor);
      // The whole action is kept so that a yes can replay it exactly as pressed.
      c->action = action;
    } else if (resting && school->action.kind == S::Delete) {
      // Delete has to be tested inside this branch: a School action never reaches the resting
      // branch further down.
      c = armed(K::DeleteSchool, anchor);
      c->index = school->action.value;
    }
  } else if (const auto* picker = action.get_if<act::Picker>()) {
    using P = PickerAction::Kind;
    const PickerAction& p = picker->action;
    if ((p.kind == P::Shown && p.value != 0) || (p.kind == P::Shelf && p.second == 1)) {
      c = armed(K::RemoveAll, anchor);
      c->action = action;
    }
  } else if (resting) {
    if (action_runs<command::HideAdmin>(action)) c = armed(K::HideAdmin, anchor);
    if (action_runs<command::ForgetAdmin>(action)) c = armed(K::ForgetComputer, anchor);
    if (action_is<act::PrestigeConfirm>(action)) c = armed(K::BeginAgain, anchor);
    if (const auto* record = action.get_if<act::Record>()) {
      c = armed(K::OpenRecordFolder, anchor);
      c->text = record->key;
    }
  }
  return c;
}

// The order matters: capture and question are taken out first, so they are gone on every path,
// even for a click in the tank. Arming a new question comes before the visit, so an action that
// asks changes nothing else yet.
MaybeCommand carry_out_action(MenuState& menu, std::optional<PanelAction> action, PanelPoint at,
                              const World& world, const PanelInputs& in) {
  // The old value is remembered because the two hotkey actions below must know whether this press
  // ended a capture.
  const std::optional<HotkeySlot> capture_was = std::exchange(menu.settings_draft.key_capture, std::nullopt);
  // Only a Yes uses the withdrawn question; any other press drops it, so a stale question cannot
  // be confirmed later.
  std::optional<Confirmation> taken = std::exchange(menu.pending, std::nullopt);
  if (!action) return tank_click(menu, at, world);

  if (std::optional<Confirmation> asks = confirmation_for(*action, at, false)) {
    menu.pending = std::move(asks);
    return std::nullopt;
  }

  return visit_action(
      *action,
      Rows{
          [&](const act::Run& a) -> MaybeCommand { return a.command; },
          [&](const act::HoverCog&) -> MaybeCommand {
            toggle_menu(menu);
            menu.card.reset();
            return std::nullopt;
          },
          [&](const act::Quick& a) -> MaybeCommand { return quick_item(menu, a.item); },
          [&](const act::Switch& a) -> MaybeCommand {
            // Remember belongs to the passcode box, shown only while Admin is locked.
            if (a.id == Switch::Remember && admin_kind(in) != AdminKind::Locked) return std::nullopt;
            return command::Toggle{a.id};
          },
          [&](const act::Hotkey&) -> MaybeCommand {
            // While either slot is capturing, a press here only stops the capture. Going from one
            // slot to the other therefore takes two presses.
            if (!capture_was) {
              menu.settings_draft.key_capture = HotkeySlot::BackKeys;
              menu.settings_draft.key_capture_message.clear();
            }
            return std::nullopt;
          },
          [&](const act::LockInKeys&) -> MaybeCommand {
            if (!capture_was) {
              menu.settings_draft.key_capture = HotkeySlot::LockInKeys;
              menu.settings_draft.key_capture_message.clear();
            }
            return std::nullopt;
          },
          [&](const act::Picker& a) -> MaybeCommand { return picker_action(menu, in, a.action); },
          [&](const act::DiveSearch&) -> MaybeCommand {
            menu.dive.filter.search_focused = true;
            return std::nullopt;
          },
          [&](const act::Tier& a) -> MaybeCommand {
            const auto i = static_cast<std::size_t>(a.tier);
            // The tier comes from a cast, so an index past the array is ignored.
            if (i < menu.dive.filter.tiers.size()) menu.dive.filter.tiers[i] = !menu.dive.filter.tiers[i];
            return std::nullopt;
          },
          [&](const act::AllTiers&) -> MaybeCommand {
            menu.dive.filter.tiers.fill(true);
            return std::nullopt;
          },
          [&](const act::Depth& a) -> MaybeCommand {
            menu.dive.depth = depth_value(a.choice);
            menu.scroll.depth_jump = DepthJump::Glide;
            return std::nullopt;
          },
          [&](const act::Show& a) -> MaybeCommand {
            bool& shown = a.kind == ShowKind::Caught     ? menu.dive.filter.caught_only
                          : a.kind == ShowKind::Patterns ? menu.dive.filter.has_patterns
                                                         : menu.dive.filter.in_my_school;
            shown = !shown;
            return std::nullopt;
          },
          [&](const act::Pattern& a) -> MaybeCommand {
            const auto v = static_cast<std::uint8_t>(a.variant);
            // Pressing the pattern already in force puts 255 in its place: 3 over 3 gives 255, 4
            // over 3 gives 4.
            menu.pattern_filter = menu.pattern_filter == v ? 255 : v;
            return std::nullopt;
          },
          [&](const act::Aquarium& a) -> MaybeCommand { return step_aquarium(menu, aquarium_choices(in), a.step); },
          [&](const act::Swim& a) -> MaybeCommand {
            // Pressing the theme already shown goes back to Caught. With no aquarium choice yet,
            // swims is false and choose_aquarium does nothing.
            const bool swims = menu.school.aquarium_choice && *menu.school.aquarium_choice == AquariumKind{AquariumMember::Theme, a.index};
            return swims ? choose_aquarium(menu, AquariumMember::Caught, 0)
                         : choose_aquarium(menu, AquariumMember::Theme, a.index);
          },
          [&](const act::School& a) -> MaybeCommand {
            // Saving needs the panel's size, which school_action is not given separately, so it
            // takes its own route.
            if (a.action.kind == SchoolAction::Kind::Save) return press_save(menu, in.width, in.height);
            return school_action(menu, in, a.action);
          },
          [&](const act::Liquid& a) -> MaybeCommand {
            // The draft is changed first, since style_command sends the whole glass style as the
            // draft now holds it.
            menu.settings_draft.glass.liquid = liquid_step(menu.settings_draft.glass.liquid, a.dial, a.step);
            return style_command(menu);
          },
          [&](const act::GlassPreset& a) -> MaybeCommand {
            menu.settings_draft.glass.liquid = glass_preset_of(menu.settings_draft.glass.liquid, a.step);
            return style_command(menu);
          },
          [&](const act::Lens& a) -> MaybeCommand {
            menu.settings_draft.glass.lens = step_lens(menu.settings_draft.glass.lens, a.dial, a.step);
            return style_command(menu);
          },
          [&](const act::GlassCopy&) -> MaybeCommand {
            return command::CopyGlass{glass_line_text(menu.settings_draft.glass.liquid, menu.settings_draft.glass.lens)};
          },
          [&](const act::GlassPaste&) -> MaybeCommand { return command::PasteGlass{}; },
          [&](const act::AppearanceTab& a) -> MaybeCommand {
            menu.settings_draft.appearance_pane = a.page;
            return std::nullopt;
          },
          [&](const act::AgentPill&) -> MaybeCommand { return command::LinkOff{}; },
          [&](const act::MenuTab& a) -> MaybeCommand { return open_menu_place(menu, a.place); },
          [&](const act::SubTab& a) -> MaybeCommand {
            leave_for(menu, SettingsPage::Settings);
            menu.card.reset();
            set_sub_place(menu, a.choice);
            // Tested after set_sub_place, so the scroll decision rests on the place as it stands
            // after the change.
            if (scrolls_from_top(menu.place_tab) || a.choice.kind == SubTabChoice::Kind::Settings) reset_scroll(menu);
            return command::SubTab{a.choice};
          },
          [&](const act::PageTurn& a) -> MaybeCommand {
            turn_page(menu, a.step, std::numeric_limits<std::uint64_t>::max());
            return std::nullopt;
          },
          [&](const act::Scroll& a) -> MaybeCommand {
            menu.scroll.step = a.step;
            return std::nullopt;
          },
          [&](const act::AskZazirav&) -> MaybeCommand {
            ask_guide(menu, world);
            return std::nullopt;
          },
          [&](const act::Tile& a) -> MaybeCommand { return open_card(menu, in, a.index); },
          [&](const act::CardStep& a) -> MaybeCommand { return step_card(menu, in, a.step); },
          [&](const act::CardClose&) -> MaybeCommand {
            menu.card.reset();
            return std::nullopt;
          },
          [&](const act::MenuClose&) -> MaybeCommand {
            close_menu(menu);
            return std::nullopt;
          },
          [&](const act::BaitKind& a) -> MaybeCommand {
            menu.bait_kind = a.worm;
            return std::nullopt;
          },
          [&](const act::Focus& a) -> MaybeCommand {
            // Closes the quick menu with its timers, so it does not stay open over the started
            // action.
            menu.button.quick_open = false;
            menu.button.quick_timers = false;
            menu.button.quick_timer = 0.0f;
            return command::Focus{a.action};
          },
          [&](const act::Credits&) -> MaybeCommand {
            leave_for(menu, SettingsPage::Credits);
            return std::nullopt;
          },
          [&](const act::Prestige&) -> MaybeCommand {
            leave_for(menu, SettingsPage::Prestige);
            return std::nullopt;
          },
          [&](const act::PrestigeConfirm&) -> MaybeCommand {
            // Matches what confirm_pending does for BeginAgain; keep the two alike.
            leave_for(menu, SettingsPage::Settings);
            return command::Prestige{};
          },
          [&](const act::Confirm& a) -> MaybeCommand {
            // A Yes with no question pending does nothing, so a second Yes cannot repeat the
            // first.
            if (a.choice == ConfirmChoice::Yes && taken) return confirm_pending(menu, in, std::move(*taken));
            return std::nullopt;
          },
          [&](const act::Back&) -> MaybeCommand {
            // Credits goes back to About; every other page goes back to Settings.
            leave_for(menu, menu.settings_page == SettingsPage::Credits ? SettingsPage::About : SettingsPage::Settings);
            return std::nullopt;
          },
          [&](const act::NavBack&) -> MaybeCommand { return nav_back(menu); },
          [&](const act::Row& a) -> MaybeCommand {
            // Unlike a click in the tank, pressing the same row again keeps the fish selected.
            menu.selected = a.key;
            return std::nullopt;
          },
          [&](const act::Record& a) -> MaybeCommand { return command::OpenRecord{a.key}; },
          [&](const act::Zazirav& a) -> MaybeCommand { return guide_button(menu, a.button); },
          [&](const act::Glance& a) -> MaybeCommand { return glance_card(menu, in, a.index); },
          [&](const act::CatchBubble&) -> MaybeCommand { return command::PopBubble{}; },
          [&](const act::Lab& a) -> MaybeCommand { return lab_press(menu, a.action); },
          [&](const act::Feedback& a) -> MaybeCommand { return apply_report_action(menu, a.action); },
          [&](const act::About&) -> MaybeCommand {
            menu.report.open = false;
            leave_for(menu, SettingsPage::About);
            return std::nullopt;
          },
          [&](const act::Power& a) -> MaybeCommand {
            switch (a.action) {
              case PowerAction::Quit: return command::Quit{};
              case PowerAction::Restart: return command::Restart{};
              case PowerAction::Fit: return command::Fit{};
            }
            return std::nullopt;
          },
          [&](const act::Style&) -> MaybeCommand {
            menu.settings_draft.glass.art = menu.settings_draft.glass.art == FishArt::Pixel ? FishArt::BlueInk : FishArt::Pixel;
            return style_command(menu);
          },
          [&](const act::Search&) -> MaybeCommand {
            menu.controls.focus = control_id(act::Search{});
            return std::nullopt;
          },
          // QuickZone, Help and Panel are only places; Reset, Download and GlassReset asked above.
          [&](const auto&) -> MaybeCommand { return std::nullopt; },
      });
}

// False for the three actions that are only places. Reset, Download and GlassReset count as
// acting, although their visit does nothing, because they raise a question.
bool press_acts(const PanelAction& action) {
  return !(action_is<act::QuickZone>(action) || action_is<act::Help>(action) || action_is<act::Panel>(action));
}

// Carries out a question that was answered yes. It calls the handlers directly rather than going
// through carry_out_action, which would arm the same question again and never get to the work.
MaybeCommand confirm_pending(MenuState& menu, const PanelInputs& in, Confirmation c) {
  using K = Confirmation::Kind;
  switch (c.kind) {
    case K::Reset:
      if (!c.category) return command::Reset{{ResetTarget::Kind::All}};
      return command::Reset{{ResetTarget::Kind::Page, *c.category}};
    case K::BeginAgain:
      leave_for(menu, SettingsPage::Settings);
      return command::Prestige{};
    case K::HideAdmin: return command::HideAdmin{};
    case K::ForgetComputer: return command::ForgetAdmin{};
    case K::OpenRecordFolder: return command::OpenRecord{std::move(c.text)};
    case K::OpenDownloadPage:
      if (!c.text.starts_with("https://")) return std::nullopt;
      return command::OpenLink{std::move(c.text)};
    case K::DeleteSchool: return school_action(menu, in, {SchoolAction::Kind::Delete, c.index});
    case K::RemoveAll:
      // The replay needs the stored action; without one, or with one that is neither Picker nor
      // School, nothing is removed.
      if (!c.action) return std::nullopt;
      if (const auto* p = c.action->get_if<act::Picker>()) return picker_action(menu, in, p->action);
      if (const auto* s = c.action->get_if<act::School>()) return school_action(menu, in, s->action);
      return std::nullopt;
    case K::DiscardChanges: return school_action(menu, in, {SchoolAction::Kind::Cancel});
    case K::ResetGlass:
      // The draft itself is replaced, then sent, so the menu and the command agree.
      menu.settings_draft.glass = default_glass(menu.settings_draft.glass);
      return style_command(menu);
  }
  return std::nullopt;
}

// The three places go through open_menu_place, Timer only unfolds the timers and sends no command,
// and Release shuts the quick menu before its command goes out.
MaybeCommand quick_item(MenuState& menu, QuickItem item) {
  switch (item) {
    case QuickItem::Aquarium: return open_menu_place(menu, Place::Aquarium);
    case QuickItem::Collection: return open_menu_place(menu, Place::Collection);
    case QuickItem::Settings: return open_menu_place(menu, Place::Settings);
    case QuickItem::Timer: menu.button.quick_timers = true; return std::nullopt;
    case QuickItem::Release:
      menu.button.quick_open = false;
      menu.button.quick_timers = false;
      menu.button.quick_timer = 0.0f;
      return command::Release{};
  }
  return std::nullopt;
}

// Records the choice and gives a command only when it really changes. Without an existing choice
// nothing is stored, so this can replace a choice but never make the first one.
MaybeCommand choose_aquarium(MenuState& menu, AquariumMember member, std::uint64_t value) {
  if (!menu.school.aquarium_choice) return std::nullopt;
  const AquariumKind old = *menu.school.aquarium_choice;
  // A member without a payload is stored with 0: a 7 passed along with it is dropped, so equal
  // choices compare equal.
  const AquariumKind chosen{member, has_payload(member) ? value : 0};
  menu.school.aquarium_choice = chosen;
  // For a member without a payload the old number is ignored, as it may hold something other than
  // 0. With a payload, going from 2 to 2 sends nothing and from 2 to 3 sends the command.
  if (old.member == member && (!has_payload(member) || old.value == chosen.value)) return std::nullopt;
  return command::Aquarium{chosen};
}

// Clears the same state whether the menu opens or closes, so each opening starts without old
// history, search, capture or report. The current place is kept. An open card and a pending
// question are not touched here; HoverCog clears the card itself.
void toggle_menu(MenuState& menu) {
  menu.open = !menu.open;
  menu.scroll.edge.held = menu.open;
  menu.settings_draft.key_capture.reset();
  menu.button.quick_open = false;
  menu.button.quick_timers = false;
  menu.button.quick_timer = 0.0f;
  menu.history.clear();
  menu.settings_draft.search.clear();
  drop_compose_draft(menu);
  menu.settings_page = SettingsPage::Settings;
  menu.report.open = false;
  menu.page = 0;
  // Other places keep their scroll position across a close and reopen.
  if (scrolls_from_top(menu.place_tab) || menu.place == Place::Settings) reset_scroll(menu);
  menu.controls.focus.reset();
}

// Only the art carries over; the liquid and lens dials return to their types' default values.
Style default_glass(const Style& current) { return Style{current.art, LiquidGlass{}, Lens{}}; }

}  // namespace kelvane
