/*
 * Queues presses for the guide's bubble and starts the closing of a glance card. A guide button
 * does two things: its press is queued, and whatever it asks of the game is returned to the
 * caller.
 */
#include "menu/press_hooks.h"

#include "menu/cards/glance.h"
#include "menu/menu_navigation.h"

namespace kelvane {

// The fish must be a valid index into world.fish; its position is copied now, so swimming on does
// not move the press.
void click_guide(MenuState& menu, const World& world, std::size_t fish) {
  const Vec2 at = world.fish[fish].pos;
  menu.presses.queue.emplace_back(GuidePress{GuidePress::Kind::Click, GuideButton::Close, PanelPoint{at.x, at.y}});
}
void ask_guide(MenuState& menu, const World&) { menu.presses.queue.emplace_back(GuidePress{GuidePress::Kind::Ask, {}, {}}); }
MaybeCommand guide_button(MenuState& menu, GuideButton button) {
  // Queued before the switch, so a button with no command, such as Close, still reaches the
  // bubble.
  menu.presses.queue.emplace_back(GuidePress{GuidePress::Kind::Button, button, {}});
  switch (button) {
    case GuideButton::Collection: return open_menu_place(menu, Place::Collection);
    case GuideButton::ShowMe: return command::Tips{Tips::On};
    case GuideButton::NoThanks: return command::Tips{Tips::Off};
    case GuideButton::Move: return command::MoveToApplications{};
    case GuideButton::NeverAsk: return command::NeverAskToMove{};
    default: return std::nullopt;
  }
}
void start_closing_glance(MenuState& menu) {
  if (!menu.glance.card || menu.glance.card->phase == glance_closing) return;
  GlanceState& glance = *menu.glance.card;
  glance.phase = glance_closing;
  // Saves the clock's reading before it restarts for the closing; the early return above keeps a
  // second call from overwriting it with closing time.
  glance.open_time = glance.clock;
  glance.clock = 0.0f;
}

}  // namespace kelvane
