/*
 * Writes what the window knows into the scene's records: the values of each frame, a single
 * setting the player has just changed, or the full set when the scene is made. Much of it is plain
 * assignment that a later step or frame reads. Changes to which fish swim go further: they hand
 * the source a new cast, make its next read due, or rebuild the roster at once.
 * take_player_settings applies in one go several settings that the follow_ functions later apply
 * singly, so a setting handled in both places has to be translated the same way in each.
 */
#include "scene/scene_window.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "catch/wild_pool.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_navigation.h"
#include "menu/menu_typing.h"
#include "menu/panel_layout.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/demo_school.h"
#include "school/pace.h"
#include "school/show_starts.h"
#include "species/packs.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"

namespace kelvane {

namespace {

inline constexpr float dismissed_glance_for = 3.0f;  // seconds before the same fish is glanced again

// Null when the source is of another kind, such as a made-up school; callers take that as the sign
// to skip the work that only an aquarium source needs.
AquariumSource* aquarium_source(Scene& scene) { return std::get_if<AquariumSource>(&scene.school.source.state); }

}  // namespace

void take_step_inputs(Scene& scene, double dt, std::uint64_t wall_seconds, bool player_active) {
  scene.dt = dt;
  scene.catches.wall_seconds = wall_seconds;
  scene.visitors->wild.player_active = player_active;
}

void tell_local_minute(Scene& scene, std::optional<std::uint32_t> minutes) { scene.world.clock_minutes = minutes; }

void show_window_panel(Scene& scene, const WindowPanelView& view) {
  PanelInputs& in = scene.menu->inputs;
  in.width = view.width;
  in.height = view.height;
  // The other two looks are worked out again on each call, so a window that is no longer maximised
  // goes back to Normal.
  if (in.caption != CaptionLook::ShortBar) in.caption = view.maximised ? CaptionLook::Maximised : CaptionLook::Normal;
  in.corner = view.corner;
  in.cog_opacity = view.cog_opacity;
  in.passing = view.passing;
  in.hotkey = view.hotkey;
  in.lock_in_keys = view.lock_in_keys;
  in.lock_in_minutes = view.lock_in_minutes;
  in.hover = view.hover;
}

void show_caption(Scene& scene, float fade, std::optional<CaptionButton> hover) {
  scene.menu->inputs.caption_fade = fade;
  scene.menu->inputs.caption_hover = hover;
}

void show_run_rows(Scene& scene, bool lock_in_taken, bool back_keys_taken, bool prestige_open,
                   std::optional<std::string> auto_quality) {
  SettingsRowsInput& rows = scene.menu->settings;
  rows.lock_in_taken = lock_in_taken;
  rows.back_keys_taken = back_keys_taken;
  // The Admin rows show the visitor clock and the bait clock as they run, and offer the chest and
  // bait tools only while bait is on.
  const WildState& wild = scene.visitors->wild;
  // Only a fixed clock has a number of seconds to show; in another mode the row is given none.
  rows.visitor_pace =
      wild.clock_mode == ClockMode::Fixed ? std::optional<std::uint32_t>(wild.fixed_seconds) : std::nullopt;
  rows.bait_speed = scene.props->bait && !scene.props->bait->off
                        ? std::optional<std::uint32_t>(scene.props->bait->clock_speed)
                        : std::nullopt;
  rows.prestige_open = prestige_open;
  rows.auto_quality = std::move(auto_quality);
}

// A count that moves on with each change, so two changes in a row cannot cancel out as a flipped
// flag would.
void panel_changed(Scene& scene) { ++scene.drawn.generation; }

bool flip_slow_motion(Scene& scene) {
  scene.world.slow_motion = !scene.world.slow_motion;
  return scene.world.slow_motion;
}

void hand_update(Scene& scene, UpdateAnswer answer) { scene.menu->update = std::move(answer); }

// The hooks hold references into the scene's menu, so they must not be kept longer than it lives.
// Each answers true only when it had something to drop.
UnwindHooks escape_hooks(Scene& scene) {
  UnwindHooks hooks;
  hooks.drop_guide_words = [&guide = scene.menu->guide] {
    if (!guide.shown && !guide.waiting) return false;
    // Both go at once, so one press leaves no waiting line to take the place of the one dropped.
    guide.shown.reset();
    guide.waiting.reset();
    return true;
  };
  hooks.dismiss_noted_fish = [&menu = scene.menu->menu] {
    if (!menu.glance.card) return false;
    // The key is moved out before the reset destroys the card, because the cooldown has to know
    // which fish it is for.
    menu.glance.cooldown_key = std::move(menu.glance.card->key);
    menu.glance.cooldown = dismissed_glance_for;
    menu.glance.card.reset();
    return true;
  };
  return hooks;
}

void answer_key_capture(Scene& scene, bool capturing, std::string message) {
  MenuState& menu = scene.menu->menu;
  // While the capture goes on only the message changes, so a word about the key pressed does not
  // end it.
  if (!capturing) menu.settings_draft.key_capture.reset();
  menu.settings_draft.key_capture_message = std::move(message);
}

bool scroll_a_page(Scene& scene, const std::optional<Reach>& reach, bool down) {
  if (!reach) return false;
  MenuState& menu = scene.menu->menu;
  const float step = reach->page_view.h;
  menu.scroll.depth_jump.reset();
  // The move starts from the target, not from where the page is now, so two quick presses go two
  // views. With a target of 500, a view of 300 and a page_max of 700, down gives 800, held to 700,
  // and up gives 200. The inner max keeps the upper bound from falling below 0, which clamp does
  // not allow. At either end the answer is still true, so the key counts as a scroll.
  menu.scroll.target = std::clamp(menu.scroll.target + (down ? step : -step), 0.0f, std::max(reach->page_max, 0.0f));
  return true;
}

void hold_control(Scene& scene, ControlId control) { scene.menu->menu.controls.held = control; }

void press_panel(Scene& scene, PanelPoint at) {
  MenuState& menu = scene.menu->menu;
  menu.controls.rest.reset();
  menu.controls.rest_complete = false;
  // Only an empty slot takes the new point; a press already on record is left as it stands.
  if (!menu.controls.last_press) menu.controls.last_press = PointPress{std::nullopt, at, 0.0f};
}

void show_menu_button_for(Scene& scene, float seconds) { scene.menu->menu.button.cog_timer = seconds; }

void show_report_thumbnail(Scene& scene, std::optional<std::vector<std::uint8_t>> thumbnail) {
  scene.menu->menu.report.form.thumbnail = std::move(thumbnail);
}

void give_back_report(Scene& scene, Draft draft) {
  // Replaces whatever draft the form holds; the thumbnail beside it is left alone.
  scene.menu->menu.report.form.draft = std::move(draft);
  scene.menu->menu.report.open = true;
}

void take_player_settings(Scene& scene, const Settings& s, std::string connect_text) {
  show_settings(scene, s);
  follow_look(scene, s);
  follow_shows(scene, s);
  scene.drawing.opacity = opacity_share(s.opacity);
  scene.world.sizes = s.sizes;
  scene.world.crowd_override = pace_crowd(s.pace);
  // A centre already kept clear when the settings arrive stays clear: here the setting can turn it
  // on but not off. follow_clear_centre sets it either way.
  scene.world.clear_centre = scene.world.clear_centre || s.clear_centre;
  // A catch makes the cast again: it leaves out what the player hid.
  scene.catches.hidden = s.hidden;
  MenuState& menu = scene.menu->menu;
  menu.settings_draft.glass = Style{s.art, s.glass, s.lens};
  scene.menu->settings.connect_text = std::move(connect_text);
  menu.school.book.own_school = s.school_mine;
  menu.school.book.saved_schools = s.school_saved;
  // The menu opens where the player left it.
  if (s.menu_tab == Place::Settings) {
    set_sub_place(menu, {SubTabChoice::Kind::Settings, s.settings_tab});
  } else if (place_of_tab(s.collection_tab) == s.menu_tab) {
    // The saved collection tab is opened only when it lies under the saved place; otherwise the
    // place alone is set, below. Category::Window just fills the slot that the settings branch
    // uses.
    set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, s.collection_tab});
  } else {
    menu.place = s.menu_tab;
  }
  // A made-up school (--demo) stands in for the aquarium the settings choose.
  if (!std::holds_alternative<DemoSchool>(scene.school.source.state)) menu.school.aquarium_choice = s.aquarium;
  // Zazirav remembers what the player answered and which hints he has said.
  take_guide_settings(scene.menu->guide, s);
}

void show_settings(Scene& scene, const Settings& settings) { scene.menu->settings.settings = settings; }

void follow_look(Scene& scene, const Settings& settings) { set_look(scene.look, settings, settings.aquarium_look); }

void follow_shows(Scene& scene, const Settings& s) {
  // The order is murmurations, shapes, text, as in set_show_every. The three share one type, so a
  // swap would compile and give each show the other's pace.
  scene.world.every = {static_cast<std::uint8_t>(s.murmurations), static_cast<std::uint8_t>(s.shapes),
                       static_cast<std::uint8_t>(s.text)};
}

void follow_opacity(Scene& scene, FishOpacity opacity) { scene.drawing.opacity = opacity_share(opacity); }

void follow_glass(Scene& scene, const Settings& settings) {
  // The art is left as it is; follow_glass_art changes that on its own.
  scene.menu->menu.settings_draft.glass.liquid = settings.glass;
  scene.menu->menu.settings_draft.glass.lens = settings.lens;
}

void follow_glass_art(Scene& scene, FishArt art) { scene.menu->menu.settings_draft.glass.art = art; }

void follow_catch_level(Scene& scene, CatchLevel level) { scene.visitors->wild.fight_setting.level = level; }

void follow_school_dials(Scene& scene, Pace pace, Sizes sizes) {
  scene.world.crowd_override = pace_crowd(pace);
  scene.world.sizes = sizes;
}

void follow_clear_centre(Scene& scene, bool clear_centre) {
  // Turning the switch off in the middle of a focus leaves the centre clear. The phase is read at
  // the time of the call, so the stored flag does not follow a later change of phase by itself.
  scene.world.clear_centre = clear_centre || scene.props->focus.phase == FocusPhase::Focus;
}

void follow_notices(Scene& scene, bool on) { scene.menu->guide.notices_off = !on; }

void follow_guide_away(Scene& scene, bool away) {
  scene.menu->guide.away = away;
  // The mode is stored as well as used, because step_scene_world passes it on when a newly read
  // school brings the next rebuild.
  scene.school.roster_mode = away ? GuideMode::Away : GuideMode::Swims;
  rebuild_scene_roster(scene);
}

void take_tips_answer(Scene& scene, Tips tips) { scene.menu->guide.tips = tips; }

// Nothing is read here: the time since the last read is set to the full interval, which makes a
// read due.
void read_school_again(Scene& scene) { scene.school.source.since_read = school_read_interval; }

void follow_real_only(Scene& scene, bool on, const Collection& kept) {
  // The view is cut from the kept collection each time. Cutting it from the scene's own copy would
  // lose the colours that turning the switch off has to bring back.
  scene.collection = visible_collection(kept, on);
  set_real_only(scene.visitors->wild, on);
  std::vector<std::size_t> wild;
  // Read after set_real_only, so the pairs come from the pool as that call leaves it and from the
  // collection just narrowed.
  for (const WildSpecies& entry : scene.visitors->wild.draw.pool) wild.push_back(entry.species);
  scene.school.cast.caught_pairs = caught_pairs(scene.collection, wild);
}

void follow_hidden(Scene& scene, const std::vector<std::string>& hidden, const std::vector<SchoolMember>& counts) {
  SceneSchool& school = scene.school;
  scene.catches.hidden = hidden;
  // Cut from the owned species, not from the last allowed list, so a species taken off the hidden
  // list comes back.
  school.cast.allowed = species_pool(school.cast.owned, hidden);
  school.cast.counts = counts;
  follow_cast(school.source, school.cast);
}

void remake_scene_cast(Scene& scene, const Settings& settings) {
  std::vector<std::size_t> wild;
  // The wild species come from the built-in pool here, not from the visitors' current draw.
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);
  const std::vector<std::size_t> caught = caught_species(wild, scene.collection);
  Cast cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught.begin(), caught.end()),
                         settings.hidden);
  cast.caught_pairs = caught_pairs(scene.collection, wild);
  cast.counts = settings.school_counts;
  scene.school.cast = std::move(cast);
  scene.catches.hidden = settings.hidden;
  // The source gets the player's schools before it follows the cast, and the roster comes last
  // because it is made with the new cast's allowed species.
  if (AquariumSource* aquarium = aquarium_source(scene))
    set_custom_schools(*aquarium, settings.school_mine, settings.school_saved);
  follow_cast(scene.school.source, scene.school.cast);
  rebuild_scene_roster(scene);
}

void clear_refused_pick(Scene& scene) { scene.menu->menu.school.picker.refused_target.reset(); }

void set_demo_fish(Scene& scene, std::uint32_t count) {
  // The dial's copy changes whatever the source is; only a made-up school is resized.
  scene.menu->settings.demo_count = count;
  if (auto* demo = std::get_if<DemoSchool>(&scene.school.source.state)) {
    resize_demo_school(*demo, count);
    read_school_again(scene);
  }
}

void show_figure_beside_panel(Scene& scene, ShowFigureKind kind, double time_of_day) {
  // The spot beside the panel is worked out from these inputs, so they take the world's size
  // first; an old size would misplace the figure.
  scene.menu->inputs.width = scene.world.width;
  scene.menu->inputs.height = scene.world.height;
  (void)start_arrangement(scene.world,
                          figure_spot_beside_panel(kind, time_of_day, scene.menu->inputs, scene.menu->menu));
}

void follow_aquarium(Scene& scene, const AquariumKind& choice) {
  scene.menu->menu.school.aquarium_choice = choice;
  if (AquariumSource* aquarium = aquarium_source(scene)) {
    // The choice has to be in place before the members are refreshed from it.
    aquarium->choice = choice;
    refresh_aquarium_members(*aquarium);
    read_school_again(scene);
  }
}

void follow_own_schools(Scene& scene, const std::vector<SchoolMember>& mine, const std::vector<SavedSchool>& saved) {
  if (AquariumSource* aquarium = aquarium_source(scene)) {
    set_custom_schools(*aquarium, mine, saved);
    read_school_again(scene);
  }
}

void show_admin_kind(Scene& scene, AdminKind kind) {
  AdminState& admin = scene.menu->settings.admin;
  admin.kind = kind;
  // Locked leaves the typed text, the note and a running check alone, so showing that kind again
  // does not disturb an entry under way.
  if (kind != AdminKind::Locked) {
    admin.typed.clear();
    admin.note.reset();
    admin.submitted.reset();
    admin.checking = false;  // a check still running answers nothing
  }
}

void flip_remember_unlock(Scene& scene) {
  // The run's choice for the coming unlock, never a setting.
  bool& remember = scene.menu->settings.admin.remember;
  remember = !remember;
}

void note_remembered_unlock(Scene& scene, RememberedUnlock remembered) { scene.menu->settings.remembered = remembered; }

void leave_admin(Scene& scene) {
  MenuState& menu = scene.menu->menu;
  // A player on another page stays there. The glass goes back to the default style either way,
  // liquid and lens included.
  if (menu.category == Category::Admin) menu.category = Category::Window;
  menu.settings_draft.glass = Style{};
}

void start_scene_over(Scene& scene, const Settings& settings, std::uint32_t count) {
  // Only the scene's own copy is emptied here.
  scene.collection = Collection{};
  scene.catches.log.clear();
  // The menu and Zazirav start the new run: the count shown, no catch banner or selection, the
  // pages back at their start (the old collection's page and scroll mean nothing now), no line said
  // or waiting, and the tour offered again from the settings as the start-over left them.
  MenuState& menu = scene.menu->menu;
  scene.menu->prestige_count = count;
  menu.catch_card.reset();
  menu.selected.reset();
  menu.page = 0;
  menu.scroll.at = 0.0f;
  menu.scroll.target = 0.0f;
  menu.scroll.side = 0.0f;
  GuideState& guide = scene.menu->guide;
  // The settings go in first, so the lines below have the last word on the offer and on what is
  // said.
  take_guide_settings(guide, settings);
  guide.offered = false;
  guide.shown.reset();
  guide.waiting.reset();
  start_over_visitors(scene.visitors->wild);
  // Nothing is caught any more: the caught school swims empty.
  scene.school.cast.caught.clear();
  scene.school.cast.caught_pairs.clear();
}

}  // namespace kelvane
