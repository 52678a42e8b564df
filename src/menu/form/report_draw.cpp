/*
 * Draws the report form for one frame and registers the actions its controls send. report_space
 * sums up the panel and the draft for choose_report_place, and report_form then walks a running y
 * down the chosen rectangle, from the title row to Send. Those steps must add up to
 * report_fixed_height, which settles both whether a layout fits and how many text rows are left
 * over. A control here changes no state: its hit region carries a FeedbackAction, which
 * apply_report_action later reads with the same values.
 */
#include "menu/form/report_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "base/numeric.h"
#include "base/utf8.h"
#include "menu/form/attachment.h"
#include "ui/controls.h"
#include "menu/corner_buttons.h"
#include "menu/menu_page.h"
#include "menu/menu_typing.h"
#include "ui/pixel_icons.h"
#include "menu/form/report_form.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

constexpr std::uint8_t bug_accent = theme_role::legendary;  // role 6
constexpr std::uint8_t idea_accent = theme_role::epic;      // role 10
constexpr std::uint8_t notice_role = theme_role::legendary;
constexpr std::uint8_t field_fill = theme_role::switch_off;  // role 11
constexpr std::uint8_t send_ink = 0;
constexpr std::uint8_t cross_role = theme_role::accent;  // role 4

// The title row's style: the body's size with the label's spacing and face.
constexpr TextStyle form_title = LABEL;

// The value matters for Kind (0 is a bug report, anything else an idea) and for Drop (a row from
// report_items); the form's other controls leave it at 0.
PanelAction feedback(FeedbackAction::Kind kind, std::uint64_t value = 0) { return act::Feedback{{kind, value}}; }

// Bytes outside a to z pass through, so the multi-byte UTF-8 characters of a name stay whole.
std::string upper_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::vector<std::string> note_lines(const Canvas& canvas, std::string_view note, float width) {
  return wrap_text(canvas.fonts, canvas.look, note, BODY, width, no_line_limit);
}

// A pill of the sheet's small glass with a hairline, the label inside: one of the add buttons.
float add_button(Canvas& canvas, float x, float row_top, float row_height, std::string_view label,
                 const PanelAction& action) {
  const GlassTint tint = glass_tint(canvas.look);
  // 14 points of padding on each side of the label; the width is returned so that the caller can
  // place the next button.
  const float b = trimmed_width(canvas, label) + 28.0f;
  const PanelRect pill{x, row_top + (row_height - 32.0f) / 2.0f, b, 32.0f};
  push_plain(canvas.frame, cmd::GlassRect{pill, tint.fill, tint.rim, 1.0f, 16.0f});
  hover_glow(canvas, action, pill, 16.0f);
  push_text(canvas, std::string(label), x + 14.0f, std::round(pill.y + 4.0f), role_colour(canvas, theme_role::ink));
  canvas.frame.hits.push_back({pill, action});
  return b;
}

void thumbnail_squares(Canvas& canvas, const PanelRect& tile, const std::vector<std::uint8_t>& cells) {
  // 22 by 14 squares of 2 points fill item_row's 44 by 28 tile exactly, so these counts, the
  // square's size and the tile change together.
  constexpr std::size_t columns = 22;
  constexpr std::size_t rows = 14;
  // One test for all 924 bytes (22 * 14 * 3) keeps the indexing below in bounds; a shorter
  // thumbnail draws nothing and leaves the plain tile.
  if (cells.size() < columns * rows * 3) return;
  for (std::size_t j = 0; j < rows; ++j)
    for (std::size_t i = 0; i < columns; ++i) {
      const std::uint8_t* c = &cells[(j * columns + i) * 3];
      const Vec4f colour{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
      const PanelRect square{tile.x + 2.0f * static_cast<float>(i), tile.y + 2.0f * static_cast<float>(j), 2.0f, 2.0f};
      push_plain(canvas.frame, cmd::GlassRect{square, colour, {}, 0.0f, 0.0f});
    }
}

void item_row(Canvas& canvas, const MenuState& menu, std::uint64_t item, float left, float right, float top,
              float height) {
  const GlassTint tint = glass_tint(canvas.look);
  const Vec4f muted = role_colour(canvas, theme_role::muted);
  const PanelRect tile{left, top + (height - 28.0f) / 2.0f, 44.0f, 28.0f};
  push_plain(canvas.frame, cmd::GlassRect{tile, role_colour(canvas, field_fill), {}, 0.0f, 4.0f});
  // The screenshot keeps this name and an empty size, so its name may run up to the cross button's
  // gap.
  std::string name = "Screenshot";
  float size_room = 0.0f;
  std::string size;
  if (item == report_item_shot) {
    if (menu.report.form.thumbnail) thumbnail_squares(canvas, tile, *menu.report.form.thumbnail);
  } else {
    // A file's row value is its index plus one, so item must come from report_items of this same
    // draft.
    const Attachment& file = menu.report.form.draft.files[item - 1];
    // A name of no known kind leaves the tile blank.
    if (const std::optional<AttachmentKind> kind = attachment_kind(file.name)) {
      const std::string label = fit_text(canvas.fonts, canvas.look, upper_ascii(kind->extension), BODY, 40.0f);
      push_text(canvas, label, std::round(tile.x + (tile.w - trimmed_width(canvas, label)) / 2.0f),
                std::round(tile.y + 2.0f), muted);
    }
    name = file.name;
    size = report_size_text(file.size);
    size_room = trimmed_width(canvas, size) + 8.0f;
  }
  // The rim comes after the fill and the thumbnail so that the squares do not cover it.
  push_plain(canvas.frame, cmd::GlassRect{tile, {}, tint.rim, 1.0f, 4.0f});
  const float line = std::round(top + (height - 24.0f) / 2.0f);
  // The name starts 12 points after the 44-point tile and stops before the size and the 28-point
  // cross, with 8 points between each. A narrow row gives 0, not a negative width.
  const float name_room = max_num(right - 36.0f - size_room - (left + 56.0f), 0.0f);
  push_text(canvas, fit_text(canvas.fonts, canvas.look, name, BODY, name_room), left + 56.0f, line,
            role_colour(canvas, theme_role::ink));
  if (!size.empty()) push_text(canvas, size, right - 36.0f - trimmed_width(canvas, size), line, muted);

  const PanelAction drop = feedback(FeedbackAction::Kind::Drop, item);
  const PanelRect cross{right - 28.0f, top + (height - 28.0f) / 2.0f, 28.0f, 28.0f};
  push_plain(canvas.frame, cmd::GlassRect{cross, tint.fill, tint.rim, 1.0f, 14.0f});
  hover_glow(canvas, drop, cross, 14.0f);
  draw_icon(canvas.frame.draw, icon::close, icon::close.height(), std::round(right - 21.0f), std::round(cross.y + 7.0f),
            2.0f, role_colour(canvas, cross_role));
  canvas.frame.hits.push_back({cross, drop});
}

// The chooser's left edge and width. The tall form reaches up to the row of corner buttons, where the
// menu's close button stays drawn over the form's corner: the chooser keeps 8 points clear of it, so
// no segment lies under the button or loses its clicks to it.
std::pair<float, float> chooser_span(const PanelInputs& in, const ReportPlace& place, float left, float top,
                                     float width) {
  if (!place.tall) return {left, width};
  const PanelRect close = corner_button_rects(in, 1).front();
  // A button wholly below or wholly above the chooser's 40 points takes nothing from it.
  if (close.y >= top + 40.0f || close.y + close.h <= top) return {left, width};
  if (left_corner(in.corner)) {
    // With left 40, width 312 and a button spanning 16 to 56, the chooser starts at 64 and is 288
    // wide: its right edge stays at 352.
    const float start = max_num(left, close.x + close.w + 8.0f);
    return {start, max_num(left + width - start, 0.0f)};
  }
  return {left, clamp_num(close.x - 8.0f - left, 0.0f, width)};
}

}  // namespace

// The number of attachment rows is part of the space because it adds to the height a layout needs,
// so adding a file can change the layout or the place.
ReportSpace report_space(const MenuState& menu, const PanelInputs& in) {
  return {in.width, in.height, left_corner(in.corner), in.caption == CaptionLook::ShortBar,
          report_items(menu.report.form.draft).size()};
}

std::vector<std::uint64_t> report_items(const Draft& draft) {
  std::vector<std::uint64_t> items;
  if (draft.shot) items.push_back(report_item_shot);
  for (std::size_t i = 0; i < draft.files.size(); ++i) items.push_back(report_item_file(i));
  return items;
}

std::vector<std::string> report_text_lines(const Canvas& canvas, std::string_view text, float width) {
  const std::size_t cells = cells_in(canvas, width);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    // With no further line feed, find gives npos and the minimum turns that into the text's end,
    // which is also what ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::vector<std::string> pieces = wrap_row_text(text.substr(start, end - start), cells);
    // Blank lines must take up a row, or the caret would not move down after a line feed: "a\n"
    // gives "a" and an empty line, and an empty text gives one empty line.
    if (pieces.empty()) pieces.emplace_back();
    for (std::string& piece : pieces) lines.push_back(std::move(piece));
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

void report_form(Canvas& canvas, const MenuState& menu, const PanelInputs& in) {
  PanelFrame& frame = canvas.frame;
  const Draft& draft = menu.report.form.draft;
  const ReportPlace place = choose_report_place(canvas, report_space(menu, in));
  const FormLayout& layout = form_layouts[place.layout];
  const PanelRect& r = place.rect;
  const float left = r.x + 24.0f;
  const float right = r.x + r.w - 24.0f;
  const float text_width = r.w - 48.0f;
  const bool bug = draft.kind == ReportKind::Bug;
  // The accent tells the two kinds of report apart in the title, the focused box's rim and Send.
  const std::uint8_t accent = bug ? bug_accent : idea_accent;
  const GlassTint tint = glass_tint(canvas.look);
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  const Vec4f muted = role_colour(canvas, theme_role::muted);
  const std::vector<std::uint64_t> items = report_items(draft);
  float y = r.y + layout.top_pad;

  push_sheet(frame, r, canvas.look, PanelAction{act::Panel{}});
  // The height always comes from the layout's own note, wrapped to the same width as in
  // choose_report_place. A notice takes over those n lines and is cut to them, so showing or
  // clearing one never moves Send.
  const std::size_t n = note_lines(canvas, layout.note, text_width).size();
  std::vector<std::string> note = note_lines(canvas, menu.report.form.notice ? *menu.report.form.notice : layout.note, text_width);
  if (note.size() > n) note.resize(n);
  const float fixed = report_fixed_height(layout, n, items.size());
  // The height left over becomes whole text rows: 160 spare points give 6 rows and a box 168 high.
  // The lower bound also covers the fallback place, where the room can be too small or even
  // negative.
  const float room = std::floor((r.h - fixed) / 24.0f);
  const std::size_t rows = static_cast<std::size_t>(
      clamp_num(room, static_cast<float>(layout.least_text_rows), 8.0f));

  if (layout.title_row) {
    const PanelAction back = feedback(FeedbackAction::Kind::Back);
    push_text(canvas, bug ? "‹ BUG REPORT · BETA" : "‹ FEEDBACK · BETA", left, std::round(y + 12.0f),
              role_colour(canvas, accent), form_title);
    push_plain(frame, cmd::GlassRect{{left, y + 47.0f, text_width, 1.0f}, word_colour(canvas, palette_word::accent_wash),
                                     {}, 0.0f, 0.0f});
    hover_glow(canvas, back, {left - 8.0f, y + 8.0f, text_width + 16.0f, 32.0f}, 16.0f);
    // The whole 48-point row goes back, margins included, though the glow covers only its middle;
    // 16 points of gap follow.
    frame.hits.push_back({{r.x, y, r.w, 48.0f}, back});
    y += 64.0f;
  }

  const std::array<LabelledAction, 2> kinds{{
      {"Bug", feedback(FeedbackAction::Kind::Kind, 0)},
      {"Feedback", feedback(FeedbackAction::Kind::Kind, 1)},
  }};
  const std::array<std::uint8_t, 2> accents{bug_accent, idea_accent};
  const auto [chooser_left, chooser_width] = chooser_span(in, place, left, y + 4.0f, text_width);
  // The current kind is told to the chooser as an action, so it has to be one of the two in kinds,
  // with the accents in the same order.
  draw_segments(canvas, chooser_left, y + 4.0f, kinds, kinds[bug ? 0 : 1].action, accents, chooser_width);
  y += 48.0f + 16.0f;

  const bool typing = menu_has_text_focus(menu, nullptr);
  const float box_top = y;
  const PanelRect box{left, box_top, text_width, 24.0f * static_cast<float>(rows) + 24.0f};
  push_draw(frame, cmd::GlassRect{box, role_colour(canvas, field_fill), typing ? role_colour(canvas, accent) : tint.rim,
                                  1.0f, 16.0f});
  // While the box has focus the hint moves 6 points right, clear of the 2-point caret at the
  // text's start.
  if (draft.text.empty()) {
    push_text(canvas, bug ? "What went wrong?" : "What would you like?", left + 16.0f + (typing ? 6.0f : 0.0f),
              box_top + 12.0f, muted);
  }
  // 34 is the 16-point padding on both sides plus the caret's 2 points.
  std::vector<std::string> lines = report_text_lines(canvas, draft.text, text_width - 34.0f);
  // The earliest lines go, so the end of the text, where the caret stands, stays in view.
  if (lines.size() > rows) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(rows));
  if (!draft.text.empty())
    for (std::size_t i = 0; i < lines.size(); ++i)
      push_text(canvas, lines[i], left + 16.0f, box_top + 12.0f + 24.0f * static_cast<float>(i), ink);
  if (typing) {
    // For an empty text the caret stands at the start of the first row.
    const float last = lines.empty() || draft.text.empty() ? 0.0f : trimmed_width(canvas, lines.back());
    const float line = static_cast<float>(std::max<std::size_t>(lines.size(), 1) - 1);
    const PanelRect caret{std::round(left + 16.0f + last), box_top + 12.0f + 24.0f * line + 2.0f, 2.0f, 20.0f};
    push_plain(frame, cmd::GlassRect{caret, ink, {}, 0.0f, 0.0f});
  }
  frame.hits.push_back({box, feedback(FeedbackAction::Kind::Text)});
  // 24 of the 32 points are the box's own padding and 8 are the gap below it.
  y = box_top + 24.0f * static_cast<float>(rows) + 32.0f;

  const PanelRect log_row{r.x, y, r.w, layout.row_height};
  const PanelAction log = feedback(FeedbackAction::Kind::Log);
  push_text(canvas, fit_text(canvas.fonts, canvas.look, "Include play log", BODY, text_width - 80.0f), left,
            std::round(y + (layout.row_height - 24.0f) / 2.0f), ink);
  draw_toggle(canvas, log_row, right, report_log_on(menu), log);
  // The row takes clicks across the whole panel, not just on the toggle.
  frame.hits.push_back({log_row, log});
  y += layout.row_height;

  float x = left;
  // A button that no longer applies is left out and the next ones move left into its place; Glass
  // stays, since pressing it again replaces its line.
  if (!draft.shot) x += add_button(canvas, x, y, layout.row_height, "+ Screenshot", feedback(FeedbackAction::Kind::Shot)) + 8.0f;
  if (draft.files.size() < max_attachments)
    x += add_button(canvas, x, y, layout.row_height, "+ File", feedback(FeedbackAction::Kind::File)) + 8.0f;
  add_button(canvas, x, y, layout.row_height, "+ Glass", feedback(FeedbackAction::Kind::Glass));
  // This counts the rows that the loop below skips.
  if (items.size() > layout.most_item_rows) {
    const std::string more = fmt::format("+{} more", items.size() - layout.most_item_rows);
    push_text(canvas, more, right - trimmed_width(canvas, more), std::round(y + (layout.row_height - 24.0f) / 2.0f),
              muted);
  }
  y += layout.row_height;

  // The newest rows win. With a screenshot, three files and room for two rows, first is 2: the
  // files with Drop values 2 and 3 are drawn, and "+2 more" stands for the screenshot and the
  // first file.
  const std::size_t first = items.size() - std::min(items.size(), layout.most_item_rows);
  for (std::size_t i = first; i < items.size(); ++i) {
    item_row(canvas, menu, items[i], left, right, y, layout.item_row_height);
    y += layout.item_row_height;
  }
  y += 8.0f;

  const Vec4f note_colour = menu.report.form.notice ? role_colour(canvas, notice_role) : muted;
  for (std::size_t i = 0; i < note.size(); ++i)
    push_text(canvas, note[i], left, y + 24.0f * static_cast<float>(i), note_colour);

  // The same blank test as in send, so the button looks ready exactly when pressing it would send.
  const bool sendable = !trim_unicode(draft.text).empty();
  // Placed from n rather than from the lines drawn, because a notice may be shorter than the note
  // it replaces.
  const PanelRect send{right - 104.0f, y + 24.0f * static_cast<float>(n) + 16.0f, 104.0f, 40.0f};
  push_draw(frame, cmd::GlassRect{send, role_colour(canvas, accent, sendable ? 1.0f : 0.3f), {}, 0.0f, 20.0f});
  push_text(canvas, "Send", std::round(send.x + (104.0f - trimmed_width(canvas, "Send")) / 2.0f),
            std::round(send.y + 8.0f), role_colour(canvas, send_ink));
  // Without text the faded button gets no hit region of its own.
  if (sendable) frame.hits.push_back({send, feedback(FeedbackAction::Kind::Send)});
}

}  // namespace kelvane
