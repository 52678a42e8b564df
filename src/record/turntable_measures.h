#pragma once
// How much one filmed turntable sequence flickers, from grids of pixel keys alone: points that
// blink for a single frame (flip%), colours from nowhere (new%), an outline whose size jitters
// (area) and lone stray points (specks).

#include <cstdint>
#include <span>
#include <vector>

namespace kelvane {

// 0 for a point with alpha below 128, else (R x 65536 + G x 256 + B) + 1, so opaque black is 1.
std::vector<std::uint32_t> pixel_keys(std::span<const std::uint8_t> rgba);

struct TurntableMeasures {
  double flip = 0.0;       // one-frame blinks a frame, percent of the mean area
  double fresh = 0.0;      // new%: colours not within one point in the frame before, percent of the mean area
  double area = 0.0;       // root mean square second difference of the drawn points, in points
  double specks = 0.0;     // points with no like edge neighbour, a frame
  double mean_area = 0.0;  // points drawn a frame; 0 when the sequence drew nothing
};

// The measures of a sequence of l x l key frames laid one after another (`keys` holds N x l x l
// keys). Always finite: a sequence that draws nothing, or has no interior frame, counts no
// flips and no new points rather than dividing by zero.
TurntableMeasures turntable_measures(std::span<const std::uint32_t> keys, std::uint32_t l);

}  // namespace kelvane
