/*
 * Decides from an action's type, and for some types from its contents, whether a resting pointer
 * presses it and after how long. hover_presses hands the action to RestRule, whose overloads hold
 * the whole policy.
 */
#include "menu/rest_press.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The zero is not a delay: presses is false, so the time has no meaning.
constexpr RestPress click_only{false, 0.0f};
constexpr RestPress usual{true, 1.2f};
constexpr RestPress quick{true, 0.4f};

// An overload for an exact type wins over the template at the end, so an action type without its
// own overload gets the usual 1.2 seconds. A new action that must need a click therefore has to be
// given an overload here.
struct RestRule {
  RestPress operator()(const act::Quick&) const { return {true, 1.0f}; }
  RestPress operator()(const act::Help&) const { return quick; }
  // Fit waits the usual 1.2 seconds, the other power actions 0.4.
  RestPress operator()(const act::Power& a) const { return a.action == PowerAction::Fit ? usual : quick; }
  RestPress operator()(const act::Picker& a) const {
    return a.action.kind == PickerAction::Kind::Search ? click_only : usual;
  }
  RestPress operator()(const act::School& a) const {
    return a.action.kind == SchoolAction::Kind::Name ? click_only : usual;
  }
  // Backing out may happen by resting; any other choice takes a click.
  RestPress operator()(const act::Confirm& a) const { return a.choice == ConfirmChoice::No ? usual : click_only; }
  RestPress operator()(const act::Feedback& a) const {
    using K = FeedbackAction::Kind;
    K k = a.action.kind;
    return k == K::Text || k == K::File || k == K::Drop || k == K::Send ? click_only : usual;
  }
  RestPress operator()(const act::QuickZone&) const { return click_only; }
  RestPress operator()(const act::Search&) const { return click_only; }
  RestPress operator()(const act::Hotkey&) const { return click_only; }
  RestPress operator()(const act::LockInKeys&) const { return click_only; }
  RestPress operator()(const act::DiveSearch&) const { return click_only; }
  RestPress operator()(const act::Panel&) const { return click_only; }
  RestPress operator()(const act::CatchBubble&) const { return click_only; }
  // The window's caption buttons and quitting never go off under a resting pointer.
  RestPress operator()(const act::Run& a) const {
    return command_is<command::Caption>(a.command) || command_is<command::Quit>(a.command) ? click_only : usual;
  }
  template <class Other>
  RestPress operator()(const Other&) const {
    return usual;
  }
};

}  // namespace

RestPress hover_presses(const PanelAction& action) { return visit_action(action, RestRule{}); }

}  // namespace kelvane
