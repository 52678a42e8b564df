/*
 * Changes the App's stored settings and sees that the change is saved or reported. A menu command
 * enters at run_setting_command, which picks a row by the command's type, works out the new value,
 * writes it to `app.settings` and then applies or saves it. The write has to come first, because
 * the apply and save calls are given the App and not the value. Other callers use the functions
 * further down directly. Those that mirror the visitors or the cast only write and return whether
 * anything changed, which leaves the saving to their caller.
 */
#include "window/app_settings.h"

#include <algorithm>
#include <utility>

#include "catch/wild_pool.h"
#include "collection/collection_sort.h"
#include "menu/guide/guide_bubble.h"
#include "scene/scene_window.h"
#include "scene/scene_parts.h"
#include "settings/words.h"
#include "visitors/visitor_clock.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/player_saves.h"

namespace kelvane {

namespace {

// Joins several lambdas into one object that can be called with any of their parameter types. The
// using line brings every base's call operator into one overload set; without it the calls would
// be ambiguous. An exact command type wins over a generic `const auto&` row, which takes what is
// left.
template <class... F>
struct Rows : F... {
  using F::operator()...;
};

// One step along `count` choices, stopping at both ends.
template <class E>
E clamped(E value, std::uint8_t count, Step step) {
  // Worked out in int, so a step back from 0 gives -1 and is held at 0 instead of wrapping. With 4
  // choices, a step on from 3 gives 4 and is held at 3.
  const int at = static_cast<int>(value) + (step == Step::Next ? 1 : -1);
  return static_cast<E>(std::clamp(at, 0, count - 1));
}

// One step along `count` choices, wrapping round.
template <class E>
E cycled(E value, std::uint8_t count, Step step) {
  // A step back is made as count - 1 steps forward, because % of a negative number stays negative
  // in C++. With 3 choices, back from 0 is (0 + 2) % 3 = 2, and on from 2 is 3 % 3 = 0.
  const int at = static_cast<int>(value) + (step == Step::Next ? 1 : count - 1);
  return static_cast<E>(at % count);
}

// The other of two choices, whichever way the arrow points.
template <class E>
E flipped(E value) {
  // Any value but 0 goes to 0, so the result is one of the two choices whatever was stored.
  return static_cast<E>(static_cast<int>(value) == 0 ? 1 : 0);
}

// Also brings the panel's copy up to date, which a direct save_app_settings call leaves for the
// next change.
void save(App& app) { settings_changed(app); }

// For settings named by their kind alone. Shows and performance dials build their own id, which
// also says which show or dial is meant.
void apply(App& app, SettingKind kind) { apply_setting(app, SettingId::plain(kind)); }

void remember_sub_tab(App& app, const SubTabChoice& choice) {
  Settings& s = app.settings;
  if (choice.kind == SubTabChoice::Kind::Settings) {
    s.menu_tab = Place::Settings;
    s.settings_tab = choice.category;
  } else {
    // The inner tab is stored as given and the outer place is worked out from it, so the two
    // agree. Dive and Grid share one place, and a tab without a case counts as Aquarium.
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

void step_shows(App& app, const command::Shows& c) {
  // A reference into the settings, so the assignment below changes the chosen show's own field. A
  // kind that is neither of the two tested means the text show.
  Every& every = c.kind == ShowsKind::Murmurations ? app.settings.murmurations
                 : c.kind == ShowsKind::Shapes    ? app.settings.shapes
                                                  : app.settings.text;
  // The row offers its first five choices.
  const Every next = clamped(every, 5, c.step);
  // At index 4 a step on gives 5, held at 4, and the command ends with nothing applied.
  if (next == every) return;
  every = next;
  apply_setting(app, SettingId::shows(c.kind));
}

// sync_agent_link is given no level, so the new one must be in the settings before it runs.
void link_level(App& app, LinkLevel level) {
  app.settings.agent_link = level;
  save(app);
  sync_agent_link(app);
}

}  // namespace

// The numbers passed to clamped and cycled are the counts of choices: a choice added to one of
// these enums cannot be reached by stepping until its count here grows too.
void run_setting_command(App& app, const Command& command) {
  Settings& s = app.settings;
  visit_command(
      command,
      Rows{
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
          [&](const command::Shows& c) { step_shows(app, c); },
          [&](const command::Perf& c) {
            s.quality = step_quality_dial(s.quality, c.dial, c.step);
            // Only the Quality dial restarts the governor, and it does so after the new value is
            // stored.
            if (c.dial == Dial::Quality) restart_quality_governor(app.frame);
            apply_setting(app, SettingId::perf(c.dial));
          },
          [&](const command::CatchLevel& c) {
            s.catch_level = clamped(s.catch_level, 3, c.step);
            apply(app, SettingKind::CatchLevel);
          },
          [&](const command::CogCorner&) {
            // The command carries no step, so the corner moves on by one and returns from index 3
            // to 0.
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
            // A running scene takes the answer at once; without one it is still saved.
            if (app.scene) take_tips_answer(*app.scene, c.answer);
            save(app);
          },
          [&](const command::NeverAskToMove&) {
            s.never_ask_move = true;
            save(app);
          },
          [&](const command::MenuTab& c) {
            // The Lab is never where the menu opens.
            if (c.place == Place::Lab) return;
            s.menu_tab = c.place;
            save(app);
          },
          [&](const command::SubTab& c) { remember_sub_tab(app, c.choice); },
          [](const auto&) {},
      });
}

void set_setting_switch(App& app, Switch which, bool on) {
  set_switch(app.settings, which, on);
  save(app);
}

void flip_setting(App& app, Switch which) { set_setting_switch(app, which, !switch_on(app.settings, which)); }

void remember_window_mode(App& app, Switch which, bool on) { set_switch(app.settings, which, on); }

void answer_tips(App& app, Tips tips) {
  app.settings.tips = tips;
  save(app);
}

void reset_setting(App& app, const SettingId& id) {
  // A default-built Settings supplies the values, so changing a member's default also changes what
  // a reset gives.
  const Settings defaults;
  copy_setting(id, defaults, app.settings);
  apply_setting(app, id);
}

void store_glass_style(App& app, const Style& style, bool with_art) {
  app.settings.glass = style.liquid;
  app.settings.lens = style.lens;
  if (with_art) app.settings.art = style.art;
  save(app);
}

void hide_admin_settings(App& app) {
  Settings& s = app.settings;
  s.admin = false;
  // A remembered tab on the page being hidden moves to Window; another tab stays as it was.
  if (s.settings_tab == Category::Admin) s.settings_tab = Category::Window;
  const Style captain{};
  s.glass = captain.liquid;
  s.lens = captain.lens;
  s.art = captain.art;
  s.agent_link = LinkLevel::Off;
  save(app);
}

void turn_link_setting_off(App& app) {
  app.settings.agent_link = LinkLevel::Off;
  save_app_settings(app);
}

void start_settings_over(App& app) {
  Settings& s = app.settings;
  // Only these five fields go back. Looks, dials, the hidden list and the schools are kept.
  s.legends_seen.clear();
  s.visitors = 0;
  s.visitor_hint = false;
  s.tips = Tips::Unasked;
  s.zazirav_quiet = false;
  save(app);
}

void step_school_dial(App& app, TankDial dial, Step step) {
  Settings& s = app.settings;
  switch (dial) {
    // Returns before the save: fish_dial steps that count in the scene instead.
    case TankDial::Fish: return;
    case TankDial::Pace: s.pace = clamped(s.pace, 4, step); break;
    case TankDial::Sizes: s.sizes = clamped(s.sizes, 3, step); break;
  }
  save(app);
}

bool choose_hidden(App& app, std::vector<std::string> hidden) {
  // Vectors compare in order, so the same species listed in another order count as a change and
  // are saved.
  if (hidden == app.settings.hidden) return false;
  app.settings.hidden = std::move(hidden);
  save(app);
  return true;
}

void choose_swim_counts(App& app, std::vector<SchoolMember> counts) {
  app.settings.school_counts = std::move(counts);
  save(app);
}

bool choose_school(App& app, HiddenAndCounts next) {
  // Compared before the moves below, which take the contents out of `next`. Both lists are then
  // replaced under one save, so a hidden species and its count are stored together.
  if (next.hidden == app.settings.hidden && next.counts == app.settings.school_counts) return false;
  app.settings.hidden = std::move(next.hidden);
  app.settings.school_counts = std::move(next.counts);
  save(app);
  return true;
}

void choose_aquarium(App& app, const AquariumKind& choice) {
  app.settings.aquarium = choice;
  save(app);
}

void keep_own_schools(App& app, std::vector<SchoolMember> mine, std::vector<SavedSchool> saved,
                      const std::optional<AquariumKind>& choice) {
  // The lists came in by value, so these moves take from copies and leave the menu's own lists
  // whole when own_command passes them.
  app.settings.school_mine = std::move(mine);
  app.settings.school_saved = std::move(saved);
  if (choice) app.settings.aquarium = *choice;
  save(app);
}

void remember_menu_place(App& app, Place place) {
  app.settings.menu_tab = place;
  save_app_settings(app);
}

void choose_hotkey(App& app, HotkeySlot slot, const Hotkey& chord) {
  (slot == HotkeySlot::BackKeys ? app.settings.hotkey : app.settings.lock_in_keys) = chord;
  // Saved and handed to the panel, so the row shows the new keys.
  save(app);
}

void remember_update_told(App& app, std::string version) {
  app.settings.update_told = std::move(version);
  save_app_settings(app);
}

bool sync_guide_settings(App& app, const GuideState& guide) {
  // keep_guide_settings both copies and reports, so an unchanged guide ends here without a save.
  if (!keep_guide_settings(app.settings, guide)) return false;
  save(app);
  return true;
}

bool keep_banked(Settings& settings, const WildState& visitors) {
  std::vector<std::string> banked = banked_keys(visitors);
  if (banked == settings.banked) return false;
  settings.banked = std::move(banked);
  return true;
}

bool keep_banked(App& app, const WildState& visitors) { return keep_banked(app.settings, visitors); }

bool sync_visitor_settings(Settings& settings, const WildState& visitors) {
  bool changed = false;
  // The species are turned into slugs before the comparison, since the settings hold them as text.
  if (std::vector<std::string> legends = species_slugs(visitors.draw.legends_seen); legends != settings.legends_seen) {
    settings.legends_seen = std::move(legends);
    changed = true;
  }
  if (visitors.early_count != settings.visitors) {
    settings.visitors = visitors.early_count;
    changed = true;
  }
  // The setting is a plain on or off: on whenever the visitors' bank holds a value, whatever is in
  // it.
  if (visitors.bank.has_value() != settings.bank) {
    settings.bank = visitors.bank.has_value();
    changed = true;
  }
  // keep_banked stands on the left because || skips its right side once the left is true. The
  // other way round, an earlier change would leave the banked list out of the settings.
  return keep_banked(settings, visitors) || changed;
}

bool sync_visitor_settings(App& app, const WildState& visitors) { return sync_visitor_settings(app.settings, visitors); }

bool keep_cast_settings(Settings& settings, const Scene& scene) {
  // Both must match for no change; if either differs, both are copied. Here the scene leads and
  // the settings follow, the opposite of refresh_aquarium.
  if (settings.hidden == scene_hidden(scene) && settings.school_counts == scene_cast(scene).counts) return false;
  settings.hidden = scene_hidden(scene);
  settings.school_counts = scene_cast(scene).counts;
  return true;
}

bool keep_cast_settings(App& app, const Scene& scene) { return keep_cast_settings(app.settings, scene); }

}  // namespace kelvane
