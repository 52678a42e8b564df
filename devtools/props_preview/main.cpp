// props_preview: the props art drawn through the game's reader and drawing into PNG files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "render/png_frame.h"
#include "visitors/props.h"

namespace {

using namespace kelvane;

// Paints the props into an RGBA picture in memory and saves it as PNG, with no GPU. The main
// function puts a PropsState into a wanted moment through bait events and 0.1 second steps, then
// draw_props or draw_prop_sprite adds PlainRects to a list. A Canvas starts as water, blends such
// a list over itself in paint and is written out by save. Sprite sheets skip the state and draw
// straight from the art.
struct Canvas {
  std::uint32_t width, height;
  std::vector<std::uint8_t> rgba;
  // All bytes start at 255 and the later painting writes only red, green and blue, so the alpha
  // stays opaque.
  Canvas(std::uint32_t w, std::uint32_t h) : width(w), height(h), rgba(std::size_t{w} * h * 4, 255) {
    // Water: lighter near the surface, sand along the bottom 8 points.
    for (std::uint32_t y = 0; y < h; ++y) {
      // Runs from 0 at the top row to just under 1 at the bottom, so the colour goes from 28, 120,
      // 156 down to nearly 18, 70, 96.
      const float t = static_cast<float>(y) / static_cast<float>(h);
      for (std::uint32_t x = 0; x < w; ++x) {
        std::uint8_t* p = pixel(x, y);
        p[0] = static_cast<std::uint8_t>(18 + 10 * (1 - t));
        p[1] = static_cast<std::uint8_t>(70 + 50 * (1 - t));
        p[2] = static_cast<std::uint8_t>(96 + 60 * (1 - t));
      }
    }
  }
  // Rows are packed with no padding, four bytes a pixel. There is no bounds check: x and y must
  // lie inside the picture.
  std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) { return rgba.data() + (std::size_t{y} * width + x) * 4; }
  // Blends in list order, so a later rect covers an earlier one.
  void paint(const std::vector<PlainRect>& list) {
    for (const PlainRect& r : list) {
      // Both edges are rounded, not the width, so rects that touch leave no seam: one from 1.4 to
      // 2.6 fills pixels 1 and 2, and its neighbour starting at 2.6 begins at pixel 3.
      const auto x0 = static_cast<std::int64_t>(std::round(r.x)), y0 = static_cast<std::int64_t>(std::round(r.y));
      const auto x1 = static_cast<std::int64_t>(std::round(r.x + r.w)), y1 = static_cast<std::int64_t>(std::round(r.y + r.h));
      // Signed bounds let a rect start left of or above the picture; the loops then cover only the
      // part inside.
      for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min<std::int64_t>(y1, height); ++y) {
        for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min<std::int64_t>(x1, width); ++x) {
          std::uint8_t* p = pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
          const float a = std::clamp(r.alpha, 0.0f, 1.0f);
          const float c[3] = {r.red, r.green, r.blue};
          // Rect colours run 0 to 1 and pixels 0 to 255: white at alpha 0.5 over a value of 100
          // gives 50 + 127.5, rounded to 178.
          for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::round(p[i] * (1 - a) + c[i] * 255.0f * a));
        }
      }
    }
  }
  // Overwrites whole rows from top down without blending, so it must come before paint or it would
  // hide the props.
  void sand(float top) {
    for (std::uint32_t y = static_cast<std::uint32_t>(std::max(top, 0.0f)); y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x) {
        std::uint8_t* p = pixel(x, y);
        p[0] = 160, p[1] = 134, p[2] = 98;
      }
  }
  bool save(const std::filesystem::path& path) const {
    auto written = write_png_frame(path, width, height, rgba);
    if (!written) std::fprintf(stderr, "props_preview: %s\n", written.error().message.c_str());
    return written.has_value();
  }
};

PropDrawStyle style(float px, const Props& props) {
  PropDrawStyle s;
  s.px = px;
  s.bubble = bubble_colour(props);
  return s;
}

// Lays sprites left to right, wrapping, each in a cell of the largest sprite's size and a gap.
void sheet(const std::vector<PropSprite>& sprites, float px, const Props& props, const std::filesystem::path& path,
           std::size_t per_row) {
  // The cell takes the largest width and the largest height, which may come from different
  // sprites.
  std::int32_t cw = 0, ch = 0;
  for (const PropSprite& s : sprites) cw = std::max(cw, s.width), ch = std::max(ch, s.height);
  const float gap = 4.0f * px;
  // Rounds up so that a part-filled last row counts: 17 sprites at 8 a row need 3 rows.
  const std::size_t rows = (sprites.size() + per_row - 1) / per_row;
  // There is a gap before each cell and one after the last: at px 4 with cells 10 wide, 8 a row
  // come to 8 * (40 + 16) + 16 = 464 pixels.
  Canvas canvas(static_cast<std::uint32_t>(per_row * (cw * px + gap) + gap),
                static_cast<std::uint32_t>(rows * (ch * px + gap) + gap));
  std::vector<PlainRect> list;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const float x = gap + static_cast<float>(i % per_row) * (cw * px + gap);
    // Shorter sprites are pushed down so that the bottoms of a row line up: in a cell 20 high, a
    // sprite 12 high at px 4 starts 32 lower.
    const float y = gap + static_cast<float>(i / per_row) * (ch * px + gap) + static_cast<float>(ch - sprites[i].height) * px;
    draw_prop_sprite(list, sprites[i], x, y, style(px, props));
  }
  canvas.paint(list);
  canvas.save(path);
}

// Makes a state by playing the events at time zero and then stepping it forward in tenths of a
// second. With seconds at 0 the events are taken but no step runs.
PropsState tank_with(float width, float height, bool chest, std::optional<WormKind> can, float seconds, float r) {
  const Props& props = props_art();
  PropsState state;
  const PropsLayout layout{width, height, true};
  if (chest) props_on_bait_event(state, BaitEvent::ChestAppeared, std::nullopt, std::nullopt, layout, r, props);
  if (can) props_on_bait_event(state, BaitEvent::WormUsed, can, can, layout, r, props);
  for (float t = 0.0f; t < seconds; t += 0.1f) step_props(state, 0.1f, width, height, std::nullopt, props);
  return state;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: props_preview OUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const Props& props = props_art();

  // The tank: a resting chest (also hovered and opening) and each kind's standing can side by side.
  {
    const float w = 1280.0f, h = 720.0f;
    Canvas canvas(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    canvas.sand(h - 8.0f);
    std::vector<PlainRect> list;
    // The three chests differ in r to stand apart, and all go into the same list, which is not
    // cleared between them.
    PropsState rest = tank_with(w, h, true, std::nullopt, 7.5f, 0.1f);
    draw_props(rest, list, props, false);
    PropsState hovered = tank_with(w, h, true, std::nullopt, 7.5f, 0.5f);
    // Set by hand after the last step, so no step can change it before the drawing.
    hovered.hover_charge = 0.75f;
    draw_props(hovered, list, props, false);
    PropsState opening = tank_with(w, h, true, std::nullopt, 7.0f, 0.95f);
    // The chest is opened after 7 seconds of steps and then stepped for 3 more, to catch it
    // partway.
    props_on_bait_event(opening, BaitEvent::ChestOpened, WormKind::Golden, std::nullopt, {w, h, true}, 0.0f, props);
    for (int i = 0; i < 30; ++i) step_props(opening, 0.1f, w, h, std::nullopt, props);
    draw_props(opening, list, props, false);
    // Each kind's can stands at the left and is moved across as drawn, its bubbles with it.
    for (std::size_t k = 0; k < worm_kind_count; ++k) {
      // Each can is stepped 1.3 seconds longer than the one before, so they show different
      // moments: the third has 8.6 seconds.
      PropsState can = tank_with(w, h, false, static_cast<WormKind>(k), 6.0f + static_cast<float>(k) * 1.3f, 0.0f);
      // A list of its own, so the shift moves this can's rects and not those already gathered.
      std::vector<PlainRect> one;
      draw_props(can, one, props, false);
      for (PlainRect& r : one) r.x += 720.0f + static_cast<float>(k) * 72.0f;
      list.insert(list.end(), one.begin(), one.end());
    }
    canvas.paint(list);
    canvas.save(out / "tank.png");
  }

  std::vector<PropSprite> sprites(props.chest.begin(), props.chest.end());
  sprites.insert(sprites.end(), props.open_glow.begin(), props.open_glow.end());
  sprites.push_back(props.can);
  sprites.push_back(worm_can_at(props, 0.0f));
  sprites.insert(sprites.end(), props.worm.begin(), props.worm.end());
  sprites.insert(sprites.end(), props.bubble.begin(), props.bubble.end());
  sprites.push_back(props.star);
  sprites.push_back(props.star_big);
  sheet(sprites, 4.0f, props, out / "sprites.png", 8);

  std::vector<PropSprite> cans;
  for (std::size_t k = 0; k < worm_kind_count; ++k) cans.push_back(worm_can_for(props, static_cast<WormKind>(k), 0.0f));
  sheet(cans, 2.0f, props, out / "cans.png", 7);
  sheet(cans, 4.0f, props, out / "cans4.png", 7);

  std::vector<PropSprite> frames;
  // Samples just past each multiple of 0.06 seconds, at 0.01, 0.07, 0.13 and so on, so float
  // rounding can't land one on the wrong side.
  for (std::size_t f = 0; f < props.worms.size(); ++f) frames.push_back(worm_can_at(props, static_cast<float>(f) * 0.06f + 0.01f));
  sheet(frames, 4.0f, props, out / "worms.png", 16);

  // The chest's arrival, rest and opening as a film strip: one step in four, each in its own small tank.
  {
    const float w = 200.0f, h = 200.0f;  // scale 2 and a short fall
    std::vector<PropsState> shots;
    PropsState state;
    props_on_bait_event(state, BaitEvent::ChestAppeared, std::nullopt, std::nullopt, {w, h, true}, 0.5f, props);
    // 152 steps: 72 before the opening and 80 from it on.
    for (int step = 0; step < 64 + 8 + 80; ++step) {
      // Sent before the step of the same number, so the shot kept at step 72 already shows the
      // opening under way.
      if (step == 72) props_on_bait_event(state, BaitEvent::ChestOpened, WormKind::Reef, std::nullopt, {w, h, true}, 0.0f, props);
      step_props(state, 0.1f, w, h, std::nullopt, props);
      // Copies the whole state, as the stepping goes on. At most 38 shots are kept, fewer once the
      // chest is gone.
      if (step % 4 == 0 && state.chest) shots.push_back(state);
    }
    const std::size_t per_row = 10;
    const std::size_t rows = (shots.size() + per_row - 1) / per_row;
    Canvas canvas(static_cast<std::uint32_t>(per_row * w), static_cast<std::uint32_t>(rows * h));
    std::vector<PlainRect> list;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      std::vector<PlainRect> one;
      draw_props(shots[i], one, props, false);
      for (PlainRect& r : one) {
        // Moves the shot into its cell: shot 13 is in column 3 of row 1, so it goes 600 right and
        // 200 down.
        r.x += static_cast<float>(i % per_row) * w;
        r.y += static_cast<float>(i / per_row) * h;
        // Keep each shot in its own frame.
        const float left = static_cast<float>(i % per_row) * w, top = static_cast<float>(i / per_row) * h;
        if (r.x < left || r.y < top || r.x >= left + w || r.y >= top + h) continue;
        list.push_back(r);
      }
    }
    canvas.paint(list);
    canvas.save(out / "opening.png");
  }
  std::printf("props_preview: wrote %s\n", out.string().c_str());
  return 0;
}
