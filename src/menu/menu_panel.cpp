#include "menu/menu_panel.h"

#include <algorithm>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "menu/bait_chip.h"
#include "ui/canvas.h"
#include "ui/caption_bar.h"
#include "menu/confirm_card.h"
#include "menu/cards/catch_card.h"
#include "menu/cards/catch_overlay.h"
#include "menu/corner_buttons.h"
#include "menu/cards/glance_card.h"
#include "menu/guide/guide_draw.h"
#include "menu/cards/landing_show.h"
#include "menu/menu_button_dot.h"
#include "menu/menu_button.h"
#include "menu/menu_page.h"
#include "menu/panel_layout.h"
#include "menu/form/report_draw.h"
#include "menu/side_list.h"
#include "menu/tank_overlays.h"
#include "menu/tank_pills.h"
#include "menu/visitor_cue_draw.h"
#include "catch/wild_pool.h"
#include "visitors/props_art.h"
#include "visitors/props.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Zazirav's bubble, its tail aimed where he swims now, clear of the controls in `keep_clear`.
void draw_guide_step(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                     std::span<const PanelRect> keep_clear) {
  if (!in.guide) return;
  std::optional<Vec2> live;
  if (const Fish* z = find_zazirav(world)) live = z->pos;
  draw_guide(canvas, *in.guide, live, in, menu.open, in.wild_caught,
             static_cast<std::uint32_t>(builtin_wild_pool().size()), keep_clear);
}

// What stays pressable around Zazirav's bubble, which it keeps clear of: the open panel with its
// side list and the row of corner buttons, else the open quick fan.
// The open panel's rectangles and its row of corner buttons.
std::vector<PanelRect> open_panel_rects(const PanelInputs& in, std::span<const PanelRect> layout) {
  std::vector<PanelRect> rects(layout.begin(), layout.end());
  const std::vector<PanelRect> row = corner_button_rects(in, corner_button_list().size());
  rects.insert(rects.end(), row.begin(), row.end());
  return rects;
}

std::vector<PanelRect> bubble_keeps_clear(const Canvas& canvas, const MenuState& menu, const PanelInputs& in,
                                          std::span<const PanelRect> layout) {
  if (menu.open) return open_panel_rects(in, layout);
  if (menu.button.quick_open) return {quick_fan_zone(canvas, menu, in)};
  return {};
}

// A step drawn in the aquarium's look: its commands become a group the renderer draws so.
void as_group(Canvas& canvas, const std::function<void(Canvas&)>& step) {
  Canvas aquarium{canvas.frame, canvas.fonts, canvas.look, canvas.glass_look};
  aquarium.look.light = canvas.look.aquarium_look == Look::Light;
  const std::size_t first = canvas.frame.draw.size();
  step(aquarium);
  if (canvas.frame.draw.size() > first) canvas.frame.aquarium_ranges.push_back({first, canvas.frame.draw.size()});
}

void push_layer(PanelFrame& frame, std::uint8_t kind, std::optional<PanelAction> action, const PanelRect& source,
                std::size_t first) {
  if (frame.draw.size() == first) return;
  PanelGroup group;
  if (action) group.action = control_id(*action);
  group.rect = source;
  group.range = {first, frame.draw.size()};
  group.kind = kind;
  frame.groups.push_back(std::move(group));
}

void draw_props_step(Canvas& canvas, const PanelInputs& in) {
  if (!in.floor || !*in.floor) return;
  std::vector<PlainRect> rects;
  draw_props(**in.floor, rects, props_art(), canvas.look.light);
  for (const PlainRect& r : rects)
    push_plain(canvas.frame, cmd::GlassRect{{r.x, r.y, r.w, r.h}, {r.red, r.green, r.blue, r.alpha}, {}, 0.0f, 0.0f});
}

void register_chest(PanelFrame& frame, const PanelInputs& in) {
  if (!in.floor || !*in.floor || !(*in.floor)->chest || !items_offered(in)) return;
  if (const std::optional<PropsRect> chest = chest_rect(**in.floor, props_art()))
    frame.hits.push_back({*chest, PanelAction{act::Run{command::Bait{{BaitAction::Kind::Grant}}}}});
}

bool card_open_on_dive(const MenuState& menu, const PanelInputs& in, const PanelFrame& frame) {
  const Place place = shown_place(menu, in);
  if (menu.settings_page != SettingsPage::Settings || menu.place_tab != PlaceTab::Dive) return false;
  if (place != Place::Aquarium && place != Place::Collection && place != Place::Items) return false;
  return std::ranges::any_of(frame.hits, [](const HitRegion& h) { return action_is<act::CardClose>(h.action); });
}

// What the panel puts over the tank for the player to press: the caption bar while it shows, and
// while the panel is open its rectangles and its row of corner buttons. A fish's tag stays under
// them, as the fish does.
std::vector<PanelRect> tank_covers(const MenuState& menu, const PanelInputs& in, std::span<const PanelRect> layout) {
  std::vector<PanelRect> covers;
  if (in.caption_fade > 0.0f) covers.push_back(caption_bar_rect(in.caption, in.width));
  if (!menu.open) return covers;
  const std::vector<PanelRect> panel = open_panel_rects(in, layout);
  covers.insert(covers.end(), panel.begin(), panel.end());
  return covers;
}

// What a lab label keeps clear of besides its own kind: the covers and tags, every control drawn so
// far but the chest on the floor, and the glass cards (a landed catch's, a glance's).
std::vector<PanelRect> over_the_tank(const PanelFrame& frame, std::span<const PanelRect> covers,
                                     std::span<const PanelRect> tags) {
  std::vector<PanelRect> out(covers.begin(), covers.end());
  out.insert(out.end(), tags.begin(), tags.end());
  for (const HitRegion& hit : frame.hits)
    if (!action_runs<command::Bait>(hit.action)) out.push_back(hit.rect);
  for (const DrawCommand& command : frame.draw)
    if (const auto* card = std::get_if<cmd::Card>(&command)) out.push_back(card->rect);
  return out;
}

}  // namespace

PanelFrame build_menu_panel(const World& world, const MenuState& menu, const PanelInputs& in, UiFonts& fonts,
                            LookState& look, std::uint32_t glass_look) {
  PanelFrame frame;
  // A frame's list grows to a few hundred commands (each a variant that moves its text along):
  // room made once rather than grown and moved again command by command.
  frame.draw.reserve(256);
  Canvas canvas{frame, fonts, look, glass_look};
  if (menu.open) frame.view_key = view_key(menu, in);
  if (menu.controls.rest && menu.controls.rest->progress > 0.0f) frame.rest = menu.controls.rest;
  frame.no_animation = in.reduce_motion;
  frame.reduced_motion = in.reduce_motion;
  load_motion(frame, menu.motion.panel, menu.motion.switches);

  as_group(canvas, [&](Canvas& c) { draw_props_step(c, in); });
  register_chest(frame, in);
  const std::vector<PanelRect> layout = panel_layout(in, menu, !menu.report.open);
  const std::vector<PanelRect> covers = tank_covers(menu, in, layout);
  std::vector<PanelRect> tags;
  as_group(canvas, [&](Canvas& c) { tags = draw_visitor_cues(c, world, menu, in, covers); });
  const bool ring = draw_cast_fish_ring(canvas, world, menu, in);
  if (world.catch_) as_group(canvas, [&](Canvas& c) { draw_catch_overlay(c, world, *world.catch_, panel_tune(in)); });
  // The caption bar over what marks the fish, as over the fish: a player may press it.
  if (in.caption_fade > 0.0f)
    draw_caption_bar(canvas, in.caption, in.caption_hover, in.width, in.caption_fade, caption_bar_actions());

  const PanelRect& panel = layout.front();
  const bool side_list = layout.size() > 1;
  const PanelRect button = menu_button_rect(in);
  frame.panel_hits.first = frame.hits.size();
  if (menu.open && side_list) {
    const std::vector<SideListEntry> entries = side_list_items(menu, in);
    draw_side_list(canvas, layout[1], entries, side_list_open_item(menu, in));
  }
  if (menu.open) {
    const std::size_t first = frame.draw.size();
    if (menu.report.open) {
      report_form(canvas, menu, in);
      const PanelAction open = act::Feedback{{FeedbackAction::Kind::Open, static_cast<std::uint64_t>(menu.report.form.draft.kind)}};
      push_layer(frame, 2, open, feedback_button_rect(menu, in).value_or(button), first);
    } else {
      const std::vector<CastFish> named =
          shown_place(menu, in) == Place::Agents ? named_cast_fish(world) : std::vector<CastFish>{};
      build_menu_page(canvas, panel, menu, in, side_list, named,
                      shown_place(menu, in) == Place::Aquarium ? swimming_school(world) : SwimmingSchool{});
      push_layer(frame, 0, PanelAction{act::HoverCog{}}, button, first);
    }
  }
  frame.panel_hits.end = frame.hits.size();
  if (ring) draw_cast_fish_card(canvas, world, menu, in, layout);
  // A glance whose fish has swum under the panel, its buttons or the caption bar stays under them
  // with it, card and burst alike.
  const bool glance_covered = menu.glance.card && std::ranges::any_of(covers, [&](const PanelRect& r) {
    return r.holds(PanelPoint{menu.glance.card->pos.x, menu.glance.card->pos.y});
  });
  if (!glance_covered) as_group(canvas, [&](Canvas& c) { draw_menu_glance(c, world, menu, in); });
  as_group(canvas, [&](Canvas& c) { draw_landing(c, world, menu, in); });
  register_catch_bubble(canvas, world, menu, in);
  draw_toast(canvas, menu, in);
  draw_note(canvas, menu, in);
  draw_tries_pill(canvas, menu, in);
  const bool button_group = menu_button_group_shown(menu, in, panel);
  const std::vector<PanelRect> keep_clear = bubble_keeps_clear(canvas, menu, in, layout);
  if (lab_overlays_shown(menu, in)) {
    // The labels keep clear of Zazirav's glass, drawn later: learn where it lies from a scratch
    // frame, laid out only while there are labels to place.
    PanelFrame scratch;
    Canvas scratch_canvas{scratch, canvas.fonts, canvas.look, canvas.glass_look};
    draw_guide_step(scratch_canvas, world, menu, in, keep_clear);
    std::vector<PanelRect> kept_clear;
    for (const HitRegion& hit : scratch.hits)
      if (action_is<act::Panel>(hit.action)) kept_clear.push_back(hit.rect);
    const std::vector<PanelRect> over = over_the_tank(frame, covers, tags);
    kept_clear.insert(kept_clear.end(), over.begin(), over.end());
    draw_lab_overlays(canvas, world, menu, in, kept_clear);
  }
  if (!menu.open && menu.button.quick_open) draw_quick_fan(canvas, menu, in);
  if (button_group) {
    draw_menu_button(canvas, menu, in);
    draw_focus_timer_pill(canvas, in);
    const std::optional<PanelRect> fan =
        !menu.open && menu.button.quick_open ? std::optional(quick_fan_zone(canvas, menu, in)) : std::nullopt;
    as_group(canvas, [&](Canvas& c) { draw_bait_chip(c, button, in, fan); });
    draw_bank_badge(canvas, in);
    draw_hover_cog_zone(canvas, in);
  }
  as_group(canvas, [&](Canvas& c) { draw_guide_step(c, world, menu, in, keep_clear); });
  if (menu.open) {
    const std::size_t first = frame.draw.size();
    draw_corner_buttons(canvas, menu, in, !card_open_on_dive(menu, in, frame));
    push_layer(frame, 0, PanelAction{act::HoverCog{}}, button, first);
  }
  // The dot belongs to the menu button: where the open panel hides the button, the dot would sit
  // on the corner buttons or the panel.
  if (button_group) draw_menu_button_dot(canvas, world, menu, in);
  draw_agent_pill(canvas, menu, in);
  draw_confirm_card(canvas, menu, {}, in);
  // Last, so nothing covers the ring: the confirmation card's buttons take the focus over the card.
  draw_focus_ring(canvas, menu);
  return frame;
}

CaptionActions caption_bar_actions() {
  return {PanelAction{act::Panel{}},
          {PanelAction{act::Run{command::Caption{CaptionButton::Minimize}}},
           PanelAction{act::Run{command::Caption{CaptionButton::Maximize}}},
           PanelAction{act::Run{command::Caption{CaptionButton::Close}}}}};
}

}  // namespace kelvane
