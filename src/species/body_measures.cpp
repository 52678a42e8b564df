/*
 * Scans solid bodies texel by texel and turns what it finds into slab extents, a turning radius, a
 * pick depth and a box of covered pixels. The row-based measures go through one helper, which
 * lends the shared body of a built-in row or builds a body for the length of the call. Reach is
 * worked out in two steps: the texels give the slab extents, then the extents and a thickness give
 * one distance.
 */
#include "species/body_measures.h"

#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "species/species_tables.h"

namespace kelvane {
namespace {

// Only model art is asked for its long flag; a row of any other art kind counts as normal length
// without its art being looked up.
bool row_is_long(const Species& row) {
  return row.art.kind == ArtKind::Model && builtin_species_art(row).long_body;
}

float row_thick(const Species& row) {
  return row.art.kind == ArtKind::Model ? builtin_species_art(row).thick : fine_thickness_max;
}

}  // namespace

// The list is filled during the first call and never changed afterwards, so returned references
// stay good until the program shuts down. An index past the table throws from at().
const GpuBody& species_body_for_gpu(std::size_t species_index) {
  static const std::vector<GpuBody> bodies = [] {
    std::vector<GpuBody> built;
    built.reserve(species_count);
    BodyWorkspace workspace;
    for (std::size_t s = 0; s < species_count; ++s) {
      built.push_back(GpuBody{build_species_body(species(s), workspace), species_is_long(s)});
      crop_clear_rows(built.back().body);
    }
    return built;
  }();
  return bodies.at(species_index);
}

SlabExtents body_slab_extents(const SpeciesBody& body, bool long_body) {
  SlabExtents extents{};
  for (std::uint32_t k = 0; k < chain::slab_count(long_body); ++k) {
    // On a normal body k = 0 is column 24, k = 19 is column 43 at the nose, and k = 20 jumps back
    // to column 23, just behind the middle.
    const std::uint32_t first_column = chain::column(k, long_body) * texels_per_pixel;
    // A slab whose strip would run past the body's last column keeps its default extent, whose top
    // 24 lies below its bottom -24 and so reads as empty.
    if (first_column + texels_per_pixel > body.columns) continue;
    bool any = false;
    std::uint32_t first = 0, last = 0;
    float thickest = 0.0f;
    for (std::uint32_t j = 0; j < body_rows; ++j) {
      for (std::uint32_t i = first_column; i < first_column + texels_per_pixel; ++i) {
        if (body.role_at(i, j) == role_clear) continue;
        if (!any) first = j;
        any = true;
        last = j;
        thickest = std::max(thickest, texel_reach(body.thickness_at(i, j)));
      }
    }
    if (any) {
      // There are 8 texel rows to an art pixel and the middle line is at 24. The + 1 takes in the
      // whole last row: first 100 and last 291 give -11.5 and 12.5.
      extents[k] = {static_cast<float>(first) / 8.0f - 24.0f, static_cast<float>(last + 1) / 8.0f - 24.0f, thickest};
    }
  }
  return extents;
}

namespace {

// Calls `use` with the row's body and long flag: a built-in row's shared body, so that the tables
// never build a second copy; any other row's body built for the call.
template <class Use>
auto with_body(const Species& row, Use use) {
  // Only an element of the table itself gets the shared body, since its index is found by
  // subtracting addresses; a copy of a built-in row is built anew. std::less orders pointers into
  // unrelated objects, which a plain < does not promise.
  const std::span<const Species> table = species_table();
  const std::less<const Species*> before;
  if (!before(&row, table.data()) && before(&row, table.data() + table.size())) {
    const GpuBody& gpu = species_body_for_gpu(static_cast<std::size_t>(&row - table.data()));
    return use(gpu.body, gpu.long_body);
  }
  // This body is a temporary that dies when the call ends, so `use` must return a value and keep
  // no reference into it.
  return use(build_species_body(row), row_is_long(row));
}

}  // namespace

SlabExtents species_slab_extents(const Species& row) { return with_body(row, body_slab_extents); }

// Adds the distance along the body to the half-diagonal of a slab, so bending cannot carry a
// corner further out. On a normal body, column 43 lies 19.5 from the middle; with extents -3 to 4
// and thick 3 the corner adds about 5.02, giving 24.52. With no filled slab the reach is 0.
float body_reach(const SlabExtents& extents, bool long_body, float thick) {
  const float middle = static_cast<float>(chain::middle(long_body));
  float reach = 0.0f;
  for (std::uint32_t k = 0; k < chain::max_slabs; ++k) {
    const SlabExtent& e = extents[k];
    // This must come before the column is worked out: a normal body leaves the entries from 38 on
    // empty, and from k = 44 its unsigned column number would wrap round.
    if (e.top > e.bottom) continue;
    const float along = std::fabs(static_cast<float>(chain::column(k, long_body)) + 0.5f - middle);
    const float across = std::max(std::fabs(e.top), std::fabs(e.bottom));
    reach = std::max(reach, along + std::hypot(std::hypot(0.5f, across), thick));
  }
  return reach;
}

float species_reach(const Species& row) {
  return with_body(row, [&](const SpeciesBody& body, bool long_body) {
    return body_reach(body_slab_extents(body, long_body), long_body, row_thick(row));
  });
}

// Counts body texels rather than the span between the outermost ones, so gaps add nothing. Read as
// a signed byte, 128 and up turn negative, so the one comparison with 19 shuts out both ends. A
// deepest column of 160 texels is 20 art pixels, half of that is 10, and 0.85 of it gives 8.5.
float body_pick_depth(const SpeciesBody& body) {
  std::uint32_t deepest = 0;
  for (std::uint32_t i = 0; i < body.columns; ++i) {
    std::uint32_t count = 0;
    for (std::uint32_t j = 0; j < body_rows; ++j) {
      // Body bytes are 19 to 127; fins (18, 128 and up) and clear texels (0) are not.
      if (static_cast<std::int8_t>(body.thickness_at(i, j)) >= 19) ++count;
    }
    deepest = std::max(deepest, count);
  }
  return static_cast<float>(deepest) / 8.0f * 0.5f * 0.85f;
}

std::vector<float> pick_depths(std::span<const Species> rows) {
  std::vector<float> depths;
  depths.reserve(rows.size());
  for (const Species& row : rows) {
    depths.push_back(with_body(row, [](const SpeciesBody& body, bool) { return body_pick_depth(body); }));
  }
  return depths;
}

// The centre is the middle of the whole grid, not of the covered box. A body with no filled sample
// keeps the default box from 0 to 1.
ShowcaseInfo body_showcase_info(const SpeciesBody& body) {
  const std::uint32_t width = body.columns / texels_per_pixel;
  const std::uint32_t height = body_rows / texels_per_pixel;
  ShowcaseInfo info;
  info.centre_x = width / 2;
  info.centre_y = height / 2;
  bool any = false;
  std::uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // One texel near the middle of each 8 by 8 block stands for the art pixel, so a detail that
      // misses that texel does not widen the box.
      if (body.role_at(8 * x + 4, 8 * y + 4) == role_clear) continue;
      if (!any) x0 = x, x1 = x, y0 = y, y1 = y;
      any = true;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (any) {
    info.x0 = x0;
    info.x1 = x1 + 1;
    info.y0 = y0;
    info.y1 = y1 + 1;
  }
  return info;
}

ShowcaseInfo species_showcase_info(std::size_t species_index) {
  return body_showcase_info(species_body_for_gpu(species_index).body);
}

}  // namespace kelvane
