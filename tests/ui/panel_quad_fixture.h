#pragma once
// A quad for the panel tests: opaque fill and border, a one-pixel line and corners of 8.

#include "render/ui_quad.h"

namespace kelvane {

inline Quad test_quad(Vec4f rect, std::uint32_t kind = quad_plain) {
  Quad q;
  q.rect = rect;
  q.fill = {1, 1, 1, 1};
  q.border = {1, 1, 1, 1};
  q.shape = {1, 8};
  q.kind = kind;
  return q;
}

}  // namespace kelvane
