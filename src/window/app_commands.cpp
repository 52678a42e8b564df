/*
 * Turns one player command into its effect on the App. run_command picks a row by the command's
 * type, and the row steps a setting, works on the scene, or asks the desktop or the worker for
 * something. A setting is changed in app.settings first; apply_setting then records it, brings the
 * live scene in step and ends in settings_changed, which saves and refreshes the menu's copy. The
 * scene may be none, so code that needs it checks first. Work on the remembered unlock runs off
 * the frame and comes back as an answer applied to the App.
 */
#include "window/app_commands.h"

#include <algorithm>
#include <utility>

#include "base/program_line.h"
#include "menu/pages/school_editor.h"
#include "base/utf8.h"
#include "cli/restart.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_navigation.h"
#include "menu/settings_rows.h"
#include "scene/scene_menu.h"
#include "scene/scene_visitors.h"
#include "ui/pills.h"
#include "platform/restart.h"
#include "scene/scene_window.h"
#include "scene/scene.h"
#include "scene/scene_commands.h"
#include "scene/scene_presses.h"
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
#include "window/app_settings.h"
#include "window/app_work.h"
#include "window/frame_pacing.h"
#include "window/link_switch.h"
#include "window/open_window.h"
#include "window/overlay_modes.h"
#include "window/report_commands.h"
#include "window/player_saves.h"

namespace kelvane {

namespace {

// Joins a set of lambdas into one callable. The using line brings every base's call operator into
// one overload set, so the command's type alone picks the row; without it the lookup across
// several bases would be ambiguous.
template <class... F>
struct Rows : F... {
  using F::operator()...;
};

// Kept in ascending order: step_fish_count takes the first match from either end, which is the
// nearest rung only while the list is sorted.
constexpr std::uint32_t fish_ladder[] = {5, 10, 20, 40, 80, 150, 300};

// The panel and the tank read the App's settings through these copies.
void copy_to_menu(App& app) {
  if (app.scene) show_settings(*app.scene, app.settings);
}

// What the tank draws over the water and the panel's look follow the settings.
void bring_look(App& app) {
  if (app.scene) follow_look(*app.scene, app.settings);
}

// A headless run registers no keys, though apply_setting still records and saves the change.
void lock_in_keys_again(App& app) {
  if (app.run.headless) return;
  register_lock_in_keys(app);
}

// The collection the game shows, the visitors' colours and the caught school's colours follow the
// real-only choice. Without the player's files the made-up colours cannot come back once left out.
void real_only_changed(App& app, Scene& scene) {
  follow_real_only(scene, app.settings.real_fish_only, app.saves.player ? app.saves.saved : scene.collection);
  refresh_aquarium(app);
  rebuild_scene_roster(scene);
}

// Flips one switch together with its live effect. Each case does its own saving or following and
// returns, and the cases name each switch without a default, so the compiler can warn of a new one
// that has no case.
void toggle(App& app, Switch which) {
  // Recorded before the flip, so the event stands even when a window mode then fails to switch.
  app.session.events->record(SettingEvent{session_pref(SettingId::of(which))});
  Scene* s = app.scene.get();
  switch (which) {
    case Switch::Transparent:
    case Switch::Above:
    case Switch::Through:
      // A mode that cannot be switched ends the run: the reason goes to standard error and the
      // desktop is asked to close.
      if (Status switched = switch_window_mode(app, which); !switched) {
        write_program_line(switched.error().message);
        app.shell.desktop->close();
      }
      // Reached after a failed switch too, so the panel shows whatever the settings hold by then.
      copy_to_menu(app);
      return;
    // Lives with the scene's panel, so without a scene the press does nothing beyond its event.
    case Switch::Remember:
      if (s) flip_remember_unlock(*s);
      return;
    case Switch::Tips:
      // With a scene the guide works out the next answer. Without one, Off becomes On and any
      // other value becomes Off.
      return answer_tips(app, s ? toggle_tips(s->menu->guide, s->world)
                                : (app.settings.tips == Tips::Off ? Tips::On : Tips::Off));
    case Switch::ClearCentre:
      // The flip goes first because the scene is then handed the new value from app.settings; the
      // cases below keep the same order.
      flip_setting(app, which);
      if (s) follow_clear_centre(*s, app.settings.clear_centre);
      return;
    case Switch::AdaptGlass:
      // No reader of the desktop's brightness runs on this platform, so none is stopped.
      return set_setting_switch(app, which, false);
    case Switch::SchoolFile:
      flip_setting(app, which);
      // The next step hands out the school afresh, now read with or without the files.
      if (s) read_school_again(*s);
      return;
    case Switch::Bank:
      if (s) {
        // The last argument is the mode wanted: true when there is no bank yet, false when there
        // is one.
        set_bank_mode(s->visitors->wild, s->tuning.live->get(), !s->visitors->wild.bank.has_value());
        (void)sync_visitor_settings(app, s->visitors->wild);
        // Saved whether or not the sync found a difference, where visitors_changed saves only on
        // one.
        settings_changed(app);
        rebuild_scene_roster(*s);
      }
      return;
    case Switch::RealOnly:
      flip_setting(app, which);
      if (s) real_only_changed(app, *s);
      return;
    case Switch::Noticing:
      flip_setting(app, which);
      if (s) follow_notices(*s, app.settings.zazirav_notices);
      return;
    case Switch::InTank:
      flip_setting(app, which);
      if (s) follow_guide_away(*s, app.settings.zazirav_away);
      return;
    // These need no step on the scene from here; the flip is all.
    case Switch::Updates:
    case Switch::MarkNew:
    case Switch::AgentPill:
    case Switch::Chime:
    case Switch::LegendRing:
    case Switch::TriesLeft: return flip_setting(app, which);
  }
}

// Puts back the settings that differ from their defaults, on one page or on all of them. Switches
// go through toggle rather than reset_setting, so a reset window mode or school file has the same
// live effect and event as a press.
void reset(App& app, const ResetTarget& target) {
  // No category means every page; otherwise only the target's page is looked through.
  const std::optional<Category> scope =
      target.kind == ResetTarget::Kind::All ? std::nullopt : std::optional<Category>(target.page);
  // Without a scene there is no panel to ask, so the rows shown are worked out from a default
  // input.
  const ResetShows shows = reset_shows(app.scene ? app.scene->menu->settings : SettingsRowsInput{});
  for (const SettingId& id : changed_setting_ids(app.settings, scope, shows)) {
    if (id.kind == SettingKind::Switch) {
      toggle(app, id.toggled);
    } else {
      reset_setting(app, id);
    }
  }
}

// Without a scene this is false, so glass styles are then stored as from a locked session.
bool admin_unlocked(const App& app) { return app.scene && app.scene->menu->settings.admin.kind == AdminKind::Unlocked; }

void paste_glass(App& app) {
  const std::optional<std::string> text = app.shell.desktop->clipboard_text();
  if (!text || text->empty()) return show_note(app, "The clipboard has no text to paste.");
  Style shown;
  // The pasted line is read against the draft being edited in the panel. Without a scene a default
  // Style stands in for it and is dropped on return.
  Style& editing = app.scene ? app.scene->menu->menu.settings_draft.glass : shown;
  const Result<Style> read = paste_glass_line(editing, *text);
  // A line that cannot be read ends here with its reason as the note, before anything is stored.
  if (!read) return show_note(app, read.error().message);
  store_glass_style(app, *read, admin_unlocked(app));
  bring_look(app);
  show_note(app, "Glass settings pasted");
}

// Steps the visitors' clock from its present mode and seconds taken as a pair. A step other than
// Next counts as back. The change is made on the live visitors; no save is asked for here.
void visitor_pace(App& app, Step step) {
  if (!app.scene) return;
  WildState& wild = app.scene->visitors->wild;
  const ClockSetting next =
      step_visitor_clock(ClockSetting{wild.clock_mode, wild.fixed_seconds}, step == Step::Next);
  set_visitor_clock(wild, next.mode, next.seconds);
}

// The caption's Close and a planned restart end the run through this same call.
void quit(App& app) { app.shell.desktop->close(); }

// The way to start again kept for after the loop; without one the note says why and the run goes on.
void restart(App& app) {
  if (Status planned = plan_restart(app.restart); !planned) return show_note(app, planned.error().message);
  quit(app);
}

// The art changes only while the Admin tab is unlocked.
void store_style(App& app, const Style& style) {
  store_glass_style(app, style, admin_unlocked(app));
  bring_look(app);
}

// The order matters: the admin settings are hidden before bring_look hands the settings to the
// scene, and the agent link is synced last, once the admin kind is Off.
void hide_admin(App& app) {
  hide_admin_settings(app);
  set_admin_kind(app, AdminKind::Off);
  if (app.scene) leave_admin(*app.scene);
  bring_look(app);
  sync_agent_link(app);
}

// The reverse of hide_admin for this session: the kind is set first, then the scene takes the
// stored glass art and the link is synced. Remembering the unlock for later runs is a separate
// choice.
void unlocked(App& app, const command::Unlocked& c) {
  write_program_line("Admin unlocked for this session");
  set_admin_kind(app, AdminKind::Unlocked);
  if (app.scene) follow_glass_art(*app.scene, app.settings.art);
  sync_agent_link(app);
  if (!c.remember) return;
  // Sealed and saved on the worker; the row's marker follows once it is done.
  run_off_frame(app, []() -> AppWorker::Answer {
    // Runs off the frame's thread, so the lambda captures nothing and leaves the App alone; only
    // the answer it returns touches the App.
    const std::optional<SecureStore> store = read_remembered_unlock();
    const bool kept = remember_admin_unlock(store ? &*store : nullptr, built_in_admin_hash());
    // `kept` is captured by value because the answer runs after this function has returned. The
    // scene is looked up again then, as there may be none.
    return [kept](App& app) {
      if (app.scene) note_remembered_unlock(*app.scene, kept ? RememberedUnlock::Remembered : RememberedUnlock::Failed);
    };
  });
}

void forget_admin(App& app) {
  run_off_frame(app, []() -> AppWorker::Answer {
    // A failed forget gives an empty answer, so the panel's marker stays as it was.
    if (!forget_remembered_unlock()) return {};
    return [](App& app) {
      if (app.scene) note_remembered_unlock(*app.scene, RememberedUnlock::None);
    };
  });
}

// Minimised, or maximised and restored from maximised; both need a window.
void caption(App& app, CaptionButton button) {
  Desktop& desktop = *app.shell.desktop;
  switch (button) {
    // Goes through quit, which needs no window, unlike the two cases below.
    case CaptionButton::Close: return quit(app);
    case CaptionButton::Minimize:
      if (desktop.has_window()) desktop.minimise_window();
      return;
    case CaptionButton::Maximize:
      // One button does both: the target is the opposite of what the window's chrome reports now.
      if (desktop.has_window()) desktop.set_maximised(!desktop.chrome().maximised);
      return;
  }
}

// The visitors changed: the settings that mirror them saved, the roster made again.
void visitors_changed(App& app) {
  // Uses the scene unchecked, so a caller must have made sure there is one, as release does.
  Scene& scene = *app.scene;
  if (sync_visitor_settings(app, scene.visitors->wild)) settings_changed(app);
  rebuild_visitor_roster(scene);
}

void release(App& app) {
  if (!app.scene) return;
  release_bank(app.scene->visitors->wild, app.scene->tuning.live->get());
  visitors_changed(app);
}

// The admin's tools for trying things out. The visitor tools gather the species to draw from in
// `from` and share the summon at the end; the two show tools act on the world and return before
// it.
void lab(App& app, const command::Lab& c) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  WildState& wild = scene.visitors->wild;
  std::vector<std::uint64_t> from;
  switch (c.tool) {
    case LabTool::VisitorNow: break;
    case LabTool::NewSpecies: {
      std::vector<std::size_t> pool;
      // The draw's pool holds entries with a rarity, while uncaught_species wants bare species
      // numbers, so they are copied out first.
      for (const WildSpecies& entry : wild.draw.pool) pool.push_back(entry.species);
      for (std::size_t species : uncaught_species(pool, scene.collection)) from.push_back(species);
      // With every species of the pool already caught there is nobody to summon, and the press
      // does nothing.
      if (from.empty()) return;
      break;
    }
    case LabTool::LegendNow:
      for (const WildSpecies& entry : wild.draw.pool)
        if (entry.rarity == Rarity::Legendary) from.push_back(entry.species);
      // A pool without a legendary entry ends the press here too.
      if (from.empty()) return;
      break;
    case LabTool::MurmurNow: (void)start_murmuration(scene.world); return;
    case LabTool::ShowNow: show_next_figure(scene.visitors->lab_shows, scene.world); return;
  }
  // VisitorNow passes no list at all, while the other tools get here only with a list that has
  // entries. The span looks into `from`, which outlives the call below.
  const auto list = c.tool == LabTool::VisitorNow ? std::nullopt
                                                  : std::optional<std::span<const std::uint64_t>>(from);
  // When no visitor was summoned the roster is left as it is. Unlike visitors_changed, nothing is
  // synced to the settings.
  if (!summon_visitor(wild, scene.tuning.live->get(), list)) return;
  rebuild_visitor_roster(scene);
}

SpeciesGroup species_group(const GroupKey& key) {
  switch (key.kind) {
    case GroupKey::Kind::Tier: return SpeciesGroup{SpeciesGroupKind::Tier, key.tier};
    case GroupKey::Kind::Originals: return SpeciesGroup{SpeciesGroupKind::Originals};
    case GroupKey::Kind::Exotic: return SpeciesGroup{SpeciesGroupKind::Exotic};
  }
  // Reached only by a key whose kind is none of the three named above.
  return {};
}


void tank_dial(App& app, const command::Tank& c) {
  // A tank without the fish dial has none of the three.
  if (app.scene && app.scene->menu->settings.school_state == SchoolState::NoDials) return;
  // The fish count has its own path and skips the step and the follow below.
  if (c.dial == TankDial::Fish) return fish_dial(app, c.step);
  step_school_dial(app, c.dial, c.step);
  // Comes after the step, since it hands the scene the App's new values. Pace and sizes go
  // together whichever of the two was stepped.
  if (app.scene) follow_school_dials(*app.scene, app.settings.pace, app.settings.sizes);
}

// The note without its echo: what it says is already on standard error.
void quiet_note(App& app, std::string text) {
  if (app.scene) show_note(app.scene->menu->menu, app.scene->world.width, app.scene->world.height, std::move(text));
}

// A start-over of the run: the player's files close it, then the run's own state starts afresh.
void prestige(App& app) {
  // Three ways out: no result ends without a word, a result that is not done leaves only its note,
  // and a done one goes on to reset the run.
  std::optional<StartedOver> over = start_player_over(app.saves, *app.session.events, *app.shell.desktop);
  if (!over) return;
  if (!over->done) return quiet_note(app, std::move(over->note));
  // The settings start over before the scene, which is restarted from them. The roster is made
  // last, after the scene and the aquarium are fresh.
  start_settings_over(app);
  if (app.scene) start_scene_over(*app.scene, app.settings, over->count);
  refresh_aquarium(app);
  show_note(app, std::move(over->note));
  if (app.scene) rebuild_scene_roster(*app.scene);
}

}  // namespace

// A count between rungs moves to the nearest rung in the step's direction: 25 goes up to 40 or
// down to 20.
std::uint32_t step_fish_count(std::uint32_t count, bool chosen, Step step) {
  // Until a count has been chosen either step gives 0, whatever `count` holds.
  if (!chosen) return 0;
  if (step == Step::Next) {
    // Going up, the first larger rung wins: 40 gives 80. At 300 or above none is larger, so the
    // count comes back unchanged.
    for (std::uint32_t rung : fish_ladder)
      if (rung > count) return rung;
    return count;
  }
  // Walked from 300 down, so the first smaller rung is the nearest: 150 gives 80. At 5 or below
  // none is smaller and the count stays.
  for (auto it = std::rbegin(fish_ladder); it != std::rend(fish_ladder); ++it)
    if (*it < count) return *it;
  return count;
}

// Builds what a restart runs: this program's own path and those of the given arguments that
// restart_arguments keeps. Without the path there is no request, only the error with its cause.
Result<RestartRequest> restart_request(std::span<const std::string> args) {
  Result<std::string> program = running_program();
  if (!program) return fail("could not find the program to start again: {}", program.error().message);
  std::vector<ProgramArgument> given;
  // Each argument keeps its raw bytes beside a flag for valid UTF-8, so restart_arguments can tell
  // the two sorts apart.
  for (const std::string& arg : args) given.push_back({arg, is_valid_utf8(arg)});
  RestartRequest request{std::move(*program), {}};
  for (ProgramArgument& kept : restart_arguments(given)) request.args.push_back(std::move(kept.bytes));
  return request;
}

// The menu's copy is taken from memory, not from the file, so the panel shows the change even when
// the save failed.
void settings_changed(App& app) {
  save_app_settings(app);
  copy_to_menu(app);
}

void bring_scene_to_settings(App& app) {
  if (!app.scene) return;
  // A program path that cannot be found does not stop the scene: the client line is then built
  // without one. `program` has to live through the call, which only gets a view of it.
  const Result<std::string> program = running_program();
  take_player_settings(*app.scene, app.settings,
                       add_client_line(program ? std::optional<std::string_view>(*program) : std::nullopt));
}

// Without a catch the `themes` are ignored. The sync comes last, so answers pressed and lines said
// in this same step are kept together.
void keep_guide_answers(App& app, bool caught, std::span<const std::string> themes) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  // Settled first, so the lines below meet the guide as the player's presses left it.
  settle_presses(scene);
  // The tenth catch counts the collection the file keeps, which a brought visitor's catch leaves.
  if (caught) {
    (void)say_quiet(scene.menu->guide, app.saves.player ? app.saves.saved : scene.collection, scene.world);
    say_theme_done(scene.menu->guide, themes, scene.world);
  }
  (void)sync_guide_settings(app, scene.menu->guide);
}

void show_note(App& app, std::string text) {
  // Written before the text is moved into the menu's note. Without a scene this is the only place
  // the note appears.
  write_program_line(text);
  if (app.scene) show_note(app.scene->menu->menu, app.scene->world.width, app.scene->world.height, std::move(text));
}

// Expects the new value in app.settings already: the live steps read it from there, and `id` only
// says which part to bring in step.
void apply_setting(App& app, const SettingId& id) {
  app.session.events->record(SettingEvent{session_pref(id)});
  switch (id.kind) {
    case SettingKind::LockInKeys: lock_in_keys_again(app); break;
    case SettingKind::Opacity:
      if (app.scene) follow_opacity(*app.scene, app.settings.opacity);
      break;
    case SettingKind::Glass:
      if (app.scene) follow_glass(*app.scene, app.settings);
      break;
    case SettingKind::Palette:
    case SettingKind::AquariumLook:
    case SettingKind::RingStyle:
    case SettingKind::Font:
    case SettingKind::Outline:
    case SettingKind::NewFishOutline:
    case SettingKind::CatchOutline: bring_look(app); break;
    case SettingKind::Shows:
      if (app.scene) follow_shows(*app.scene, app.settings);
      break;
    case SettingKind::CatchLevel:
      if (app.scene) follow_catch_level(*app.scene, app.settings.catch_level);
      break;
    case SettingKind::Sizes:
      // A tank without dials keeps its sizes, the same guard as in tank_dial; the setting is still
      // saved.
      if (app.scene && app.scene->menu->settings.school_state != SchoolState::NoDials)
        follow_school_dials(*app.scene, app.settings.pace, app.settings.sizes);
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
  // Every case breaks to here, so the change is saved and copied to the menu once, after its live
  // effect.
  settings_changed(app);
}

void run_command(App& app, const MaybeCommand& command) {
  if (!command) return;
  // One row a command and no row for the rest: a new command does not compile until it has its row.
  const auto setting = [&](const auto&) { run_setting_command(app, *command); };
  visit_command(
      *command,
      Rows{
          [&](const command::Toggle& c) { toggle(app, c.id); },
          [&](const command::Opacity& c) { setting(c); },
          [&](const command::Sort& c) { setting(c); },
          [&](const command::CogOpacity& c) { setting(c); },
          [&](const command::LockIn& c) { setting(c); },
          [&](const command::Shows& c) { setting(c); },
          [&](const command::Perf& c) { setting(c); },
          [&](const command::CatchLevel& c) { setting(c); },
          [&](const command::CogCorner& c) { setting(c); },
          [&](const command::Palette& c) { setting(c); },
          [&](const command::AquariumLook& c) { setting(c); },
          [&](const command::RingStyle& c) { setting(c); },
          [&](const command::Font& c) { setting(c); },
          [&](const command::Outline& c) { setting(c); },
          [&](const command::NewFishOutline& c) { setting(c); },
          [&](const command::CatchOutline& c) { setting(c); },
          [&](const command::Link& c) { setting(c); },
          [&](const command::LinkOff& c) { setting(c); },
          [&](const command::Tips& c) { setting(c); },
          [&](const command::NeverAskToMove& c) { setting(c); },
          // Programs are not moved into a folder of applications on this system.
          [&](const command::MoveToApplications&) {},
          [&](const command::MenuTab& c) { setting(c); },
          [&](const command::SubTab& c) { setting(c); },
          [&](const command::Reset& c) { reset(app, c.target); },
          [&](const command::CopyGlass& c) {
            // The note depends on whether the desktop took the text, so a failed copy is not
            // announced as done.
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
            // This row and the two after it work out an edit from the cast and the species hidden
            // now, then leave carrying it out to apply_hidden_edit, which is given the command
            // too.
            if (app.scene) apply_hidden_edit(app, toggle_species(app.scene->school.cast, app.settings.hidden, c.index), *command);
          },
          [&](const command::Group& c) {
            if (app.scene)
              apply_hidden_edit(app, toggle_group(app.scene->school.cast, app.settings.hidden, species_group(c.key)), *command);
          },
          [&](const command::Many& c) {
            // Side::Out is passed as true, to hide the listed species; the other side passes
            // false. Unlike the two toggles above, the outcome wanted is stated outright.
            if (app.scene)
              apply_hidden_edit(app, set_hidden(app.scene->school.cast, app.settings.hidden, c.species, c.side == Side::Out),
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
