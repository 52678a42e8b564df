/*
 * Carries a recording's commands out on its scene. `RecordingDriver` hands each command to
 * `apply_scene_command`, which picks a handler by the command's type; a type without its own
 * handler ends in `left_undone`, and so does a toggle whose switch `toggle` does not list.
 * Handlers change the menu's settings in place, and where the world or the school keeps its own
 * copy of a choice, they update that too.
 */
#include "scene/scene_commands.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "school/visitor_motion.h"
#include "visitors/lab_effects.h"
#include "settings/dials.h"

namespace kelvane {

namespace {

// Joins the lambdas' call operators into one overload set. A handler naming the command's exact
// type wins over the `const auto&` one, which takes only what is left.
template <class... F>
struct Rows : F... {
  using F::operator()...;
};

void left_undone(const Command& command) { write_program_line(left_undone_sentence(command)); }

void flip(Settings& settings, Switch id) { set_switch(settings, id, !switch_on(settings, id)); }

// The switches a recording can show; the window's own (see-through, on top, pass-through ...) stay
// as the options set them.
void toggle(Scene& scene, const command::Toggle& toggle) {
  // `flip` changes the stored setting alone, so some cases do more: ClearCentre is copied to the
  // world after the flip, and InTank derives the roster mode from the flipped setting before the
  // roster is rebuilt. Remember is kept in the admin state, so it is inverted there.
  Settings& settings = scene.menu->settings.settings;
  switch (toggle.id) {
    case Switch::Tips: return toggle_scene_tips(scene);
    case Switch::ClearCentre:
      flip(settings, Switch::ClearCentre);
      scene.world.clear_centre = settings.clear_centre;
      return;
    case Switch::Noticing:
    case Switch::Updates: return flip(settings, toggle.id);
    case Switch::Remember:
      scene.menu->settings.admin.remember = !scene.menu->settings.admin.remember;
      return;
    case Switch::MarkNew:
    case Switch::AgentPill:
    case Switch::TriesLeft:
      flip(settings, toggle.id);
      return;
    case Switch::InTank:
      flip(settings, Switch::InTank);
      scene.school.roster_mode = settings.zazirav_away ? GuideMode::Away : GuideMode::Swims;
      rebuild_scene_roster(scene);
      return;
    default: return left_undone(command::Toggle{toggle.id});
  }
}

}  // namespace

namespace {

void next_corner(Scene& scene) {
  // Wraps round the four corners: 2 goes to 3, and 3 goes to (3 + 1) % 4 = 0.
  const auto next = static_cast<MenuCorner>((static_cast<unsigned>(scene.menu->inputs.corner) + 1) % 4);
  // The corner is held in the panel's inputs and in the settings, so both are written to keep them
  // equal.
  scene.menu->inputs.corner = next;
  scene.menu->settings.settings.cog = next;
}

}  // namespace

std::string left_undone_sentence(const Command& command) {
  return fmt::format("--dwell or --click pressed {}, which a recording leaves as it is", command_text(command));
}

// The setting takes what `toggle_tips` answers instead of being inverted by itself, so it follows
// the guide.
void toggle_scene_tips(Scene& scene) { scene.menu->settings.settings.tips = toggle_tips(scene.menu->guide, scene.world); }

namespace {

class RecordingDriver final : public SceneDriver {
 public:
  void run(Scene& scene, const Command& command) override { apply_scene_command(scene, command); }
  // The terminal only, never lab-spot.txt.
  void lab_note(Scene&, std::string line) override { write_whole_line(lab_line(line)); }
};

}  // namespace

std::unique_ptr<SceneDriver> recording_driver() { return std::make_unique<RecordingDriver>(); }

void apply_scene_command(Scene& scene, const Command& command) {
  visit_command(command, Rows{
                 [&](const command::Toggle& c) { toggle(scene, c); },
                 [&](const command::Strike& c) { strike_visitor(scene.world, c.key); },
                 [&](const command::CogCorner&) { next_corner(scene); },
                 [&](const command::Tips& c) { scene.menu->settings.settings.tips = c.answer; },
                 [&](const command::Focus& c) { press_focus(scene, c.action); },
                 [&](const command::Bait& c) { press_bait(scene, c.action); },
                 [&](const auto&) { left_undone(command); },
             });
}

}  // namespace kelvane
