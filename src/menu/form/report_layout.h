#pragma once
// Where the report form lies: one of four fixed layouts, roomiest first, in the page's rectangle or
// in the taller one that reaches up over the panel's top bar.

#include <array>
#include <cstddef>
#include <string_view>

#include "base/rect.h"
#include "ui/canvas.h"

namespace kelvane {

inline constexpr std::string_view long_privacy_note =
    "Sends what you write and attach, the Kelvane version, your system and settings. With the play log "
    "ticked, also your last play session: the buttons you pressed, how smoothly it ran and any errors. "
    "Never your name, your files or your desktop.";

struct FormLayout {
  std::string_view note;
  float top_pad = 0.0f;
  float bottom_pad = 0.0f;
  std::size_t least_text_rows = 0;
  std::size_t most_item_rows = 0;
  float row_height = 0.0f;       // the play log row and the button row
  float item_row_height = 0.0f;
  bool title_row = false;
};

inline constexpr std::array<FormLayout, 4> form_layouts{{
    {long_privacy_note, 20, 24, 3, 4, 48, 36, true},
    {long_privacy_note, 20, 24, 2, 3, 48, 36, false},
    {long_privacy_note, 20, 24, 1, 2, 40, 36, false},
    {"Never sends your name.", 12, 12, 1, 1, 32, 28, false},
}};

struct ReportPlace {
  std::size_t layout = 0;  // index into form_layouts
  Rect rect;
  bool tall = false;  // the rectangle reaches up over the top bar
};

// The window's size in points, the panel's side and compact form, and the number of attachment rows.
struct ReportSpace {
  float width = 0.0f;
  float height = 0.0f;
  bool left = false;
  bool compact = false;
  std::size_t items = 0;
};

// The page rectangle, then the tall one, each with layouts 1 to 4: the first that fits; else the tall
// rectangle with layout 4. The privacy note is wrapped with the canvas's fonts.
ReportPlace choose_report_place(const Canvas& canvas, const ReportSpace& space);

// Whether the form needs the taller rectangle.
bool report_form_height(const Canvas& canvas, const ReportSpace& space);

// The height the layout needs beside its text rows, with the note wrapped to `note_lines`.
float report_fixed_height(const FormLayout& layout, std::size_t note_lines, std::size_t items);

}  // namespace kelvane
