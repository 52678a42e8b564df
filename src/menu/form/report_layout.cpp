/*
 * Picks the form's layout and rectangle by comparing the height each layout needs with the height
 * the window leaves.
 */
#include "menu/form/report_layout.h"

#include <algorithm>

#include "text/text_layout.h"

namespace kelvane {

// Everything except the text rows; the numbers repeat report_form's vertical steps and must change
// with them.
float report_fixed_height(const FormLayout& layout, std::size_t note_lines, std::size_t items) {
  return 24.0f * static_cast<float>(note_lines) +
         static_cast<float>(std::min(items, layout.most_item_rows)) * layout.item_row_height +
         2.0f * layout.row_height + (layout.title_row ? 64.0f : 0.0f) + layout.top_pad + 48 + 16 + 24 + 8 + 8 +
         16 + 40 + layout.bottom_pad;
}

ReportPlace choose_report_place(const Canvas& canvas, const ReportSpace& space) {
  const float pw = std::clamp(space.width - 32.0f, 0.0f, 360.0f);
  const float x0 = space.left ? 16.0f : space.width - 16.0f - pw;
  const float top = space.compact ? 88.0f : 100.0f;
  const float tall_top = space.compact ? 32.0f : 44.0f;
  const float h1 = std::max(space.height - top - 16.0f, 0.0f);
  // Both rectangles share a bottom edge, the second starting 56 points higher: 684 and 740 high in
  // an 800-point window that is not compact.
  const Rect rects[] = {{x0, top, pw, h1}, {x0, tall_top, pw, top + h1 - tall_top}};
  std::array<std::size_t, form_layouts.size()> note_lines{};
  for (std::size_t i = 0; i < form_layouts.size(); ++i)
    note_lines[i] = wrap_text(canvas.fonts, canvas.look, form_layouts[i].note, BODY, pw - 48.0f, no_line_limit).size();
  // Every layout is tried in the usual place before the taller one, so a later layout is preferred
  // to reaching up.
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t i = 0; i < form_layouts.size(); ++i) {
      const FormLayout& layout = form_layouts[i];
      const float needs = report_fixed_height(layout, note_lines[i], space.items) +
                          24.0f * static_cast<float>(layout.least_text_rows);
      if (rects[r].h >= needs) return {i, rects[r], r == 1};
    }
  // If nothing fits, the last layout is used anyway.
  return {form_layouts.size() - 1, rects[1], true};
}

bool report_form_height(const Canvas& canvas, const ReportSpace& space) {
  return choose_report_place(canvas, space).tall;
}

}  // namespace kelvane
