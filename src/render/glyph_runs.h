#pragma once
// The glyph quads of the panel's text runs on the last frame and this one: a panel that shows the
// same words frame after frame (a bubble waiting for an answer) takes each run's quads from here
// rather than measuring and looking up every glyph again. Kept beside the glyph atlas the quads'
// corners point into, and emptied whenever the atlas is.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/ui_quad.h"

namespace kelvane {

struct GlyphRuns {
  // By a run's key (its words, style, place, colour, scale, look and fonts), its quads.
  std::unordered_map<std::string, std::vector<Quad>> now;
  std::unordered_map<std::string, std::vector<Quad>> last;
  std::uint64_t laid = 0;    // runs laid out glyph by glyph, for tests and profiles
  std::uint64_t copied = 0;  // runs copied
};

// At the start of a panel build: the last frame's runs are this frame's to take, older ones go.
inline void next_glyph_runs(GlyphRuns& runs) {
  std::swap(runs.last, runs.now);
  runs.now.clear();
}

inline void clear_glyph_runs(GlyphRuns& runs) {
  runs.now.clear();
  runs.last.clear();
}

}  // namespace kelvane
