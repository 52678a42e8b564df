/*
 * Turns a pending confirmation into words, a rectangle and draw commands, worked out afresh on
 * each call. draw_confirm_card drives it: the card's width sets the wrap width, the count of
 * wrapped lines sets the height that placement tries to fit, and the chosen place decides whether
 * the body is drawn or dropped. Placement, button band and drawing share one set of distances, so
 * a changed row, margin or button offset has to change in all three.
 */
#include "menu/confirm_card.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "ui/panel_text.h"
#include "menu/reset_lists.h"
#include "menu/settings_rows.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr float compact_height = 100.0f;
constexpr std::string_view page_fallback = "This page goes back to default. Your fish stay.";

std::vector<std::string> wrapped(UiFonts& fonts, const LookState& look, std::string_view text, float wrap) {
  return wrap_text(fonts, look, text, BODY, wrap, no_line_limit);
}

// The separator goes before a label, so the first gets none and the last gets " and ": a, b, c
// become "A, b and c", while a and b become "A and b". An empty list gives an empty string.
std::string joined_labels(const std::vector<std::string_view>& labels) {
  std::string out;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) out += i + 1 == labels.size() ? " and " : ", ";
    out += labels[i];
  }
  // toupper needs a value that fits an unsigned char, and a plain char may be negative, hence the
  // inner cast.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// The link's host: what follows "https://" up to its first "#", "/" or "?".
std::string link_host(std::string_view link) {
  link.remove_prefix(8);
  return std::string(link.substr(0, link.find_first_of("#/?")));
}

// When low exceeds high, as for a card taller than its room, low wins; std::clamp has no defined
// result there.
float clamp_to(float value, float low, float high) { return std::max(std::min(value, high), low); }

// Distance from a point to a rectangle's nearest point; 0 inside.
float distance(const PanelRect& r, PanelPoint p) {
  // For a rectangle from 100 to 150, a point at 170 gives max(-70, 0, 20) = 20, and one at 120
  // gives 0.
  const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
  return std::hypot(dx, dy);
}

// Fits the compact card's buttons and no taller card: they are drawn at 100 - 48 = 52, and their
// hit regions start 6 higher, at 46, and are 44 high.
PanelRect button_band(const PanelRect& card) { return {card.x, card.y + 46.0f, card.w, 44.0f}; }

}  // namespace

float confirm_card_width(float width) { return std::min(width - 16.0f, 360.0f); }

ConfirmText confirm_texts(UiFonts& fonts, const LookState& look, const PanelInputs& in,
                          std::span<const std::string> schools, const Confirmation& c, float wrap) {
  using K = Confirmation::Kind;
  ConfirmText t;
  const auto body = [&](std::string_view text) { t.lines = wrapped(fonts, look, text, wrap); };
  switch (c.kind) {
    case K::Reset:
      if (!c.category) {
        t.title = "Reset all settings?";
        body("Every setting on every page goes back to default. Your collection, fish, schools and progress stay.");
      } else {
        t.title = fmt::format("Reset {}?", name(*c.category));
        const std::string sentence =
            joined_labels(reset_labels_for(c.category, reset_shows(shown_settings(in)), banked_visitors(in) > 0)) +
            " go back to default. Your fish stay.";
        body(sentence);
        // Five lines would make the card 24 * 6 + 76 = 220 high, so a long list of labels gives
        // way to the short sentence. The second call replaces the lines and does not add to them.
        if (t.lines.size() >= 5) body(page_fallback);
      }
      break;
    case K::BeginAgain:
      t.title = "Begin again?";
      body("Your collection and themes start over. Your settings, prestige count and record stay.");
      break;
    case K::HideAdmin:
      t.title = "Hide Admin?";
      body("The category goes away until it is unlocked again.");
      break;
    case K::ForgetComputer:
      t.title = "Forget this computer?";
      body("Admin asks for the passcode again at each launch.");
      break;
    case K::OpenRecordFolder: t.title = "Open this record folder?"; break;
    case K::OpenDownloadPage:
      t.title = "Open the download page?";
      // The link comes from the network: anything but an https:// link is shown cut, not whole.
      t.lines = {c.text.starts_with("https://") ? link_host(c.text) : fit_text(fonts, look, c.text, BODY, wrap)};
      break;
    case K::DeleteSchool:
      // An index past the end still gets a title and reads nothing outside the span.
      t.title = fmt::format("Delete {}?", c.index < schools.size() ? schools[c.index] : std::string("this school"));
      body("The school is gone for good. Your fish stay.");
      break;
    case K::RemoveAll:
      t.title = "Remove all?";
      body("Every fish shown leaves the school. You can add them back.");
      break;
    case K::DiscardChanges:
      t.title = "Throw away your changes?";
      body("The school goes back to how it was before you began.");
      break;
    case K::ResetGlass:
      t.title = "Reset the glass?";
      body("The glass dials go back to default.");
      break;
  }
  return t;
}

// Tries gaps from 32 down to 12, and within a gap the full card right, left, below and above, then
// the compact card in the same order. So a compact card 32 away is chosen before a full one 24
// away. With a window 1000 wide, the anchor at x = 900 well clear of top and bottom, and a card
// 360 wide, the right try is clamped from 932 to 632 and covers the anchor, while the left one
// spans 508 to 868 and passes.
CardPlace place_confirm_card(const PanelInputs& in, PanelPoint a, std::size_t lines) {
  const float cw = confirm_card_width(in.width);
  // A row of 24 for the title and for each body line; the 76 is 16 above the title, 12 between
  // text and buttons, and 48 from the buttons' top to the card's bottom. Three lines give 172.
  const float ch = 24.0f * static_cast<float>(lines + 1) + 76.0f;
  const float top = top_row(in);
  // Clamping can push a card back over the anchor, so the distance is measured on the clamped
  // rectangle.
  const auto cx = [&](float v) { return clamp_to(v, 8.0f, in.width - 8.0f - cw); };
  const auto cy = [&](float v, float h) { return clamp_to(v, top, in.height - 8.0f - h); };
  const float x0 = cx(std::round(a.x - cw / 2.0f));
  const float y0 = cy(std::round(a.y - ch / 2.0f), ch);
  const float yc = cy(std::round(a.y - 50.0f), compact_height);
  for (const float g : {32.0f, 24.0f, 16.0f, 12.0f}) {
    // Positions are rounded away from the anchor, up on the right and below, down on the left and
    // above, so rounding does not eat into the gap.
    const std::array<CardPlace, 8> tries{{
        {{cx(std::ceil(a.x + g)), y0, cw, ch}, false},
        {{cx(std::floor(a.x - g - cw)), y0, cw, ch}, false},
        {{x0, cy(std::ceil(a.y + g), ch), cw, ch}, false},
        {{x0, cy(std::floor(a.y - g - ch), ch), cw, ch}, false},
        {{cx(std::ceil(a.x + g)), yc, cw, compact_height}, true},
        {{cx(std::floor(a.x - g - cw)), yc, cw, compact_height}, true},
        {{x0, cy(std::ceil(a.y + g), compact_height), cw, compact_height}, true},
        {{x0, cy(std::floor(a.y - g - compact_height), compact_height), cw, compact_height}, true},
    }};
    for (const CardPlace& p : tries)
      if (distance(p.rect, a) >= g) return p;
  }
  // Nothing clears the anchor: the compact card, placed so its buttons lie farthest from it.
  const PanelRect right{cx(std::ceil(a.x + 12.0f)), yc, cw, compact_height};
  const PanelRect left{cx(std::floor(a.x - 12.0f - cw)), yc, cw, compact_height};
  // A tie between right and left goes to left; below and above also replace the best so far on a
  // tie.
  PanelRect best = distance(button_band(right), a) > distance(button_band(left), a) ? right : left;
  const PanelRect below{x0, cy(std::ceil(a.y + 12.0f), compact_height), cw, compact_height};
  if (distance(button_band(below), a) >= distance(button_band(best), a)) best = below;
  const PanelRect above{x0, cy(std::floor(a.y - 12.0f - compact_height), compact_height), cw, compact_height};
  if (distance(button_band(above), a) >= distance(button_band(best), a)) best = above;
  return {best, true};
}

void draw_confirm_card(Canvas& canvas, const MenuState& menu, std::span<const std::string> schools,
                       const PanelInputs& in) {
  if (!menu.pending) return;
  const Confirmation& c = *menu.pending;
  const float cw = confirm_card_width(in.width);
  ConfirmText text = confirm_texts(canvas.fonts, canvas.look, in, schools, c, cw - 40.0f);
  const CardPlace place = place_confirm_card(in, c.anchor, text.lines.size());
  // The lines are dropped after placement, which needed their real count to try the full card
  // first.
  if (place.compact) text.lines.clear();
  const PanelRect& card = place.rect;
  PanelFrame& frame = canvas.frame;

  // The area holds the card and the anchor, so the pointer can travel onto the card without
  // passing over anything that presses.
  const float left = std::min(card.x, c.anchor.x) - 24.0f;
  const float top = std::min(card.y, c.anchor.y) - 24.0f;
  const float right = std::max(card.x + card.w, c.anchor.x) + 24.0f;
  const float bottom = std::max(card.y + card.h, c.anchor.y) + 24.0f;
  frame.hits.push_back({{left, top, right - left, bottom - top}, PanelAction{act::Confirm{ConfirmChoice::Zone}}});

  push_card(frame.draw, canvas.look, card, 24.0f, std::nullopt, 1.0f, menu.open ? 0.94f : 0.92f, 1.0f);
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const Vec4f ink = role_colour(canvas, theme_role::ink);
  // The height allows the title one row, so it is cut to fit and not wrapped.
  push_text(canvas, fit_text(canvas.fonts, canvas.look, text.title, BODY, cw - 40.0f), card.x + 20.0f,
            card.y + 16.0f, accent);
  for (std::size_t k = 0; k < text.lines.size(); ++k)
    push_text(canvas, text.lines[k], card.x + 20.0f, card.y + 16.0f + 24.0f * static_cast<float>(k + 1), ink);

  const float bw = std::max(round_up4(std::max(trimmed_width(canvas, "yes"), trimmed_width(canvas, "no")) + 32.0f), 4.0f);
  const float by = card.y + card.h - 48.0f;
  const float yes_x = card.x + cw - 20.0f - bw;
  const std::array<std::pair<std::string_view, std::pair<ConfirmChoice, float>>, 2> buttons{{
      {"no", {ConfirmChoice::No, yes_x - bw - 8.0f}},
      {"yes", {ConfirmChoice::Yes, yes_x}},
  }};
  for (const auto& [word, choice_x] : buttons) {
    const auto [choice, bx] = choice_x;
    const PanelAction action = act::Confirm{choice};
    const PanelRect button{bx, by, bw, 32.0f};
    push_draw(frame, cmd::GlassRect{button, word_colour(canvas, palette_word::pane_tint), accent, 1.0f, 16.0f});
    hover_glow(canvas, action, button, 16.0f);
    push_text(canvas, std::string(word), std::round((bw - trimmed_width(canvas, word)) / 2.0f + bx), by + 4.0f, accent);
    // The region that answers is 44 high around a button drawn 32 high; button_band repeats these
    // numbers for the compact card.
    frame.hits.push_back({{bx, by - 6.0f, bw, 44.0f}, action});
  }
}

}  // namespace kelvane
