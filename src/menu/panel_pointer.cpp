/*
 * Turns pointer rests, clicks and keyboard focus into presses, and keeps the timers and springs
 * the panel draws from. Each frame step_panel_pointer finds the region under the pointer, updates
 * the confirmation, fan, glow and help state, then charges a rest that may end in press_action.
 * click_at and activate_focus reach press_action directly. The paths share menu.controls: a
 * completed rest leaves last_press behind, which click_at reads to swallow the click that follows.
 * keep_focus runs on newly built regions and uses other_arrow to carry the focus across a stepper.
 */
#include "menu/panel_pointer.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <ranges>

#include "menu/menu_actions.h"
#include "menu/menu_navigation.h"
#include "menu/press_hooks.h"
#include "ui/control_light.h"
#include "menu/rest_press.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr float swallow_seconds = 1.0f;
constexpr float press_reach = 6.0f;  // points a pointer may move and still be at its press

// Searches from the back, so where regions overlap the one added last wins. The result points into
// hits and is valid only as long as they are.
const HitRegion* last_holding(std::span<const HitRegion> hits, PanelPoint p) {
  for (const HitRegion& r : std::views::reverse(hits))
    if (r.rect.holds(p)) return &r;
  return nullptr;
}

bool is_confirm(const UiAction& a) { return action_is<act::Confirm>(a); }
bool is_confirm(const UiAction& a, ConfirmChoice c) {
  if (!action_is<act::Confirm>(a)) return false;
  const auto* confirm = game_action(a).get_if<act::Confirm>();
  return confirm && confirm->choice == c;
}

// The card counts as up when its yes or no is among the regions; the zone alone is not enough.
// move_focus, activate_focus and keep_focus pass the answer to is_focusable, so they agree on what
// can be focused.
bool card_up(std::span<const HitRegion> hits) {
  return std::ranges::any_of(hits, [](const HitRegion& r) {
    return is_confirm(r.action, ConfirmChoice::Yes) || is_confirm(r.action, ConfirmChoice::No);
  });
}

// A critically damped spring toward `goal`; snaps to rest under the limits.
void spring(float& value, float& velocity, float goal, float rate, float dt, float snap_x, float snap_v) {
  // This is the exact solution for a fixed goal, not an approximation by small steps, so a long
  // frame does not make it unstable. From 0 toward 1 at rate 24 with dt = 1/24, x is -1 and x2 is
  // -2/e, which puts value at about 0.26.
  const float x = value - goal;
  const float e = std::exp(-rate * dt);
  float x2 = (x + dt * (rate * x + velocity)) * e;
  float v2 = (velocity - rate * dt * (rate * x + velocity)) * e;
  // The curve only approaches its goal. The snap makes it land exactly, which step_glows needs for
  // its test against zero.
  if (std::fabs(x2) < snap_x && std::fabs(v2) < snap_v) {
    x2 = 0.0f;
    v2 = 0.0f;
  }
  value = goal + x2;
  velocity = v2;
}

// Drops a waiting confirmation once the pointer is on none of the card's regions. It waits until a
// zone holding the anchor is among the hits, so a card that has not been laid out yet is not
// cancelled. One armed from the keyboard is left alone, since the pointer may be anywhere.
void keep_confirmation(MenuState& menu, std::span<const HitRegion> hits, const HitRegion* hovered) {
  if (!menu.pending) return;
  const auto zone = std::ranges::find_if(hits, [&](const HitRegion& r) {
    return is_confirm(r.action, ConfirmChoice::Zone) && r.rect.holds(menu.pending->anchor);
  });
  if (zone == hits.end() || menu.pending->from_keyboard) return;
  if (!hovered || !is_confirm(hovered->action)) menu.pending.reset();
}

// The cog opens the fan, and its quick items, quick zones and focus controls keep it open by
// setting the timer back to zero. Anywhere else the timer runs, and the fan closes after half a
// second, which leaves time to cross a gap between items. Those items cannot open a closed fan.
void step_quick_fan(MenuState& menu, const HitRegion* hovered, float dt) {
  const auto run_timer = [&] {
    if (!menu.button.quick_open) return;
    menu.button.quick_timer += dt;
    if (menu.button.quick_timer >= 0.5f) {
      menu.button.quick_open = false;
      menu.button.quick_timers = false;
      menu.button.quick_timer = 0.0f;
    }
  };
  if (menu.open || !hovered) return run_timer();
  if (action_is<act::HoverCog>(hovered->action)) {
    menu.button.quick_open = true;
    menu.button.quick_timer = 0.0f;
  } else if (menu.button.quick_open && (action_is<act::Quick>(hovered->action) || action_is<act::QuickZone>(hovered->action) ||
                                 action_is<act::Focus>(hovered->action))) {
    menu.button.quick_timer = 0.0f;
  } else {
    run_timer();
  }
}

void step_glows(MenuState& menu, std::optional<ControlId> target, float dt) {
  PanelMotion& m = menu.motion.panel;
  for (ActionTime& age : m.hover_ages) age.seconds += dt;
  // Ages are advanced and expired before the target is compared, so a control entered this frame
  // starts at exactly zero.
  std::erase_if(m.hover_ages, [](const ActionTime& a) { return a.seconds >= 0.6f; });
  if (target != m.hovered) {
    m.hovered = target;
    if (target) {
      // Coming back to a control restarts its age, but a glow still fading is kept and rises again
      // from its present amount instead of jumping to zero.
      std::erase_if(m.hover_ages, [&](const ActionTime& a) { return a.id == *target; });
      m.hover_ages.push_back({*target, 0.0f});
      if (std::ranges::none_of(m.glows, [&](const HoverAmount& g) { return g.id == *target; }))
        m.glows.push_back({*target, 0.0f, 0.0f});
    }
  }
  for (HoverAmount& g : m.glows) {
    const bool on = g.id == target;
    spring(g.amount, g.velocity, on ? 1.0f : 0.0f, 24.0f, dt, 0.002f, 0.048f);
  }
  // The target's glow is kept even at zero, since it may just have been added.
  std::erase_if(m.glows, [&](const HoverAmount& g) { return g.amount == 0.0f && g.velocity == 0.0f && g.id != target; });
}

// The help bubble follows the action under the pointer: a marker's bubble springs open from the
// moment the pointer comes onto it.
void step_help(MenuState& menu, const PanelAction* under, bool over_tank, float dt) {
  HelpHover& help = menu.controls.help;
  help.hovering = over_tank;
  // Compares whole actions, not ids, so a control whose action changes under a resting pointer
  // starts the timer again. Two frames with nothing under the pointer also count as the same.
  const bool same = under ? help.hovered && *help.hovered == *under : !help.hovered;
  if (same) {
    help.timer += dt;
    return;
  }
  help.hovered = under ? std::optional<PanelAction>(*under) : std::nullopt;
  help.timer = 0.0f;
}

// Charging the rest on the candidate; answers whether it pressed this frame.
bool step_rest(MenuState& menu, const HitRegion* candidate, float hold, bool still, std::optional<PanelPoint> pointer,
               float dt) {
  // Charging goes on only while the candidate is the control already being rested on. With hold =
  // 1 and dt = 0.25 the first frame sets 0.25 below, and the press comes on the fourth. After that
  // rest_complete blocks a repeat until the rest is replaced or has drained.
  if (menu.controls.rest && candidate && menu.controls.rest->id == candidate->action.id) {
    if (menu.controls.rest_complete) return false;
    menu.controls.rest->progress = std::min(menu.controls.rest->progress + dt / hold, 1.0f);
    if (menu.controls.rest->progress < 1.0f) return false;
    menu.controls.rest->progress = 0.0f;
    menu.controls.rest_complete = true;
    // A power action other than Fit is not recorded as a press, because step_panel_pointer does
    // not carry it out on a rest. A click on it right afterwards is therefore not swallowed.
    const auto* power = game_action(candidate->action).get_if<act::Power>();
    if (!power || power->action == PowerAction::Fit)
      menu.controls.last_press = PointPress{candidate->action.id, pointer.value_or(PanelPoint{}), 0.0f};
    return true;
  }
  // A control that appears under an unmoving pointer does not begin to charge; the pointer has to
  // move first. Until then the old rest drains, from full in 0.4 seconds, or 4.8 for the cog.
  if (!candidate || still) {
    if (menu.controls.rest) {
      menu.controls.rest->progress -= dt / (control_is<act::HoverCog>(menu.controls.rest->id) ? 4.8f : 0.4f);
      if (menu.controls.rest->progress <= 0.0f) {
        menu.controls.rest.reset();
        menu.controls.rest_complete = false;
      }
    }
    return false;
  }
  menu.controls.rest = RestTarget{candidate->action.id, std::min(dt / hold, 1.0f)};
  menu.controls.rest_complete = false;
  return false;
}

}  // namespace

MaybeCommand step_panel_pointer(MenuState& menu, std::optional<PanelPoint> pointer, std::span<const HitRegion> hits,
                                float dt, const World& world, const PanelInputs& in) {
  // The hits must outlive this call's use of them: hovered, candidate and the action pressed at
  // the end all refer into them.
  const HitRegion* hovered = pointer ? last_holding(hits, *pointer) : nullptr;
  const bool blocked = hovered == nullptr;
  keep_confirmation(menu, hits, hovered);
  step_quick_fan(menu, hovered, dt);

  // The target stays empty over the panel's own glass and when animations are off, so glows
  // already lit fade out through the same spring.
  std::optional<ControlId> target;
  if (!blocked && !menu.motion.switches.animations_off && !action_is<act::Panel>(hovered->action))
    target = hovered->action.id;
  step_glows(menu, target, dt);
  step_help(menu, blocked ? nullptr : &game_action(hovered->action), pointer.has_value(), dt);

  const HitRegion* candidate = nullptr;
  float hold = 1.0f;
  if (!blocked) {
    const RestPress rest = hover_presses(game_action(hovered->action));
    if (rest.presses) {
      candidate = hovered;
      // The floor keeps step_rest from dividing by zero when a control asks for no wait.
      hold = std::max(rest.seconds, 1e-6f);
    }
  }
  // Compared before prev_pointer is overwritten. A pointer that stays off the window counts as
  // still too.
  const bool still = pointer ? menu.controls.prev_pointer == pointer : !menu.controls.prev_pointer;
  menu.controls.prev_pointer = pointer;
  // The old press ages before step_rest can record a new one, so a new press keeps age zero this
  // frame. Moving more than press_reach away forgets it, and a later click on that control then
  // counts.
  if (menu.controls.last_press) {
    menu.controls.last_press->age += dt;
    if (pointer && std::hypot(pointer->x - menu.controls.last_press->point.x, pointer->y - menu.controls.last_press->point.y) > press_reach)
      menu.controls.last_press.reset();
  }
  const bool pressed = step_rest(menu, candidate, hold, still, pointer, dt);
  // A held control stays held only while its completed rest lasts or the focus is on it.
  if (menu.controls.held && !((menu.controls.rest && menu.controls.rest_complete && *menu.controls.held == menu.controls.rest->id) || menu.controls.held == menu.controls.focus))
    menu.controls.held.reset();
  if (!pressed) return std::nullopt;

  const PanelAction& action = game_action(candidate->action);
  const PanelPoint at = pointer.value_or(PanelPoint{});
  // A completed rest on a help marker or on a power action other than Fit ends here without a
  // command.
  if (action_is<act::Help>(action)) return std::nullopt;
  if (const auto* power = action.get_if<act::Power>(); power && power->action != PowerAction::Fit)
    return std::nullopt;
  // A rest that needs confirming only arms the card at the pointer; nothing is pressed or flashed
  // yet.
  if (std::optional<Confirmation> asks = confirmation_for(action, at, true)) {
    menu.pending = std::move(asks);
    return std::nullopt;
  }
  flash_press(menu, action, hits, at);
  return press_action(menu, action, at, world, in);
}

bool swallows_click(const MenuState& menu, ControlId clicked) {
  return menu.controls.last_press && menu.controls.last_press->id == clicked && menu.controls.last_press->age < swallow_seconds;
}

MaybeCommand click_at(MenuState& menu, PanelPoint point, std::span<const HitRegion> hits, const World& world,
                      const PanelInputs& in) {
  // All keyboard and text focus is cleared before the press, so whatever the press itself sets is
  // kept.
  menu.controls.focus.reset();
  menu.school.compose.name_focus = false;
  menu.dive.filter.search_focused = false;
  menu.school.picker_search_focus = false;
  const HitRegion* region = region_at(hits, point, HitRule::Click);
  std::optional<PanelAction> clicked;
  if (region) clicked = game_action(region->action);
  if (!clicked || !action_is<act::Glance>(*clicked)) start_closing_glance(menu);
  // Must be decided before last_press is overwritten below.
  const bool swallowed = region && swallows_click(menu, region->action.id);
  if (region) {
    // Marking the rest as already complete at zero progress keeps the clicked control from
    // pressing itself again while the pointer stays on it. Once the pointer leaves, the empty rest
    // goes at the next drain.
    menu.controls.rest = RestTarget{region->action.id, 0.0f};
    menu.controls.rest_complete = true;
  } else {
    menu.controls.rest.reset();
    menu.controls.rest_complete = false;
  }
  // The click is stored without an id, so it never causes a swallow itself: a second click goes
  // through even straight after a swallowed one.
  menu.controls.last_press = PointPress{std::nullopt, point, 0.0f};
  if (swallowed) return std::nullopt;
  flash_press(menu, clicked, hits, point);
  return press_action(menu, std::move(clicked), point, world, in);
}

bool is_focusable(const HitRegion& region, bool up) {
  const UiAction& a = region.action;
  if (up) return is_confirm(a, ConfirmChoice::Yes) || is_confirm(a, ConfirmChoice::No);
  return !(action_is<act::HoverCog>(a) || action_is<act::Quick>(a) || action_is<act::QuickZone>(a) ||
           action_is<act::Help>(a) || action_is<act::Confirm>(a) || action_is<act::Panel>(a) ||
           action_is<act::Glance>(a) || action_is<act::CatchBubble>(a));
}

void move_focus(MenuState& menu, std::span<const HitRegion> hits, bool backward, DrawRange panel) {
  const bool up = card_up(hits);
  std::vector<ControlId> order;
  std::vector<ControlId> in_panel;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (!is_focusable(hits[i], up)) continue;
    order.push_back(hits[i].action.id);
    // The panel range is half open and counts in hits, not in the filtered order.
    if (i >= panel.first && i < panel.end) in_panel.push_back(hits[i].action.id);
  }
  if (order.empty()) {
    menu.controls.focus.reset();
    return;
  }
  // A focus that is no longer among the focusable regions is treated like no focus, and the walk
  // starts afresh.
  const auto at = menu.controls.focus ? std::ranges::find(order, *menu.controls.focus) : order.end();
  if (at == order.end()) {
    // The first stop is in the open panel, not on the caption bar drawn before it.
    const std::vector<ControlId>& start = in_panel.empty() ? order : in_panel;
    menu.controls.focus = backward ? start.back() : start.front();
    return;
  }
  const std::size_t n = order.size();
  const auto i = static_cast<std::size_t>(at - order.begin());
  // Adding n before subtracting keeps the unsigned index from wrapping below zero: with three
  // stops, back from 0 gives (0 + 3 - 1) % 3 = 2.
  menu.controls.focus = order[backward ? (i + n - 1) % n : (i + 1) % n];
}

MaybeCommand activate_focus(MenuState& menu, std::span<const HitRegion> hits, const World& world,
                            const PanelInputs& in) {
  if (!menu.controls.focus) return std::nullopt;
  const bool up = card_up(hits);
  const auto region = std::ranges::find_if(
      hits, [&](const HitRegion& r) { return is_focusable(r, up) && r.action.id == *menu.controls.focus; });
  if (region == hits.end()) return std::nullopt;
  const PanelPoint centre = rect_middle(region->rect);
  MaybeCommand result = press_action(menu, game_action(region->action), centre, world, in);
  // Read after the press, which may have armed the confirmation. The keyboard mark stops
  // keep_confirmation from dropping it because of where the pointer happens to be.
  if (menu.pending) {
    menu.pending->from_keyboard = true;
    menu.controls.focus = control_id(act::Confirm{ConfirmChoice::No});
  }
  return result;
}

void keep_focus(MenuState& menu, std::span<const HitRegion> hits) {
  if (!menu.controls.focus) return;
  const bool up = card_up(hits);
  // If the focused control is gone and no matching arrow is found below, the focus is left
  // unchanged. activate_focus then does nothing, and move_focus starts again from an end.
  if (std::ranges::any_of(hits, [&](const HitRegion& r) { return is_focusable(r, up) && r.action.id == *menu.controls.focus; })) return;
  // The focus keeps only its control's id: the stepper's other arrow is the drawn arrow whose own
  // other arrow is the focus (the two arrows of a stepper name each other).
  for (const HitRegion& r : hits) {
    if (!is_focusable(r, up)) continue;
    const std::optional<PanelAction> other = other_arrow(game_action(r.action));
    if (other && control_id(*other) == *menu.controls.focus) {
      menu.controls.focus = r.action.id;
      return;
    }
  }
}

namespace {

Step flipped(Step s) { return s == Step::Back ? Step::Next : Step::Back; }

// An action whose own arrow is its last value; the card's arrows step species, not a range.
template <class A>
concept stepper_arrow = requires(const A& a) {
  { a.step } -> std::same_as<const Step&>;
} && !std::is_same_v<A, act::CardStep>;

template <class A>
std::optional<PanelAction> flip_step(A a) {
  // The action was taken by value, so only the copy is flipped and its other fields stay as they
  // were.
  a.step = flipped(a.step);
  return PanelAction{a};
}

// The command of a stepper's other arrow: a step's, or the bait clock's speed.
std::optional<Command> other_command_arrow(const Command& command) {
  return visit_command(command, [](const auto& c) -> std::optional<Command> {
    using C = std::decay_t<decltype(c)>;
    if constexpr (stepper_arrow<C>) {
      C other = c;
      other.step = flipped(other.step);
      return other;
    } else if constexpr (std::is_same_v<C, command::Bait>) {
      // A bait command is a stepper only when its kind is Speed; there the arrow is kept in
      // action.speed, which the concept does not see.
      if (c.action.kind != BaitAction::Kind::Speed) return std::nullopt;
      command::Bait other = c;
      other.action.speed = flipped(other.action.speed);
      return other;
    } else {
      return std::nullopt;
    }
  });
}

}  // namespace

// For steps and for values of 0 and 1, applying this twice gives the first action back. keep_focus
// relies on that when it looks for the drawn arrow whose partner is the focus.
std::optional<PanelAction> other_arrow(const PanelAction& action) {
  return visit_action(
      action,
      [](const auto& a) -> std::optional<PanelAction> {
        using A = std::decay_t<decltype(a)>;
        if constexpr (stepper_arrow<A>) {
          return flip_step(a);
        } else if constexpr (std::is_same_v<A, act::School>) {
          SchoolAction s = a.action;
          if (s.kind == SchoolAction::Kind::Count) {
            // Count keeps its arrow in second and leaves value alone, while All keeps it in value:
            // Count with value 4 and second 0 pairs with value 4 and second 1.
            s.second = s.second == 0 ? 1 : 0;
          } else if (s.kind == SchoolAction::Kind::All) {
            s.value = s.value == 0 ? 1 : 0;
          } else {
            return std::nullopt;
          }
          return PanelAction{act::School{s}};
        } else if constexpr (std::is_same_v<A, act::Run>) {
          std::optional<Command> other = other_command_arrow(a.command);
          if (!other) return std::nullopt;
          return PanelAction{act::Run{std::move(*other)}};
        } else if constexpr (std::is_same_v<A, act::Lab>) {
          using K = LabAction::Kind;
          if (a.action.kind != K::Preset && a.action.kind != K::LegendRing && a.action.kind != K::Murmurs)
            return std::nullopt;
          LabAction l = a.action;
          l.value = l.value == 0 ? 1 : 0;
          return PanelAction{act::Lab{l}};
        } else {
          return std::nullopt;
        }
      });
}

void flash_press(MenuState& menu, const std::optional<PanelAction>& action, std::span<const HitRegion> hits,
                 PanelPoint pointer) {
  if (!action) return;
  const ControlId id = control_id(*action);
  const HitRegion* found = nullptr;
  // Walks backward and stops at the topmost matching region under the pointer. The first match met
  // on the way is the fallback, which is the last one in drawing order.
  for (const HitRegion& r : std::views::reverse(hits)) {
    if (r.action.id != id) continue;
    if (r.rect.holds(pointer)) {
      found = &r;
      break;
    }
    if (!found) found = &r;
  }
  if (found) {
    flash_press(menu.motion.panel, id, found->rect);
  } else {
    // With no region to flare on, the flash is kept by id alone. Removing the old entry first
    // leaves one per control, restarted at zero.
    std::erase_if(menu.motion.panel.flashes, [&](const ActionTime& f) { return f.id == id; });
    menu.motion.panel.flashes.push_back({id, 0.0f});
    menu.motion.panel.pressed.reset();
  }
}

}  // namespace kelvane
