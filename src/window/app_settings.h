#pragma once
// The App's settings: past the start that fills them they change here alone, each change made by
// a function with its purpose (a command's step, a switch, a remembered tab, what the visitors, the
// cast or the guide left) and saved through the App's saver as that change always was. Elsewhere
// they are read.

#include <optional>
#include <string>
#include <vector>

#include "menu/command.h"
#include "school/cast.h"
#include "settings/hotkey.h"
#include "settings/setting_id.h"
#include "settings/settings.h"

namespace kelvane {

struct App;
struct Scene;
struct WildState;
struct GuideState;

// The setting commands (Opacity, Sort, CogOpacity, LockIn, Shows, Perf, CatchLevel, CogCorner,
// Palette, AquariumLook, RingStyle, Font, Outline, NewFishOutline, CatchOutline, Link, LinkOff,
// Tips, NeverAskToMove, MenuTab, SubTab): the setting stepped by its rule (clamped, cycled,
// flipped or set), then applied (`apply_setting`) or saved. Any other command changes nothing.
void run_setting_command(App& app, const Command& command);

// A switch's setting turned on or off, and saved with the panel's copy.
void set_setting_switch(App& app, Switch which, bool on);
// The switch's setting turned the other way, and saved.
void flip_setting(App& app, Switch which);

// The window's three modes (Transparent, Above, Through) as the overlay now has them; saved by the
// mode's own path, with the click-through or before the window is made again.
void remember_window_mode(App& app, Switch which, bool on);

// The player's answer about the tips, saved.
void answer_tips(App& app, Tips tips);

// One setting a reset puts back: copied from the defaults, then applied and saved.
void reset_setting(App& app, const SettingId& id);

// The glass being edited kept (its art only while Admin is unlocked), and saved.
void store_glass_style(App& app, const Style& style, bool with_art);

// Admin hidden again: its page left, the captain's glass, the agent link off; saved.
void hide_admin_settings(App& app);

// A link that cannot open turns its setting off, saved (the panel's copy follows the next change).
void turn_link_setting_off(App& app);

// A start-over forgets what the run learnt: the legendary species seen, the visitors counted, the
// hints said and the tips answer; saved.
void start_settings_over(App& app);

// The Pace or Sizes dial of the tank one step, stopping at both ends; saved.
void step_school_dial(App& app, TankDial dial, Step step);

// The species the player keeps out of the tank; whether they changed (then saved).
bool choose_hidden(App& app, std::vector<std::string> hidden);
// The swim counts of the caught school, saved.
void choose_swim_counts(App& app, std::vector<SchoolMember> counts);
// Both at once; whether either changed (then saved).
bool choose_school(App& app, HiddenAndCounts next);

// The aquarium chosen; saved.
void choose_aquarium(App& app, const AquariumKind& choice);
// The player's own school and the saved ones as the editor left them, with the aquarium the menu
// chose (none: as it was); saved.
void keep_own_schools(App& app, std::vector<SchoolMember> mine, std::vector<SavedSchool> saved,
                      const std::optional<AquariumKind>& choice);

// The place the tray opened the menu on, remembered for the next start; saved.
void remember_menu_place(App& app, Place place);

// A captured chord for the back keys or the lock-in keys; saved with the panel's copy.
void choose_hotkey(App& app, HotkeySlot slot, const Hotkey& chord);

// The update the guide has told of, not told again; saved.
void remember_update_told(App& app, std::string version);

// What the guide learnt (the tips answer, the hints said, the notices, the tenth-catch step) kept;
// whether it changed (then saved with the panel's copy).
bool sync_guide_settings(App& app, const GuideState& guide);

// The `banked` setting as the visitors leave it at the end of a run; whether it changed (and the
// settings need saving).
bool keep_banked(Settings& settings, const WildState& visitors);
bool keep_banked(App& app, const WildState& visitors);

// The settings that mirror the visitors (the legendary species seen, the onboarding count, the bank
// and its list) brought in step; whether any changed (and the settings need saving).
bool sync_visitor_settings(Settings& settings, const WildState& visitors);
bool sync_visitor_settings(App& app, const WildState& visitors);

// After a catch the settings keep the scene's hidden list and swim counts (a first catch brings its
// species back, a later one swims one more); whether they changed (and the settings need saving).
bool keep_cast_settings(Settings& settings, const Scene& scene);
bool keep_cast_settings(App& app, const Scene& scene);

}  // namespace kelvane
