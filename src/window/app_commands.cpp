#include "window/app_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/program_line.h"
#include "menu/school_editor.h"
#include "scene/scene.h"
#include "session/session_event.h"
#include "session/session_record.h"
#include "settings/hotkey.h"
#include "school/show_starts.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"
#include "window/app.h"
#include "window/link_switch.h"
#include "window/open_window.h"
#include "window/overlay_modes.h"
#include "window/report_commands.h"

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
  s.menu.menu.cog_opacity = app.settings.cog_opacity;
  s.menu.menu.sort_order = app.settings.collection_sort;
}

void save(App& app) {
  // save_settings says its own failure on the terminal; the change stays in memory.
  if (app.settings_path) (void)save_settings(app.settings_path, app.settings);
  copy_to_menu(app);
}

void apply(App& app, SettingKind kind) { apply_setting(app, SettingId::plain(kind)); }

void not_built(const Command& command) {
  write_program_line(fmt::format("{} is not part of this build yet", command_text(command)));
}

void lock_in_keys_again(App& app) {
  if (app.headless) return;
  // No hotkey can be registered on this desktop yet: lock-in waits for other keys.
  write_program_line(fmt::format("the lock-in keys {} could not be registered: no lock-in until others are chosen",
                                 hotkey_text(app.settings.lock_in_keys)));
}

void flip_switch(App& app, Switch which) {
  set_switch(app.settings, which, !switch_on(app.settings, which));
  save(app);
}

void toggle(App& app, Switch which) {
  record_event(SettingEvent{session_pref(SettingId::of(which))});
  Scene* s = app.scene.get();
  switch (which) {
    case Switch::Transparent:
    case Switch::Above:
    case Switch::Through:
      if (Status switched = switch_window_mode(app, which); !switched) {
        write_program_line(switched.error().message);
        app.desktop->close();
      }
      copy_to_menu(app);
      return;
    case Switch::Remember: return;
    case Switch::Tips:
      app.settings.tips = s ? toggle_tips(s->menu.guide, s->world)
                            : (app.settings.tips == Tips::Off ? Tips::On : Tips::Off);
      return save(app);
    case Switch::ClearCentre:
      flip_switch(app, which);
      if (s) s->world.clear_centre = app.settings.clear_centre || s->props.focus.phase == FocusPhase::Focus;
      return;
    case Switch::AdaptGlass:
      app.settings.adapt_glass = false;
      return save(app);
    case Switch::Bank:
      if (s) {
        set_bank_mode(s->visitors.wild, s->tuning->get(), !s->visitors.wild.bank.has_value());
        sync_visitor_settings(app.settings, s->visitors.wild);
        save(app);
        rebuild_scene_roster(*s);
      }
      return;
    case Switch::InTank:
      flip_switch(app, which);
      if (s) {
        s->school.roster_mode = app.settings.zazirav_away ? GuideMode::Away : GuideMode::Swims;
        rebuild_scene_roster(*s);
      }
      return;
    default: return flip_switch(app, which);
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

void paste_glass(App& app) {
  const std::optional<std::string> text = app.desktop->clipboard_text();
  if (!text || text->empty()) return show_note(app, "The clipboard has no text to paste.");
  const Style current = app.scene ? app.scene->menu.menu.glass : Style{};
  const Result<Style> read = read_glass_line(*text, current);
  if (!read) return show_note(app, read.error().message);
  const bool unlocked = app.scene && app.scene->menu.menu.admin_unlocked;
  if (app.scene) app.scene->menu.menu.glass = *read;
  app.settings.glass = read->liquid;
  app.settings.lens = read->lens;
  if (unlocked) app.settings.art = read->art;
  save(app);
  show_note(app, "Glass settings pasted");
}

void visitor_pace(App& app, Step step) {
  if (!app.scene) return;
  WildState& wild = app.scene->visitors.wild;
  const ClockSetting next =
      step_visitor_clock(ClockSetting{wild.clock_mode, wild.fixed_seconds}, step == Step::Next);
  set_visitor_clock(wild, next.mode, next.seconds);
}

void quit(App& app) { app.desktop->close(); }

// The art changes only while the Admin tab is unlocked.
void store_style(App& app, const Style& style) {
  app.settings.glass = style.liquid;
  app.settings.lens = style.lens;
  if (app.scene && app.scene->menu.menu.admin_unlocked) app.settings.art = style.art;
  save(app);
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
  if (Scene* scene = app.scene.get()) {
    MenuState& menu = scene->menu.menu;
    menu.admin_unlocked = false;
    if (menu.category == Category::Admin) menu.category = Category::Window;
    menu.glass = captain;
  }
  save(app);
  sync_agent_link(app);
}

void unlocked(App& app, const command::Unlocked& c) {
  write_program_line("Admin unlocked for this session");
  if (app.scene) {
    app.scene->menu.menu.admin_unlocked = true;
    app.scene->menu.menu.glass.art = app.settings.art;
  }
  sync_agent_link(app);
  // Keeping the unlock on this computer needs the secure store, which the window does not hold yet.
  if (c.remember) not_built(Command{c});
}

// The visitors changed: the settings that mirror them saved, the roster made again.
void visitors_changed(App& app) {
  Scene& scene = *app.scene;
  if (sync_visitor_settings(app.settings, scene.visitors.wild)) save(app);
  rebuild_scene_roster(scene);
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
    case LabTool::ShowNow: return not_built(Command{c});
  }
  const auto list = c.tool == LabTool::VisitorNow ? std::nullopt
                                                  : std::optional<std::span<const std::uint64_t>>(from);
  if (summon_visitor(wild, scene.tuning->get(), list)) rebuild_scene_roster(scene);
}

// A hide edit's answer stored: an unchanged list does nothing; a new one is saved and the tank's
// cast follows it. A refused edit changes nothing.
void apply_hidden_edit(App& app, std::optional<std::vector<std::string>> hidden, const Command& asked) {
  if (!hidden && app.scene) note_refused_swim(app.scene->menu.menu, asked);
  if (!hidden || *hidden == app.settings.hidden) return;
  app.settings.hidden = std::move(*hidden);
  save(app);
  if (!app.scene) return;
  SceneSchool& school = app.scene->school;
  school.cast.allowed = species_pool(school.cast.owned, app.settings.hidden);
  if (auto* aquarium = std::get_if<AquariumSource>(&school.source.state)) {
    set_aquarium_cast(*aquarium, school.cast);
    school.source.since_read = school_read_interval;
  }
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
  Settings& s = app.settings;
  switch (c.dial) {
    case TankDial::Fish: return not_built(Command{c});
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

// A start-over of the run: the player's files close it, then the run's own state starts afresh.
void prestige(App& app) {
  if (!app.player) return;
  std::optional<StartedOver> over =
      app.player->start_over(app.saved, app.catch_log, app.desktop->wall_seconds().value_or(0));
  if (!over) return;
  if (!over->done) return quiet_note(app, std::move(over->note));
  app.saved = Collection{};
  app.catch_log.clear();
  Settings& s = app.settings;
  s.legends_seen.clear();
  s.visitors = 0;
  s.visitor_hint = false;
  s.tips = Tips::Unasked;
  s.zazirav_quiet = false;
  if (Scene* scene = app.scene.get()) {
    scene->collection = Collection{};
    scene->catches.log.clear();
    scene->menu.menu.prestige_count = over->count;
    start_over_visitors(scene->visitors.wild);
  }
  save(app);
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

void show_note(App& app, std::string text) {
  write_program_line(text);
  if (app.scene) show_note(app.scene->menu.menu, app.scene->world.width, app.scene->world.height, std::move(text));
}

void apply_setting(App& app, const SettingId& id) {
  record_event(SettingEvent{session_pref(id)});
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
    case SettingKind::Perf:
      // The governor reads the dials again at the frame's end.
      app.quality.player = app.settings.quality;
      break;
    default: break;
  }
  save(app);
}

void run_command(App& app, const MaybeCommand& command) {
  if (!command) return;
  Settings& s = app.settings;
  std::visit(
      Rows{
          [&](const command::Toggle& c) { toggle(app, c.id); },
          [&](const command::Opacity& c) {
            s.opacity = clamped(s.opacity, 4, c.step);
            apply(app, SettingKind::Opacity);
          },
          [&](const command::Sort& c) {
            s.collection_sort = cycled(s.collection_sort, 5, c.step);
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
            if (c.dial == Dial::Quality) app.quality = QualityState{};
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
            save(app);
          },
          [&](const command::NeverAskToMove&) {
            s.never_ask_move = true;
            save(app);
          },
          [&](const command::MoveToApplications&) {},
          [&](const command::MenuTab& c) {
            if (c.place == Place::Lab) return;
            s.menu_tab = c.place;
            save(app);
          },
          [&](const command::SubTab& c) { sub_tab(app, c.choice); },
          [&](const command::Reset& c) { reset(app, c.target); },
          [&](const command::CopyGlass& c) {
            app.desktop->set_clipboard_text(c.line);
            show_note(app, "Glass settings copied");
          },
          [&](const command::PasteGlass&) { paste_glass(app); },
          [&](const command::VisitorPace& c) { visitor_pace(app, c.step); },
          [&](const command::Snapshot&) { ask_report_screenshot(app); },
          [&](const command::PickFiles&) { pick_report_files(app); },
          [&](const command::OpenLink& c) { app.desktop->open_link(c.link); },
          [&](const command::OpenRecord& c) { app.desktop->open_folder(c.path); },
          [&](const command::Quit&) { quit(app); },
          [&](const command::Caption& c) {
            if (c.button == CaptionButton::Close) return quit(app);
            not_built(*command);
          },
          [&](const command::Prestige&) { prestige(app); },
          [&](const command::Style& c) { store_style(app, c.style); },
          [&](const command::HideAdmin&) { hide_admin(app); },
          [&](const command::Unlocked& c) { unlocked(app, c); },
          [&](const command::Tank& c) { tank_dial(app, c); },
          [&](const command::Release&) { release(app); },
          [&](const command::Pick& c) {
            if (app.scene) apply_hidden_edit(app, toggle_species(app.scene->school.cast, s.hidden, c.index), *command);
          },
          [&](const command::Group& c) {
            if (app.scene) apply_hidden_edit(app, toggle_group(app.scene->school.cast, s.hidden, species_group(c.key)), *command);
          },
          [&](const command::Many& c) {
            if (app.scene)
              apply_hidden_edit(app, set_hidden(app.scene->school.cast, s.hidden, c.species, c.side == Side::Out),
                                *command);
          },
          [&](const command::Lab& c) { lab(app, c); },
          [&](const command::Report& c) { send_feedback(app, c.draft); },
          [&](const command::Restart&) {
            app.restart_asked = true;
            quit(app);
          },
          // What the scene carries out on the world.
          [&](const command::Strike&) { if (app.scene) apply_scene_command(*app.scene, *command); },
          [&](const command::Focus&) { if (app.scene) apply_scene_command(*app.scene, *command); },
          [&](const command::Bait&) { if (app.scene) apply_scene_command(*app.scene, *command); },
          [&](const auto&) { not_built(*command); },
      },
      *command);
}

}  // namespace kelvane
