/*
 * Turns a frame's draw list into quads in device pixels, keeping the list's order. The build loop
 * notes the quad count, sets the item index and visits the command with one shared ItemQuads,
 * whose overload appends to the output or, for a fish picture, records a position. The item index
 * matters because a control's look depends on whether its command falls inside an aquarium range.
 */
#include "ui/ui_quads.h"

#include <algorithm>
#include <cmath>

#include "ui/control_light.h"
#include "ui/glyph_run.h"
#include "render/panel_colour.h"

namespace kelvane {

namespace {

Vec4f scaled_rect(const PanelRect& r, float dpr) { return {r.x * dpr, r.y * dpr, r.w * dpr, r.h * dpr}; }

bool on_a_sheet(const PanelFrame& frame, PanelPoint point) {
  return std::ranges::any_of(frame.sheets, [&](const PanelRect& sheet) { return rect_holds(sheet, point); });
}

// The look a control at draw index `item` is lit in: the aquarium's inside its ranges.
float item_look(const PanelFrame& frame, const LookState& look, std::size_t item) {
  // Ranges are half open: a range with first 4 and end 7 covers items 4, 5 and 6.
  bool aquarium = std::ranges::any_of(frame.aquarium_ranges,
                                      [&](const DrawRange& r) { return item >= r.first && item < r.end; });
  bool light = aquarium ? look.aquarium_look == Look::Light : look.light;
  return light ? quad_look_light : quad_look_depth;
}

// The glass colour of the sheet a pane stands on.
Vec4f sheet_glass(float look) {
  return panel_colour(palette_rgba(palette_for(look == quad_look_light), palette_word::glass_tint));
}

// Holds references to the build's arguments, so it must not outlive that call. `item` has to be
// set before each visit, and every command type in the draw list needs an overload here.
struct ItemQuads {
  const PanelFrame& frame;
  const QuadContext& context;
  UiFonts& fonts;
  GlyphAtlas& atlas;
  DrawQuads& out;
  GlyphRuns* runs = nullptr;
  std::size_t item = 0;

  float dpr() const { return context.dpr; }
  bool liquid() const { return context.glass_look != glass_look_today; }

  void push(Quad q) { out.quads.push_back(q); }

  // A box snapped to whole pixels with its fill, border and shape.
  Quad snapped(const PanelRect& rect, const Vec4f& fill, const Vec4f& border, float line, float radius) const {
    Quad q;
    q.rect = snap_rect(rect, dpr());
    q.fill = fill;
    q.border = border;
    q.shape = {line * dpr(), radius * dpr()};
    return q;
  }

  // The pointer's and the rest's light of a control.
  void light(Quad& q, const PanelRect& rect, float look) const {
    q.flow = control_flow(frame, rect, dpr());
    q.rest = control_rest(frame, rect, look);
  }

  void operator()(const cmd::Sheet& sheet) {
    Quad q = snapped(sheet.rect, {}, {}, 16.0f, sheet.radius);
    q.kind = quad_frost;
    push(q);
  }

  void operator()(const cmd::Ring& ring) {
    Quad q;
    q.rect = {(ring.centre.x - ring.radius) * dpr(), (ring.centre.y - ring.radius) * dpr(), 2.0f * ring.radius * dpr(),
              2.0f * ring.radius * dpr()};
    q.border = ring.colour;
    q.shape = {ring.line_width * dpr(), ring.radius * dpr()};
    q.kind = quad_plain;
    push(q);
  }

  void operator()(const cmd::GlassRect& box) {
    Quad q = snapped(box.rect, box.fill, box.rim, box.rim_width, box.radius);
    // The match is by exact rect equality, so a box drawn even slightly off its entry in
    // `frame.controls` stays an ordinary box.
    bool control = liquid() && std::ranges::find(frame.controls, box.rect) != frame.controls.end();
    if (control) {
      float look = item_look(frame, context.look, item);
      light(q, box.rect, look);
      if (on_a_sheet(frame, rect_middle(box.rect))) {
        q.uv = {1.0f, 0.0f};
        q.lens = sheet_glass(look);
        q.kind = quad_pane;
      } else {
        // Replaces the rim width from snapped() with one point. The 0.3 and 0.6 go into the slots
        // where a card puts its own 0.3 and its rim.
        q.shape[0] = dpr();
        q.uv = {0.0f, 0.3f};
        q.lens = {0.0f, 0.0f, 0.0f, 0.6f};
        q.kind = quad_glass;
      }
    } else if (liquid() && box.radius >= 32.0f &&
               std::ranges::find(frame.sheets, box.rect) != frame.sheets.end()) {
      q.kind = quad_sheet;
    }
    push(q);
  }

  void operator()(const cmd::Card& card) {
    const float d = dpr();
    Quad q;
    // Scaled but not snapped. The positions in `values` are panel points, so subtracting `ox` and
    // `oy` makes them relative to the quad's corner.
    q.rect = scaled_rect(card.rect, d);
    q.fill = card.fill;
    q.border = card.shade;
    q.shape = {d, card.radius * d};
    const auto& v = card.values;
    const float ox = q.rect[0];
    const float oy = q.rect[1];
    switch (card.form) {
      case 0:  // round lens: radius, neck, middle
        q.uv = {v[1] * d, 0.3f};
        q.lens = {v[2] * d - ox, v[3] * d - oy, v[0] * d, 0.0f};
        break;
      case 1:  // tail: neck, tip
        q.uv = {v[0] * d, 0.0f};
        q.lens = {v[1] * d - ox, v[2] * d - oy, -1.0f, 0.0f};
        break;
      // The bulb box is v[1] to v[4] as x, y, width and height. At dpr 1 a box 20 wide and 50 tall
      // gives radius 10, a centre 40 below its top, and -1 - 30 = -31 in lens[2]; a box no taller
      // than wide gives -1.
      case 2: {  // stem and bulb: neck, bulb box; the bulb stands up from its lower round end
        q.uv = {v[0] * d, v[3] * d / 2.0f};
        q.lens = {(v[1] + v[3] / 2.0f) * d - ox, (v[2] + v[4] - v[3] / 2.0f) * d - oy,
                  -1.0f - std::max(v[4] - v[3], 0.0f) * d, 0.0f};
        break;
      }
      case 3: {  // pill: corner radius, neck, pill box
        Vec4f pill = snap_rect({v[2], v[3], v[4], v[5]}, d);
        q.uv = {v[1] * d, 0.3f};
        q.lens = {pill[0] - ox, pill[1] - oy, 0.0f, 0.0f};
        q.extra = {quad_pill, pill[2], pill[3], v[0] * d};
        break;
      }
      default:
        q.uv = {0.0f, 0.3f};
        break;
    }
    // Must follow the switch, whose cases assign the whole of `lens`.
    q.lens[3] = card.rim;
    light(q, card.rect, item_look(frame, context.look, item));
    // Must follow light(), which assigns the whole of `flow`.
    q.flow[3] = on_a_sheet(frame, rect_middle(card.rect)) ? 1.0f : 0.0f;
    q.kind = quad_glass;
    push(q);
  }

  void operator()(const cmd::Control& pane) {
    Quad q = snapped(pane.rect, pane.tint, pane.border, 1.0f, pane.radius);
    q.uv = {pane.light, 0.0f};
    q.lens = pane.under;
    light(q, pane.rect, item_look(frame, context.look, item));
    q.kind = quad_pane;
    push(q);
  }

  // Adds no quad. The marker is the index the next quad will take, and a later picture overwrites
  // it.
  void operator()(const cmd::FishPicture&) { out.fish_marker = static_cast<std::uint32_t>(out.quads.size()); }

  void operator()(const cmd::Text& text) {
    append_glyph_run(out.quads, text, dpr(), context.look, fonts, atlas, out.scratch, runs);
  }
};

}  // namespace

Vec4f snap_rect(const PanelRect& rect, float dpr) {
  // The size comes from the rounded edges, so boxes that share an edge meet on the same pixel.
  // With x 10.3, width 5.4 and dpr 1 the edges round to 10 and 16, giving width 6, where rounding
  // the width alone would give 5.
  float left = std::round(rect.x * dpr);
  float top = std::round(rect.y * dpr);
  float right = std::round((rect.x + rect.w) * dpr);
  float bottom = std::round((rect.y + rect.h) * dpr);
  return {left, top, right - left, bottom - top};
}

void build_draw_quads(const PanelFrame& frame, const QuadContext& context, UiFonts& fonts, GlyphAtlas& atlas,
                      DrawQuads& out, GlyphRuns* runs) {
  out.quads.clear();
  out.starts.clear();
  out.fish_marker = 0;
  ItemQuads items{frame, context, fonts, atlas, out, runs};
  for (std::size_t i = 0; i < frame.draw.size(); ++i) {
    // Command i owns the quads from starts[i] up to starts[i + 1]. A ring, a fish picture and a
    // box give 0, 1, 1, 2; the last entry, pushed after the loop, closes the final range.
    out.starts.push_back(static_cast<std::uint32_t>(out.quads.size()));
    items.item = i;
    std::visit(items, frame.draw[i]);
  }
  out.starts.push_back(static_cast<std::uint32_t>(out.quads.size()));
}

}  // namespace kelvane
