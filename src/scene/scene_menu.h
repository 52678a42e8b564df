#pragma once
// The scene's menu: the menu state that the scripted options open and the panel inputs of
// the recorded window, the panel frame built from them each frame, and the upkeep of the panel's
// motion after it, as the window does between its frames.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"
#include "scene/scene_description.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/visitor_spot.h"
#include "menu/menu_state.h"
#include "menu/settings_rows.h"
#include "menu/visitor_cues.h"
#include "ui/panel_frame.h"
#include "school/world.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "visitors/lab_ideas.h"

namespace kelvane {

struct SceneMenu {
  MenuState menu;
  PanelInputs inputs;
  SettingsRowsInput settings;  // what the settings rows show: the defaults under the scene's options
  GuideState guide;            // Zazirav's bubble
  LinkSummary link;                        // --link and --client's agent
  std::optional<std::uint32_t> prestige_count;  // the prestige record's count; none without a record
  // The catch lab as the Lab page edits it: its `on` offers the Lab place, as the driver decides.
  LabState lab;
  LabOverlay lab_overlay;                  // the catch lab's over the closed panel, remade each step
  std::optional<SpottedVisitor> spotted;  // a wild visitor wholly in view, for the first-visitor hint
  VisitorCueState cues;        // the visitor cues, beside it
  CueSettings cue_settings;    // what they publish to the world each frame
  std::optional<UpdateAnswer> update;  // --update's answer until Zazirav has said it

  // Made and ended in its own unit: a scene holding one compiles neither.
  SceneMenu();
  ~SceneMenu();
};

// What the Aquarium arrows step through: caught fish, each themed set, the made-up school, each
// curated school, your new school, then the `saved` saved schools.
std::vector<AquariumKind> aquarium_choices(std::size_t saved);

// The settings the recorded scene stands for: the defaults with the options' looks, glass, shows,
// catch level, quality and link; the aquarium choices with the scene's school.
SettingsRowsInput scene_settings(const SceneDescription& options);

// The window chrome: the tank's size, the cog's corner and opacity.
void set_up_scene_chrome(SceneMenu& scene, const SceneDescription& options);

// The panel open or not, the prestige count, --reduce-motion, the settings rows' settings (whose
// aquarium is the menu's aquarium choice) and the glass rows' draft. The driver opens its places,
// pages and cards after it.
void set_up_scene_menu(SceneMenu& scene, const SceneDescription& options);

// The frame's panel for the world as it is now, measured with the scene's fonts in its look (which
// takes the menu's render hint). `glass_look` is the run's glass look.
PanelFrame build_scene_panel(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                             std::uint32_t glass_look);

// After the frame: the keyboard focus kept on a drawn control; the switches' flips, the panel's motion
// and the labels beside fish move on by the frame step.
void keep_panel_motion(SceneMenu& scene, PanelFrame& frame, float dt);

// The menu's clocks between frames: the cog's shown-timer counts down, not below 0.
void age_scene_menu(SceneMenu& scene, float dt);

}  // namespace kelvane
