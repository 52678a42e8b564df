#pragma once
// A few of the scene's parts, one at a time, for a unit that reads or sets them without compiling
// the whole Scene (scene/scene.h) and everything it holds: the window's units and the App's tests
// that reach a scene's world, renderer, menu or visitors and little else.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct Scene;
struct World;
struct Renderer;
struct MenuState;
struct PanelInputs;
struct GuideState;
struct AdminState;
struct LabState;
struct WildState;
struct PanelFrame;
struct FrameSize;
struct Cast;

World& scene_world(Scene& scene);
Renderer& scene_renderer(Scene& scene);
float scene_dpr(const Scene& scene);
const FrameSize& scene_frame(const Scene& scene);
// The school's cast: the fish it may show, owned and caught.
Cast& scene_cast(Scene& scene);
const Cast& scene_cast(const Scene& scene);
// The fish kept out of the cast (--hidden; the window: the settings').
const std::vector<std::string>& scene_hidden(const Scene& scene);

// The menu's state, the recorded window's panel inputs, Zazirav's bubble, the settings rows' Admin
// state and the catch lab as the Lab page edits it.
MenuState& scene_menu_state(Scene& scene);
PanelInputs& scene_panel_inputs(Scene& scene);
GuideState& scene_guide(Scene& scene);
AdminState& scene_admin(Scene& scene);
LabState& scene_lab(Scene& scene);
// The prestige record's count; none without a record.
std::optional<std::uint32_t> scene_prestige_count(const Scene& scene);

// The wild visitors' state.
WildState& scene_wild(Scene& scene);

// Whether the scene holds a bait (the worm and chest of the bait options, or the player's).
bool scene_holds_bait(const Scene& scene);

// Keeps a drawn frame's regions and pages for the input until the next frame, at the panel's
// generation now.
void keep_drawn_panel(Scene& scene, PanelFrame& panel);

}  // namespace kelvane
