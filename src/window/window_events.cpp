#include "window/window_events.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "base/program_line.h"
#include "menu/command.h"
#include "menu/edge_scroll.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_actions.h"
#include "menu/menu_navigation.h"
#include "menu/menu_typing.h"
#include "menu/panel_layout.h"
#include "menu/panel_pointer.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "ui/control_light.h"
#include "scene/scene.h"
#include "scene/scene_window.h"
#include "scene/scene_commands.h"
#include "scene/scene_events.h"
#include "scene/scene_presses.h"
#include "school/show_starts.h"
#include "session/view_change.h"
#include "settings/click_outcome.h"
#include "settings/setting_id.h"
#include "window/app.h"
#include "window/app_settings.h"
#include "window/app_commands.h"
#include "window/app_commands_school.h"
#include "window/open_window.h"
#include "window/overlay_modes.h"
#include "window/report_commands.h"
#include "window/user_events.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr float click_slop = 4.0f;       // points the pointer may travel between press and release
constexpr float line_scroll = 54.0f;     // points a wheel line scrolls
constexpr float line_page = 18.0f;       // points a wheel line adds towards a page turn
constexpr float page_turn_at = 54.0f;

std::uint16_t clamp_u16(float v) {
  if (!(v > 0.0f)) return 0;
  return v >= 65535.0f ? 65535 : static_cast<std::uint16_t>(v);
}

MenuState& menu_of(App& app) { return app.scene->menu->menu; }

// The panel as the next frame shows it, for its hit regions and pages: the last drawn frame's
// while nothing changed it since, else laid out again (an earlier event of the same batch, a key
// that opened the menu or a click that turned the page, changed it).
struct LaidOutPanel {
  std::optional<PanelFrame> frame;  // laid out again; `hits` then points into it
  std::span<const HitRegion> hits;
  std::uint32_t pages = 1;
  DrawRange panel_hits;  // the open panel's own regions among `hits`
  std::optional<Reach> reach;  // how far its page scrolls; none when it turns
};

LaidOutPanel laid_out_panel(App& app) {
  LaidOutPanel panel;
  if (const std::vector<HitRegion>* drawn = current_drawn_hits(*app.scene)) {
    panel.hits = *drawn;
    panel.pages = app.scene->drawn.pages;
    panel.panel_hits = app.scene->drawn.panel_hits;
    panel.reach = app.scene->drawn.reach;
    return panel;
  }
  panel.frame = scene_menu_panel(*app.scene);
  panel.hits = panel.frame->hits;
  panel.pages = panel.frame->page_count;
  panel.panel_hits = panel.frame->panel_hits;
  panel.reach = reach_of(*panel.frame);
  return panel;
}

// Whether the event may change what the panel shows: all but the pointer's moves, which the
// panel reads only when the next frame begins, and a left button going down, which only starts
// a press.
bool changes_panel(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::PointerMoved:
    case Kind::PointerEntered:
    case Kind::PointerLeft:
    case Kind::Moved: return false;
    case Kind::Button: return !(event.down && event.button == MouseButton::Left);
    default: return true;
  }
}

// The window's own commands at once; the rest as the game carries them out.
void run_window_command(App& app, const Command& command) {
  if (const auto* toggle = command.get_if<command::Toggle>()) {
    // The window's modes switch at once, noted in the record as every switch is; a window that
    // cannot be made again ends the run as closing it would.
    if (toggle->id == Switch::Transparent || toggle->id == Switch::Above || toggle->id == Switch::Through)
      return run_command(app, command);
  }
  if (command_is<command::Snapshot>(command)) return ask_report_screenshot(app.report);
  if (command_is<command::PickFiles>(command)) return pick_report_files(app);
  if (const auto* report = command.get_if<command::Report>()) return send_feedback(app, report->draft);
  if (command_is<command::Quit>(command)) {
    app.shell.desktop->close();
    return;
  }
  if (const auto* caption = command.get_if<command::Caption>(); caption && caption->button == CaptionButton::Close) {
    app.shell.desktop->close();
    return;
  }
  if (command_is<command::Fit>(command)) {
    app.shell.desktop->fit_window();
    return;
  }
  run_command(app, command);
}

// The window's part of the presses: its commands run as they are taken, its lab notes wait for the
// step's end to reach lab-spot.txt.
class WindowDriver final : public SceneDriver {
 public:
  explicit WindowDriver(App& app) : app_(app) {}
  void run(Scene&, const Command& command) override { run_window_command(app_, command); }
  void lab_note(Scene& scene, std::string line) override {
    queue_event<scene_event::LabNote>(*scene.events, std::move(line));
  }

 private:
  App& app_;
};

void key_word(App& app, KeyWord word) { app.session.events->record(KeyEvent{word}); }

// Typing into the menu's text box: whether the key was the box's.
bool type_key(App& app, const WindowEvent& event, MaybeCommand& result) {
  if (event.kind == WindowEvent::Kind::Key &&
      (event.key == NamedKey::Tab || event.key == NamedKey::PageUp || event.key == NamedKey::PageDown))
    return false;
  std::optional<TypedKey> typed;
  const KeyModifiers& m = event.modifiers;
  if (event.kind == WindowEvent::Kind::Text) {
    if (m.control || m.super || event.text.empty()) return true;
    typed = TypedKey{TypedKey::Text{event.text}};
  } else {
    switch (event.key) {
      case NamedKey::Enter:
        typed = (m.control || m.super) ? TypedKey{TypedKey::Enter{}} : TypedKey{TypedKey::Text{"\n"}};
        break;
      case NamedKey::Backspace: typed = TypedKey{TypedKey::Backspace{}}; break;
      case NamedKey::Escape:
        if (!m.any() && !event.repeat) typed = TypedKey{TypedKey::Escape{}};
        break;
      default: break;  // the text the press produced comes as its own Text event
    }
  }
  if (!typed) return true;
  TypingContext context;
  context.admin = &app.scene->menu->settings.admin;
  context.now = app.shell.desktop->now();
  context.hooks = escape_hooks(*app.scene);
  context.width = app.scene->world.width;
  context.height = app.scene->world.height;
  result = type_into_menu(menu_of(app), std::move(*typed), context);
  return true;
}

// While a hotkey is being captured every key goes to it; an accepted chord is the slot's and saved.
void capture_key(App& app, const WindowEvent& event) {
  if (event.repeat) return;
  const HotkeySlot slot = *menu_of(app).settings_draft.key_capture;
  KeyCapture capture{slot, {}};
  const KeyModifiers& m = event.modifiers;
  const CaptureInput input = event.usage == 0 ? CaptureInput{}
                                              : chord_of_key(event.usage, HeldModifiers{m.shift, m.control, m.alt, m.super});
  const Hotkey& other = slot == HotkeySlot::BackKeys ? app.settings.lock_in_keys : app.settings.hotkey;
  const std::optional<Hotkey> chord = accept_captured_chord(capture, input, other);
  answer_key_capture(*app.scene, capture.slot.has_value(), std::string(capture.message));
  if (!chord) return;
  app.session.events->record(SettingEvent{session_pref(SettingId::plain(slot == HotkeySlot::BackKeys ? SettingKind::Hotkey
                                                                                        : SettingKind::LockInKeys))});
  choose_hotkey(app, slot, *chord);
  if (slot == HotkeySlot::LockInKeys) register_lock_in_keys(app);
}

// The text a key that the capture or a binding took would type: the key's own character (the text
// may be its capital), a space for the space bar.
std::optional<std::string> own_text(const WindowEvent& event) {
  if (event.key == NamedKey::Space) return " ";
  if (event.text.size() == 1) return event.text;
  return std::nullopt;
}

// Whether the text is the one that key types.
bool text_of_key(const std::string& text, const std::string& key) {
  if (text.size() != 1 || key.size() != 1) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(text[0]) == lower(key[0]);
}

// The menu's own key "a" closes it again while the settings search is empty and the player has not
// put the typing there (a click on the box or Tab): the "a" that opened the menu on Settings then
// closes it, as it does on every other place. Once the box is chosen or holds text, "a" types.
bool menu_key_closes(const App& app, const WindowEvent& event) {
  if (event.kind != WindowEvent::Kind::Key || event.text != "a" || event.modifiers.any() || event.repeat) return false;
  return search_leaves_menu_key(app.scene->menu->menu, &app.scene->menu->settings.admin);
}

void flip_slow_motion(App& app) {
  const bool on = flip_slow_motion(*app.scene);
  const World& world = app.scene->world;
  std::string note = on ? "slow motion on · m to stop" : "slow motion off · m to start";
  write_program_line(note);
  show_note(menu_of(app), world.width, world.height, std::move(note));
}

void lab_press(App& app, const WindowEvent& event) {
  Scene& s = *app.scene;
  if (!s.visitors->catch_lab || event.modifiers.any() || event.repeat || menu_of(app).open) return;
  const std::optional<ParsedLabKey> key = parse_lab_key(event.text);
  if (!key) return;
  if (lab_key(s.visitors->wild, s.tuning.live->get(), key->key, key->index)) rebuild_visitor_roster(s);
}

void page_key(App& app, bool down) {
  key_word(app, down ? KeyWord::PageDown : KeyWord::PageUp);
  const LaidOutPanel panel = laid_out_panel(app);
  if (scroll_a_page(*app.scene, panel.reach, down)) return;
  turn_page(menu_of(app), down ? Step::Next : Step::Back, panel.pages);
}

// Enter on the keyboard focus.
MaybeCommand press_focus(App& app) {
  MenuState& menu = menu_of(app);
  return activate_focus(menu, laid_out_panel(app).hits, app.scene->world, app.scene->menu->inputs);
}

MaybeCommand bound_key(App& app, const WindowEvent& event) {
  MenuState& menu = menu_of(app);
  const bool plain = !event.modifiers.any() && !event.repeat;
  switch (event.key) {
    case NamedKey::Enter:
    case NamedKey::Space:
      if (!menu.open || event.repeat) return std::nullopt;
      key_word(app, KeyWord::Confirm);
      return press_focus(app);
    case NamedKey::Tab: {
      if (!menu.open) return std::nullopt;
      key_word(app, KeyWord::Tab);
      const LaidOutPanel panel = laid_out_panel(app);
      move_focus(menu, panel.hits, event.modifiers.shift, panel.panel_hits);
      return std::nullopt;
    }
    case NamedKey::PageUp:
    case NamedKey::PageDown:
      if (menu.open) page_key(app, event.key == NamedKey::PageDown);
      return std::nullopt;
    case NamedKey::Escape:
      if (!plain) return std::nullopt;
      key_word(app, KeyWord::Escape);
      // The panel's own Escape control is held as a press of it; it is taken, so the next Escape
      // goes back unless the next frame names one again.
      if (app.input.escape_action) {
        hold_control(*app.scene, control_id(*std::exchange(app.input.escape_action, nullptr)));
      } else if (!go_back_one_step(menu, escape_hooks(*app.scene))) {
        app.shell.desktop->close();
      }
      return std::nullopt;
    case NamedKey::Backspace: return std::nullopt;
    case NamedKey::Other: break;
  }
  if (event.text.size() != 1) return std::nullopt;
  if (plain && event.text == "m") {
    key_word(app, KeyWord::SlowMotion);
    flip_slow_motion(app);
  } else if (plain && event.text == "a") {
    key_word(app, KeyWord::Panel);
    toggle_menu(menu);
  } else if (plain && event.text == "f" && app.run.test_mode) {
    key_word(app, KeyWord::Murmur);
    start_murmuration(app.scene->world);
  } else {
    lab_press(app, event);
  }
  return std::nullopt;
}

void wheel(App& app, const WindowEvent& event) {
  MenuState& menu = menu_of(app);
  const Scene& s = *app.scene;
  if (!menu.open || !app.input.pointer.inside) return;
  if (!point_in_panel(s.menu->inputs, menu, PanelPoint{app.input.pointer.at.x, app.input.pointer.at.y})) return;
  const float scale = app.scene->drawing.dpr > 0.0f ? app.scene->drawing.dpr : 1.0f;
  const float scroll = event.lines ? line_scroll * event.x : event.x / scale;
  const float page = event.lines ? line_page * event.x : event.x / scale;
  if (s.drawn.reach) {
    wheel_scroll(menu, app.input.pointer.at, scroll, *s.drawn.reach);
    return;
  }
  app.input.wheel_rest += page;
  if (std::abs(app.input.wheel_rest) >= page_turn_at) {
    turn_page(menu, app.input.wheel_rest <= 0.0f ? Step::Next : Step::Back, laid_out_panel(app).pages);
    app.input.wheel_rest = 0.0f;
  }
}

void pointer_to(App& app, const WindowEvent& event) {
  const float scale = app.scene->drawing.dpr > 0.0f ? app.scene->drawing.dpr : 1.0f;
  app.input.pointer.at = Vec2{event.x / scale, event.y / scale};
  const World& world = app.scene->world;
  app.input.pointer.inside = app.input.pointer.at.x >= 0.0f && app.input.pointer.at.y >= 0.0f && app.input.pointer.at.x < world.width &&
                       app.input.pointer.at.y < world.height;
}

MaybeCommand button(App& app, const WindowEvent& event) {
  MenuState& menu = menu_of(app);
  if (event.button == MouseButton::Back) return event.down ? nav_back(menu) : std::nullopt;
  if (event.button != MouseButton::Left) return std::nullopt;
  if (event.down) {
    // A press ends any rest-to-press under way: the click decides now; the press shows on the
    // panel from the moment the button goes down.
    press_panel(*app.scene, PanelPoint{app.input.pointer.at.x, app.input.pointer.at.y});
    app.input.press = PressState{true, app.input.pointer.at, false};
    return std::nullopt;
  }
  const std::optional<Vec2> at = take_click(app.input.press, app.input.pointer.at);
  if (!at) return std::nullopt;
  const PanelPoint point{at->x, at->y};
  const LaidOutPanel panel = laid_out_panel(app);
  // What the press did without a command: a control that acts pressed (not a click swallowed after
  // a rest on it), or a click on the tank that chose or let go a fish or called Zazirav.
  const HitRegion* target = region_at(panel.hits, point, HitRule::Click);
  const bool control_acts = target && press_acts(game_action(target->action)) && !swallows_click(menu, target->action.id);
  const std::optional<std::string> selected = menu.selected;
  const std::size_t guide_before = guide_presses(menu.presses);
  MaybeCommand command = click_at(menu, point, panel.hits, app.scene->world, app.scene->menu->inputs);
  const bool acted = target ? control_acts : menu.selected != selected || guide_presses(menu.presses) != guide_before;
  app.session.events->record(ClickEvent{clamp_u16(at->x), clamp_u16(at->y), click_code(command, acted)});
  return command;
}

}  // namespace

std::optional<ParsedLabKey> parse_lab_key(std::string_view text) {
  if (text.empty() || text == "+" || text == "-") return std::nullopt;
  if (text.size() == 1) {
    constexpr std::string_view letters = "rposdn";
    constexpr LabKey keys[] = {LabKey::Restock,     LabKey::Pause,       LabKey::Rings,
                               LabKey::NextSpecies, LabKey::NextPattern, LabKey::Bring};
    if (const std::size_t at = letters.find(text[0]); at != std::string_view::npos) return ParsedLabKey{keys[at], 0};
  }
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (n < 1 || n > 5) return std::nullopt;
  return ParsedLabKey{LabKey::Rarity, static_cast<std::uint32_t>(n)};
}

std::optional<Vec2> take_click(PressState& press, Vec2 at) {
  const PressState was = std::exchange(press, PressState{});
  if (!was.pressed || was.moved) return std::nullopt;
  if (std::hypot(double(at.x) - double(was.at.x), double(at.y) - double(was.at.y)) >= double(click_slop))
    return std::nullopt;
  return was.at;
}


ClickByte click_code(const MaybeCommand& command, bool pressed) {
  if (!command) return click_byte(pressed ? ClickOutcome::Other : ClickOutcome::Nothing);
  if (const auto* toggle = command->get_if<command::Toggle>()) return click_byte(ClickOutcome::Toggle, toggle->id);
  const auto is = [&]<typename T>() { return command_is<T>(*command); };
  if (is.operator()<command::Release>()) return click_byte(ClickOutcome::Release);
  if (is.operator()<command::Bait>()) return click_byte(ClickOutcome::Bait);
  if (is.operator()<command::Focus>()) return click_byte(ClickOutcome::Focus);
  if (is.operator()<command::Tank>()) return click_byte(ClickOutcome::Tank);
  if (is.operator()<command::Pick>() || is.operator()<command::Group>() || is.operator()<command::Many>() ||
      is.operator()<command::Each>() || is.operator()<command::Keep>())
    return click_byte(ClickOutcome::Pick);
  if (is.operator()<command::OpenRecord>()) return click_byte(ClickOutcome::OpenRecord);
  if (is.operator()<command::OpenLink>()) return click_byte(ClickOutcome::OpenLink);
  if (is.operator()<command::Prestige>()) return click_byte(ClickOutcome::Prestige);
  if (is.operator()<command::Strike>()) return click_byte(ClickOutcome::Strike);
  if (is.operator()<command::PopBubble>()) return click_byte(ClickOutcome::PopBubble);
  if (is.operator()<command::Caption>()) return click_byte(ClickOutcome::Caption);
  if (is.operator()<command::Snapshot>()) return click_byte(ClickOutcome::Snapshot);
  if (is.operator()<command::PickFiles>()) return click_byte(ClickOutcome::PickFiles);
  if (is.operator()<command::Report>()) return click_byte(ClickOutcome::Report);
  return click_byte(ClickOutcome::Other);
}

void note_menu_view(App& app) {
  if (!app.scene) return;
  const MenuState& menu = menu_of(app);
  ViewNow now;
  now.panel_open = menu.open;
  now.tab = static_cast<TabByte>(menu.place);
  now.form_open = menu.report.open;
  now.fish = app.scene->world.fish.size();
  now.visitors = app.scene->visitors->wild.visitors.size();
  note_session_view(app.session, now, app.shell.desktop->now());
}


std::unique_ptr<SceneDriver> window_driver(App& app) { return std::make_unique<WindowDriver>(app); }

void handle_window_event(App& app, const WindowEvent& event) {
  if (!app.scene || !app.shell.desktop->has_window()) return;
  using Kind = WindowEvent::Kind;
  MaybeCommand result;
  switch (event.kind) {
    case Kind::Key:
    case Kind::Text:
      if (event.kind == Kind::Key && !event.down) break;
      // The desktop hands a key's text on as an event of its own after the key: a key that the
      // capture or a binding took is not typed as well, into a box that it may just have opened.
      if (event.kind == Kind::Text) {
        const std::optional<std::string> taken = std::exchange(app.input.key_text_taken, std::nullopt);
        if (taken && text_of_key(event.text, *taken)) break;
      } else {
        app.input.key_text_taken.reset();
      }
      if (menu_of(app).settings_draft.key_capture) {
        if (event.kind == Kind::Key) {
          capture_key(app, event);
          app.input.key_text_taken = own_text(event);
        }
        break;
      }
      if (!menu_key_closes(app, event) && menu_has_text_focus(menu_of(app), &app.scene->menu->settings.admin) &&
          type_key(app, event, result))
        break;
      if (event.kind == Kind::Key) {
        result = bound_key(app, event);
        app.input.key_text_taken = own_text(event);
      }
      break;
    case Kind::PointerMoved: pointer_to(app, event); break;
    case Kind::PointerEntered: app.input.pointer.inside = true; break;
    case Kind::PointerLeft: app.input.pointer.inside = false; break;
    case Kind::Button:
      // A button says where it went down or up: a frame between its events may have read the
      // pointer where it has gone since, and a drag would then pass for a click.
      pointer_to(app, event);
      result = button(app, event);
      break;
    case Kind::Wheel: wheel(app, event); break;
    case Kind::Focus:
      app.session.events->record(FocusEvent{event.down});
      if (event.down) {
        refresh_school(app);
      } else {
        app.input.press.pressed = false;
      }
      break;
    case Kind::Moved: app.input.press.moved = true; break;
  }
  press_done(*app.scene, result);
  if (changes_panel(event)) panel_changed(*app.scene);
  drop_report_screenshot(app.report, menu_of(app).report.open);
  rearm_back_keys(app);
  update_click_through(app);
  note_menu_view(app);
}

}  // namespace kelvane
