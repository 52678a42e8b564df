#pragma once
// Zazirav's one speech bubble: what he says, where it points, how long it stays, the line that
// waits for him to swim into view while he lives away, the triggers that make him speak, and what
// his buttons and the tips switch do. Drawing is guide_draw's; noticing visitors is visitor_cues'.
//
// The state is its own record (`GuideState`), held beside the menu state by whoever runs the
// frame. Presses on the panel reach it as `GuidePress`es that the menu queues and
// `apply_guide_press` carries out.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/version_number.h"
#include "collection/collection.h"
#include "menu/menu_state.h"
#include "school/vec2.h"
#include "school/world.h"
#include "settings/settings_record.h"

namespace kelvane {

enum class BubbleKind : std::uint8_t { Tour = 0, Hint = 1, TourOffer = 2, MoveOffer = 3, Remark = 4, Update = 5 };

inline constexpr float hint_hold = 20.0f;
inline constexpr float update_hold = 45.0f;
inline constexpr float remark_hold = 6.0f;
inline constexpr std::uint8_t tour_pages = 4;

struct GuideBubble {
  BubbleKind kind = BubbleKind::Tour;
  std::uint8_t page = 0;  // Tour: 0 to 3
  std::string text;       // Hint, Remark, Update
  std::string link;       // Update; empty for none
  float hold = 0.0f;      // seconds left: Hint, Remark, Update
  friend bool operator==(const GuideBubble&, const GuideBubble&) = default;
};

GuideBubble tour_bubble(std::uint8_t page);
GuideBubble hint_bubble(std::string text);
GuideBubble remark_bubble(std::string text);
GuideBubble offer_bubble(BubbleKind kind);  // TourOffer or MoveOffer

struct GuideState {
  std::optional<GuideBubble> shown;
  bool anchored = false;
  Vec2 anchor;  // points, the tank's
  std::optional<GuideBubble> waiting;  // only while he is away
  bool away = false;
  bool visitor_hint_given = false;
  bool dart_hint_given = false;
  bool notices_off = false;
  bool quiet = false;    // the tenth-catch step has happened
  bool offered = false;  // this run
  bool move_wanted = false;
  Tips tips = Tips::Unasked;
  std::optional<std::string> collection_note;  // the key of the note the start-up left to say
};

// The flags as the settings keep them.
GuideState guide_state_from(const Settings& settings);
// The guide takes the flags the settings keep, and keeps the bubbles of this run.
void take_guide_settings(GuideState& guide, const Settings& settings);
// The settings take what the guide has learnt (the tips answer, the hints said, the notices and the
// tenth-catch step); whether any changed, so the caller saves.
bool keep_guide_settings(Settings& settings, const GuideState& guide);

// The first plain Zazirav that is not leaving, or nullptr.
const Fish* find_zazirav(const World& world);
// Presence above 0.5, strictly inside the tank.
bool zazirav_in_view(const World& world, const Fish& zazirav);

// The waiting bubble, else the shown one.
const GuideBubble* latest_bubble(const GuideState& guide);
// A tour, an offer or an update stands in the way; a hint or remark is replaced.
bool hint_blocked(const GuideState& guide);

// For whoever closes things one at a time (Escape): the bubble goes first.
bool guide_bubble_shown(const GuideState& guide);
void close_guide_bubble(GuideState& guide);
// The world is told he talks while a bubble other than a remark shows.
bool guide_talking(const GuideState& guide);
// While he is away the roster keeps him for a bubble shown or waiting.
bool guide_wants_him(const GuideState& guide);

void say_line(GuideState& guide, GuideBubble bubble, const World& world);
bool say_hint(GuideState& guide, std::string_view text, const World& world);
bool say_hint_text(GuideState& guide, std::string text, const World& world);

// The triggers, in the frame's order; each answers whether the caller has a setting to save.
// Tenth catch: the caller copies `notices_off` into zazirav_notices and `quiet` into zazirav_quiet.
bool say_quiet(GuideState& guide, const Collection& collection, const World& world);
// A finished theme: the first completed theme's name goes into "theme done".
void say_theme_done(GuideState& guide, std::span<const std::string> completed, const World& world);
// The collection note the start-up left, tried each frame until said.
void say_collection_note(GuideState& guide, const World& world);

struct UpdateAnswer {
  VersionNumber version;
  std::string note;
  std::string link;
};
enum class UpdateOutcome : std::uint8_t { Waits, Said, Dropped };
// Said: the caller writes the version into update_told, drops the answer and saves.
UpdateOutcome say_update(GuideState& guide, const UpdateAnswer& answer, bool update_check, const World& world);
// Said: the caller sets visitor_hint (dart_hint) and saves.
bool say_first_visitor(GuideState& guide, bool visitor_in_tank, const World& world);
bool say_first_dart(GuideState& guide, bool beginner_darted, const World& world);
void say_offers(GuideState& guide, const World& world);

// What the frame tells the triggers, and what they ask the caller to save.
struct GuideTriggerInputs {
  bool catch_landed = false;                     // a catch landed this frame
  const Collection* collection = nullptr;        // the saved collection, for the tenth catch
  std::span<const std::string> completed_themes;  // by a catch counting for the saved collection
  const UpdateAnswer* update = nullptr;           // the update check's answer, if it holds one
  bool update_check = true;                       // the setting
  bool visitor_in_tank = false;
  bool beginner_darted = false;
};
struct GuideTriggerSaves {
  bool quiet = false;         // zazirav_quiet and zazirav_notices
  UpdateOutcome update = UpdateOutcome::Waits;  // Said: update_told; Said or Dropped: the answer goes
  bool visitor_hint = false;
  bool dart_hint = false;
};
// The seven triggers in the frame's order: the tenth catch, a finished theme, the collection note,
// a new version, the first visitor, the first dart, the offers.
GuideTriggerSaves run_guide_triggers(GuideState& guide, const GuideTriggerInputs& in, const World& world);

// The pointer held him until he froze: the cog shows, and the tour opens over nothing or a remark.
void open_guide_on_hover(GuideState& guide, MenuState& menu, const World& world);
// A click on him, or the menu's AskZazirav: the tour at page 0 unless a tour shows; nothing
// without a Zazirav in the tank.
void open_guide(GuideState& guide, MenuState& menu, const World& world);
// The same opening at a given point of him (a click there, or the recording's set-up).
void click_guide_fish(GuideState& guide, MenuState& menu, Vec2 at);

// The bubble's step after the world's: a waiting line shows once he is in view, a remark follows
// him, timed lines run down.
void step_guide_line(GuideState& guide, float dt, const World& world);

// A button of the shown bubble, on the guide alone (a press with nothing shown does nothing). What
// the press asks of the game (the menu on the collection, the tips answer, never asking to move,
// moving) is the `Command` the menu's press gives (`guide_button`).
void guide_button_pressed(GuideState& guide, GuideButton button);

// The tips switch: on says the tour offer at once; off closes the shown and the waiting bubble.
Tips toggle_tips(GuideState& guide, const World& world);

// Carries out one press the menu queued for him.
void apply_guide_press(GuideState& guide, MenuState& menu, const World& world, const GuidePress& press);

}  // namespace kelvane
