/*
 * Applies --later and --search to the live menu. Openings are moved into a snapshot that later
 * overwrites whatever the menu holds by then. Search text goes through the menu's own typing when
 * a box has the keys, and otherwise into an empty settings search.
 */
#include "record/recorded_menu.h"

#include <chrono>

#include "base/utf8.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_typing.h"
#include "menu/panel_action.h"
#include "menu/panel_layout.h"
#include "menu/text_box.h"
#include "scene/scene_menu.h"
#include "school/show_starts.h"
#include "ui/panel_motion.h"

namespace kelvane {

std::optional<HeldBack> hold_back_later(SceneMenu& scene, std::optional<double> later, double warmup) {
  if (!later) return std::nullopt;
  MenuState& menu = scene.menu;
  // With --later 4 and a warm-up of 30, the openings are due at 34.
  HeldBack held{*later + warmup, menu.open, std::move(menu.card), std::move(menu.selected), menu.button.quick_open,
                menu.button.quick_timers};
  menu.open = false;
  // A moved-from optional still counts as set, so the card and the selection need an explicit
  // reset.
  menu.card.reset();
  menu.selected.reset();
  menu.button.quick_open = false;
  menu.button.quick_timers = false;
  return held;
}

void put_back_later(SceneMenu& scene, HeldBack held) {
  MenuState& menu = scene.menu;
  // Must run before menu.open is overwritten, since the flash is only for a panel going from
  // closed to open.
  if (held.open && !menu.open) flash_press(menu.motion.panel, control_id(act::HoverCog{}), menu_button_rect(scene.inputs));
  menu.open = held.open;
  menu.card = std::move(held.card);
  menu.selected = std::move(held.selected);
  menu.button.quick_open = held.quick_open;
  menu.button.quick_timers = held.quick_timers;
}

void type_scene_search(SceneMenu& scene, World& world, std::string_view text, double clock) {
  MenuState& menu = scene.menu;
  AdminState& admin = scene.settings.admin;
  // Typing into whatever held the keys would put the text into the school name's draft with the
  // menu closed: only a box that has the keys takes them.
  const bool box_took = menu_has_text_focus(menu, &admin);
  if (box_took) {
    TypingContext context;
    context.admin = &admin;
    context.width = world.width;
    context.height = world.height;
    context.hooks.drop_guide_words = [&scene] {
      if (!guide_bubble_shown(scene.guide)) return false;
      close_guide_bubble(scene.guide);
      return true;
    };
    // Typing time follows the scene clock, not the wall clock: 2.5 becomes the epoch plus 2.5 s,
    // the same for every character.
    context.now = AdminClock::time_point{} +
                  std::chrono::duration_cast<AdminClock::duration>(std::chrono::duration<double>(clock));
    std::size_t pos = 0;
    while (pos < text.size()) {
      // decode_utf8 moves pos past one character, so a two-byte letter is sent whole as one key.
      // Text that fails to decode ends the typing there.
      const std::size_t start = pos;
      if (!decode_utf8(text, pos)) break;
      MaybeCommand asked = type_into_menu(menu, {TypedKey::Text{std::string(text.substr(start, pos - start))}}, context);
      const auto* show = asked ? asked->get_if<command::Show>() : nullptr;
      if (!show) continue;
      // The spot is worked out from these inputs, so they take the world's size first.
      scene.inputs.width = world.width;
      scene.inputs.height = world.height;
      start_arrangement(world, figure_spot_beside_panel(show->figure.kind, 0.0, scene.inputs, menu));
    }
  }
  // Only text no box took lands in the search: a passcode typed into the Admin box stays masked there.
  if (!box_took && menu.settings_draft.search.empty()) append_line_chars(menu.settings_draft.search, text, settings_search_limit);
}

}  // namespace kelvane
