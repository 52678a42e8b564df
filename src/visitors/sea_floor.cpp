/*
 * Plays the chest and the worm can on the sea floor as animations counted in steps. step_chest
 * picks a routine by stage, and that routine works out positions from the tick count and the floor
 * row; the bubbles, the leaping worms and the point the can floats from are what it carries over
 * between steps. A step fills a fresh list, which then replaces the body's items. The helpers
 * append to that list, and step_bubbles both moves the bubbles and lists them, so it must run once
 * a step. Ticks go up after the list is built, so a stage starts at tick 0.
 */
#include "visitors/sea_floor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr double pi = 3.14159265358979323846;

std::int32_t rint(double v) { return saturate_cast<std::int32_t>(round_half_even(v)); }

// A smooth start and stop for c from 0 to 1: 0 gives 0, 0.5 gives 0.5, 1 gives 1, with no slope at
// either end. Callers cap c at 1, since beyond it the curve turns back.
double ease(double c) { return (3.0 - 2.0 * c) * c * c; }

struct Sizes {
  std::int32_t cw, ch, kw, kh, ww, wh;
};

Sizes sizes(const Props& props) {
  // The closed chest's size is used for placing every look, and the first worm sprite's for both
  // worm sprites.
  const PropSprite& chest = props.chest[0];
  return {chest.width, chest.height, props.can.width, props.can.height, props.worm[0].width, props.worm[0].height};
}

PropItem pixel(char32_t colour, std::int32_t x, std::int32_t y, float alpha) {
  PropItem item;
  item.kind = PropItemKind::Pixel;
  item.x = x, item.y = y, item.fade = alpha, item.colour = colour;
  return item;
}

PropItem chest_item(std::int32_t x, std::int32_t y, float fade, ChestLook look) {
  PropItem item;
  item.kind = PropItemKind::Chest;
  item.x = x, item.y = y, item.fade = fade, item.look = static_cast<std::uint8_t>(look);
  return item;
}

PropItem sprite_item(PropItemKind kind, std::int32_t x, std::int32_t y, std::uint8_t look = 0, float fade = 1.0f) {
  PropItem item;
  item.kind = kind;
  item.x = x, item.y = y, item.look = look, item.fade = fade;
  return item;
}

PropItem can_item(PropItemKind kind, std::int32_t x, std::int32_t y, float t, float fade, WormKind label,
                  std::int32_t cut_row = 0) {
  PropItem item;
  item.kind = kind;
  item.x = x, item.y = y, item.time = t, item.fade = fade, item.label = label, item.cut_row = cut_row;
  return item;
}

void puff(std::vector<PropItem>& items, std::int32_t a, std::int32_t w, std::int32_t x, std::int32_t y) {
  for (const PuffCell& cell : landing_puff(a, w)) items.push_back(pixel(cell.colour, x + cell.dx, y + cell.dy, 1.0f));
}

// Ticks 0 to 5 are the splash, 6 to 55 the fall and 56 to 63 the landing, after which step_chest
// moves on to Resting. The three spans must keep in step with that limit of 63.
void sinking(ChestBody& chest, std::int32_t floor, const Sizes& s, std::vector<PropItem>& items) {
  const std::int32_t n = static_cast<std::int32_t>(chest.ticks), X = chest.column;
  if (n < 6) {
    if (n % 2 == 0) {
      for (auto [dx, dy] : {std::pair{10, 0}, {9, 1}, {10, 1}, {11, 1}, {10, 2}})
        items.push_back(pixel('a', X + dx, dy, 0.5f));
    }
  } else if (n <= 55) {
    // Runs from 0 at tick 6 to 1 at tick 55. The chest's bottom therefore starts level with row 0,
    // its body above the surface, and ends on the floor row, while the sideways sway shrinks to
    // nothing.
    const double l = (n - 6) / 49.0;
    const std::int32_t y = rint(ease(std::min(l, 1.0)) * floor - s.ch);
    const std::int32_t d = rint(std::sin(n / 3.0) * 3.0 * (1.0 - l));
    if (n % 4 == 0) {
      const auto sprite = static_cast<std::uint8_t>((n / 4) % 3);
      chest.bubbles.push_back(new_bubble(sprite, X + d + 4 * (n % 3) + 6, 4 * y - 8, sprite == 2 ? 2 : 4));
    }
    seaweed_cells(2.0f * static_cast<float>(n), 7, X + d - 3, y + s.ch - 11, items);
    items.push_back(chest_item(X + d, y, 1.0f, ChestLook::Closed));
  } else {
    // One row up at tick 58 is the bounce after the squashed frame of tick 56. The puff's age, n -
    // 56, runs over its whole range of 0 to 7.
    const std::int32_t y = floor - s.ch - (n == 58 ? 1 : 0);
    puff(items, n - 56, s.cw, X + s.cw / 2, floor - 1);
    seaweed_cells(static_cast<float>(n), 9, X - 3, y + s.ch - 11, items);
    items.push_back(chest_item(X, y, 1.0f, n == 56 ? ChestLook::Squash : ChestLook::Closed));
  }
  step_bubbles(chest.bubbles, items);
}

// A loop of 40 steps: bubbles at fixed beats, the lid ajar for steps 18 to 21, and a glint
// crossing the chest twice.
void resting(ChestBody& chest, std::int32_t floor, const Sizes& s, std::vector<PropItem>& items) {
  const std::int32_t n = static_cast<std::int32_t>(chest.ticks), X = chest.column;
  const std::int32_t m = n % 40, y = floor - s.ch;
  if (m == 19) chest.bubbles.push_back(new_bubble(1, X + 9, 4 * y + 36, 2));
  // The remainder by 5 scatters the starts: beats 0, 13, 26 and 39 give columns X + 4, X + 13, X +
  // 7 and X + 16. These bubbles pop eight rows above the chest's top.
  if (m == 0 || m == 13 || m == 26 || m == 39) chest.bubbles.push_back(new_bubble(0, X + 4 + 3 * (m % 5), 4 * y + 8, 4, y - 8));
  seaweed_cells(static_cast<float>(n), 9, X - 3, floor - 11, items);
  if (m >= 18 && m <= 21) {
    items.push_back(chest_item(X, y, 1.0f, ChestLook::Crack1));
  } else {
    items.push_back(chest_item(X, y, 1.0f, ChestLook::Closed));
    // The glint restarts at beats 0 and 20 and moves two pixels a step, from X + 3 to X + 17 in
    // eight steps.
    const std::int32_t k = m < 20 ? m : m - 20;
    if (k < 8) items.push_back(pixel('W', X + 2 * k + 3, y + 7, 1.0f));
    if (m >= 30 && m <= 32) items.push_back(sprite_item(PropItemKind::Star, X + s.cw / 2 - 1, y + 9));
  }
  step_bubbles(chest.bubbles, items);
}

// The bubble round the rising can: each point of the circle once, those above the rim.
void can_bubble(std::int32_t mx, std::int32_t top, std::int32_t k, std::int32_t base, std::vector<PropItem>& items) {
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (int degrees = 0; degrees < 360; ++degrees) {
    const double theta = degrees * pi / 180.0;
    const std::int32_t col = rint(mx + k * std::cos(theta)), row = rint(top + k * std::sin(theta));
    // At a small radius many degrees round to the same cell, so the set keeps a cell from being
    // listed twice. Rows from the rim down are left out, as the chest hides them.
    if (!seen.insert({col, row}).second || row >= base) continue;
    double angle = std::atan2(static_cast<double>(row - top), static_cast<double>(col - mx)) * 180.0 / pi;
    if (angle < 0) angle += 360.0;
    // Rows grow downwards, so 200 to 250 degrees lies at the upper left, which is where the
    // highlight goes.
    items.push_back(pixel(angle > 200.0 && angle < 250.0 ? 'W' : 'a', col, row, 1.0f));
  }
}

// Ticks 0 to 2 lift the lid, 4 to 37 raise the can in its bubble, and at 38 the bubble bursts and
// the can floats free until it fades. The end comes at tick 76, one step after the can and worms
// have faded out.
bool opening(ChestBody& chest, std::int32_t floor, const Sizes& s, std::vector<PropItem>& items) {
  const std::int32_t n = static_cast<std::int32_t>(chest.ticks), X = chest.column;
  // sn runs eight ahead of n. The leaping worms' start and leave are counted in sn, so the two
  // clocks must not be mixed.
  const std::int32_t sn = n + 8, y = floor - s.ch, cx = X + s.cw / 2;
  if (sn > 83) return false;
  if (chest.ticks == chest.opening_start) chest.point_x = cx, chest.point_y = y + 3;
  // The chest fades over ticks 66 to 73. The weed has no fade of its own, so it is dropped once
  // the chest is under half, from tick 70; the can and worms follow two ticks behind.
  const float fade1 = n <= 65 ? 1.0f : std::max(1.0f - static_cast<float>(n - 65) / 8.0f, 0.0f);
  if (fade1 >= 0.5f) seaweed_cells(static_cast<float>(sn), 9, X - 3, floor - 11, items);
  if (n < 3) {
    items.push_back(chest_item(X, y, fade1, static_cast<ChestLook>(n + 1)));
  } else {
    const std::uint8_t glow = n <= 7 ? 2 : n <= 13 ? 1 : 0;
    items.push_back(sprite_item(PropItemKind::OpenChest, X, y, glow, fade1));
  }
  if (n >= 2 && n <= 11) {
    // The length of the light rays: 1, 2, 3, 4, 4, 4 for ticks 2 to 7, then 3, 2, 1, 0 as they
    // draw back in.
    const std::int32_t r = n < 8 ? std::min(n - 2, 3) + 1 : 11 - n;
    for (std::int32_t i = 0; i < 5; ++i) {
      const std::int32_t dx = i - 2;
      for (std::int32_t j = 1; j <= r; ++j) {
        // The middle ray is solid, while the four slanting ones skip every other cell.
        if (dx != 0 && (i + j) % 2 != 0) continue;
        items.push_back(pixel(j < r ? '*' : 'W', cx + j * dx, y + 7 - j, 1.0f));
      }
    }
    if (n <= 3) {
      items.push_back(sprite_item(PropItemKind::BigStar, X + 2, y + 5));
      items.push_back(sprite_item(PropItemKind::BigStar, X + s.cw - 7, y + 6));
    }
  }
  // Bubbles added further down come after this call, so they first show on the next step.
  step_bubbles(chest.bubbles, items);
  const float fade2 = n <= 67 ? 1.0f : std::max(1.0f - static_cast<float>(n - 67) / 8.0f, 0.0f);
  for (const LeapingWorm& worm : chest.worms) {
    if (worm.start > static_cast<std::uint32_t>(sn)) continue;
    const std::uint32_t g = static_cast<std::uint32_t>(sn) - worm.start;
    const double h = std::min(g / static_cast<double>(worm.duration), 1.0);
    // A leap slows towards its top: halfway through its duration a worm has made three quarters of
    // its height. Once up it bobs one row every five steps, and after its leave step it climbs a
    // row a step.
    std::int32_t wy = rint(y + 6 - (1.0 - (1.0 - h) * (1.0 - h)) * worm.height);
    if (h >= 1.0 && (g / 5) % 2 == 1) wy += 1;
    const std::int32_t wx = worm.x + static_cast<std::int32_t>((g / worm.period) % 2) - s.ww / 2;
    items.push_back(sprite_item(PropItemKind::Worm, wx, wy - s.wh - std::max(sn - worm.leave, 0),
                                static_cast<std::uint8_t>((sn / 3) % 2), fade2));
  }
  if (n >= 4 && n <= 37) {
    const std::int32_t base = y + 14, k = std::min(n, 11);
    const double e = std::clamp((n - 12) / 26.0, 0.0, 1.0);
    const std::int32_t rise = rint((1.0 - (1.0 - e) * (1.0 - e)) * 24.0);
    // The centre row of the bubble, not its upper edge. Its bottom sits at the rim until the rise
    // begins after tick 12, as the radius k grows from 4 to 11.
    const std::int32_t top = base - rise - k;
    const std::int32_t cy = n < 11 ? top - k + 1 : top - s.kh / 2;
    const std::int32_t mx = cx + (n > 11 && ((n - 4) & 4) != 0 ? 1 : 0);
    const float t = static_cast<float>(n) * 0.1f;
    // While part of the can is still below the rim it is drawn cut at the rim's row, and left out
    // altogether if no row shows above it.
    if (base < cy + s.kh) {
      if (base - cy >= 1) items.push_back(can_item(PropItemKind::CanCut, mx - s.kw / 2, cy, t, 1.0f, chest.found, base));
    } else {
      items.push_back(can_item(PropItemKind::Can, mx - s.kw / 2, cy, t, 1.0f, chest.found));
    }
    can_bubble(mx, top, k, base, items);
    if (n > 11 && (n - 4) % 3 == 0)
      chest.bubbles.push_back(new_bubble(static_cast<std::uint8_t>(n % 2), mx + (3 * (n - 4)) % 9 - 4, 4 * (top + k) + 4, 4));
    if (n > 5 && n % 4 == 1) {
      constexpr std::array<std::uint8_t, 3> sprites{0, 1, 0};
      chest.bubbles.push_back(new_bubble(sprites[static_cast<std::size_t>((n - 4) % 3)], X + (5 * (n - 4)) % 14 + 4,
                                         4 * y + 52, 6, top + k + 2));
    }
    // Kept up to date through tick 37, so the burst and the floating can carry on from where the
    // bubble last stood.
    chest.point_x = mx, chest.point_y = top;
  }
  if (n >= 38) {
    const std::int32_t px = chest.point_x, py = chest.point_y;
    if (n == 38) {
      struct Burst { std::uint8_t sprite; std::int32_t dx, dy, speed; };
      constexpr std::array<Burst, 10> burst{{{1, -11, 0, 6}, {1, 10, -1, 6}, {0, -8, -8, 8}, {0, 7, -8, 8}, {0, -8, 7, 5},
                                             {0, 7, 7, 5}, {1, -1, -12, 9}, {0, 3, -11, 9}, {0, 11, 4, 5}, {0, -11, 5, 5}}};
      for (const Burst& b : burst) {
        PropBubble bubble = new_bubble(b.sprite, px + b.dx, 4 * (py + b.dy), b.speed);
        // Bubbles left of the centre drift left and the others right. Their lifetime grows with
        // their distance in rows: a dy of 0 gives 6 steps, -12 gives 10.
        bubble.drift = b.dx < 0 ? -1 : 1;
        bubble.age_limit = static_cast<std::uint32_t>(std::abs(b.dy) / 3 + 6);
        chest.bubbles.push_back(bubble);
      }
      // The worm loop has already run this step, so this worm first shows at tick 39; the second
      // starts two steps after it.
      chest.worms.push_back({px - 9, static_cast<std::uint32_t>(sn), 10.0f, 14.0f, n + 28, 3});
      chest.worms.push_back({px + 9, static_cast<std::uint32_t>(n + 10), 13.0f, 14.0f, n + 31, 4});
    }
    if (n <= 40) items.push_back(sprite_item(PropItemKind::BigStar, px - 2, py - 14));
    // Bobs one row every five steps, then also climbs a row a step after tick 56.
    const std::int32_t cy = py + ((n - 38) / 5) % 2 - std::max(n - 56, 0);
    items.push_back(can_item(PropItemKind::Can, px - s.kw / 2, cy - s.kh / 2, static_cast<float>(n) * 0.1f, fade2, chest.found));
    if (n >= 44 && n <= 46) items.push_back(sprite_item(PropItemKind::Star, px - 6, cy - 6));
    else if (n >= 56 && (n - 38) % 3 == 0) chest.bubbles.push_back(new_bubble(0, px - 1, 4 * cy + 40, 8));
  }
  return true;
}

}  // namespace

PropBubble new_bubble(std::uint8_t sprite, std::int32_t x, std::int32_t y4, std::int32_t speed, std::int32_t pop_row) {
  PropBubble bubble;
  bubble.sprite = sprite;
  bubble.x = x, bubble.y4 = y4, bubble.speed = speed, bubble.pop_row = pop_row;
  // The Euclidean remainder keeps the period at 2 to 4 for a negative x too; step_bubbles divides
  // by it, so it must not be 0.
  bubble.period = 2 + rem_euclid(x, 3);
  return bubble;
}

void step_bubbles(std::vector<PropBubble>& bubbles, std::vector<PropItem>& items) {
  std::erase_if(bubbles, [&](PropBubble& b) {
    // The shift rounds down above the surface as well: -1 gives row -1, where dividing by 4 would
    // give 0.
    const std::int32_t row = b.y4 >> 2;
    if (row <= b.pop_row || b.age >= b.age_limit) return true;
    const auto wobble = static_cast<std::int32_t>((b.age / static_cast<std::uint32_t>(b.period)) % 2);
    items.push_back(sprite_item(PropItemKind::Bubble, b.x + wobble, row, b.sprite));
    b.y4 -= b.speed;
    // Fast bubbles lose a quarter pixel of speed every fourth step until they reach 3; slower ones
    // keep their pace.
    if (b.speed >= 4 && b.age % 4 == 3) b.speed -= 1;
    if (b.age < 4) b.x += b.drift;
    b.age += 1;
    return false;
  });
}

std::vector<PuffCell> landing_puff(std::int32_t a, std::int32_t w) {
  std::vector<PuffCell> cells;
  if (a < 0 || a > 7) return cells;
  // The outermost distance from the centre, two pixels wider a step: a width of 20 gives 11 at
  // step 0 and 13 at step 1. The other pairs follow at two-pixel gaps inside it.
  const std::int32_t e = w / 2 + 2 * a + 1;
  const char32_t colour = a < 3 ? 'x' : a <= 4 ? 'Z' : 'z';
  const bool middle = a >= 2 && a <= 4;
  const std::int32_t f = middle ? -2 : -1, m = middle ? -3 : -2;
  // The flags thin the puff out as it ages: twelve cells at step 0, four at step 6.
  const std::array<std::pair<PuffCell, bool>, 6> pairs{{{{e, 0}, a != 6},
                                                        {{e - 2, f}, a <= 4},
                                                        {{e - 4, -1}, a != 4},
                                                        {{e - 6, m}, a < 6 && a != 3},
                                                        {{e - 8, 0}, a != 2},
                                                        {{e - 10, f}, a < 6 && a != 1}}};
  for (const auto& [cell, present] : pairs) {
    if (!present) continue;
    cells.push_back({-cell.dx, cell.dy, colour});
    cells.push_back({cell.dx, cell.dy, colour});
  }
  return cells;
}

void seaweed_cells(float t, std::int32_t h, std::int32_t x0, std::int32_t y0, std::vector<PropItem>& items) {
  // A height of 1 would divide by zero in the sway below.
  if (h < 2) return;
  constexpr std::int32_t columns = 6;
  // One row more than the weed is tall, so the outline has room above the tip.
  std::vector<char32_t> grid(static_cast<std::size_t>(columns * (h + 1)), 0);
  std::vector<std::pair<std::int32_t, std::int32_t>> weed;
  auto at = [&](std::int32_t c, std::int32_t r) -> char32_t {
    if (c < 0 || c >= columns || r < 0 || r > h) return 0;
    return grid[static_cast<std::size_t>(r * columns + c)];
  };
  auto put = [&](std::int32_t c, std::int32_t r, char32_t colour) {
    if (c < 0 || c >= columns || r < 0 || r > h) return;
    grid[static_cast<std::size_t>(r * columns + c)] = colour;
    weed.push_back({c, r});
  };
  for (std::int32_t j = 0; j < h; ++j) {
    // The sway is full at the tip, where j is 0, and nothing at the root. It rounds to -1, 0 or 1,
    // so stem and leaves stay in columns 1 to 4 and leave one on each side for the outline.
    const std::int32_t e = rint(std::sin(0.7 * j + 0.5 * t) * (static_cast<double>(h - 1 - j) / (h - 1)) * 1.4);
    put(e + 2, j + 1, j < 2 ? 'l' : j >= h - 2 ? 'g' : 'G');
    if (j >= 3 && j < h - 1 && j % 3 == 0) put(std::min(e + 3, 4), j + 1, 'G');
  }
  for (std::int32_t r = 0; r <= h; ++r)
    for (std::int32_t c = 0; c < columns; ++c)
      if (at(c, r) == 0 && (at(c + 1, r) || at(c - 1, r) || at(c, r + 1))) items.push_back(pixel('O', x0 + c, y0 + r, 1.0f));
  for (auto [c, r] : weed) items.push_back(pixel(at(c, r), x0 + c, y0 + r, 1.0f));
}

bool step_chest(ChestBody& chest, std::int32_t floor, const Props& props) {
  const Sizes s = sizes(props);
  std::vector<PropItem> items;
  switch (chest.stage) {
    case ChestStage::Arriving:
      sinking(chest, floor, s, items);
      break;
    case ChestStage::Resting:
      resting(chest, floor, s, items);
      break;
    case ChestStage::Opening:
      // A finished chest returns before its items and ticks change, so its last list stays as it
      // was.
      if (!opening(chest, floor, s, items)) return false;
      break;
  }
  chest.items = std::move(items);
  chest.ticks += 1;
  // Arriving passes to Resting by itself; Opening has to be set from outside, and plays from its
  // first frame when ticks is 0.
  if (chest.stage == ChestStage::Arriving && chest.ticks > 63) {
    chest.stage = ChestStage::Resting;
    chest.ticks = 0;
  }
  return true;
}

// The items get the sand and the bubbles but not the can itself, whose place is left in can.row.
void step_can(CanBody& can, std::int32_t floor, const Props& props) {
  const Sizes s = sizes(props);
  std::vector<PropItem> items;
  const std::uint32_t n = can.ticks, L = can.sink_ticks;
  if (n < L) {
    // With 50 sink ticks the last one, 49, puts the can's bottom exactly on the floor row.
    can.row = rint(floor * ease(std::min(n / 49.0, 1.0)) - s.kh);
  } else {
    can.row = floor - s.kh;
    const std::uint32_t d = n - L;
    // A can that was already standing never landed, so it throws up no sand. The cap of 8 is past
    // the puff's last step and gives an empty list from then on.
    if (L > 0) puff(items, static_cast<std::int32_t>(std::min<std::uint32_t>(d, 8)), s.kw / 2, can.column, floor - 1);
    // One bubble every 16 steps, starting three rows above the can and popping 40 rows above its
    // top. Four beats vary the sprite and shift the column from -2 to 1.
    if (d % 16 == 0) {
      constexpr std::array<std::uint8_t, 4> sprites{1, 2, 1, 1};
      const std::uint32_t beat = (d / 16) % 4;
      can.bubbles.push_back(new_bubble(sprites[beat], can.column + static_cast<std::int32_t>(beat) - 2, 4 * can.row - 12, 2,
                                       can.row - 40));
    }
  }
  step_bubbles(can.bubbles, items);
  can.items = std::move(items);
  can.ticks += 1;
}

}  // namespace kelvane
