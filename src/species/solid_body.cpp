/*
 * Turns a species' polygon art into a texel body by filling working layers in a fixed order:
 * outline, body thickness, distance from the body, fins, paints, decals and last the packed bytes.
 * The layers live in a BodyWorkspace that is wiped at the start of each art body, and later steps
 * read what earlier ones left, so the steps can't be swapped. Pixel-grid species skip all this and
 * go to build_grid_body. The thickness code is written by encode_texels, read back by texel_reach
 * and mirrored for the shader by solid::shader_consts, so those three have to change together.
 */
#include "species/solid_body.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/error.h"
#include "base/numeric.h"
#include "species/pixel_grid.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

// A texel index from a float position: truncated, negative as 0, held below `limit`.
std::uint32_t texel_index(float value, std::uint32_t limit) {
  std::int64_t i = std::max<std::int64_t>(saturate_cast<std::int64_t>(value), 0);
  // The limit must be at least 1, since limit - 1 is unsigned and would wrap at 0.
  return static_cast<std::uint32_t>(std::min<std::int64_t>(i, limit - 1));
}

// Span end from a crossing: ceil(x * 8 - 0.5), negative as 0.
std::int64_t span_edge(float x) {
  // Texel i has its centre at (i + 0.5) / 8, so this is the first texel whose centre is at or past
  // x: x = 1.0 gives ceil(7.5) = 8. Used for both the start and the exclusive end of a span, it
  // lets shapes that share an edge meet without a gap or an overlap.
  return std::max<std::int64_t>(saturate_cast<std::int64_t>(std::ceil(x * 8.0f - 0.5f)), 0);
}

// The width factor at art x: interpolated toward the first pair past x, the last pair's past the end.
float width_at(std::span<const WidthPoint> width, float x) {
  // Needs at least one pair, in rising x. The pair before the first one past x is then at or
  // before x, so the divisor is above 0. With pairs (0, 1) and (10, 2), x = 4 gives 1.4; left of
  // the first pair its width holds unchanged.
  for (std::size_t k = 0; k < width.size(); ++k) {
    if (width[k].x > x) {
      if (k == 0) return width[k].w;
      const WidthPoint& a = width[k - 1];
      const WidthPoint& b = width[k];
      return a.w + (x - a.x) / (b.x - a.x) * (b.w - a.w);
    }
  }
  return width.back().w;
}

// The first and last body rows of one texel column, both inclusive; they mean something only while
// `has` is true.
struct Column {
  bool has = false;
  std::uint32_t top = 0;
  std::uint32_t bottom = 0;
};

}  // namespace

// The per-texel working layers of one body, all of the same size and indexed through at(). Only
// roles, half and offset reach the finished texels; the others steer the steps in between.
struct BodyLayers {
  std::uint32_t columns = 0;
  // inside is 1 within the body outline. fin_mark is 1 where a fin has been laid, which is how
  // add_paints tells fin texels from open water.
  std::vector<std::uint8_t> inside, roles, fin_mark;
  // All three are in art pixels: half thickness, a paired fin's distance from the middle, and the
  // distance to the body from gap_field.
  std::vector<float> half, offset, gap;
  std::vector<Column> body_columns;

  // Every layer cleared for a body `cols` texels wide, in the memory it already holds.
  void reset(std::uint32_t cols) {
    columns = cols;
    const std::size_t n = std::size_t{cols} * body_rows;
    inside.assign(n, 0);
    roles.assign(n, role_clear);
    fin_mark.assign(n, 0);
    half.assign(n, 0.0f);
    offset.assign(n, 0.0f);
    gap.assign(n, 0.0f);
    body_columns.assign(cols, Column{});
  }

  std::size_t at(std::uint32_t i, std::uint32_t j) const { return std::size_t{j} * columns + i; }
};

// Constructor and destructor are defined here because unique_ptr needs the complete BodyLayers to
// delete it, and the header only declares that type.
BodyWorkspace::BodyWorkspace() : layers_(std::make_unique<BodyLayers>()) {}
BodyWorkspace::~BodyWorkspace() = default;

// Hands out the same object each time, so a second call wipes the layers an earlier reference
// still points to.
BodyLayers& BodyWorkspace::layers(std::uint32_t columns) {
  layers_->reset(columns);
  return *layers_;
}

std::vector<std::uint8_t>& BodyWorkspace::mask(std::uint32_t columns) {
  mask_.assign(std::size_t{columns} * body_rows, 0);
  return mask_;
}

namespace {

using Layers = BodyLayers;

// Gives each body texel its band role and its half thickness, column by column, and records each
// column's top and bottom for gap_field.
void shape_body(Layers& l, const SpeciesArt& art) {
  for (std::uint32_t i = 0; i < l.columns; ++i) {
    Column& c = l.body_columns[i];
    for (std::uint32_t j = 0; j < body_rows; ++j) {
      if (!l.inside[l.at(i, j)]) continue;
      if (!c.has) c.top = j;
      c.has = true;
      c.bottom = j;
    }
    if (!c.has) continue;
    const float w = width_at(art.width, (static_cast<float>(i) + 0.5f) / 8.0f);
    const float h = static_cast<float>(c.bottom - c.top + 1);
    const float mid = static_cast<float>(c.top + c.bottom + 1) / 2.0f;
    for (std::uint32_t j = c.top; j <= c.bottom; ++j) {
      // Where the outline folds over a column, the texels between its parts stay clear, though h
      // still counts them.
      if (!l.inside[l.at(i, j)]) continue;
      const float t = static_cast<float>(j - c.top) / h + 0.5f / h;
      // t is the texel centre's place down the column, 0 at the top and 1 at the bottom, and the
      // role is 1 plus the number of band limits reached. With bands at 0.3, 0.6 and 0.9, t =
      // 0.625 gives role 3.
      l.roles[l.at(i, j)] = static_cast<std::uint8_t>(1 + (t >= art.bands[0]) + (t >= art.bands[1]) +
                                                      (t >= art.bands[2]));
      const float e = (static_cast<float>(j) + 0.5f - mid) / (h / 2.0f);
      // The cross-section is an ellipse: e runs from -1 to 1 down the column, and the root falls
      // to 0 at both ends. A column 64 texels tall with w = 1 is about 4 art pixels thick either
      // side at its middle. The inner max keeps rounding from putting a negative number under the
      // root.
      float half = w * (h / 2.0f) / 8.0f * std::sqrt(std::max(1.0f - e * e, 0.0f));
      // The floor of 0.6 keeps the outline from thinning to nothing; the art's own limit is
      // applied last, so it wins when it is smaller.
      l.half[l.at(i, j)] = std::min(std::max(half, 0.6f), art.thick);
    }
  }
}

// Distance from the body in art pixels: rows above or below the column's body, or columns to the
// nearest column with body.
void gap_field(Layers& l) {
  // Stands for "no body column seen yet". As the largest value it loses every min below, and it
  // stays in place only when the body has no column at all, which leaves every gap at 0.
  constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> distance(l.columns, none);
  std::uint32_t last = none;
  for (std::uint32_t i = 0; i < l.columns; ++i) {
    if (l.body_columns[i].has) last = i;
    if (last != none) distance[i] = i - last;
  }
  // The first pass knew only body columns to the left; this one runs back from the right and keeps
  // the nearer. With body in columns 10 to 20, column 7 gets its 3 here, a gap of 0.375 art
  // pixels.
  last = none;
  for (std::uint32_t i = l.columns; i-- > 0;) {
    if (l.body_columns[i].has) last = i;
    if (last != none) distance[i] = std::min(distance[i], last - i);
  }
  for (std::uint32_t i = 0; i < l.columns; ++i) {
    const Column& c = l.body_columns[i];
    for (std::uint32_t j = 0; j < body_rows; ++j) {
      float g = 0.0f;
      if (c.has) {
        if (j < c.top) g = static_cast<float>(c.top - j);
        if (j > c.bottom) g = static_cast<float>(j - c.bottom);
      } else if (distance[i] != none) {
        g = static_cast<float>(distance[i]);
      }
      l.gap[l.at(i, j)] = g / 8.0f;
    }
  }
}

// Marks the top 8 texels, one art pixel, of each fin column, whichever side of the body the fin is
// on. Texels hidden by the body are not in the list, so the count starts at the first visible one.
void mark_edge(Layers& l, const std::vector<std::size_t>& texels) {
  constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> top(l.columns, none);
  for (std::size_t t : texels) {
    std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
    top[i] = std::min(top[i], j);
  }
  for (std::size_t t : texels) {
    std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
    if (j - top[i] < 8) l.roles[t] = role_fin_marking;
  }
}

// Marks a strip 8 texels deep along the side of the fin that faces away from the body, after
// working out which side that is. The list must not be empty, as the means divide by its size;
// add_fins sees to that.
void mark_rim(Layers& l, const std::vector<std::size_t>& texels) {
  std::size_t beside = 0;
  double fin_column_sum = 0.0, fin_row_sum = 0.0;
  for (std::size_t t : texels) {
    std::uint32_t i = static_cast<std::uint32_t>(t % l.columns);
    if (!l.body_columns[i].has) ++beside;
    fin_column_sum += static_cast<double>(i);
    fin_row_sum += static_cast<double>(t / l.columns);
  }
  const double n = static_cast<double>(texels.size());
  constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

  // A fin counts as beside the body when more than half its texels lie in columns with no body; an
  // even split goes to the above-or-below case.
  if (2 * beside > texels.size()) {
    // Beside the body: a tail fin (rim at its trailing end) or a fin ahead of the nose.
    double body_sum = 0.0;
    std::size_t body_count = 0;
    for (std::uint32_t i = 0; i < l.columns; ++i) {
      if (l.body_columns[i].has) body_sum += i, ++body_count;
    }
    const double body_mean = body_sum / static_cast<double>(std::max<std::size_t>(body_count, 1));
    // The fin's mean column is left of the body's, so the rim is its left end; otherwise it is the
    // right end.
    const bool towards_tail = body_mean > fin_column_sum / n;
    // The outermost texels are found per row, so the strip follows a forked or slanted end.
    // Starting left at the maximum and right at 0 makes the first texel of a row replace both.
    std::vector<std::uint32_t> left(body_rows, none), right(body_rows, 0);
    for (std::size_t t : texels) {
      std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
      left[j] = std::min(left[j], i);
      right[j] = std::max(right[j], i);
    }
    for (std::size_t t : texels) {
      std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
      if (towards_tail ? i - left[j] < 8 : right[j] - i < 8) l.roles[t] = role_fin_marking;
    }
    return;
  }
  // Above or below the body: the rim is the fin's far side.
  const bool below = fin_row_sum / n > 192.0;
  // Rows run downward and 192 is half of the 384, so a fin of mean row 250 is below and gets its
  // lowest 8 texels in each column.
  std::vector<std::uint32_t> top(l.columns, none), bottom(l.columns, 0);
  for (std::size_t t : texels) {
    std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
    top[i] = std::min(top[i], j);
    bottom[i] = std::max(bottom[i], j);
  }
  for (std::size_t t : texels) {
    std::uint32_t i = static_cast<std::uint32_t>(t % l.columns), j = static_cast<std::uint32_t>(t / l.columns);
    if (below ? bottom[i] - j < 8 : j - top[i] < 8) l.roles[t] = role_fin_marking;
  }
}

// A shape's mask is cleared again where it was set, so the next shape finds it clear.
void clear_mask(std::vector<std::uint8_t>& mask, std::pair<std::size_t, std::size_t> set) {
  std::fill(mask.begin() + static_cast<std::ptrdiff_t>(set.first), mask.begin() + static_cast<std::ptrdiff_t>(set.second), 0);
}

// Lays fins in the art's order, each only on texels outside the body, so a later fin replaces an
// earlier one where they overlap, offset included.
void add_fins(Layers& l, const SpeciesArt& art, std::vector<std::uint8_t>& mask) {
  for (const ArtShape& fin : art.fins) {
    const auto set = fill_polygon(fin.points, l.columns, mask);
    std::vector<std::size_t> texels;
    // The range spans everything between the first and last texel set, including unset ones, so
    // each still has to be tested.
    for (std::size_t t = set.first; t < set.second; ++t) {
      if (mask[t] && !l.inside[t]) texels.push_back(t);
    }
    clear_mask(mask, set);
    for (std::size_t t : texels) {
      l.roles[t] = fin.role;
      l.half[t] = fin_half_thickness;
      l.fin_mark[t] = 1;
      // Paired fins stand further out the further they are from the body: a gap of 1 art pixel
      // gives 1.0, and the cap of 2.65 is reached past 5.1. The cap also keeps the byte in range,
      // as 128 + 85 = 213.
      l.offset[t] = fin.pair ? std::min(l.gap[t] * 0.4f + 0.6f, 2.65f) : 0.0f;
    }
    if (texels.empty()) continue;
    // Edge marking has to follow the loop above, which would otherwise write the plain fin role
    // over it.
    if (fin.edge == FinEdge::Edge) mark_edge(l, texels);
    if (fin.edge == FinEdge::Rim) mark_rim(l, texels);
  }
}

void add_paints(Layers& l, const SpeciesArt& art, std::vector<std::uint8_t>& mask) {
  for (const ArtShape& paint : art.paints) {
    const auto set = fill_polygon(paint.points, l.columns, mask);
    for (std::size_t t = set.first; t < set.second; ++t) {
      // Only the role changes, so paint can't thicken or widen the fish: what falls outside body
      // and fins is dropped, and fins take paint only when the shape asks for it.
      if (mask[t] && (l.inside[t] || (paint.over && l.fin_mark[t]))) l.roles[t] = paint.role;
    }
    clear_mask(mask, set);
  }
}

std::vector<Decal> place_decals(const Layers& l, const SpeciesArt& art, std::string_view display_name) {
  std::vector<Decal> decals;
  for (const ArtDecal& d : art.decals) {
    // A decal at x = 12.3 looks at texel column 98. Positions past the edge are held to the
    // nearest border texel, and it is that texel's role that decides whether the program stops.
    std::size_t t = l.at(texel_index(d.x * 8.0f, l.columns), texel_index(d.y * 8.0f, body_rows));
    if (l.roles[t] == role_clear) fatal(fmt::format("{}: a decal at {:.1f},{:.1f} is off the fish", display_name, d.x, d.y));
    decals.push_back({d.x, d.y, l.half[t], d.role});
  }
  return decals;
}

}  // namespace

std::pair<std::size_t, std::size_t> fill_polygon(std::span<const ArtPoint> points, std::uint32_t columns,
                                                 std::span<std::uint8_t> mask) {
  // These start crossed over, so a shape that sets nothing is told apart at the end by first not
  // being below end.
  std::size_t first = mask.size(), end = 0;
  std::vector<float> crossings;
  const std::size_t n = points.size();
  for (std::uint32_t j = 0; j < body_rows; ++j) {
    const float yc = (static_cast<float>(j) + 0.5f) / 8.0f;
    crossings.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const ArtPoint& a = points[k];
      // The modulo joins the last point to the first, so callers don't repeat the starting point.
      const ArtPoint& b = points[(k + 1) % n];
      // Counting an end at or below the row centre on one side only makes a corner exactly on the
      // row count once where the edge passes through and zero or two times where it turns back.
      // Crossings therefore come in pairs, and level edges, which would divide by 0, are skipped.
      if ((yc >= a.y) != (yc >= b.y)) crossings.push_back(a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end(), [](float p, float q) { return total_less(p, q); });
    // Between the first and second crossing is inside, between the second and third outside, and
    // so on. Crossings at 1.0 and 2.0 set texels 8 to 15.
    for (std::size_t c = 0; c + 1 < crossings.size(); c += 2) {
      const std::int64_t s = span_edge(crossings[c]);
      const std::int64_t e = std::min<std::int64_t>(span_edge(crossings[c + 1]), columns);
      if (s >= e) continue;
      const std::size_t row = std::size_t{j} * columns;
      for (std::int64_t i = s; i < e; ++i) mask[row + static_cast<std::size_t>(i)] = 1;
      first = std::min(first, row + static_cast<std::size_t>(s));
      end = std::max(end, row + static_cast<std::size_t>(e));
    }
  }
  return first < end ? std::pair{first, end} : std::pair<std::size_t, std::size_t>{0, 0};
}

std::uint8_t thick_byte(float t) {
  // Up to 3.2 a byte is a 32nd of an art pixel, rounded: 0.55 gives 17.6 and so 18, and 3.2 itself
  // gives 102, the last fine byte.
  if (t <= fine_thickness_max) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(saturate_cast<std::int64_t>(round_half_away(t * 32.0f)), 0, 255));
  }
  // Coarse steps round down: 4.0 is 4 whole steps past 3.2, byte 106, which reads back as 3.968.
  // The limit of 25 ends at byte 127, just short of paired_byte, so a thick body can't be read as
  // a paired fin.
  const float steps = std::max(std::floor((t - fine_thickness_max) / thick_coarse_step), 0.0f);
  return static_cast<std::uint8_t>(thick_fine_last + std::min<std::int64_t>(saturate_cast<std::int64_t>(steps), 25));
}

float texel_reach(std::uint8_t byte) {
  // As the tile pass reads the byte back.
  if (byte >= paired_byte) return static_cast<float>(byte - paired_byte) / 32.0f + fin_half_thickness;
  // Paired bytes had to be taken out first, as they are also above the fine range.
  if (byte <= thick_fine_last) return static_cast<float>(byte) / 32.0f;
  return fine_thickness_max + static_cast<float>(byte - thick_fine_last) * thick_coarse_step;
}

std::vector<std::uint8_t> encode_texels(std::span<const std::uint8_t> roles, std::span<const float> half,
                                        std::span<const float> offset) {
  std::vector<std::uint8_t> texels(roles.size() * 2);
  for (std::size_t t = 0; t < roles.size(); ++t) {
    texels[2 * t] = roles[t];
    // Most of a body's square is clear water, whose thickness byte is 0.
    texels[2 * t + 1] = half[t] == 0.0f ? 0 : thick_byte(half[t]);
    // A paired fin's byte holds its offset in place of its thickness, which readers take to be
    // fin_half_thickness. An offset of 1.0 becomes 128 + 32 = 160, and texel_reach gives 1.55 for
    // it.
    if (offset[t] > 0.0f) {
      const std::int64_t steps = saturate_cast<std::int64_t>(round_half_away(offset[t] * 32.0f));
      texels[2 * t + 1] = static_cast<std::uint8_t>(rem_euclid<std::int64_t>(paired_byte + steps, 256));
    }
  }
  return texels;
}

// Only rows at the top and bottom go; a clear row between two filled ones stays, since texel_at
// relies on the kept rows being unbroken.
void crop_clear_rows(SpeciesBody& body) {
  const std::size_t row_bytes = std::size_t{body.columns} * 2;
  const std::size_t rows = body.texels.size() / row_bytes;
  const auto clear_row = [&](std::size_t r) {
    for (std::size_t t = r * row_bytes; t < (r + 1) * row_bytes; t += 2) {
      if (body.texels[t] != role_clear || body.texels[t + 1] != 0) return false;
    }
    return true;
  };
  std::size_t first = 0, end = rows;
  while (first < end && clear_row(first)) ++first;
  while (end > first && clear_row(end - 1)) --end;
  // Copying into a new vector and moving it in frees the full-size buffer, which erasing in place
  // would keep. A wholly clear body ends with no texels.
  std::vector<std::uint8_t> kept(body.texels.begin() + static_cast<std::ptrdiff_t>(first * row_bytes),
                                 body.texels.begin() + static_cast<std::ptrdiff_t>(end * row_bytes));
  body.texels = std::move(kept);
  // Added rather than set, so cropping a body that is already cropped keeps its row numbers right.
  body.first_row += static_cast<std::uint32_t>(first);
}

std::vector<std::uint8_t> full_texels(const SpeciesBody& body) {
  const std::size_t row_bytes = std::size_t{body.columns} * 2;
  std::vector<std::uint8_t> full(row_bytes * body_rows);
  // Only the role bytes need writing; the vector starts at 0, which is already the clear
  // thickness.
  for (std::size_t t = 0; t < full.size(); t += 2) full[t] = role_clear;
  std::copy(body.texels.begin(), body.texels.end(), full.begin() + static_cast<std::ptrdiff_t>(body.first_row * row_bytes));
  return full;
}

void check_decal_count(std::size_t count, std::string_view display_name) {
  if (count > max_decals) fatal(fmt::format("{} has {} decals, at most {}", display_name, count, max_decals));
}

SpeciesBody build_art_body(const SpeciesArt& art, std::string_view display_name) {
  // The body returned owns its texels and decals, so the workspace can go when this call ends. To
  // build many bodies, pass one in.
  BodyWorkspace workspace;
  return build_art_body(art, display_name, workspace);
}

SpeciesBody build_art_body(const SpeciesArt& art, std::string_view display_name, BodyWorkspace& workspace) {
  Layers& l = workspace.layers(art.long_body ? long_body_columns : body_columns);
  std::vector<std::uint8_t>& mask = workspace.mask(l.columns);

  std::vector<ArtPoint> outline = art.back;
  // The back runs one way and the belly is added in reverse, so the two lines form a single loop
  // rather than crossing at the ends.
  outline.insert(outline.end(), art.belly.rbegin(), art.belly.rend());
  fill_polygon(outline, l.columns, l.inside);

  shape_body(l, art);
  gap_field(l);
  // Fins read the gap layer for their offsets, and paints read the marks fins leave, so both calls
  // depend on the ones before them.
  add_fins(l, art, mask);
  add_paints(l, art, mask);

  SpeciesBody body;
  body.columns = l.columns;
  body.decals = place_decals(l, art, display_name);
  body.texels = encode_texels(l.roles, l.half, l.offset);
  check_decal_count(body.decals.size(), display_name);
  return body;
}

SpeciesBody build_species_body(const Species& row) {
  BodyWorkspace workspace;
  return build_species_body(row, workspace);
}

SpeciesBody build_species_body(const Species& row, BodyWorkspace& workspace) {
  // Grid art is built from its text and the row's own thickness, without touching the workspace.
  if (row.art.kind == ArtKind::PixelGrid) {
    return build_grid_body(species_art_text(row), row.art.thickness, row.display_name);
  }
  return build_art_body(builtin_species_art(row), row.display_name, workspace);
}

namespace solid {
std::string shader_consts() {
  // Whole numbers without the u suffix are int so they mix with float and int code alike.
  std::string out;
  auto real = [&](std::string_view name, float value) {
    out += fmt::format("const float {} = {};\n", name, shortest_decimal_point(value));
  };
  auto whole = [&](std::string_view name, int value) { out += fmt::format("const int {} = {};\n", name, value); };
  auto unsigned_int = [&](std::string_view name, unsigned value) {
    out += fmt::format("const uint {} = {}u;\n", name, value);
  };
  real("SOLID_TMAX", fine_thickness_max);
  // The same 32 that thick_byte, texel_reach and encode_texels have written out as a literal;
  // change them together.
  whole("THICK_STEPS", 32);
  unsigned_int("FRONT_PIECES", 4);
  unsigned_int("DECAL_SLOTS", 32);
  whole("DECAL_DEPTH", 1);
  unsigned_int("CLEAR", role_clear);
  // The side of the square body in art pixels: 384 texels at 8 each.
  whole("ART_SIDE", 48);
  whole("ART_UP", static_cast<int>(texels_per_pixel));
  real("FIN_THICKNESS", fin_half_thickness);
  unsigned_int("PAIRED", paired_byte);
  unsigned_int("THICK_FINE", thick_fine_last);
  real("THICK_COARSE", thick_coarse_step);
  unsigned_int("FIN_BYTE", fin_byte);
  return out;
}
}  // namespace solid

}  // namespace kelvane
