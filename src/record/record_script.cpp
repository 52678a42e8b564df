/*
 * Plays a recording's scripted input into the scene, one step per frame. hold_back_openings and
 * schedule_script fill the RecordScript before the first step; step_recorded_scene then fires what
 * has come due. Most times are on the scene clock, but the pop waits on the catch card's age.
 * Openings, note, search and pop empty their slot as they fire, and a click leaves its queue, so
 * none of them repeats. Glass copy and paste reach the same script through ScriptDriver.
 */
#include "record/record_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/decimal.h"
#include "base/program_line.h"
#include "menu/cards/catch_card.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_actions.h"
#include "menu/panel_action.h"
#include "menu/panel_pointer.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_presses.h"
#include "school/visitor_motion.h"
#include "settings/dials.h"

namespace kelvane {

namespace {

void say(Scene& scene, std::string text) {
  show_note(scene.menu->menu, scene.world.width, scene.world.height, std::move(text));
}

void copy_glass(Scene& scene, RecordScript& script, const command::CopyGlass& copy) {
  write_program_line(fmt::format("glass settings copied: {}", copy.line));
  script.clipboard = copy.line;
  say(scene, "Glass settings copied");
}

// The line is parsed before any setting is written, so one that fails to parse leaves the glass
// and lens alone and its error becomes the note.
void paste_glass(Scene& scene, const RecordScript& script) {
  if (!script.clipboard) return say(scene, "The clipboard has no text to paste.");
  const Result<Style> read = paste_glass_line(scene.menu->menu.settings_draft.glass, *script.clipboard);
  if (!read) return say(scene, read.error().message);
  // The rows show the settings' glass.
  Settings& settings = scene.menu->settings.settings;
  settings.glass = read->liquid;
  settings.lens = read->lens;
  say(scene, "Glass settings pasted");
}

// --search on the first frame, as keys typed into the menu.
void type_search(Scene& scene, RecordScript& script) {
  if (!script.search_due) return;
  type_scene_search(*scene.menu, scene.world, *script.search_due, scene.pointer->clock);
  script.search_due.reset();
}

// --later's openings when due.
void put_back_openings(Scene& scene, RecordScript& script) {
  if (!script.held_back || !clock_reached(scene.pointer->clock, script.held_back->at)) return;
  // Moving the value out leaves the optional still engaged, so without the reset the next frame
  // would put back moved-from openings.
  put_back_later(*scene.menu, std::move(*script.held_back));
  script.held_back.reset();
}

// --say's note when due, over the middle of the tank.
void fire_note(Scene& scene, RecordScript& script) {
  if (!script.note_due || !clock_reached(scene.pointer->clock, script.note_due->seconds)) return;
  show_note(scene.menu->menu, scene.world.width, scene.world.height, std::move(script.note_due->line));
  script.note_due.reset();
}

// --murmur, --arrange, --show when due, after the note and before an arrival; refusals as lines.
void fire_show_slots(Scene& scene, RecordScript& script) {
  for (const std::string& line : fire_due_shows(script.shows, scene.world, scene.pointer->clock))
    write_program_line(line);
}

// The frame's --click, after the pointer's rest, on the regions the step's presses go by.
void click(Scene& scene, RecordScript& script) {
  // At most one click is pressed per frame: of two due together, the second waits a frame and
  // meets the hit regions as they are after the first.
  if (!click_due(script.clicks, scene.pointer->clock)) return;
  MenuState& menu = scene.menu->menu;
  const Click next = script.clicks.front();
  script.clicks.pop_front();
  press_done(scene, click_at(menu, PanelPoint{next.x, next.y}, step_hit_regions(scene), scene.world, scene.menu->inputs));
}

}  // namespace

namespace {

// Intercepts the two glass commands and hands everything else to the plain recording driver. It
// keeps a reference to the script, which must stay at its address while commands can still run.
class ScriptDriver final : public SceneDriver {
 public:
  explicit ScriptDriver(RecordScript& script) : script_(script), plain_(recording_driver()) {}
  void run(Scene& scene, const Command& command) override {
    if (const auto* copy = command.get_if<command::CopyGlass>()) return copy_glass(scene, script_, *copy);
    if (command.get_if<command::PasteGlass>()) return paste_glass(scene, script_);
    plain_->run(scene, command);
  }
  void lab_note(Scene& scene, std::string line) override { plain_->lab_note(scene, std::move(line)); }

 private:
  RecordScript& script_;
  std::unique_ptr<SceneDriver> plain_;
};

}  // namespace

std::unique_ptr<SceneDriver> recording_script_driver(RecordScript& script) {
  return std::make_unique<ScriptDriver>(script);
}

void hold_back_openings(RecordScript& script, SceneMenu& menu, const Options& options) {
  script.search_due = options.search;
  script.held_back = hold_back_later(menu, options.later, options.warmup);
}

void schedule_script(RecordScript& script, const Options& options) {
  // Option times count from the end of the warm-up: a note at 2 s with a 5 s warm-up is due at
  // scene time 7.
  if (options.say) script.note_due = Say{options.say->seconds + options.warmup, options.say->line};
  script.clicks = scheduled_clicks(options.clicks, options.warmup);
  script.shows = schedule_shows(options);
  // No warm-up is added here, because this time is compared with the catch card's age.
  script.pop_at = options.pop;
}

// With a warm-up of 10, clicks at 3, 1 and 1 become 11, 11 and 13. click_due looks only at the
// front, so unsorted an early click would wait behind a later one.
std::deque<Click> scheduled_clicks(std::span<const Click> clicks, double warmup) {
  std::vector<Click> timed(clicks.begin(), clicks.end());
  for (Click& click : timed) click.seconds += warmup;
  std::ranges::stable_sort(timed, {}, &Click::seconds);
  return {timed.begin(), timed.end()};
}

bool click_due(const std::deque<Click>& clicks, double clock) {
  return !clicks.empty() && clock_reached(clock, clicks.front().seconds);
}

void fire_pop(Scene& scene, RecordScript& script) {
  MenuState& menu = scene.menu->menu;
  if (!script.pop_at || !menu.catch_card || menu.catch_card->age < *script.pop_at) return;
  // Disarms the pop before its outcome is known, so a press that misses is reported once and not
  // tried again.
  const float at = *std::exchange(script.pop_at, std::nullopt);
  const std::vector<HitRegion> hits =
      build_scene_panel(*scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look).hits;
  const LandingBubble bubble = landing_bubble(scene.world, panel_tune(scene.menu->inputs).landing);
  std::optional<PanelAction> pressed;
  if (menu.catch_card->state == 0 && bubble.phase == first_leg) {
    const PanelPoint middle{bubble.centre.x, bubble.centre.y};
    // Searches from the back, so the last region holding the point wins. The search stops there
    // even when game_action yields nothing, which lets a region later in the list block the
    // bubble.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
      if (!it->rect.holds(middle)) continue;
      pressed = game_action(it->action);
      break;
    }
  }
  if (pressed && action_is<act::CatchBubble>(*pressed)) {
    write_program_line(fmt::format("--pop clicked the bubble at t={:.2f}s", scene.pointer->clock));
    pop_release_bubbles(scene.world);
    return;
  }
  const std::string result = pressed ? fmt::format("Some({})", action_text(*pressed)) : "None";
  write_program_line(fmt::format("--pop {}: the click popped no bubble ({})", shortest_decimal(at), result));
}

// The search goes first, so it meets the menu before the held-back openings return, even if both
// fall on the first frame. The click goes last and acts on what the pop and the pointer step left.
void step_recorded_scene(Scene& scene, RecordScript& script) {
  type_search(scene, script);
  put_back_openings(scene, script);
  fire_note(scene, script);
  fire_show_slots(scene, script);
  step_scene_to_cards(scene);
  fire_pop(scene, script);
  step_scene_pointer(scene);
  click(scene, script);
}

}  // namespace kelvane
