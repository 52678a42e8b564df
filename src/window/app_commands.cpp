#include "window/app_commands.h"

#include <algorithm>
#include <utility>

#include "base/program_line.h"
#include "menu/pages/school_editor.h"
#include "base/utf8.h"
#include "cli/restart.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_navigation.h"
#include "ui/pills.h"
#include "platform/restart.h"
#include "scene/scene.h"
#include "scene/scene_commands.h"
#include "scene/scene_props.h"
#include "scene/show_actions.h"
#include "session/session_event.h"
#include "settings/hotkey.h"
#include "school/pace.h"
#include "school/show_starts.h"
#include "school/visitor_motion.h"
#include "settings/admin.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"
#include "window/app.h"
#include "window/app_commands_school.h"
#include "window/frame_pacing.h"
#include "window/link_switch.h"
#include "window/open_window.h"
#include "window/overlay_modes.h"
#include "window/report_commands.h"
#include "window/player_saves.h"

namespace kelvane {

namespace {

template <class... F>
struct Rows : F... {
  using F::operator()...;
};

constexpr std::uint32_t fish_ladder[] = {5, 10, 20, 40, 80, 150, 300};

// One step along `count` choices, stopping at both ends.
template <class E>
E clamped(E value, std::uint8_t count, Step step) {
  const int at = static_cast<int>(value) + (step == Step::Next ? 1 : -1);
  return static_cast<E>(std::clamp(at, 0, count - 1));
}

// One step along `count` choices, wrapping round.
template <class E>
E cycled(E value, std::uint8_t count, Step step) {
  const int at = static_cast<int>(value) + (step == Step::Next ? 1 : count - 1);
  return static_cast<E>(at % count);
}

// The other of two choices, whichever way the arrow points.
template <class E>
E flipped(E value) {
  return static_cast<E>(static_cast<int>(value) == 0 ? 1 : 0);
}

// The panel and the tank read the App's settings through these copies.
void copy_to_menu(App& app) {
  if (!app.scene) return;
  Scene& s = *app.scene;
  s.menu.settings.settings = app.settings;
}

void save(App& app) { settings_changed(app); }

// What the tank draws over the water and the panel's look follow the settings.
void bring_look(App& app) {
  if (!app.scene) return;
  set_look(app.scene->look, app.settings, app.settings.aquarium_look);
}

void bring_shows(App& app) {
  if (!app.scene) return;
  const Settings& s = app.settings;
  app.scene->world.every = {static_cast<std::uint8_t>(s.murmurations), static_cast<std::uint8_t>(s.shapes),
                            static_cast<std::uint8_t>(s.text)};
}

void apply(App& app, SettingKind kind) { apply_setting(app, SettingId::plain(kind)); }

void lock_in_keys_again(App& app) {
  if (app.run.headless) return;
  register_lock_in_keys(app);
}

void flip_switch(App& app, Switch which) {
  set_switch(app.settings, which, !switch_on(app.settings, which));
  save(app);
}

// The collection the game shows, the visitors' colours and the caught school's colours follow the
// real-only choice. Without the player's files the made-up colours cannot come back once left out.
void real_only_changed(App& app, Scene& scene) {
  const bool on = app.settings.real_fish_only;
  scene.collection = visible_collection(app.saves.player ? app.saves.saved : scene.collection, on);
  set_real_only(scene.visitors.wild, on);
  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : scene.visitors.wild.draw.pool) wild.push_back(entry.species);
  scene.school.cast.caught_pairs = caught_pairs(scene.collection, wild);
  refresh_aquarium(app);
  rebuild_scene_roster(scene);
}

void toggle(App& app, Switch which) {
  app.session.events->record(SettingEvent{session_pref(SettingId::of(which))});
  Scene* s = app.scene.get();
  switch (which) {
    case Switch::Transparent:
    case Switch::Above:
    case Switch::Through:
      if (Status switched = switch_window_mode(app, which); !switched) {
        write_program_line(switched.error().message);
        app.shell.desktop->close();
      }
      copy_to_menu(app);
      return;
    case Switch::Remember:
      // The run's choice for the coming unlock, never a setting.
      if (s) s->menu.settings.admin.remember = !s->menu.settings.admin.remember;
      return;
    case Switch::Tips:
      app.settings.tips = s ? toggle_tips(s->menu.guide, s->world)
                            : (app.settings.tips == Tips::Off ? Tips::On : Tips::Off);
      return save(app);
    case Switch::ClearCentre:
      flip_switch(app, which);
      if (s) s->world.clear_centre = app.settings.clear_centre || s->props.focus.phase == FocusPhase::Focus;
      return;
    case Switch::AdaptGlass:
      // No reader of the desktop's brightness runs on this platform, so none is dropped.
      app.settings.adapt_glass = false;
      if (s) {
        GlassAdapt& adapt = s->menu.menu.glass_adapt;
        adapt = adapt == GlassAdapt::On ? GlassAdapt::TurnedOff : GlassAdapt::Off;
      }
      return save(app);
    case Switch::SchoolFile:
      flip_switch(app, which);
      // The next step hands out the school afresh, now read with or without the files.
      if (s) s->school.source.since_read = school_read_interval;
      return;
    case Switch::Bank:
      if (s) {
        set_bank_mode(s->visitors.wild, s->tuning->get(), !s->visitors.wild.bank.has_value());
        sync_visitor_settings(app.settings, s->visitors.wild);
        save(app);
        rebuild_scene_roster(*s);
      }
      return;
    case Switch::RealOnly:
      flip_switch(app, which);
      if (s) real_only_changed(app, *s);
      return;
    case Switch::Noticing:
      flip_switch(app, which);
      if (s) s->menu.guide.notices_off = !app.settings.zazirav_notices;
      return;
    case Switch::InTank:
      flip_switch(app, which);
      if (s) {
        s->menu.guide.away = app.settings.zazirav_away;
        s->school.roster_mode = app.settings.zazirav_away ? GuideMode::Away : GuideMode::Swims;
        rebuild_scene_roster(*s);
      }
      return;
    case Switch::Updates:
    case Switch::MarkNew:
    case Switch::AgentPill:
    case Switch::Chime:
    case Switch::LegendRing:
    case Switch::TriesLeft: return flip_switch(app, which);
  }
}

void reset(App& app, const ResetTarget& target) {
  const Settings defaults;
  const std::optional<Category> scope =
      target.kind == ResetTarget::Kind::All ? std::nullopt : std::optional<Category>(target.page);
  const ResetShows shows = app.scene ? app.scene->menu.menu.reset_shows : ResetShows{};
  for (const SettingId& id : changed_setting_ids(app.settings, scope, shows)) {
    if (id.kind == SettingKind::Switch) {
      toggle(app, id.toggled);
    } else {
      copy_setting(id, defaults, app.settings);
      apply_setting(app, id);
    }
  }
}

void sub_tab(App& app, const SubTabChoice& choice) {
  Settings& s = app.settings;
  if (choice.kind == SubTabChoice::Kind::Settings) {
    s.menu_tab = Place::Settings;
    s.settings_tab = choice.category;
  } else {
    s.collection_tab = choice.tab;
    switch (choice.tab) {
      case PlaceTab::Dive:
      case PlaceTab::Grid: s.menu_tab = Place::Collection; break;
      case PlaceTab::Items: s.menu_tab = Place::Items; break;
      default: s.menu_tab = Place::Aquarium; break;
    }
  }
  save(app);
}

void shows(App& app, const command::Shows& c) {
  Every& every = c.kind == ShowsKind::Murmurations ? app.settings.murmurations
                 : c.kind == ShowsKind::Shapes    ? app.settings.shapes
                                                  : app.settings.text;
  // The row offers its first five choices.
  const Every next = clamped(every, 5, c.step);
  if (next == every) return;
  every = next;
  apply_setting(app, SettingId::shows(c.kind));
}

void link_level(App& app, LinkLevel level) {
  app.settings.agent_link = level;
  save(app);
  sync_agent_link(app);
}

bool admin_unlocked(const App& app) { return app.scene && app.scene->menu.settings.admin.kind == AdminKind::Unlocked; }

void paste_glass(App& app) {
  const std::optional<std::string> text = app.shell.desktop->clipboard_text();
  if (!text || text->empty()) return show_note(app, "The clipboard has no text to paste.");
  Style shown;
  Style& editing = app.scene ? app.scene->menu.menu.glass : shown;
  const Result<Style> read = paste_glass_line(editing, *text);
  if (!read) return show_note(app, read.error().message);
  const bool unlocked = admin_unlocked(app);
  app.settings.glass = read->liquid;
  app.settings.lens = read->lens;
  if (unlocked) app.settings.art = read->art;
  save(app);
  bring_look(app);
  show_note(app, "Glass settings pasted");
}

void visitor_pace(App& app, Step step) {
  if (!app.scene) return;
  WildState& wild = app.scene->visitors.wild;
  const ClockSetting next =
      step_visitor_clock(ClockSetting{wild.clock_mode, wild.fixed_seconds}, step == Step::Next);
  set_visitor_clock(wild, next.mode, next.seconds);
}

void quit(App& app) { app.shell.desktop->close(); }

// The way to start again kept for after the loop; without one the note says why and the run goes on.
void restart(App& app) {
  if (Status planned = plan_restart(app.restart); !planned) return show_note(app, planned.error().message);
  quit(app);
}

// The art changes only while the Admin tab is unlocked.
void store_style(App& app, const Style& style) {
  app.settings.glass = style.liquid;
  app.settings.lens = style.lens;
  if (admin_unlocked(app)) app.settings.art = style.art;
  save(app);
  bring_look(app);
}

void hide_admin(App& app) {
  Settings& s = app.settings;
  s.admin = false;
  if (s.settings_tab == Category::Admin) s.settings_tab = Category::Window;
  const Style captain{};
  s.glass = captain.liquid;
  s.lens = captain.lens;
  s.art = captain.art;
  s.agent_link = LinkLevel::Off;
  set_admin_kind(app, AdminKind::Off);
  if (Scene* scene = app.scene.get()) {
    MenuState& menu = scene->menu.menu;
    if (menu.category == Category::Admin) menu.category = Category::Window;
    menu.glass = captain;
  }
  save(app);
  bring_look(app);
  sync_agent_link(app);
}

void unlocked(App& app, const command::Unlocked& c) {
  write_program_line("Admin unlocked for this session");
  set_admin_kind(app, AdminKind::Unlocked);
  if (app.scene) app.scene->menu.menu.glass.art = app.settings.art;
  sync_agent_link(app);
  if (!c.remember) return;
  const std::optional<SecureStore> store = read_remembered_unlock();
  const bool kept = remember_admin_unlock(store ? &*store : nullptr, built_in_admin_hash());
  if (app.scene) app.scene->menu.settings.remembered = kept ? RememberedUnlock::Remembered : RememberedUnlock::Failed;
}

void forget_admin(App& app) {
  if (!forget_remembered_unlock()) return;
  if (app.scene) app.scene->menu.settings.remembered = RememberedUnlock::None;
}

// Minimised, or maximised and restored from maximised; both need a window.
void caption(App& app, CaptionButton button) {
  Desktop& desktop = *app.shell.desktop;
  switch (button) {
    case CaptionButton::Close: return quit(app);
    case CaptionButton::Minimize:
      if (desktop.has_window()) desktop.minimise_window();
      return;
    case CaptionButton::Maximize:
      if (desktop.has_window()) desktop.set_maximised(!desktop.chrome().maximised);
      return;
  }
}

// The visitors changed: the settings that mirror them saved, the roster made again.
void visitors_changed(App& app) {
  Scene& scene = *app.scene;
  if (sync_visitor_settings(app.settings, scene.visitors.wild)) save(app);
  rebuild_visitor_roster(scene);
}

void release(App& app) {
  if (!app.scene) return;
  release_bank(app.scene->visitors.wild, app.scene->tuning->get());
  visitors_changed(app);
}

void lab(App& app, const command::Lab& c) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  WildState& wild = scene.visitors.wild;
  std::vector<std::uint64_t> from;
  switch (c.tool) {
    case LabTool::VisitorNow: break;
    case LabTool::NewSpecies: {
      std::vector<std::size_t> pool;
      for (const WildSpecies& entry : wild.draw.pool) pool.push_back(entry.species);
      for (std::size_t species : uncaught_species(pool, scene.collection)) from.push_back(species);
      if (from.empty()) return;
      break;
    }
    case LabTool::LegendNow:
      for (const WildSpecies& entry : wild.draw.pool)
        if (entry.rarity == Rarity::Legendary) from.push_back(entry.species);
      if (from.empty()) return;
      break;
    case LabTool::MurmurNow: (void)start_murmuration(scene.world); return;
    case LabTool::ShowNow: show_next_figure(scene.shows, scene.world); return;
  }
  const auto list = c.tool == LabTool::VisitorNow ? std::nullopt
                                                  : std::optional<std::span<const std::uint64_t>>(from);
  if (!summon_visitor(wild, scene.tuning->get(), list)) return;
  rebuild_visitor_roster(scene);
}

SpeciesGroup species_group(const GroupKey& key) {
  switch (key.kind) {
    case GroupKey::Kind::Tier: return SpeciesGroup{SpeciesGroupKind::Tier, key.tier};
    case GroupKey::Kind::Originals: return SpeciesGroup{SpeciesGroupKind::Originals};
    case GroupKey::Kind::Exotic: return SpeciesGroup{SpeciesGroupKind::Exotic};
  }
  return {};
}


void tank_dial(App& app, const command::Tank& c) {
  // A tank without the fish dial has none of the three.
  if (app.scene && app.scene->menu.settings.school_state == SchoolState::NoDials) return;
  Settings& s = app.settings;
  switch (c.dial) {
    case TankDial::Fish: return fish_dial(app, c.step);
    case TankDial::Pace: s.pace = clamped(s.pace, 4, c.step); break;
    case TankDial::Sizes: s.sizes = clamped(s.sizes, 3, c.step); break;
  }
  if (app.scene) {
    app.scene->world.crowd_override = pace_crowd(s.pace);
    app.scene->world.sizes = s.sizes;
  }
  save(app);
}

// The note without its echo: what it says is already on standard error.
void quiet_note(App& app, std::string text) {
  if (app.scene) show_note(app.scene->menu.menu, app.scene->world.width, app.scene->world.height, std::move(text));
}

// The menu and Zazirav start the new run: the count shown, no catch banner or selection, the pages
// back at their start (the old collection's page and scroll mean nothing now), no line said or
// waiting, and the tour offered again from the settings as the start-over left them.
void clear_for_start_over(Scene& scene, const Settings& settings, std::uint32_t count) {
  MenuState& menu = scene.menu.menu;
  scene.menu.prestige_count = count;
  menu.catch_card.reset();
  menu.selected.reset();
  menu.page = 0;
  menu.scroll = 0.0f;
  menu.scroll_target = 0.0f;
  menu.side_scroll = 0.0f;
  GuideState& guide = scene.menu.guide;
  take_guide_settings(guide, settings);
  guide.offered = false;
  guide.shown.reset();
  guide.waiting.reset();
}

// A start-over of the run: the player's files close it, then the run's own state starts afresh.
void prestige(App& app) {
  std::optional<StartedOver> over = start_player_over(app.saves, *app.session.events, *app.shell.desktop);
  if (!over) return;
  if (!over->done) return quiet_note(app, std::move(over->note));
  Settings& s = app.settings;
  s.legends_seen.clear();
  s.visitors = 0;
  s.visitor_hint = false;
  s.tips = Tips::Unasked;
  s.zazirav_quiet = false;
  if (Scene* scene = app.scene.get()) {
    scene->collection = Collection{};
    scene->catches.log.clear();
    clear_for_start_over(*scene, app.settings, over->count);
    start_over_visitors(scene->visitors.wild);
    // Nothing is caught any more: the caught school swims empty.
    scene->school.cast.caught.clear();
    scene->school.cast.caught_pairs.clear();
  }
  save(app);
  refresh_aquarium(app);
  show_note(app, std::move(over->note));
  if (app.scene) rebuild_scene_roster(*app.scene);
}

}  // namespace

std::uint32_t step_fish_count(std::uint32_t count, bool chosen, Step step) {
  if (!chosen) return 0;
  if (step == Step::Next) {
    for (std::uint32_t rung : fish_ladder)
      if (rung > count) return rung;
    return count;
  }
  for (auto it = std::rbegin(fish_ladder); it != std::rend(fish_ladder); ++it)
    if (*it < count) return *it;
  return count;
}

Result<RestartRequest> restart_request(std::span<const std::string> args) {
  Result<std::string> program = running_program();
  if (!program) return fail("could not find the program to start again: {}", program.error().message);
  std::vector<ProgramArgument> given;
  for (const std::string& arg : args) given.push_back({arg, is_valid_utf8(arg)});
  RestartRequest request{std::move(*program), {}};
  for (ProgramArgument& kept : restart_arguments(given)) request.args.push_back(std::move(kept.bytes));
  return request;
}

void settings_changed(App& app) {
  save_app_settings(app);
  copy_to_menu(app);
}

void bring_scene_to_settings(App& app) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  const Settings& s = app.settings;
  copy_to_menu(app);
  bring_look(app);
  bring_shows(app);
  scene.opacity = opacity_share(s.opacity);
  scene.world.sizes = s.sizes;
  scene.world.crowd_override = pace_crowd(s.pace);
  scene.world.clear_centre = scene.world.clear_centre || s.clear_centre;
  // A catch makes the cast again: it leaves out what the player hid.
  scene.catches.hidden = s.hidden;
  MenuState& menu = scene.menu.menu;
  menu.glass = Style{s.art, s.glass, s.lens};
  menu.glass_adapt = s.adapt_glass ? GlassAdapt::On : GlassAdapt::Off;
  const Result<std::string> program = running_program();
  scene.menu.settings.connect_text = add_client_line(program ? std::optional<std::string_view>(*program) : std::nullopt);
  menu.schools.own_school = s.school_mine;
  menu.schools.saved_schools = s.school_saved;
  // The menu opens where the player left it.
  if (s.menu_tab == Place::Settings) {
    set_sub_place(menu, {SubTabChoice::Kind::Settings, s.settings_tab});
  } else if (place_of_tab(s.collection_tab) == s.menu_tab) {
    set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, s.collection_tab});
  } else {
    menu.place = s.menu_tab;
  }
  // A made-up school (--demo) stands in for the aquarium the settings choose.
  if (!std::holds_alternative<DemoSchool>(scene.school.source.state)) menu.aquarium_choice = s.aquarium;
  // Zazirav remembers what the player answered and which hints he has said.
  take_guide_settings(scene.menu.guide, s);
}

void keep_guide_answers(App& app, bool caught, std::span<const std::string> themes) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  apply_guide_presses(scene.menu.guide, scene.menu.menu, scene.world);
  // The tenth catch counts the collection the file keeps, which a brought visitor's catch leaves.
  if (caught) {
    (void)say_quiet(scene.menu.guide, app.saves.player ? app.saves.saved : scene.collection, scene.world);
    say_theme_done(scene.menu.guide, themes, scene.world);
  }
  if (keep_guide_settings(app.settings, scene.menu.guide)) save(app);
}

void set_admin_kind(App& app, AdminKind kind) {
  if (app.scene) {
    AdminState& admin = app.scene->menu.settings.admin;
    admin.kind = kind;
    if (kind != AdminKind::Locked) {
      admin.typed.clear();
      admin.note.reset();
    }
  }
  if (app.link) app.link->admin = kind;
}

void show_note(App& app, std::string text) {
  write_program_line(text);
  if (app.scene) show_note(app.scene->menu.menu, app.scene->world.width, app.scene->world.height, std::move(text));
}

void apply_setting(App& app, const SettingId& id) {
  app.session.events->record(SettingEvent{session_pref(id)});
  switch (id.kind) {
    case SettingKind::LockInKeys: lock_in_keys_again(app); break;
    case SettingKind::Opacity:
      if (app.scene) app.scene->opacity = opacity_share(app.settings.opacity);
      break;
    case SettingKind::Glass:
      if (app.scene) {
        app.scene->menu.menu.glass.liquid = app.settings.glass;
        app.scene->menu.menu.glass.lens = app.settings.lens;
      }
      break;
    case SettingKind::Palette:
    case SettingKind::AquariumLook:
    case SettingKind::RingStyle:
    case SettingKind::Font:
    case SettingKind::Outline:
    case SettingKind::NewFishOutline:
    case SettingKind::CatchOutline: bring_look(app); break;
    case SettingKind::Shows: bring_shows(app); break;
    case SettingKind::CatchLevel:
      // The fights of visitors that come from now on.
      if (app.scene) app.scene->visitors.wild.fight_setting.level = app.settings.catch_level;
      break;
    case SettingKind::Sizes:
      if (app.scene && app.scene->menu.settings.school_state != SchoolState::NoDials) {
        app.scene->world.sizes = app.settings.sizes;
        app.scene->world.crowd_override = pace_crowd(app.settings.pace);
      }
      break;
    case SettingKind::Perf:
      // The governor reads the dials again at the frame's end.
      take_quality_dials(app.frame, app.settings.quality);
      break;
    // Nothing runs on these: the menu's copies follow with the save.
    case SettingKind::Switch:
    case SettingKind::Hotkey:
    case SettingKind::LockInLength:
    case SettingKind::MenuCorner:
    case SettingKind::MenuButton: break;
  }
  save(app);
}

void run_command(App& app, const MaybeCommand& command) {
  if (!command) return;
  Settings& s = app.settings;
  // One row a command and no row for the rest: a new command does not compile until it has its row.
  visit_command(
      *command,
      Rows{
          [&](const command::Toggle& c) { toggle(app, c.id); },
          [&](const command::Opacity& c) {
            s.opacity = clamped(s.opacity, 4, c.step);
            apply(app, SettingKind::Opacity);
          },
          [&](const command::Sort& c) {
            s.collection_sort = step_collection_sort(s.collection_sort, c.step == Step::Next);
            save(app);
          },
          [&](const command::CogOpacity& c) {
            s.cog_opacity = step_cog_opacity(s.cog_opacity, c.step);
            apply(app, SettingKind::MenuButton);
          },
          [&](const command::LockIn& c) {
            s.lock_in_minutes = step_lock_in(s.lock_in_minutes, c.step);
            apply(app, SettingKind::LockInLength);
          },
          [&](const command::Shows& c) { shows(app, c); },
          [&](const command::Perf& c) {
            s.quality = step_quality_dial(s.quality, c.dial, c.step);
            if (c.dial == Dial::Quality) app.frame.quality = QualityState{};
            apply_setting(app, SettingId::perf(c.dial));
          },
          [&](const command::CatchLevel& c) {
            s.catch_level = clamped(s.catch_level, 3, c.step);
            apply(app, SettingKind::CatchLevel);
          },
          [&](const command::CogCorner&) {
            s.cog = cycled(s.cog, 4, Step::Next);
            apply(app, SettingKind::MenuCorner);
          },
          [&](const command::Palette&) {
            s.palette = flipped(s.palette);
            apply(app, SettingKind::Palette);
          },
          [&](const command::AquariumLook&) {
            s.aquarium_look = flipped(s.aquarium_look);
            apply(app, SettingKind::AquariumLook);
          },
          [&](const command::RingStyle& c) {
            s.ring_style = cycled(s.ring_style, 3, c.step);
            apply(app, SettingKind::RingStyle);
          },
          [&](const command::Font& c) {
            s.font = cycled(s.font, 3, c.step);
            apply(app, SettingKind::Font);
          },
          [&](const command::Outline& c) {
            s.outline = cycled(s.outline, 5, c.step);
            apply(app, SettingKind::Outline);
          },
          [&](const command::NewFishOutline&) {
            s.new_fish_outline = flipped(s.new_fish_outline);
            apply(app, SettingKind::NewFishOutline);
          },
          [&](const command::CatchOutline&) {
            s.catch_outline = flipped(s.catch_outline);
            apply(app, SettingKind::CatchOutline);
          },
          [&](const command::Link& c) { link_level(app, clamped(s.agent_link, 3, c.step)); },
          [&](const command::LinkOff&) { link_level(app, LinkLevel::Off); },
          [&](const command::Tips& c) {
            s.tips = c.answer;
            if (app.scene) app.scene->menu.guide.tips = c.answer;
            save(app);
          },
          [&](const command::NeverAskToMove&) {
            s.never_ask_move = true;
            save(app);
          },
          // Programs are not moved into a folder of applications on this system.
          [&](const command::MoveToApplications&) {},
          [&](const command::MenuTab& c) {
            if (c.place == Place::Lab) return;
            s.menu_tab = c.place;
            save(app);
          },
          [&](const command::SubTab& c) { sub_tab(app, c.choice); },
          [&](const command::Reset& c) { reset(app, c.target); },
          [&](const command::CopyGlass& c) {
            show_note(app, app.shell.desktop->set_clipboard_text(c.line) ? "Glass settings copied"
                                                                   : "Could not reach the clipboard.");
          },
          [&](const command::PasteGlass&) { paste_glass(app); },
          [&](const command::VisitorPace& c) { visitor_pace(app, c.step); },
          [&](const command::Snapshot&) { ask_report_screenshot(app.report); },
          [&](const command::PickFiles&) { pick_report_files(app); },
          [&](const command::OpenLink& c) { app.shell.desktop->open_link(c.link); },
          [&](const command::OpenRecord& c) { app.shell.desktop->open_folder(c.path); },
          [&](const command::Quit&) { quit(app); },
          [&](const command::Caption& c) { caption(app, c.button); },
          [&](const command::Fit&) { app.shell.desktop->fit_window(); },
          [&](const command::Prestige&) { prestige(app); },
          [&](const command::Style& c) { store_style(app, c.style); },
          [&](const command::HideAdmin&) { hide_admin(app); },
          [&](const command::Unlocked& c) { unlocked(app, c); },
          [&](const command::ForgetAdmin&) { forget_admin(app); },
          [&](const command::Tank& c) { tank_dial(app, c); },
          [&](const command::Release&) { release(app); },
          [&](const command::Pick& c) {
            if (app.scene) apply_hidden_edit(app, toggle_species(app.scene->school.cast, s.hidden, c.index), *command);
          },
          [&](const command::Group& c) {
            if (app.scene)
              apply_hidden_edit(app, toggle_group(app.scene->school.cast, s.hidden, species_group(c.key)), *command);
          },
          [&](const command::Many& c) {
            if (app.scene)
              apply_hidden_edit(app, set_hidden(app.scene->school.cast, s.hidden, c.species, c.side == Side::Out),
                                *command);
          },
          [&](const command::Each& c) { each_command(app, c); },
          [&](const command::Keep& c) { keep_command(app, c); },
          [&](const command::Aquarium& c) { aquarium_command(app, c.choice); },
          [&](const command::Own&) { own_command(app); },
          [&](const command::Show& c) { show_command(app, c.figure); },
          [&](const command::PopBubble&) {
            if (app.scene) pop_release_bubbles(app.scene->world);
          },
          [&](const command::Lab& c) { lab(app, c); },
          [&](const command::Report& c) { send_feedback(app, c.draft); },
          [&](const command::Restart&) { restart(app); },
          // What the scene carries out on the world.
          [&](const command::Strike&) { if (app.scene) apply_scene_command(*app.scene, *command); },
          [&](const command::Focus&) { if (app.scene) apply_scene_command(*app.scene, *command); },
          [&](const command::Bait& c) { if (app.scene) press_player_bait(*app.scene, c.action); },
      });
}

}  // namespace kelvane
