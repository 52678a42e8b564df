#include "record/recorded_openings.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/capped_value.h"
#include "base/program_line.h"
#include "menu/form/report_form.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/menu_navigation.h"
#include "menu/pages/school_editor.h"
#include "menu/text_box.h"
#include "record/record_script.h"
#include "record/recorded_walk.h"
#include "scene/scene.h"
#include "scene/scene_catch.h"
#include "scene/scene_collection.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"

namespace kelvane {

namespace {

// The download link a recorded update names: made up, never opened by a recording.
constexpr std::string_view update_link = "https://kelvane.example/download";
constexpr std::string_view update_note = "Smoother swimming and a fix for the menu.";

// The place as the menu opens it when it is chosen, then its sub-tab or settings page; whether the
// panel shows is the options' own say.
void go_to_tab(MenuState& menu, Place place, TabSubKind kind, std::uint8_t sub) {
  const bool open = menu.open;
  (void)open_menu_place(menu, place);
  if (kind == TabSubKind::SettingsPage) {
    set_sub_place(menu, {SubTabChoice::Kind::Settings, static_cast<Category>(sub)});
  } else if (kind == TabSubKind::PlaceTab) {
    set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, static_cast<PlaceTab>(sub)});
  }
  menu.open = open;
}

std::optional<CaptionButton> hovered_button(CaptionHover hover) {
  switch (hover) {
    case CaptionHover::Minimize: return CaptionButton::Minimize;
    case CaptionHover::Maximize: return CaptionButton::Maximize;
    case CaptionHover::Close: return CaptionButton::Close;
    case CaptionHover::None: break;
  }
  return std::nullopt;
}

// --feedback: the panel open on the form, opened as its bug button opens it; a text given replaces
// the form's, each "\n" in it a line break (what the box would not keep is dropped). Then --attach.
void open_feedback_form(MenuState& menu, const Options& o) {
  if (o.feedback) {
    menu.open = true;
    const std::uint64_t kind = o.feedback_kind == ReportKind::Idea ? 1 : 0;
    // The capture it asks for is the made-up picture --attach puts in.
    (void)apply_report_action(menu, {FeedbackAction::Kind::Open, kind});
    if (!o.feedback->empty()) {
      std::string text;
      std::string_view rest = *o.feedback;
      for (std::size_t at; (at = rest.find("\\n")) != std::string_view::npos; rest.remove_prefix(at + 2)) {
        text += rest.substr(0, at);
        text += '\n';
      }
      text += rest;
      menu.report.form.draft.text.clear();
      append_text_chars(menu.report.form.draft.text, text, report_text_limit);
    }
  }
  attach_from_list(menu, o.attach);
}

// Zazirav's words the options ask for: --guide opens his tour on its page, --hint, --move-offer or
// --offer, and --update's answer, said at once unless it waits.
Status open_guide(Scene& scene, const Options& o) {
  GuideState& guide = scene.menu->guide;
  MenuState& menu = scene.menu->menu;
  const World& world = scene.world;
  if (o.guide) {
    // Away, he is left out of the school whatever the warm-up: only leaving that out brings him.
    if (scene.school.roster_mode == GuideMode::Away)
      return fail("--guide: Zazirav is away when the recording starts (leave out --zazirav-away)");
    const Fish* z = find_zazirav(world);
    if (!z) return fail("--guide: Zazirav is not swimming when the recording starts (try --demo 0)");
    click_guide_fish(guide, menu, z->pos);
    for (std::uint64_t i = 0; i < *o.guide; ++i) guide_button_pressed(guide, GuideButton::Next);
  }
  const bool guide_open = guide.shown && guide.shown->kind == BubbleKind::Tour;
  if (o.hint && !guide_open) say_line(guide, hint_bubble(std::string(guide_line("first visitor"))), world);
  if (o.move_offer) {
    guide.move_wanted = true;
    if (!guide.shown && !guide.waiting && (!world.fish.empty() || guide.away)) {
      guide.move_wanted = false;
      say_line(guide, offer_bubble(BubbleKind::MoveOffer), world);
    }
  } else if (o.offer) {
    guide.offered = true;
    say_line(guide, offer_bubble(BubbleKind::TourOffer), world);
  }
  if (o.update) scene.menu->update = UpdateAnswer{*o.update, std::string(update_note), std::string(update_link)};
  if (scene.menu->update && say_update(guide, *scene.menu->update, true, world) != UpdateOutcome::Waits)
    scene.menu->update.reset();
  return {};
}

}  // namespace

void RecordedOpenings::chrome(SceneMenu& scene) {
  const Options& o = options_;
  PanelInputs& in = scene.inputs;
  in.passing = o.passing;
  in.hover = o.hover;
  if (o.caption) {
    in.caption = o.caption->maximized ? CaptionLook::Maximised : CaptionLook::Normal;
    in.caption_hover = hovered_button(o.caption->hovered);
  }
  // The strip shows as when hovered; passing clicks through hides it.
  in.caption_fade = (o.hover || o.caption) && !o.passing ? 1.0f : 0.0f;
}

void RecordedOpenings::menu(Scene& scene) {
  const Options& o = options_;
  SceneMenu& m = *scene.menu;
  MenuState& menu = m.menu;
  // --tab opens the menu on its place, as --panel and --card open it.
  if (o.card || o.tab) menu.open = true;
  if (o.tab) go_to_tab(menu, *o.tab, o.tab_sub_kind, o.tab_sub);
  menu.page = o.page;
  menu.scroll.side = o.side_scroll;  // held in the side pane's range once a frame shows it
  if (o.prestige_ask) menu.settings_page = SettingsPage::Prestige;
  if (o.about) menu.settings_page = SettingsPage::About;
  menu.settings_draft.appearance_pane = o.advanced ? AppearancePage::Advanced : AppearancePage::Look;
  menu.report.bug_prompt = o.crashed;
  m.link.level = o.link;
  // --client stands for an agent connected through the link at --link's level.
  if (o.client) m.link.agents = {{0, *o.client}};
  menu.dive.filter.search = o.dive_search;
  for (const std::string& word : o.dive_show) {
    if (word == "caught") menu.dive.filter.caught_only = true;
    if (word == "patterns") menu.dive.filter.has_patterns = true;
    if (word == "school") menu.dive.filter.in_my_school = true;
  }
  // The fish picker's selection and FIND box; its chips come with the schools (--pick-filter).
  if (o.pick) menu.school.picker.selected = *o.pick;
  menu.school.picker_search = o.pick_search;
  // --card's species was checked against the wild pool and --caught with the other options.
  if (o.card) menu.card = find_species(*o.card);
  if (o.pattern) menu.pattern_filter = static_cast<std::uint8_t>(*o.pattern);
  if (o.hotkey_pressed) menu.button.cog_timer = 10.0f;
  if (o.quick) {
    menu.button.quick_open = true;
    menu.button.quick_timers = *o.quick == QuickControl::Timer;
  }
  if (o.again && scene.visitors->visit) count_earlier_catch(scene.collection, scene.visitors->visit_species);
}

Status RecordedOpenings::guide(Scene& scene) {
  if (Status selected = select_fish(scene.menu->menu, scene.world, options_.select); !selected) return selected;
  if (Status guided = open_guide(scene, options_); !guided) return guided;
  open_feedback_form(scene.menu->menu, options_);
  return {};
}

void RecordedOpenings::before_walk(Scene& scene) { hold_back_openings(script_, *scene.menu, options_); }

Status RecordedOpenings::walk(Scene& scene) { return walk_recorded_menu(scene, options_); }

void RecordedOpenings::schools(Scene& scene, const std::optional<std::string>& visitor) {
  MenuState& menu = scene.menu->menu;
  menu.school.picker.chips = options_.pick_filter;
  open_school_editor(menu, options_);
  if (options_.catch_ && visitor) catch_by_key(scene, *visitor);
}

Status select_fish(MenuState& menu, const World& world, const std::optional<std::string>& key) {
  if (!key) return {};
  if (!std::ranges::any_of(world.fish, [&](const Fish& f) { return !f.leaving && f.key == *key; })) {
    return fail("--select {}: no such fish is swimming when the recording starts (fish.jsonl of a run without it "
                "lists the keys)",
                capped_value(*key));
  }
  menu.selected = *key;
  return {};
}

void open_school_editor(MenuState& menu, const Options& options) {
  SchoolBook& book = menu.school.book;
  if (options.edit) {
    if (*options.edit >= book.saved_schools.size()) {
      write_program_line(fmt::format("--edit {}: only {} saved school(s) (--saved)", *options.edit + 1,
                                     book.saved_schools.size()));
    } else {
      edit_saved_school(menu, *options.edit);
      if (!options.own.empty()) menu.school.compose.fish = options.own;
    }
  }
  if (options.save_name) {
    menu.school.compose.name_focus = true;
    append_plain_chars(menu.school.compose.name, *options.save_name, name_box_limit);
  }
}

}  // namespace kelvane
