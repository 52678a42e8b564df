/*
 * Turns a run of text into glyph quads: characters are decoded, measured, fetched from the atlas
 * and set at a moving pen, with a shadow or halo where the colour needs one. Given a run cache,
 * append_glyph_run copies a run found in `now`, moves one found in `last` over to `now`, and
 * otherwise calls itself without the cache and stores what was added. Stored quads hold atlas
 * positions, so they are good only while the atlas keeps its glyphs in place.
 */
#include "ui/glyph_run.h"

#include <cmath>

#include "base/utf8.h"
#include "render/panel_colour.h"
#include "text/fonts.h"

namespace kelvane {

namespace {

// The card shade of a look: the Depth one is the dark ink, the Light one the pale.
Vec4f card_shade(bool light) { return panel_colour(palette_rgba(palette_for(light), palette_word::card_shade)); }

// Text in this colour gets neither shadow nor halo. The match is exact and ignores alpha, so faded
// ink still counts but a slightly different tone does not.
bool in_look_ink(const Vec4f& colour, bool light) {
  Vec4f ink = light ? Vec4f{1.0f, 1.0f, 1.0f, 1.0f} : card_shade(false);
  return colour[0] == ink[0] && colour[1] == ink[1] && colour[2] == ink[2];
}

// A dark shadow under bright text, a pale one under dark text, at the shade's own strength.
Vec4f contrast_colour(const Vec4f& colour) {
  // Weighted by how bright each channel looks: pure green gives 0.587 and gets the dark shade,
  // pure red 0.299 and the pale one.
  bool bright = 0.299f * colour[0] + 0.587f * colour[1] + 0.114f * colour[2] > 0.5f;
  Vec4f c = card_shade(!bright);
  // Faded text fades its shadow with it.
  c[3] *= colour[3];
  return c;
}

// Needs pos < text.size(). A byte that does not decode yields one replacement character and a step
// of one byte, so the caller's loop still moves on.
char32_t next_character(std::string_view text, std::size_t& pos) {
  // Plain char may be signed, and a byte from 0x80 up would then compare as negative and pass for
  // ASCII.
  if (static_cast<unsigned char>(text[pos]) < 0x80) return static_cast<char32_t>(text[pos++]);
  if (auto c = decode_utf8(text, pos)) return *c;
  ++pos;
  return U'\uFFFD';
}

Quad glyph_quad(const AtlasGlyph& glyph, float pen, float baseline, const Vec4f& colour) {
  Quad q;
  // Only the drawn place is rounded. The caller's pen keeps its fraction, so rounding errors do
  // not add up along the run.
  q.rect = {std::round(pen) + static_cast<float>(glyph.left), baseline + static_cast<float>(glyph.top),
            static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
  q.fill = colour;
  q.uv = {static_cast<float>(glyph.x), static_cast<float>(glyph.y)};
  q.kind = quad_glyph;
  return q;
}

}  // namespace

namespace {

// Everything a run's quads come from but the atlas: the fonts, the words, style, place and colour,
// the scale and the whole look.
std::string run_key(const cmd::Text& text, float dpr, const LookState& look, const UiFonts& fonts) {
  // Fields go in one by one, as padding bytes in a whole struct could differ between equal values.
  // A new look field that changes how text is drawn must be added here, or old quads would be
  // reused.
  std::string key;
  const auto put = [&](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(&fonts);
  put(text.style.size);
  put(text.style.line);
  put(text.style.spacing);
  put(static_cast<std::uint32_t>(text.style.kind));
  put(text.left);
  put(text.top);
  put(text.colour);
  put(dpr);
  put(static_cast<std::uint32_t>(look.see_through));
  put(static_cast<std::uint32_t>(look.font));
  put(static_cast<std::uint32_t>(look.ring_style));
  put(static_cast<std::uint32_t>(look.light));
  put(static_cast<std::uint32_t>(look.backdrop));
  put(look.measured_brightness);
  put(static_cast<std::uint32_t>(look.aquarium_look));
  put(static_cast<std::uint32_t>(look.fish_outline));
  put(static_cast<std::uint32_t>(look.new_fish_outline));
  put(static_cast<std::uint32_t>(look.catch_outline));
  put(static_cast<std::uint32_t>(look.blue_ink));
  // The only part of varying length goes last, so two different runs cannot join into the same
  // bytes.
  key += text.text;
  return key;
}

}  // namespace

void append_glyph_run(std::vector<Quad>& quads, const cmd::Text& text, float dpr, const LookState& look,
                      UiFonts& fonts, GlyphAtlas& atlas, std::vector<Quad>& halo_waiting, GlyphRuns* runs) {
  if (text.text.empty()) return;
  if (runs) {
    std::string key = run_key(text, dpr, look, fonts);
    if (const auto now = runs->now.find(key); now != runs->now.end()) {
      quads.insert(quads.end(), now->second.begin(), now->second.end());
      ++runs->copied;
      return;
    }
    if (auto last = runs->last.find(key); last != runs->last.end()) {
      quads.insert(quads.end(), last->second.begin(), last->second.end());
      // The key is moved away here, so the erase below goes by iterator.
      runs->now.emplace(std::move(key), std::move(last->second));
      runs->last.erase(last);
      ++runs->copied;
      return;
    }
    // Marks where this run begins in the shared list: with 40 quads before and 6 added, 40 to 45
    // are stored.
    const std::size_t first = quads.size();
    append_glyph_run(quads, text, dpr, look, fonts, atlas, halo_waiting);
    runs->now.emplace(std::move(key), std::vector<Quad>(quads.begin() + std::ptrdiff_t(first), quads.end()));
    ++runs->laid;
    return;
  }
  const FaceChoice picked = pick_face(fonts, look, text.style.size, text.style.kind);
  const FontFace& face = slot_face(fonts, picked.slot);
  const float units = static_cast<float>(face.units_per_em());
  const float ascender = static_cast<float>(face.ascender());
  const float descender = static_cast<float>(face.descender());
  const float px = picked.size * dpr;
  const float baseline = std::round(text.top * dpr + (text.style.line * dpr - px * (ascender - descender) / units) / 2.0f +
                                    px * ascender / units);

  const bool plain = in_look_ink(text.colour, look.light);
  const Vec4f contrast = contrast_colour(text.colour);
  const bool haloed = !plain && look.see_through;
  // The halo is in whole pixels: at dpr 1.5 it is 5 for the Light look with no backdrop, otherwise
  // 3.
  const std::int32_t halo = !haloed ? 0
                            : look.light && look.backdrop == Backdrop::None
                                ? static_cast<std::int32_t>(std::round(dpr * 3.0f))
                                : static_cast<std::int32_t>(std::round(dpr * 2.0f));
  const float shadow_offset = std::round(dpr);
  // The caller's scratch list may still hold the last run's glyphs, which would be drawn again.
  halo_waiting.clear();

  float pen = text.left * dpr;
  for (std::size_t pos = 0; pos < text.text.size();) {
    const char32_t c = next_character(text.text, pos);
    // Measured per character, since the face and size can differ from the ones picked for the run.
    const CharMetrics m = char_metrics(fonts, c, picked, text.style.size);
    const AtlasGlyph glyph = atlas_glyph(atlas, fonts, c, m.face.size, m.face.slot, dpr, 0);
    if (glyph.present) {
      Quad q = glyph_quad(glyph, pen, baseline, text.colour);
      if (plain) {
        quads.push_back(q);
      } else if (haloed) {
        const AtlasGlyph grown = atlas_glyph(atlas, fonts, c, m.face.size, m.face.slot, dpr, halo);
        if (grown.present) quads.push_back(glyph_quad(grown, pen, baseline, contrast));
        // Held back until every halo is in the list, as a neighbour's halo can reach over this
        // glyph.
        halo_waiting.push_back(q);
      } else {
        Quad shadow = q;
        shadow.rect[0] += shadow_offset;
        shadow.rect[1] += shadow_offset;
        shadow.fill = contrast;
        quads.push_back(shadow);
        quads.push_back(q);
      }
    }
    // Advances even when nothing was drawn. The advance is a share of the size: 0.5 at size 16 and
    // dpr 2, without spacing, moves the pen 16 pixels.
    pen += (text.style.spacing + m.face.size * m.advance) * dpr;
  }
  // No halo of the run covers one of its glyphs.
  quads.insert(quads.end(), halo_waiting.begin(), halo_waiting.end());
}

}  // namespace kelvane
