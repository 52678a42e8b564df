#pragma once
// The scene as the window drives it: what the window hands over before a step and a frame, the
// player's settings and the tank's dials when the player changes one, and the window's own news
// for the panel, each carried out on the scene's own records. The window reads the scene freely
// but changes it through these (and the scene's other entry points).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catch/catch_level.h"
#include "menu/page_reach.h"
#include "school/pace.h"
#include "settings/hotkey.h"
#include "settings/settings_record.h"
#include "settings/words.h"
#include "theme/look.h"
#include "ui/caption.h"
#include "ui/panel_rect.h"

namespace kelvane {

// Named here by reference or in declarations alone: a unit that calls these includes what it passes.
struct Scene;
struct AquariumKind;
struct Collection;
struct ControlId;
struct Draft;
struct SavedSchool;
struct SchoolMember;
struct UnwindHooks;
struct UpdateAnswer;
enum class AdminKind : std::uint8_t;
enum class RememberedUnlock : std::uint8_t;
enum class ShowFigureKind : std::uint32_t;

// Before the window's step: its time, the wall clock's seconds for the catches, and whether the
// player is at the keyboard (away, the visitors' clock and the bait wait).
void take_step_inputs(Scene& scene, double dt, std::uint64_t wall_seconds, bool player_active);
// After the step: the local minute of the day, for the hour's shows (none: unknown).
void tell_local_minute(Scene& scene, std::optional<std::uint32_t> minutes);
// What the rows show of the run before a frame: keys another program holds, the visitor and bait
// clocks as they run, whether Advanced offers a start-over, and automatic quality's choice.
void show_run_rows(Scene& scene, bool lock_in_taken, bool back_keys_taken, bool prestige_open,
                   std::optional<std::string> auto_quality);

// What the window tells the panel each frame: the tank's size, whether the window is maximised, the
// corner, the button's opacity, the pass-through value, the hotkeys and the lock-in length, and
// whether the pointer is over the window.
struct WindowPanelView {
  float width = 0.0f;
  float height = 0.0f;
  bool maximised = false;
  MenuCorner corner = MenuCorner::BottomRight;
  std::uint32_t cog_opacity = 40;
  bool passing = false;
  Hotkey hotkey = default_back_keys;
  Hotkey lock_in_keys = default_lock_in_keys;
  std::uint32_t lock_in_minutes = 25;
  bool hover = false;
};
// The panel takes the window's view; the short caption bar stays as the look chose it.
void show_window_panel(Scene& scene, const WindowPanelView& view);
// The caption bar's fade and the caption button under the pointer, as the title bar stepped them.
void show_caption(Scene& scene, float fade, std::optional<CaptionButton> hover);
// Input or a message changed what the panel shows between frames: the drawn regions no longer stand.
void panel_changed(Scene& scene);
// Slow-motion focus on or off; whether it is now on.
bool flip_slow_motion(Scene& scene);
// An update found, for Zazirav to tell.
void hand_update(Scene& scene, UpdateAnswer answer);
// What Escape unwinds beyond the menu state: Zazirav's line, shown or waiting, then the glanced
// fish (not glanced again for a few seconds).
UnwindHooks escape_hooks(Scene& scene);
// The hotkey capture's answer: its message shown, and no capture once it has ended.
void answer_key_capture(Scene& scene, bool capturing, std::string message);
// A page key over a page that scrolls (the panel's `reach`, as the key finds it laid out) moves it by
// its view's height; false when the page does not scroll (it turns instead).
bool scroll_a_page(Scene& scene, const std::optional<Reach>& reach, bool down);
// The panel's control a key holds down.
void hold_control(Scene& scene, ControlId control);
// The button went down at `at`: a rest-to-press under way ends, and the press shows from now.
void press_panel(Scene& scene, PanelPoint at);
// The menu button shown for `seconds` though the pointer is elsewhere.
void show_menu_button_for(Scene& scene, float seconds);
// The report form's thumbnail of the last capture (none: no capture).
void show_report_thumbnail(Scene& scene, std::optional<std::vector<std::uint8_t>> thumbnail);
// A report that could not be sent goes back into the open form.
void give_back_report(Scene& scene, Draft draft);

// Once, when the scene is made for the window: the settings rows' copy, the look, the tank's
// opacity, sizes, pace and shows, the centre kept clear, the hidden list, the glass being edited
// and its adapt marker, the line a client adds the link with, the player's schools, the place the
// menu opens on, the aquarium chosen (a made-up school stands in for it) and what Zazirav remembers.
void take_player_settings(Scene& scene, const Settings& settings, std::string connect_text);

// The settings rows show these.
void show_settings(Scene& scene, const Settings& settings);

// What the tank draws over the water and the panel's look.
void follow_look(Scene& scene, const Settings& settings);
// How often the murmurations, shapes and text shows come.
void follow_shows(Scene& scene, const Settings& settings);
// The tank's share of opacity.
void follow_opacity(Scene& scene, FishOpacity opacity);
// The liquid and lens of the glass being edited.
void follow_glass(Scene& scene, const Settings& settings);
// The art of the glass being edited (Admin unlocked).
void follow_glass_art(Scene& scene, FishArt art);
// The fights of visitors that come from now on.
void follow_catch_level(Scene& scene, CatchLevel level);
// The tank's pace and sizes.
void follow_school_dials(Scene& scene, Pace pace, Sizes sizes);
// The centre kept clear while the switch is on or the focus timer runs.
void follow_clear_centre(Scene& scene, bool clear_centre);
// Zazirav's notices on or off.
void follow_notices(Scene& scene, bool on);
// Zazirav away from the tank or swimming in it; the roster made again.
void follow_guide_away(Scene& scene, bool away);
// The player's tips answer, which the guide keeps.
void take_tips_answer(Scene& scene, Tips tips);
// The next step hands out the school afresh, read as the settings now say.
void read_school_again(Scene& scene);
// The colours real fish show only, or all of them: the collection shown (`kept`: the collection the
// files keep), the visitors' colours and the caught school's pairs.
void follow_real_only(Scene& scene, bool on, const Collection& kept);
// The species kept out of the tank and the swim counts, for the cast and the next catch.
void follow_hidden(Scene& scene, const std::vector<std::string>& hidden, const std::vector<SchoolMember>& counts);
// The cast made anew from the settings and the run's collection (a brought visitor's catch, never
// saved, counts too), taken by the live source with the player's own and saved schools, and the
// roster made again.
void remake_scene_cast(Scene& scene, const Settings& settings);
// A hide edit went through: the picker's refusal note goes.
void clear_refused_pick(Scene& scene);
// The made-up school's fish count: the dial's copy, and the school resized at the next step.
void set_demo_fish(Scene& scene, std::uint32_t count);
// A figure in the open water beside the panel, at `time_of_day` seconds.
void show_figure_beside_panel(Scene& scene, ShowFigureKind kind, double time_of_day);
// The aquarium chosen: the menu's, and a source that follows the aquarium's members.
void follow_aquarium(Scene& scene, const AquariumKind& choice);
// The player's own school and the saved ones, for a source that follows the aquarium.
void follow_own_schools(Scene& scene, const std::vector<SchoolMember>& mine, const std::vector<SavedSchool>& saved);

// The Admin kind for the menu's category and its rows; a kind other than locked drops what was typed.
void show_admin_kind(Scene& scene, AdminKind kind);
// The run's choice to remember the coming unlock, flipped.
void flip_remember_unlock(Scene& scene);
// What came of remembering the unlock, which the Admin rows say.
void note_remembered_unlock(Scene& scene, RememberedUnlock remembered);
// Admin hidden: the menu leaves its page and the glass being edited is the captain's.
void leave_admin(Scene& scene);

// A start-over of the run: nothing caught or logged, the menu and Zazirav back at their start with
// the prestige `count` shown, the visitors afresh, the caught school empty.
void start_scene_over(Scene& scene, const Settings& settings, std::uint32_t count);

}  // namespace kelvane
