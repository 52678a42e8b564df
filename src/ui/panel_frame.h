#pragma once
// One frame of the menu panel as plain data: what it draws (in painter's order), what it answers to
// (hit regions, later ones on top), and the side lists that its widgets and the renderer read to
// animate. The menu fills it from nothing every frame; the renderer turns the draw list into glass
// quads and the window hit-tests the regions. Nothing here outlives the frame: what lasts between
// frames lives in the menu state and is copied in when the frame begins.
//
// Rectangles are in points (left, top, width, height) in the tank's coordinates. Colours are straight
// rgba from 0 to 1 (palette words divided by 255); the Light look's glass fill may exceed 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <utility>
#include <vector>

#include "render/gpu_vec.h"
#include "ui/panel_rect.h"
#include "ui/ui_action.h"
#include "species/species_table.h"
#include "text/text_style.h"

namespace kelvane {

// The draw commands, one record each; the variant's index is the kind the renderer switches on.
namespace cmd {

// 0: a glass card, optionally joined to a shape. `form` -1 is the card alone; the values fill the
// shape's slots in order:
//   0 round lens: radius, neck, middle x, middle y
//   1 chat pointer (a tail): neck, tip x, tip y
//   2 stem and bulb: neck, bulb left, top, width, height
//   3 pill toward a band: pill corner radius, neck (corner softness), pill left, top, width, height
struct Card {
  std::int32_t form = -1;
  std::array<float, 6> values{};
  PanelRect rect;
  float radius = 0.0f;
  Vec4f fill{};            // rgb and alpha
  Vec4f shade{};           // the hairline: rgb, and its strength as alpha
  float rim = 0.6f;        // the rim light's strength
  bool operator==(const Card&) const = default;
};

// 1: a pane of glass for a pressable control; the renderer adds the pointer's light and the rest
// and press light.
struct Control {
  Vec4f under{};  // the sheet's glass tint laid under the pane
  PanelRect rect;
  float radius = 0.0f;
  Vec4f tint{};
  Vec4f border{};  // hairline
  float light = 1.0f;
  bool operator==(const Control&) const = default;
};

// 2: a box. A fill and rim both zero draws nothing but still counts as glass.
struct GlassRect {
  PanelRect rect;
  Vec4f fill{};
  Vec4f rim{};
  float rim_width = 0.0f;
  float radius = 0.0f;
  bool operator==(const GlassRect&) const = default;
};

// 3: a run of text; `left` and `top` are the edges of its line box. The only command owning memory.
struct Text {
  std::string text;
  TextStyle style;
  float left = 0.0f;
  float top = 0.0f;
  Vec4f colour{};
  bool operator==(const Text&) const = default;
};

// 4: a circle outline.
struct Ring {
  PanelPoint centre;
  float radius = 0.0f;
  Vec4f colour{};
  float line_width = 1.0f;
  bool operator==(const Ring&) const = default;
};

// 5: a fish shown on the panel, drawn by the fish renderer between the panel's quads; it also marks
// where those fish go in the painter's order.
struct FishPicture {
  PanelRect rect;
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  float opacity = 1.0f;
  std::uint16_t flags = 0;
  bool operator==(const FishPicture&) const = default;
};

// A fish picture's flag for a fish not met yet: the renderer draws it as a silhouette.
inline constexpr std::uint16_t picture_unknown = 1;

// 6: a sheet's frosted backdrop.
struct Sheet {
  PanelRect rect;
  float radius = 32.0f;
  bool operator==(const Sheet&) const = default;
};

}  // namespace cmd

using DrawCommand = std::variant<cmd::Card, cmd::Control, cmd::GlassRect, cmd::Text, cmd::Ring,
                                 cmd::FishPicture, cmd::Sheet>;

enum class DrawKind : std::uint8_t { Card = 0, Control = 1, GlassRect = 2, Text = 3, Ring = 4, FishPicture = 5, Sheet = 6 };

inline DrawKind draw_kind(const DrawCommand& command) { return static_cast<DrawKind>(command.index()); }

// A region and what a press on it does; `id` is its action's, beside the rect for the lookups.
struct HitRegion {
  HitRegion() = default;
  HitRegion(PanelRect rect, UiAction action);
  PanelRect rect;
  UiAction action;  // its id is the control's
};

// A run of draw commands [first, end).
struct DrawRange {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const DrawRange&) const = default;
};

// A clip span: the commands of `range` are drawn only inside `rect`.
struct ClipSpan {
  PanelRect rect;
  DrawRange range;
};

// A scrolling page's figures for the window's wheel and pointer: the dive view's band marks
// (band, top), the view, the largest offset and one step.
struct ScrollRecord {
  std::vector<std::pair<std::uint8_t, float>> band_marks;
  PanelRect view;
  float largest = 0.0f;
  float step = 48.0f;
  // The side pane beside the body, with its own largest offset, for the wheel.
  std::optional<PanelRect> side_view;
  float side_largest = 0.0f;
};

// A group of consecutive draw commands that opens and closes as one (a card, a page, a bubble).
// Its identity is its kind, and also `index` for kinds 3, 4, 9 and 11.
struct PanelGroup {
  std::optional<ControlId> action;  // the control the group belongs to
  PanelRect rect;
  DrawRange range;
  float delay = 0.0f;  // seconds before it starts to open
  std::uint8_t kind = 0;
  std::uint8_t index = 0;
};

struct GroupIdentity {
  std::uint8_t kind = 0;
  std::uint8_t index = 0;  // 0 unless the kind is told apart by it
  bool operator==(const GroupIdentity&) const = default;
};

// A group's opening or closing, kept by the menu from frame to frame.
struct GroupTransition {
  PanelRect source;  // where an opening grows from
  PanelRect rect;    // where a closing shrinks into
  float seconds = 0.0f;
  std::uint8_t kind = 0;
  std::uint8_t index = 0;
  bool closing = false;
  std::optional<ControlId> action;
};

struct SwitchState {
  ControlId id;
  bool on = false;
  float change_seconds = 0.22f;  // how long a flip of it is kept (its rules')
};

struct SwitchAnimation {
  ControlId id;
  float seconds = 0.0f;
  bool on = false;
};

// Springs toward 1 while the pointer is on the control, back toward 0 after it leaves.
struct HoverAmount {
  ControlId id;
  float amount = 0.0f;
  float velocity = 0.0f;
};

// A control and the seconds since the pointer arrived on it (a hover), since it was pressed (a
// press), or since a change of its state.
struct ActionTime {
  ControlId id;
  float seconds = 0.0f;
};

struct Highlight {
  ControlId id;
  float amount = 0.0f;
};

// A control moving to a new place: from where it stood under its last group action.
struct MoveAnimation {
  ControlId id;
  ControlId group;
  PanelRect from;
  PanelRect to;
  float seconds = 0.0f;
};

struct PlacedControl {
  ControlId id;
  ControlId group;
  PanelRect rect;
};

struct LastPress {
  ControlId id;
  PanelRect rect;
  float seconds = 0.0f;
};

struct RestTarget {
  ControlId id;
  float progress = 0.0f;  // 0 to 1
};

struct OpeningSlide {
  bool on = false;
  float seconds = 0.0f;  // since the panel began to open
};

// Where a lab label stood beside its fish, remembered for the next frame.
struct LabelPlace {
  std::string key;
  float dx = 0.0f;
  float dy = 0.0f;
  bool below = false;
  std::uint8_t row = 0;
  std::int8_t column = 0;
};

// Its copy, move and destroy are defined once, in panel_frame.cpp, rather than inlined over all these
// lists in every unit that builds or keeps a frame.
struct PanelFrame {
  PanelFrame();
  PanelFrame(const PanelFrame& other);
  PanelFrame(PanelFrame&& other) noexcept;
  PanelFrame& operator=(const PanelFrame& other);
  PanelFrame& operator=(PanelFrame&& other) noexcept;
  ~PanelFrame();

  std::vector<DrawCommand> draw;
  std::vector<HitRegion> hits;
  std::vector<PanelRect> sheets;
  std::vector<PanelRect> glass_rects;  // GlassRect commands and hover glows
  // Switches: this frame's, the last frame's, the running animations; none animate when set.
  std::vector<SwitchState> switches;
  std::vector<SwitchState> last_switches;
  std::vector<SwitchAnimation> switch_animations;
  bool no_animation = false;
  // Animation state as the frame begins.
  std::vector<HoverAmount> hover_amounts;
  std::vector<ActionTime> hovers;   // kept 0.6 s
  std::vector<ActionTime> presses;  // kept 0.98 s
  std::vector<PanelGroup> previous_groups;
  std::vector<MoveAnimation> moves;
  std::optional<ControlId> previous_hover;
  std::optional<LastPress> last_press;
  std::vector<PlacedControl> places;
  std::optional<RestTarget> rest;
  std::uint32_t page_count = 1;  // the open page's pages (1 while it scrolls)
  std::optional<ScrollRecord> scroll;  // while a scrolling page is open
  std::optional<ClipSpan> body_clip;
  std::optional<ClipSpan> side_clip;
  std::optional<HitRegion> help_shown;  // the help bubble's `Help` and its label's region, for its timer
  std::vector<PanelGroup> groups;
  std::vector<DrawRange> aquarium_ranges;  // drawn in the aquarium's look
  std::vector<LabelPlace> label_places;
  std::string view_key;
  std::optional<UiAction> escape_action;  // what the Escape key presses instead of going back
  DrawRange panel_hits;  // the hit regions of the open panel's side list and page, where Tab starts
  // Read by the renderer's motion and transitions.
  bool reduced_motion = false;
  std::vector<PanelRect> controls;  // boxes of controls that may turn into glass
  std::vector<Highlight> highlights;
  OpeningSlide slide;
  std::optional<PanelPoint> pointer;
  std::vector<GroupTransition> transitions;
  bool openings_allowed = true;
};

}  // namespace kelvane
