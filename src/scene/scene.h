#pragma once
// The game's scene: everything a recording (--record, --bench) or the window draws, built once
// before the first frame from its description and the seed alone (nothing read from disk, nothing
// random but the seed), then stepped and drawn frame by frame on its own clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/point_size.h"
#include "menu/cards/picker_entries.h"
#include "menu/page_reach.h"
#include "platform/gpu.h"
#include "render/frame_pixels.h"
#include "render/frame_view.h"
#include "render/frame_damage.h"
#include "render/frame_lists.h"
#include "render/glass.h"
#include "render/quality.h"
#include "render/renderer.h"
#include "render/sprites.h"
#include "render/stopwatch.h"
#include "scene/scene_catch.h"
#include "scene/scene_collection.h"
#include "scene/scene_description.h"
#include "scene/scene_openings.h"
#include "scene/scene_parts.h"
#include "scene/scene_pointer.h"
#include "scene/scene_world.h"
#include "ui/panel_frame.h"
#include "scene/panel_collection.h"
#include "scene/panel_drawn.h"
#include "scene/scene_args.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "school/world.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "tuning/live_tune.h"
#include "visitors/wild_state.h"

namespace kelvane {

class TuningHost;
struct HitRegion;
struct PanelFrame;
class ScenePanel;
struct SceneVisitors;
struct SceneMenu;
struct SceneProps;
struct SceneEvents;

// The look's choices from the command line or the player's settings: both name them alike.
template <class Choices>
void set_look(LookState& look, const Choices& choices, Look aquarium_look) {
  look.light = choices.palette == Look::Light;
  look.aquarium_look = aquarium_look;
  look.ring_style = choices.ring_style;
  look.font = choices.font;
  look.fish_outline = choices.outline;
  look.new_fish_outline = choices.new_fish_outline;
  look.catch_outline = choices.catch_outline;
  look.blue_ink = choices.art == FishArt::BlueInk;
}

// The catch tuning: the live tuning every step reads (the run's own, unless it shares one), and the
// tuning as the cards took it this step, which the panel reads: none before the first step or
// without a live tuning (then the panel reads the shipped one).
// How the scene's frames are drawn, and the frame's lists kept to reuse their memory.
struct SceneDrawing {
  float dpr = 2.0f;  // device pixels a point
  float opacity = 1.0f;  // the fish's
  ViewDials dials;
  RenderDials quality_dials;  // in force now
  bool full_detail = false;   // big fish drawn in full
  FrameSprites sprites;
  std::vector<OverlaySprite> panel_fish;
};

struct SceneTuning {
  std::unique_ptr<LiveTune> own;
  LiveTune* live = nullptr;
  std::shared_ptr<const Tune> now;
};

struct Scene {
  FrameSize frame;
  Renderer renderer;
  Glass glass;  // the menu panel's glass, over the fish
  std::unique_ptr<ScenePanel> panel;  // what the panel's quads keep from frame to frame
  FrameDamage damage;  // where this frame differs from the last one drawn
  LookState look;    // set from the description before anything is drawn
  // The built-in faces alone: a recording's frames do not depend on the machine's fonts.
  UiFonts fonts = load_ui_fonts({});
  GpuTexture texture;  // "record"
  GpuTarget target;
  World world;
  SceneSchool school;
  std::unique_ptr<ScenePointer> pointer = std::make_unique<NoPointer>();
  double dt = 1.0 / 30.0;
  SceneDrawing drawing;
  SceneTuning tuning;  // the catch tuning every step reads
  std::unique_ptr<SceneVisitors> visitors;  // --visit, --release, the catch lab, and the clock with --visitors
  Collection collection;   // what the menu and cards read: the description's (scene_collection), the catches, the sightings
  SceneCatches catches;    // the catch log of the scene's catches
  std::unique_ptr<SceneMenu> menu;    // the menu state and the recorded window's panel inputs
  PanelDrawn drawn;  // the panel as the last frame drew it
  std::unique_ptr<SceneProps> props;        // the focus timer, the worm, the chest and the can
  PanelCollection panel_collection;  // what the panel's Collection tabs read
  std::unique_ptr<SceneEvents> events;  // what the steps asked of the driver since it last took them

  // Made and ended in one unit (scene_life.cpp): every member's constructor and destructor compile
  // there once, not in each unit that holds or ends a scene. The panel, visitors, menu, props and
  // events are held by pointer, made there too, so that a unit reads their
  // headers only when it reaches into them.
  Scene();
  ~Scene();
};

// The frame's size in device pixels for the description, checked against the device.
Result<FrameSize> scene_frame_size(const SceneDescription& description, const Gpu& gpu);

// The number of warm-up steps: fps x warmup rounded, negative as 0, at most 2^32 - 1.
std::uint32_t warmup_steps(std::uint32_t fps, double warmup);

// The scene's pointer, made once the first visitor brought at set-up is known (its key, if any).
using MakeScenePointer = std::function<Result<std::unique_ptr<ScenePointer>>(std::optional<std::string> visitor_key)>;

// Builds the scene and runs its warm-up; a driver's openings, when given, each at its point of the
// set-up.
Result<std::unique_ptr<Scene>> script_scene(const SceneArgs& args, const Gpu& gpu, SchoolSource source,
                                            const MakeScenePointer& make_pointer, SceneOpenings* openings = nullptr);

// One frame's step of the scene by the frame step: the menu's ageing, the visitors, the world, the
// guide, the scroll, the cards, then the pointer's glance and presses.
void step_scene(Scene& scene);
// The same in two stages, for a driver that acts between them: up to and with the cards, then the
// pointer's part.
void step_scene_to_cards(Scene& scene);
void step_scene_pointer(Scene& scene);

// The panel's regions the step's presses go by: the last drawn frame's, else the panel laid out
// once for the step (kept in `drawn.step_hits` until the next step's pointer stage).
std::span<const HitRegion> step_hit_regions(Scene& scene);

// The driver's look at the tuning file, between steps, with the coming step's time: the step reads
// the tuning as it stands and never waits on a file.
void look_at_tuning_file(Scene& scene);

// The menu's panel for the scene as it is now.
PanelFrame scene_menu_panel(Scene& scene);

// The last drawn frame's regions while nothing changed the panel since it was drawn; none when
// the panel must be laid out again to be seen as the next frame shows it.
const std::vector<HitRegion>* current_drawn_hits(const Scene& scene);

// Prepares the frame on the GPU (instances, decals, the panel, the pointer's ring); answers the
// number of sprites.
std::size_t draw_offscreen(Scene& scene);
// The same with the panel given, the menu's (`scene_menu_panel`) or a page drawn in its place; its
// draw list and hit regions are left as drawn, what lasts is moved into the menu's motion.
std::size_t draw_offscreen(Scene& scene, PanelFrame& panel);

// Encodes the frame's passes: the fish (into the glass's "scene" on a frame with frost), then the
// glass's backdrop and the panel's quads over the target; only where the frame differs from the
// last one, whose pixels the target keeps.
void draw_scene_passes(Scene& scene);
// The same between the stopwatch's two timestamps when it has a free slot, whose reading is then
// asked for; without a stopwatch, untimed.
void draw_scene_timed(Scene& scene, std::optional<Stopwatch>& stopwatch);

// New effective quality dials for the world and the frame; answers whether the most-fish cap changed.
bool apply_quality_dials(Scene& scene, const RenderDials& dials);

// The scene's roster made again (`rebuild_school_roster`) with its live tuning's ring size (the
// shipped one for a scene built without a live tuning).
void rebuild_scene_roster(Scene& scene);

// The school's visitors taken again from the wild state, then the roster made again: a visitor
// brought or dropped outside the frame's own visitor step reaches the tank.
void rebuild_visitor_roster(Scene& scene);

// The tank's share of opacity for the fish opacity setting: 1, 0.75, 0.5 or 0.25.
float opacity_share(FishOpacity opacity);

// The tank takes a new size; the target keeps its own.
void resize_scene_tank(Scene& scene, PointSize size);

}  // namespace kelvane
