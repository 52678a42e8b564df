/*
 * Turns the shown bubble into draw commands, hit rectangles and entrance groups on the canvas's
 * frame. draw_guide picks the words and buttons by kind; the tour goes to draw_tour and the rest
 * to draw_guide_bubble. Both measure a card, look for a place clear of the controls, try again
 * narrower, and with the menu closed fall back to the wanted place even if it overlaps. The card
 * is pushed first, then its contents, and push_entrance groups what was drawn since a remembered
 * index. Measured heights and drawn heights must agree, so a row changed in one has to change in
 * the other.
 */
#include "menu/guide/guide_draw.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "ui/controls.h"
#include "menu/guide/guide_lines.h"
#include "ui/panel_text.h"
#include "ui/panel_sheet.h"
#include "settings/hotkey.h"
#include "text/fonts.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// A tail is drawn only when the aim lies at least tail_clear points outside the card, and its tip
// stands tail_size points off the edge. Cards are placed 60 points from the anchor, which leaves
// room for a tail until he swims closer.
constexpr float tail_clear = 40.0f;
constexpr float tail_size = 20.0f;
// What the close button wants kept clear before it.
constexpr float close_gap = 8.0f;
// The narrowest a card grows to stand clear of the controls beside it: a short card keeps a few
// words a line, the tour its turner and its header.
constexpr float narrowest_card = 160.0f;
constexpr float narrowest_tour = 200.0f;

// Changes ASCII letters only; the bytes of longer UTF-8 characters fall outside a to z and pass
// through unchanged.
std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string_view corner_words(MenuCorner corner) {
  switch (corner) {
    case MenuCorner::BottomRight: return "bottom right";
    case MenuCorner::BottomLeft: return "bottom left";
    case MenuCorner::TopLeft: return "top left";
    case MenuCorner::TopRight: return "top right";
  }
  return "bottom right";
}

// Each cap is its text plus 16 points, with 8 between caps: texts of 30 and 40 give 46 + 56 + 8 =
// 110. The empty check matters because size() - 1 would wrap around to a huge number.
float keys_width(Canvas& canvas, std::span<const std::string> keys) {
  float w = 0.0f;
  for (const std::string& key : keys) w += text_width(canvas.fonts, canvas.look, key, BODY) + 16.0f;
  if (!keys.empty()) w += 8.0f * static_cast<float>(keys.size() - 1);
  return w;
}

// Where the style's baseline falls below the top of its line box.
float baseline_drop(Canvas& canvas, const TextStyle& style) {
  const FaceChoice choice = pick_face(canvas.fonts, canvas.look, style.size, style.kind);
  const FontFace& face = slot_face(canvas.fonts, choice.slot);
  const float per_unit = choice.size / static_cast<float>(face.units_per_em());
  const float asc = static_cast<float>(face.ascender()) * per_unit;
  const float desc = static_cast<float>(face.descender()) * per_unit;
  // Centres the glyph height in the line box, then goes down by the ascent. The descender is
  // negative, so subtracting it adds its depth: a line of 24 with ascent 14 and descent -4 gives
  // (24 - 18) / 2 + 14 = 17.
  return (style.line - (asc - desc)) / 2.0f + asc;
}

// An opening that grows from a small box at the aim, or from the card itself.
void push_entrance(PanelFrame& frame, std::uint8_t kind, std::uint8_t index, float delay, const PanelRect& from,
                   std::size_t first) {
  // With nothing drawn since first there is nothing to group. The range runs to the current end of
  // the draw list, so this has to be called right after the drawing it covers and before anything
  // else is pushed.
  if (frame.draw.size() == first) return;
  PanelGroup group;
  group.rect = from;
  group.range = {first, frame.draw.size()};
  group.delay = delay;
  group.kind = kind;
  group.index = index;
  frame.groups.push_back(std::move(group));
}

// A 16-point square centred on the aim, so an aim at 100, 50 gives a box from 92, 42. A card that
// points nowhere grows from its own rectangle.
PanelRect aim_box(const BubbleTarget& target, const PanelRect& card) {
  if (!target.pointing) return card;
  return {target.aim.x - 8.0f, target.aim.y - 8.0f, 16.0f, 16.0f};
}

// The anchor places the card and the aim directs the tail. With a live position the tail follows
// him while the card keeps its place; without one both use the anchor.
BubbleTarget target_of(const GuideState& guide, std::optional<Vec2> live) {
  BubbleTarget t;
  t.pointing = guide.anchored;
  t.anchor = guide.anchor;
  t.aim = live.value_or(guide.anchor);
  return t;
}

PanelAction zazirav(GuideButton button) { return act::Zazirav{button}; }

// The whole row is one button that asks for the collection. It is 48 points high, which must match
// the Count line made by guide_page_lines.
void draw_count_row(Canvas& canvas, float x, float y, float e, std::uint32_t caught, std::uint32_t total) {
  PanelFrame& frame = canvas.frame;
  const PanelRect row{x, y, e - x, 48.0f};
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const PanelAction action = zazirav(GuideButton::Collection);
  push_draw(frame, cmd::GlassRect{row, faded(ink, 0.08f), word_colour(canvas, palette_word::glass_rim), 1.0f, 24.0f});
  hover_glow(canvas, action, row, 24.0f);
  const float top = std::round(y + 12.0f);
  const std::string_view label = guide_line("guide count label");
  push_text(canvas, std::string(label), x + 16.0f, top, ink);
  std::string count = fill_placeholder(guide_line("guide count"), "{caught}", fmt::format("{}", caught));
  count = fill_placeholder(count, "{total}", fmt::format("{}", total));
  push_text(canvas, std::move(count), x + 16.0f + trimmed_width(canvas, label) + 8.0f, top, accent);
  push_text(canvas, "\u203A", e - 16.0f - trimmed_width(canvas, "\u203A"), top, accent);
  frame.hits.push_back({row, action});
}

void draw_label_row(Canvas& canvas, const BubbleLine& line, float x, float y, float e,
                    std::span<const std::string> keys) {
  // A stacked row puts the label in the upper 24 points and the right part in the lower 24;
  // otherwise both sit 12 points down, centred in the same 48. The height is equal either way.
  const float label_top = line.stacked ? y : std::round(y + 12.0f);
  const float right_top = line.stacked ? y + 24.0f : std::round(y + 12.0f);
  push_text(canvas, line.text, x, label_top, role_colour(canvas, theme_role::ink));
  if (line.keys) {
    const PanelRect row{x, right_top, e - x, 24.0f};
    (void)draw_key_caps(canvas, e - keys_width(canvas, keys), row, keys);
  } else {
    push_text(canvas, line.right, e - trimmed_width(canvas, line.right), right_top,
              role_colour(canvas, theme_role::muted));
  }
}

float lines_height(const std::vector<BubbleLine>& lines) {
  float h = 0.0f;
  for (const BubbleLine& l : lines) h += l.height;
  return h;
}

// m is the margin at the top and bottom, g the gap on each side of the rule under the header, and
// t the gap between body and stepper. The defaults are the roomy values; tour_layout shrinks them
// in a low window.
struct TourLayout {
  float w = 0.0f;
  float h = 0.0f;
  float r = 0.0f;  // the body's height
  float m = 20.0f, g = 12.0f, t = 16.0f;
  std::vector<BubbleLine> lines;  // the open page's
};

// The tour's card at most `room` wide: the tallest page fixes its height while the window has room.
TourLayout tour_layout(Canvas& canvas, std::uint8_t page, const PanelInputs& in, float room,
                       std::span<const std::string> keys) {
  TourLayout l;
  l.w = std::min(room, 440.0f);
  // 24 points go to each side, matching the x and e that draw_tour works out. A window 1000 wide
  // gives a room of 984, a card of 440 and a content width of 392.
  const float content = l.w - 48.0f;
  std::array<std::vector<BubbleLine>, 4> pages;
  float tallest = 0.0f;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p] = guide_page_lines(canvas, guide_pages()[p], content, keys, in.corner);
    tallest = std::max(tallest, lines_height(pages[p]));
  }
  const float space = in.height - 8.0f - top_row(in);
  l.r = tallest;
  // 165 is the sum of the fixed parts with roomy gaps: 20 + 40 + 12 + 1 + 12 + 16 + 44 + 20. With
  // the tight gaps it is 125. So with a tallest page of 260 and a space of 400, 425 does not fit,
  // and the tight form gives the open page up to 275. In the tight form the height follows the
  // open page and can change on turning.
  if (space < tallest + 165.0f) {
    l.m = 12.0f, l.g = 4.0f, l.t = 8.0f;
    l.r = std::max(std::min(lines_height(pages[page]), space - 125.0f), 0.0f);
  }
  l.h = l.m + 40.0f + l.g + 1.0f + l.g + l.r + l.t + 44.0f + l.m;
  l.lines = std::move(pages[page]);
  return l;
}

void draw_tour(Canvas& canvas, const GuideState& guide, std::optional<Vec2> live, const PanelInputs& in,
               bool menu_open, std::uint32_t caught, std::uint32_t total, std::span<const PanelRect> keep_clear) {
  PanelFrame& frame = canvas.frame;
  // Clamped because tour_layout indexes its four pages with this value: a page of 9 would be drawn
  // as page 3.
  const std::uint8_t page = std::min<std::uint8_t>(guide.shown->page, tour_pages - 1);
  const std::vector<std::string> keys = hotkey_label(in.hotkey);
  const BubbleTarget target = target_of(guide, live);
  TourLayout l = tour_layout(canvas, page, in, in.width - 16.0f, keys);
  std::optional<PanelRect> spot = clear_bubble_spot(l.w, l.h, target, in, keep_clear);
  if (!spot) {
    // A second try makes sense only if the free stretch is narrower than the card just measured,
    // as otherwise the layout would come out the same. The text is wrapped again, so the card
    // usually grows taller.
    const float room = free_stretch(in, keep_clear);
    if (room >= narrowest_tour && room < l.w) {
      l = tour_layout(canvas, page, in, room, keys);
      spot = clear_bubble_spot(l.w, l.h, target, in, keep_clear);
    }
  }
  if (!spot && !menu_open) {
    // Only the open fan is in the way: it folds away once the pointer leaves it.
    l = tour_layout(canvas, page, in, in.width - 16.0f, keys);
    spot = guide_bubble_spot(l.w, l.h, target, in);
  }
  // With the menu open and no clear place, the tour is simply not drawn. The guide state is
  // untouched, so it comes back as soon as there is room.
  if (!spot) return;
  const float w = l.w;
  const float r = l.r;
  const float m = l.m, g = l.g, t = l.t;
  // Taken before the card is pushed, so the entrance group at the end covers the card and
  // everything on it.
  const std::size_t first = frame.draw.size();
  const PanelRect card = *spot;
  push_guide_card(canvas, card, menu_open ? 0.94f : 0.92f, target, keep_clear);
  const float x = card.x + 24.0f;
  const float e = card.x + w - 24.0f;
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const Vec4f muted = role_colour(canvas, theme_role::muted);

  // Header: his name, the caption on its baseline, the close button.
  const float name_top = card.y + m;
  push_text(canvas, "Zazirav", x, name_top, accent, TITLE);
  const std::string caption = capitals(guide_line("guide caption"));
  const float caption_x = x + trimmed_width(canvas, "Zazirav", TITLE) + 8.0f;
  const float close_x = e - 32.0f;
  // In a narrow card the caption is left out rather than run under the close button.
  if (caption_x + trimmed_width(canvas, caption, LABEL) <= close_x - close_gap) {
    // The two styles have different line boxes, so equal tops would not line up. If the name's
    // baseline falls 30 points down and the caption's 12, the caption starts 18 points below the
    // name's top.
    const float baseline = name_top + baseline_drop(canvas, TITLE);
    push_text(canvas, caption, caption_x, std::round(baseline - baseline_drop(canvas, LABEL)), muted, LABEL);
  }
  const PanelAction close = zazirav(GuideButton::Close);
  const PanelRect close_box{close_x, card.y + m + 4.0f, 32.0f, 32.0f};
  push_draw(frame, cmd::GlassRect{close_box, word_colour(canvas, palette_word::pane_tint), {}, 0.0f, 16.0f});
  hover_glow(canvas, close, close_box, 16.0f);
  push_text(canvas, "\u00D7", std::round(close_x + (32.0f - trimmed_width(canvas, "\u00D7")) / 2.0f),
            std::round(card.y + m + 8.0f), accent);
  // The hit area is 6 points larger than the drawn circle on each side, 44 by 44 instead of 32 by
  // 32.
  frame.hits.push_back({{close_x - 6.0f, close_box.y - 6.0f, 44.0f, 44.0f}, close});

  const float rule = card.y + m + 40.0f + g;
  push_draw(frame, cmd::GlassRect{{x, rule, e - x, 1.0f}, word_colour(canvas, palette_word::accent_wash), {}, 0.0f, 0.0f});

  const float body = rule + 1.0f + g;
  float y = body;
  for (const BubbleLine& line : l.lines) {
    // Only whole lines are drawn: with a body of 100, four lines of 24 reach 96 and the fifth
    // would reach 120, so drawing stops. In the roomy form the body is as high as the tallest page
    // and this never cuts.
    if (y + line.height - body > r) break;
    switch (line.kind) {
      case BubbleLine::Kind::Title: push_text(canvas, capitals(line.text), x, y, muted, LABEL); break;
      case BubbleLine::Kind::Text: push_text(canvas, line.text, x, y, role_colour(canvas, line.role)); break;
      case BubbleLine::Kind::Gap: break;
      case BubbleLine::Kind::Count: draw_count_row(canvas, x, y, e, caught, total); break;
      case BubbleLine::Kind::Label: draw_label_row(canvas, line, x, y, e, keys); break;
    }
    y += line.height;
  }

  // The first page gets no Back action and the last no Next, in step with the limits
  // guide_button_pressed keeps.
  const std::optional<PanelAction> back = page > 0 ? std::optional(zazirav(GuideButton::Back)) : std::nullopt;
  const std::optional<PanelAction> next =
      page + 1 < tour_pages ? std::optional(zazirav(GuideButton::Next)) : std::nullopt;
  draw_stepper(canvas, {x, body + r + t, e - x, 44.0f}, e, fmt::format("{} of {}", page + 1, tour_pages), "4 of 4",
               back, next);
  push_entrance(frame, 7, 0, 0.0f, aim_box(target, card), first);
}

std::vector<TextSpec> ink_texts(std::initializer_list<std::string_view> texts) {
  std::vector<TextSpec> out;
  for (std::string_view t : texts) out.push_back({std::string(t), theme_role::ink});
  return out;
}

GuideButtonSpec button(PanelAction action, std::string_view key, bool primary) {
  return {std::move(action), std::string(guide_line(key)), primary};
}

}  // namespace

// The strings are keys for guide_line, not the words themselves. The page count has to stay equal
// to tour_pages, which bounds the paging and the clamp in draw_tour. Body text is drawn in ink,
// asides in the muted colour.
const std::array<GuidePage, 4>& guide_pages() {
  using K = GuidePageItem::Kind;
  static const std::array<GuidePage, 4> pages{{
      {"page 1 title", {{K::Body, "page 1 text", {}}, {K::Aside, "hover", {}}}},
      {"page 2 title", {{K::Body, "page 2 text", {}}}},
      {"page 3 title", {{K::Body, "page 3 text", {}}, {K::Count, {}, {}}}},
      {"page 4 title",
       {{K::KeyRow, "page 4 clicks", {}},
        {K::InfoRow, "page 4 cog", "page 4 cog where"},
        {K::InfoRow, "page 4 shiny", "page 4 shiny where"},
        {K::Aside, "page 4 agents", {}}}},
  }};
  return pages;
}

// Paragraphs are split at a blank line, and each run of spaces and line breaks inside one becomes
// a single space, so "  a \n b " turns into "a b". Leading and trailing blanks vanish, and a
// paragraph with nothing left adds no lines and no gap. Every other one gets an 8-point gap above
// it.
void split_paragraphs(Canvas& canvas, float width, std::vector<BubbleLine>& lines, std::string_view key,
                      std::uint8_t role) {
  const std::string_view text = guide_line(key);
  std::size_t from = 0;
  // The comparison includes the end, so that a text closing with a blank line still passes through
  // with an empty last piece; substr allows a start equal to the size.
  while (from <= text.size()) {
    const std::size_t cut = text.find("\n\n", from);
    const std::string_view piece = text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
    std::string paragraph;
    bool space = false;
    for (const char c : piece) {
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
        space = !paragraph.empty();
        continue;
      }
      if (space) paragraph += ' ';
      space = false;
      paragraph += c;
    }
    if (!paragraph.empty()) {
      lines.push_back({BubbleLine::Kind::Gap, {}, role, 8.0f, {}, false, false});
      for (std::string& l : wrap_text(canvas.fonts, canvas.look, paragraph, BODY, width, no_line_limit))
        lines.push_back({BubbleLine::Kind::Text, std::move(l), role, 24.0f, {}, false, false});
    }
    if (cut == std::string_view::npos) break;
    from = cut + 2;
  }
}

// Serves both measuring and drawing: tour_layout adds up these heights and draw_tour advances by
// them. The width must be the content width, since the wrapping and the stacking test depend on
// it.
std::vector<BubbleLine> guide_page_lines(Canvas& canvas, const GuidePage& page, float width,
                                         std::span<const std::string> keys, MenuCorner corner) {
  using K = GuidePageItem::Kind;
  std::vector<BubbleLine> lines;
  lines.push_back({BubbleLine::Kind::Title, std::string(guide_line(page.title_key)), theme_role::muted, 24.0f, {}, false, false});
  for (const GuidePageItem& item : page.items) {
    switch (item.kind) {
      case K::Body: split_paragraphs(canvas, width, lines, item.key, theme_role::ink); break;
      case K::Aside: split_paragraphs(canvas, width, lines, item.key, theme_role::muted); break;
      case K::Count:
        lines.push_back({BubbleLine::Kind::Gap, {}, theme_role::ink, 16.0f, {}, false, false});
        lines.push_back({BubbleLine::Kind::Count, {}, theme_role::ink, 48.0f, {}, false, false});
        break;
      case K::KeyRow:
      case K::InfoRow: {
        BubbleLine row{BubbleLine::Kind::Label, std::string(guide_line(item.key)), theme_role::ink, 48.0f, {}, false, false};
        float right = 0.0f;
        if (item.kind == K::KeyRow) {
          row.keys = true;
          right = keys_width(canvas, keys);
        } else {
          row.right = fill_placeholder(guide_line(item.right_key), "{corner}", corner_words(corner));
          right = text_width(canvas.fonts, canvas.look, row.right, BODY);
        }
        // At least 8 points must stay between the two parts. In a width of 392, a label of 250 and
        // a right part of 140 need 398, so the row is stacked.
        row.stacked = text_width(canvas.fonts, canvas.look, row.text, BODY) + 8.0f + right > width;
        lines.push_back(std::move(row));
        break;
      }
    }
  }
  return lines;
}

std::optional<Vec2> bubble_tail(const PanelRect& card, Vec2 p) {
  // Distances outside the card on each axis, negative when the point lies within its extent. The
  // larger one picks the side. For a card at 100, 100 sized 200 by 80 and a point at 150, 240, dx
  // is -50 and dy is 60, so the tip sits below the card at 150, 200. A point inside the card gets
  // no tail.
  const float dx = std::max(card.x - p.x, p.x - card.x - card.w);
  const float dy = std::max(card.y - p.y, p.y - card.y - card.h);
  if (dy >= dx) {
    if (dy < tail_clear) return std::nullopt;
    // Keeps the tail 24 points away from the corners, even when he is far off to the side.
    const float tx = clamp_num(p.x, card.x + 24.0f, card.x + card.w - 24.0f);
    return Vec2{tx, p.y < card.y ? card.y - tail_size : card.y + card.h + tail_size};
  }
  if (dx < tail_clear) return std::nullopt;
  const float ty = clamp_num(p.y, card.y + 24.0f, card.y + card.h - 24.0f);
  return Vec2{p.x < card.x ? card.x - tail_size : card.x + card.w + tail_size, ty};
}

PanelRect guide_bubble_spot(float w, float h, const BubbleTarget& target, const PanelInputs& in) {
  const float top = top_row(in);
  const float width = in.width;
  const float height = in.height;
  // The lower bound wins in a window too small for both.
  const auto hold = [](float v, float lo, float hi) { return std::max(std::min(v, hi), lo); };
  float x = 0.0f;
  float y = 0.0f;
  if (target.pointing) {
    const float ax = target.anchor.x;
    const float ay = target.anchor.y;
    // The card's left edge lies at most 56 points left of him, so a wide card extends mostly to
    // the right, and then it is held 8 points inside the window. Above him is tried first: a card
    // 300 by 100 for an anchor at 400, 300 goes to 344, 140 when the top row allows it.
    const float x0 = std::round(hold(ax - std::min(w / 2.0f, 56.0f), 8.0f, width - 8.0f - w));
    if (ay - 60.0f - h >= top) {
      y = ay - 60.0f - h;
      x = x0;
    } else if (ay + 60.0f + h <= height - 8.0f) {
      y = ay + 60.0f;
      x = x0;
    } else {
      // With no room above or below, the card is centred on his height and goes to his right, then
      // to his left. If neither side fits it takes x0 and may cover him.
      y = hold(ay - h / 2.0f, top, height - 8.0f - h);
      if (ax + 60.0f + w <= width - 8.0f) {
        x = ax + 60.0f;
      } else if (ax - 60.0f - w >= 8.0f) {
        x = ax - 60.0f - w;
      } else {
        x = x0;
      }
    }
    x = std::round(x);
    y = std::round(y);
  } else {
    // With no fish to point at, the card stands at the bottom on the side away from the panel's
    // corner. One too tall for the window starts at the top row and runs off below.
    x = left_corner(in.corner) ? width - 16.0f - w : 16.0f;
    y = std::max(height - 8.0f - h, top);
  }
  return {x, y, w, h};
}

namespace {

// Edges that only touch do not count as meeting, so a card may lie flush against a control.
bool meets(const PanelRect& a, const PanelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool clear_of(const PanelRect& card, std::span<const PanelRect> keep_clear) {
  return std::ranges::none_of(keep_clear, [&](const PanelRect& k) { return meets(card, k); });
}

}  // namespace

std::optional<PanelRect> clear_bubble_spot(float w, float h, const BubbleTarget& target, const PanelInputs& in,
                                           std::span<const PanelRect> keep_clear) {
  const PanelRect wanted = guide_bubble_spot(w, h, target, in);
  if (clear_of(wanted, keep_clear)) return wanted;
  // Else the clear place nearest the one wanted, 8 points from the window's edges and from what it
  // keeps clear of.
  std::vector<float> xs{wanted.x, 8.0f, in.width - 8.0f - w};
  std::vector<float> ys{wanted.y, top_row(in), in.height - 8.0f - h};
  // Each control adds the places just left, right, above and below it. Trying every x with every y
  // covers the corners between them: two controls give 7 by 7, or 49 places to test.
  for (const PanelRect& k : keep_clear) {
    xs.insert(xs.end(), {k.x - 8.0f - w, k.x + k.w + 8.0f});
    ys.insert(ys.end(), {k.y - 8.0f - h, k.y + k.h + 8.0f});
  }
  std::optional<PanelRect> best;
  float best_d = 0.0f;
  for (const float x : xs) {
    if (x < 8.0f || x + w > in.width - 8.0f) continue;
    for (const float y : ys) {
      if (y < top_row(in) || y + h > in.height - 8.0f) continue;
      const PanelRect card{std::round(x), std::round(y), w, h};
      if (!clear_of(card, keep_clear)) continue;
      // Squared distances are enough for comparing. The strict test below keeps the earlier
      // candidate on a tie, so the choice does not flicker between equal places.
      const float d = (card.x - wanted.x) * (card.x - wanted.x) + (card.y - wanted.y) * (card.y - wanted.y);
      if (!best || d < best_d) best = card, best_d = d;
    }
  }
  return best;
}

// Sweeps the controls from left to right and returns the widest free strip, looking at widths only
// and not at heights. In a window of 800 with one control from 300 to 500, blocked from 292 to
// 508, both sides leave 284. The result is never below 0.
float free_stretch(const PanelInputs& in, std::span<const PanelRect> keep_clear) {
  std::vector<std::pair<float, float>> spans;
  for (const PanelRect& k : keep_clear) spans.emplace_back(k.x - 8.0f, k.x + k.w + 8.0f);
  std::ranges::sort(spans);
  float widest = 0.0f;
  float from = 8.0f;
  for (const auto& [lo, hi] : spans) {
    widest = std::max(widest, lo - from);
    // Takes the farther end because a control can lie wholly within the span of one before it.
    from = std::max(from, hi);
  }
  return std::max(widest, in.width - 8.0f - from);
}

void push_guide_card(Canvas& canvas, const PanelRect& card, float opacity, const BubbleTarget& target,
                     std::span<const PanelRect> keep_clear) {
  std::optional<CardShape> shape;
  if (target.pointing) {
    // A tail that would reach onto a control (he swims behind the panel) is left off.
    const std::optional<Vec2> tip = bubble_tail(card, target.aim);
    const bool onto = tip && std::ranges::any_of(keep_clear, [&](const PanelRect& k) {
      return tip->x >= k.x - tail_size && tip->x <= k.x + k.w + tail_size && tip->y >= k.y - tail_size &&
             tip->y <= k.y + k.h + tail_size;
    });
    if (tip && !onto) shape = CardShape{1, {tail_size, tip->x, tip->y, 0.0f, 0.0f, 0.0f}};
  }
  push_card(canvas.frame.draw, canvas.look, card, 24.0f, shape, 1.0f, opacity, 1.0f);
  // The card claims its whole rectangle as panel area. This entry goes into the list ahead of the
  // buttons' hits, which lie on top of it.
  canvas.frame.hits.push_back({card, PanelAction{act::Panel{}}});
}

// Buttons are dropped from the front until the row and 40 points of side padding fit, and the last
// one always stays. That is why draw_guide lists the main answer last. At a width of 320, buttons
// of 100, 90 and 80 need 326 against 304, so the first goes and 218 fits.
std::vector<GuideButtonSpec> fitting_buttons(Canvas& canvas, std::vector<GuideButtonSpec> buttons, float width) {
  // Runs only with two or more buttons, thanks to the size test ahead of it in the loop, so size()
  // - 1 cannot wrap.
  const auto row = [&] {
    float total = 0.0f;
    for (const GuideButtonSpec& b : buttons) total += trimmed_width(canvas, b.label) + 32.0f;
    return total + 8.0f * static_cast<float>(buttons.size() - 1);
  };
  while (buttons.size() >= 2 && 40.0f + row() > width - 16.0f) buttons.erase(buttons.begin());
  return buttons;
}

namespace {

// widths runs parallel to buttons, and wrapped holds one entry for each text in the same order;
// draw_guide_bubble relies on that to find each paragraph's colour.
struct ShortCard {
  std::vector<std::vector<std::string>> wrapped;
  std::vector<GuideButtonSpec> buttons;
  std::vector<float> widths;
  float row = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  float lines_bottom = 0.0f;
};

// A short card at most `room` wide.
ShortCard lay_out_short_card(Canvas& canvas, std::span<const TextSpec> texts, std::span<const GuideButtonSpec> given,
                             float room) {
  ShortCard c;
  const float most = std::min(room, 320.0f);
  std::vector<BubbleParagraph> paragraphs;
  for (const TextSpec& t : texts) paragraphs.push_back({t.text, {}});
  float widest = 0.0f;
  std::size_t line_count = 0;
  for (WrappedParagraph& p : wrap_paragraphs(canvas, paragraphs, most)) {
    c.wrapped.push_back(std::move(p.lines));
    for (const std::string& l : c.wrapped.back()) widest = std::max(widest, trimmed_width(canvas, l));
    line_count += c.wrapped.back().size();
  }
  // fitting_buttons takes 16 off the width it is given, so adding 16 here makes it measure against
  // room itself.
  c.buttons = fitting_buttons(canvas, std::vector<GuideButtonSpec>(given.begin(), given.end()), room + 16.0f);
  for (const GuideButtonSpec& b : c.buttons) {
    c.widths.push_back(trimmed_width(canvas, b.label) + 32.0f);
    c.row += c.widths.back();
  }
  if (!c.buttons.empty()) c.row += 8.0f * static_cast<float>(c.buttons.size() - 1);
  // The card is as wide as its longest line or its button row needs, plus 40 points of padding. It
  // stays within 320 unless the buttons need more, and within room in any case: lines of 180 give
  // 220, while a button row of 328 widens it to 368.
  c.w = std::min(std::min(std::max(most, c.row + 40.0f), room),
                 std::max(48.0f, round_up4(std::max(widest, c.row) + 40.0f)));
  const float gaps = texts.empty() ? 0.0f : 8.0f * static_cast<float>(texts.size() - 1);
  // Three lines from two texts give 16 + 72 + 8 = 96, and with buttons the card is 96 + 16 + 44 =
  // 156 high. The buttons are drawn from 108 to 140, which leaves 16 below them.
  c.lines_bottom = 16.0f + 24.0f * static_cast<float>(line_count) + gaps;
  c.h = c.lines_bottom + 16.0f + (c.buttons.empty() ? 0.0f : 44.0f);
  return c;
}

// The last short card laid out, kept while its words, buttons, room and fonts stay the same: a
// bubble stands for minutes over a moving tank, and would be wrapped and measured every frame.
struct KeptShortCard {
  const UiFonts* fonts = nullptr;
  FaceChoice face;  // what its words and labels are measured in
  float room = 0.0f;
  std::vector<std::string> texts;
  std::vector<std::string> labels;
  ShortCard card;  // its buttons are the given ones' last `card.buttons.size()`
};

// Keeps one layout for each thread and measures again when anything in the comparison differs. Any
// new input that affects the layout has to join both the kept record and the comparison. Roles are
// left out because colours are looked up while drawing.
ShortCard short_card(Canvas& canvas, std::span<const TextSpec> texts, std::span<const GuideButtonSpec> given,
                     float room) {
  static thread_local std::optional<KeptShortCard> kept;
  const FaceChoice face = pick_face(canvas.fonts, canvas.look, BODY.size, BODY.kind);
  const auto same = [&](const KeptShortCard& k) {
    return k.fonts == &canvas.fonts && k.face == face && k.room == room &&
           std::ranges::equal(k.texts, texts, {}, {}, &TextSpec::text) &&
           std::ranges::equal(k.labels, given, {}, {}, &GuideButtonSpec::label);
  };
  if (!kept || !same(*kept)) {
    KeptShortCard k{&canvas.fonts, face, room, {}, {}, lay_out_short_card(canvas, texts, given, room)};
    for (const TextSpec& t : texts) k.texts.push_back(t.text);
    for (const GuideButtonSpec& b : given) k.labels.push_back(b.label);
    kept = std::move(k);
  }
  // Which buttons fit goes by their labels alone; their actions are this frame's.
  ShortCard c = kept->card;
  // Takes the last buttons of this frame's list, which is right only because fitting_buttons
  // removes from the front. A kept action could be out of date even under the same label.
  c.buttons.assign(given.end() - static_cast<std::ptrdiff_t>(c.buttons.size()), given.end());
  return c;
}

}  // namespace

void draw_guide_bubble(Canvas& canvas, std::span<const TextSpec> texts, std::span<const GuideButtonSpec> given,
                       const BubbleTarget& target, const PanelInputs& in, std::span<const PanelRect> keep_clear,
                       bool menu_open) {
  PanelFrame& frame = canvas.frame;
  ShortCard c = short_card(canvas, texts, given, in.width - 16.0f);
  std::optional<PanelRect> spot = clear_bubble_spot(c.w, c.h, target, in, keep_clear);
  if (!spot) {
    // Narrower, in the widest stretch the controls leave.
    const float room = free_stretch(in, keep_clear);
    if (room >= narrowest_card && room < c.w) {
      c = short_card(canvas, texts, given, room);
      spot = clear_bubble_spot(c.w, c.h, target, in, keep_clear);
    }
  }
  if (!spot && !menu_open) {
    // Only the open fan is in the way: it folds away once the pointer leaves it.
    c = short_card(canvas, texts, given, in.width - 16.0f);
    spot = guide_bubble_spot(c.w, c.h, target, in);
  }
  if (!spot) return;
  // Read only now, because c may have been laid out again above; row, w and lines_bottom are
  // copies and would otherwise hold the earlier card's numbers.
  const std::vector<std::vector<std::string>>& wrapped = c.wrapped;
  const std::vector<GuideButtonSpec>& buttons = c.buttons;
  const std::vector<float>& widths = c.widths;
  const float row = c.row;
  const float w = c.w;
  const float lines_bottom = c.lines_bottom;
  const std::size_t first = frame.draw.size();
  const PanelRect card = *spot;
  push_guide_card(canvas, card, 0.75f, target, keep_clear);
  float y = card.y + 16.0f;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    if (i > 0) y += 8.0f;
    for (const std::string& l : wrapped[i]) {
      push_text(canvas, l, card.x + 20.0f, y, role_colour(canvas, texts[i].role));
      y += 24.0f;
    }
  }
  // Closes the group for the card and its words before any button is drawn, so that each button
  // can have its own entrance.
  push_entrance(frame, 8, 0, 0.0f, aim_box(target, card), first);

  const float by = card.y + lines_bottom + 12.0f;
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  float bx = card.x + w - 20.0f - row;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const std::size_t start = frame.draw.size();
    const GuideButtonSpec& b = buttons[i];
    const PanelRect box{bx, by, widths[i], 32.0f};
    push_draw(frame, cmd::GlassRect{box, word_colour(canvas, palette_word::pane_tint), b.primary ? accent : Vec4f{},
                                    b.primary ? 1.0f : 0.0f, 16.0f});
    hover_glow(canvas, b.action, box, 16.0f);
    push_text(canvas, b.label, bx + 16.0f, std::round(by + 4.0f), accent);
    // The hit area reaches 3 points past each side and 6 above and below, for a height of 44. With
    // 8 points between buttons, neighbouring areas stay 2 apart.
    frame.hits.push_back({{bx - 3.0f, by - 6.0f, widths[i] + 6.0f, 44.0f}, b.action});
    const PanelRect from{bx + widths[i] / 2.0f - 8.0f, card.y + card.h - 16.0f - 8.0f, 16.0f, 16.0f};
    // The buttons follow the card one after another, with delays of 0.45, 0.53 and 0.61 for three
    // of them. Each grows from a small box at its own middle near the card's bottom edge.
    push_entrance(frame, 9, static_cast<std::uint8_t>(i), 0.45f + 0.08f * static_cast<float>(i), from, start);
    bx += widths[i] + 8.0f;
  }
}

// Draws nothing without a shown bubble; a waiting one is not drawn. Inside each button list the
// refusals come first and the main answer last, the order in which a narrow card gives them up.
void draw_guide(Canvas& canvas, const GuideState& guide, std::optional<Vec2> live, const PanelInputs& in,
                bool menu_open, std::uint32_t wild_caught, std::uint32_t wild_total,
                std::span<const PanelRect> keep_clear) {
  if (!guide.shown) return;
  const GuideBubble& b = *guide.shown;
  const BubbleTarget target = target_of(guide, live);
  switch (b.kind) {
    case BubbleKind::Tour: draw_tour(canvas, guide, live, in, menu_open, wild_caught, wild_total, keep_clear); return;
    case BubbleKind::Hint: {
      const std::vector<TextSpec> texts{{b.text, theme_role::ink}};
      const std::vector<GuideButtonSpec> buttons{button(zazirav(GuideButton::Close), "got it", true)};
      draw_guide_bubble(canvas, texts, buttons, target, in, keep_clear, menu_open);
      return;
    }
    case BubbleKind::TourOffer: {
      const std::vector<GuideButtonSpec> buttons{button(zazirav(GuideButton::NoThanks), "offer no", false),
                                                 button(zazirav(GuideButton::ShowMe), "offer yes", true)};
      draw_guide_bubble(canvas, ink_texts({guide_line("offer"), guide_line("hover")}), buttons, target, in, keep_clear,
                        menu_open);
      return;
    }
    case BubbleKind::MoveOffer: {
      const std::vector<GuideButtonSpec> buttons{button(zazirav(GuideButton::NeverAsk), "move never", false),
                                                 button(zazirav(GuideButton::NotNow), "move no", false),
                                                 button(zazirav(GuideButton::Move), "move yes", true)};
      draw_guide_bubble(canvas, ink_texts({guide_line("move"), guide_line("hover")}), buttons, target, in, keep_clear,
                        menu_open);
      return;
    }
    case BubbleKind::Remark: {
      const std::vector<TextSpec> texts{{b.text, theme_role::ink}};
      draw_guide_bubble(canvas, texts, {}, target, in, keep_clear, menu_open);
      return;
    }
    case BubbleKind::Update: {
      const std::vector<TextSpec> texts{{b.text, theme_role::ink}};
      // Without a link this is the only button and so the main one. With a link the download takes
      // that part and comes last, so it is the one that stays when both do not fit.
      std::vector<GuideButtonSpec> buttons{button(zazirav(GuideButton::Close), "got it", b.link.empty())};
      if (!b.link.empty()) buttons.push_back(button(act::Download{b.link}, "update download", true));
      draw_guide_bubble(canvas, texts, buttons, target, in, keep_clear, menu_open);
      return;
    }
  }
}

}  // namespace kelvane
