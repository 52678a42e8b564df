// text_sheet: one line per face slot and size the face rule gives, at device pixel ratios 1 and 2,
// copied from the glyph atlas's mirror into an RGBA PNG, black on white.
//
//   text_sheet OUT.png

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/program_line.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "preview.h"
#include "text/fonts.h"
#include "text/glyph_atlas.h"

namespace {

using namespace kelvane;

// Every (slot, size) that text is drawn with: each shared style under each font setting, opaque and
// see-through, and the pixel font at the style's size for the characters a face lacks.
std::set<std::pair<std::uint8_t, float>> faces_in_use(const UiFonts& fonts) {
  const TextStyle styles[] = {BODY, LABEL, TITLE, DISPLAY, CARD_26, CARD_15, CARD_13, CARD_12};
  std::set<std::pair<std::uint8_t, float>> faces;
  for (const TextStyle& style : styles)
    for (Font font : {Font::Pixel, Font::Mixed, Font::Native})
      for (bool see_through : {false, true}) {
        LookState look;
        look.font = font;
        look.see_through = see_through;
        const FaceChoice face = pick_face(fonts, look, style.size, style.kind);
        faces.insert({face.slot, face.size});
        faces.insert({0, style.size});
      }
  return faces;
}

// One line's coverage, one byte a device pixel.
struct Coverage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> bytes;
};

// Lays a line out in one slot and size, fetching each glyph from the atlas. False when the atlas
// filled up on the way (the caller clears it and tries again, as the next panel build would).
bool draw_line(UiFonts& fonts, GlyphAtlas& atlas, std::string_view text, FaceChoice face, float dpr, Coverage& out) {
  struct Placed {
    AtlasGlyph glyph;
    std::int32_t x;
  };
  std::vector<Placed> placed;
  float pen = 0.0f;
  float ascent = 0.0f, descent = 0.0f;
  for (std::uint8_t slot : {face.slot, std::uint8_t{0}}) {
    const FontFace& f = slot_face(fonts, slot);
    const float scale = face.size * dpr / static_cast<float>(f.units_per_em());
    ascent = std::max(ascent, static_cast<float>(f.ascender()) * scale);
    descent = std::max(descent, -static_cast<float>(f.descender()) * scale);
  }
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = *decode_utf8(text, pos);
    const CharMetrics m = char_metrics(fonts, c, face, face.size);
    placed.push_back(
        {atlas_glyph(atlas, fonts, c, m.face.size, m.face.slot, dpr, 0), static_cast<std::int32_t>(std::lround(pen))});
    pen += m.advance * m.face.size * dpr;
  }
  if (atlas.full) return false;

  const auto baseline = static_cast<std::int32_t>(std::ceil(ascent));
  out.width = static_cast<std::uint32_t>(std::ceil(pen)) + 2;
  out.height = static_cast<std::uint32_t>(baseline + std::ceil(descent));
  out.bytes.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (const Placed& p : placed) {
    if (!p.glyph.present) continue;
    for (std::uint32_t row = 0; row < p.glyph.height; ++row) {
      const std::int32_t y = baseline + p.glyph.top + static_cast<std::int32_t>(row);
      if (y < 0 || y >= static_cast<std::int32_t>(out.height)) continue;
      for (std::uint32_t col = 0; col < p.glyph.width; ++col) {
        const std::int32_t x = p.x + p.glyph.left + static_cast<std::int32_t>(col);
        if (x < 0 || x >= static_cast<std::int32_t>(out.width)) continue;
        std::uint8_t& to = out.bytes[static_cast<std::size_t>(y) * out.width + static_cast<std::size_t>(x)];
        to = std::max(to, atlas.pixels[(p.glyph.y + row) * GlyphAtlas::size + p.glyph.x + col]);
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    write_program_line("usage: text_sheet OUT.png");
    return 2;
  }
  UiFonts fonts = load_ui_fonts([](const std::string& path) -> std::optional<std::string> {
    auto bytes = read_file(path);
    return bytes ? std::optional(std::move(*bytes)) : std::nullopt;
  });

  GlyphAtlas atlas;
  std::vector<Coverage> lines;
  for (float dpr : {1.0f, 2.0f}) {
    for (const auto& [slot, size] : faces_in_use(fonts)) {
      const std::string text = fmt::format("slot {} {} {} pt dpr {}  0123456789 M\u0101ori \u9B5A\u304C\u6CF3\u3050",
                                           slot, slot_face(fonts, slot).family_name(), size, dpr);
      Coverage line;
      reset_if_full(atlas);
      if (!draw_line(fonts, atlas, text, {slot, size}, dpr, line)) {
        reset_if_full(atlas);
        draw_line(fonts, atlas, text, {slot, size}, dpr, line);
      }
      lines.push_back(std::move(line));
    }
  }

  const std::uint32_t margin = 16, gap = 12;
  preview::Image image;
  for (const Coverage& line : lines) {
    image.width = std::max(image.width, line.width + 2 * margin);
    image.height += line.height + gap;
  }
  image.height += 2 * margin - gap;
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  std::uint32_t top = margin;
  for (const Coverage& line : lines) {
    for (std::uint32_t y = 0; y < line.height; ++y)
      for (std::uint32_t x = 0; x < line.width; ++x) {
        const auto ink = static_cast<std::uint8_t>(255 - line.bytes[y * line.width + x]);
        std::uint8_t* px = &image.rgba[((top + y) * image.width + margin + x) * 4];
        px[0] = px[1] = px[2] = ink;
      }
    top += line.height + gap;
  }
  if (auto written = preview::write_png(image, argv[1]); !written) {
    write_program_line(written.error().message);
    return 1;
  }
  return 0;
}
