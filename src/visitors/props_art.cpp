/*
 * Turns a text asset of palettes, pixel sprites and worm frames into one Props, and turns its
 * sprites into coloured rectangles for drawing. Reader walks the lines with a single cursor and
 * fills its maps; a palette has to come before the sprites and worm frames that look colours up in
 * it. Then build moves the named pieces out of the reader, cuts the can to its box and works out
 * the glow and label colours. Errors travel back as results as far as load_props, which stops on
 * them. The drawing half works on finished sprites and appends to the caller's list.
 */
#include "visitors/props_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::string_view props_asset = "assets/props.txt";
// The position is the index into Props::chest, so the order has to match ChestLook: build picks
// the sprite to light by ChestLook::Open.
constexpr std::array<std::string_view, chest_look_count> chest_names{
    "chest-closed", "chest-crack1", "chest-crack2", "chest-half", "chest-open", "chest-squash"};
// Counted with the bottom row as 1, so in a sprite 16 rows high the mouth is row 5 from the top.
constexpr std::size_t mouth_from_bottom = 11;

using Palettes = std::map<std::string, PropPalette, std::less<>>;
using Sprites = std::map<std::string, PropSprite, std::less<>>;

// The characters of a line; a byte that does not decode stands for itself.
std::vector<char32_t> characters(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < text.size();) {
    // A successful decode moves `at` past the character; only the failing branch has to step on by
    // itself.
    if (auto cp = decode_utf8(text, at)) {
      out.push_back(*cp);
    } else {
      // Through unsigned char, so that byte 0xE9 becomes 233 and not a sign-extended value.
      out.push_back(static_cast<unsigned char>(text[at]));
      ++at;
    }
  }
  return out;
}

// Goes forward and remembers where the last character that is not a space ended: "ab  " gives 2. A
// byte that does not decode counts as text and is kept; a line of spaces comes out empty.
std::string_view trim_end(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto cp = decode_utf8(text, at);
    if (!cp) ++at;
    if (!cp || !is_unicode_space(*cp)) end = at;
  }
  return text.substr(0, end);
}

// A character between single quotes, escaped as a quoted text escapes it (a single quote too).
std::string quoted_char(char32_t c) {
  // Both quote marks are handled before the general escape: inside single quotes it is the single
  // one that needs the backslash.
  if (c == '\'') return "'\\''";
  if (c == '"') return "'\"'";
  std::string one;
  append_utf8(one, c);
  const std::string quoted = quoted_found_text(one);
  // Appended in place: g++ 12 takes "'" + a temporary string for an overlapping copy (-Wrestrict).
  std::string out = "'";
  out.append(quoted, 1, quoted.size() - 2);
  out += '\'';
  return out;
}

// Hex digits fitting 32 bits, one optional leading "+".
std::optional<std::uint32_t> read_hex_u32(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Tested after the sign is gone, so a lone "+" is refused too.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit: the value is then at most 36 bits wide, so the 64-bit sum cannot
    // wrap, however long the text.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::int32_t> read_i32(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const auto magnitude = read_digits_u64(text);
  if (!magnitude) return std::nullopt;
  // The negative side reaches one further: -2147483648 is read, 2147483648 is refused.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  if (*magnitude > limit) return std::nullopt;
  // Negated in 64 bits, because the magnitude 2147483648 does not fit an int32 before its sign is
  // back.
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude));
}

std::optional<std::uint32_t> letter(const PropPalette& palette, char32_t c) {
  const auto found = palette.colours.find(c);
  if (found == palette.colours.end()) return std::nullopt;
  return found->second;
}

// The parser's state. `lines` are views, so the text has to outlive the reader. palette and sprite
// start at the first line of their body and leave `at` behind its last one; frame has its whole
// input on the header line.
struct Reader {
  std::vector<std::string_view> lines;
  std::size_t at = 0;  // the next line to read; its number is at + 1
  Palettes palettes;
  Sprites sprites;
  std::vector<WormFrame> worms;  // in the can sprite's grid until the box is known

  std::string_view line(std::size_t i) const { return trim_end(lines[i]); }

  // Takes `CHAR RRGGBB` lines up to the first one without a space, blank or not, and consumes that
  // line as the terminator. The palette is stored only once it is complete, and replaces an
  // earlier one of the same name.
  Status palette(std::string_view name) {
    PropPalette palette;
    for (; at < lines.size(); ++at) {
      const std::string_view text = line(at);
      const std::size_t space = text.find(' ');
      if (space == std::string_view::npos) {
        ++at;
        break;
      }
      const auto chars = characters(text.substr(0, space));
      // Counted in characters, so a letter of several bytes is fine. A line starting with a space
      // has none before it and fails, so a space can never be given a colour.
      if (chars.size() != 1) return fail("line {}: not `CHAR RRGGBB`", at + 1);
      const auto colour = read_hex_u32(text.substr(space + 1));
      if (!colour) return fail("line {}: not a colour", at + 1);
      palette.colours[chars[0]] = *colour;
    }
    palettes[std::string(name)] = std::move(palette);
    return {};
  }

  // The body runs to a line reading "end". `#` and blank lines are rows here, since only read
  // skips them. `number` is the header's line, which the cursor has already passed.
  Status sprite(std::string_view name, std::string_view palette_name, std::size_t number) {
    const auto found = palettes.find(palette_name);
    if (found == palettes.end()) return fail("line {}: no palette {}", number, palette_name);
    std::vector<std::vector<char32_t>> rows;
    for (; at < lines.size(); ++at) {
      const std::string_view text = line(at);
      if (text == "end") {
        ++at;
        break;
      }
      rows.push_back(characters(text));
    }
    PropSprite sprite;
    sprite.height = static_cast<std::int32_t>(rows.size());
    sprite.width = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // All rows must match the first one's width, because cells are stored row after row and
      // found at y * width + x.
      if (rows[r].size() != static_cast<std::size_t>(sprite.width))
        return fail("{}: row {} is not {} wide", name, r, sprite.width);
      for (char32_t c : rows[r]) {
        // Tested before the palette, so a colour given to '.' would have no effect in a sprite.
        if (c == '.') {
          sprite.cells.push_back({});
          continue;
        }
        const auto colour = letter(found->second, c);
        if (!colour) return fail("{}: row {}: no colour for {}", name, r, quoted_char(c));
        sprite.cells.push_back({*colour, true});
      }
    }
    sprites[std::string(name)] = std::move(sprite);
    return {};
  }

  // Frames are numbered from 0 in file order: with two read, only "worms 2" is accepted. Colours
  // are looked up at once, so the can's palette must already be there. A line without cells makes
  // an empty frame.
  Status frame(const std::vector<std::string_view>& words, std::size_t number) {
    const auto n = read_whole_u64(words[1]);
    if (!n || *n != worms.size()) return fail("line {}: worms {} out of order", number, words[1]);
    const auto can = palettes.find("can");
    if (can == palettes.end()) return fail("line {}: worms before the can's palette", number);
    WormFrame frame;
    for (std::size_t i = 2; i < words.size(); ++i) {
      auto cell = parse_worm_cell(words[i], can->second, static_cast<std::uint32_t>(number));
      if (!cell) return std::unexpected(cell.error());
      frame.push_back(*cell);
    }
    worms.push_back(std::move(frame));
    return {};
  }

  Status read() {
    while (at < lines.size()) {
      // One step does two jobs: `number` becomes the header's line counted from 1, and the cursor
      // moves on to the body that palette or sprite will read.
      const std::size_t number = ++at;
      const auto words = split_words(line(number - 1));
      if (words.empty() || words[0].starts_with('#')) continue;
      Status done;
      if (words[0] == "palette" && words.size() == 2) done = palette(words[1]);
      else if (words[0] == "sprite" && words.size() == 3) done = sprite(words[1], words[2], number);
      else if (words[0] == "worms" && words.size() >= 2) done = frame(words, number);
      else return fail("line {}: not a palette, sprite or worms line", number);
      if (!done) return done;
    }
    return {};
  }
};

// The can sprite cut to the box of its visible cells and every worm cell; the worms moved into it.
PropSprite worm_can_box(const PropSprite& can, std::vector<WormFrame>& worms) {
  // Worm cells may lie outside the can, even at negative coordinates, so the box can grow as well
  // as shrink. With visible cells at x 2 to 5 and y 3 to 9 and a worm cell at (4, -2), it is 4
  // wide and 12 high, and that worm cell moves to (2, 0).
  std::int64_t left = 0, top = 0, right = -1, bottom = -1;
  bool any = false;
  auto take = [&](std::int64_t x, std::int64_t y) {
    // The first point sets all four edges; otherwise the starting 0, 0 would count as part of the
    // box.
    if (!any) left = right = x, top = bottom = y, any = true;
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  };
  for (std::int32_t y = 0; y < can.height; ++y)
    for (std::int32_t x = 0; x < can.width; ++x)
      if (cell_at(can, x, y).visible) take(x, y);
  for (const WormFrame& frame : worms)
    for (const WormCell& cell : frame) take(cell.x, cell.y);
  // With nothing visible and no worm cells the result is a single cell, not an empty image.
  if (!any) left = top = right = bottom = 0;
  PropSprite image;
  image.width = static_cast<std::int32_t>(right - left + 1);
  image.height = static_cast<std::int32_t>(bottom - top + 1);
  // cell_at gives an empty cell outside the can, which fills the parts of the box that only worms
  // reach.
  for (std::int64_t r = 0; r < image.height; ++r)
    for (std::int64_t c = 0; c < image.width; ++c)
      image.cells.push_back(cell_at(can, static_cast<std::int32_t>(left + c), static_cast<std::int32_t>(top + r)));
  // The same shift as the image's, so worms and can stay lined up.
  for (WormFrame& frame : worms) {
    for (WormCell& cell : frame) {
      cell.x = static_cast<std::int32_t>(cell.x - left);
      cell.y = static_cast<std::int32_t>(cell.y - top);
    }
  }
  return image;
}

// Two copies of the open chest, dim then bright. Only cells of the mouth's row that have the
// mouth's colour change, so the outline stays the same.
std::array<PropSprite, 2> lit_mouths(const PropSprite& open, std::uint32_t mouth, std::uint32_t dim, std::uint32_t bright) {
  std::array<PropSprite, 2> glow{open, open};
  // Too low a sprite has no such row, and the subtraction below would go negative; both copies are
  // then returned unlit.
  if (open.width < 1 || open.height < static_cast<std::int32_t>(mouth_from_bottom)) return glow;
  const std::size_t row = static_cast<std::size_t>(open.height) - mouth_from_bottom;
  for (std::size_t c = 0; c < static_cast<std::size_t>(open.width); ++c) {
    const std::size_t i = row * static_cast<std::size_t>(open.width) + c;
    if (!open.cells[i].visible || open.cells[i].colour != mouth) continue;
    glow[0].cells[i].colour = dim;
    glow[1].cells[i].colour = bright;
  }
  return glow;
}

// Empties the reader as it goes, so it can run only once per reader. Any missing piece fails the
// whole build; sprites nobody asks for are ignored.
Result<Props> build(Reader& reader) {
  Props props;
  for (std::size_t i = 0; i < chest_look_count; ++i) {
    auto sprite = take_sprite(reader.sprites, chest_names[i]);
    if (!sprite) return std::unexpected(sprite.error());
    props.chest[i] = std::move(*sprite);
  }
  auto can = take_sprite(reader.sprites, "can");
  if (!can) return std::unexpected(can.error());
  // Shifts reader.worms in place, so it has to come before they are moved into props.
  props.can = worm_can_box(*can, reader.worms);

  const auto chest = reader.palettes.find("chest");
  if (chest == reader.palettes.end()) return fail("no chest palette");
  const auto mouth = letter(chest->second, 'k'), dim = letter(chest->second, 'Q'), bright = letter(chest->second, 'Y');
  if (!mouth || !dim || !bright) return fail("the chest's palette has no mouth or glow colours");
  props.open_glow = lit_mouths(props.chest[static_cast<std::size_t>(ChestLook::Open)], *mouth, *dim, *bright);

  const auto fx = reader.palettes.find("fx");
  if (fx == reader.palettes.end()) return fail("no fx palette");
  props.fx = fx->second;
  const auto can_palette = reader.palettes.find("can");
  if (can_palette == reader.palettes.end()) return fail("no can palette");
  // Starts at 1 because the plain can keeps its own colours; kind k has its tints at k - 1, the
  // index worm_can_for uses.
  for (std::size_t k = 1; k < worm_kind_count; ++k) {
    const WormKind kind = static_cast<WormKind>(k);
    const auto label = reader.palettes.find(fmt::format("label-{}", word(kind)));
    if (label == reader.palettes.end()) return fail("no label palette for {}", kind_name(kind));
    const std::array<char32_t, 3> letters{'K', 'L', 'M'};
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const auto from = letter(can_palette->second, letters[i]), to = letter(label->second, letters[i]);
      if (!from || !to) return fail("label-{}: not K, L and M", word(kind));
      props.label_tints[k - 1][i] = {*from, *to};
    }
  }
  // worm_can_at takes a remainder by the number of frames, so there must be at least one.
  if (reader.worms.empty()) return fail("no worm frames");
  props.worms = std::move(reader.worms);

  const std::array<std::pair<std::string_view, PropSprite*>, 7> rest{{{"worm0", &props.worm[0]},
                                                                      {"worm1", &props.worm[1]},
                                                                      {"bubble0", &props.bubble[0]},
                                                                      {"bubble1", &props.bubble[1]},
                                                                      {"bubble2", &props.bubble[2]},
                                                                      {"star", &props.star},
                                                                      {"star-big", &props.star_big}}};
  for (const auto& [name, into] : rest) {
    auto sprite = take_sprite(reader.sprites, name);
    if (!sprite) return std::unexpected(sprite.error());
    *into = std::move(*sprite);
  }
  return props;
}

// The dither's thresholds, by row and column modulo 4.
float fade_threshold(std::int32_t row, std::int32_t column) {
  // Thresholds come in blocks of two by two cells, repeating every four. At fade 0.5 the blocks
  // with 0.2 and 0.4 show, half of the cells; at 0.2 or less nothing does, and above 0.8
  // everything.
  const bool low = (row & 3) >= 2, right = (column & 3) >= 2;
  if (!low) return right ? 0.6f : 0.2f;
  return right ? 0.4f : 0.8f;
}

}  // namespace

// Moves the sprite out and erases its entry, so a second request for the same name fails.
Result<PropSprite> take_sprite(std::map<std::string, PropSprite, std::less<>>& sprites, std::string_view name) {
  const auto found = sprites.find(name);
  if (found == sprites.end()) return fail("no sprite {}", name);
  PropSprite sprite = std::move(found->second);
  sprites.erase(found);
  return sprite;
}

// Reads `x,y,CHAR`: "3,-1,K" is column 3, row -1, in the can's colour for K. Each step runs only
// if the one before succeeded, and all failures end in the one message below.
Result<WormCell> parse_worm_cell(std::string_view cell, const PropPalette& can, std::uint32_t line) {
  const auto first = cut_first(cell, ',');
  const auto second = first ? cut_first(first->second, ',') : std::nullopt;
  const auto x = first ? read_i32(first->first) : std::nullopt;
  const auto y = second ? read_i32(second->first) : std::nullopt;
  std::optional<std::uint32_t> colour;
  if (x && y && !second->second.empty()) {
    std::size_t at = 0;
    if (const auto c = decode_utf8(second->second, at)) colour = letter(can, *c);
  }
  if (!colour) return fail("line {}: not a cell `{}`", line, cell);
  return WormCell{*x, *y, *colour};
}

// The text is needed only during the call: names and colours are copied out of it.
Result<Props> read_props(std::string_view text) {
  Reader reader;
  reader.lines = split_lines(text);
  if (auto read = reader.read(); !read) return std::unexpected(read.error());
  return build(reader);
}

Props load_props() {
  auto props = read_props(builtin_asset(props_asset));
  // Relies on fatal not returning, as the next line uses the value unchecked.
  if (!props) fatal(fmt::format("{}: {}", props_asset, quoted_found_text(props.error().message)));
  return std::move(*props);
}

const Props& props_art() {
  // Loaded on the first call and kept until the program ends, so callers may hold the reference.
  // The language makes this initialisation run once even with several threads.
  static const Props props = load_props();
  return props;
}

PropCell cell_at(const PropSprite& sprite, std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) return {};
  return sprite.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) + static_cast<std::size_t>(x)];
}

PropSprite worm_can_at(const Props& props, float t) {
  // A frame lasts 0.06 of `t` and the list loops: t = 0.2 gives 3, which with three frames is
  // frame 0 again. A negative `t` shows the first frame.
  const std::uint64_t frame = saturate_cast<std::uint64_t>(std::floor(max_num(t / 0.06f, 0.0f))) % props.worms.size();
  // A copy, since the worms are painted over the can and the shared art must stay as it is.
  PropSprite image = props.can;
  for (const WormCell& cell : props.worms[frame]) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= image.width || cell.y >= image.height) continue;
    image.cells[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(cell.x)] =
        {cell.colour, true};
  }
  return image;
}

// Recolours the finished image, so a worm cell that has one of the three label colours is changed
// as well.
PropSprite worm_can_for(const Props& props, WormKind kind, float t) {
  PropSprite image = worm_can_at(props, t);
  if (kind == WormKind::Plain) return image;
  const auto& tints = props.label_tints[static_cast<std::size_t>(kind) - 1];
  for (PropCell& cell : image.cells) {
    if (!cell.visible) continue;
    for (const LabelTint& tint : tints) {
      if (cell.colour == tint.can) {
        cell.colour = tint.label;
        // At most one tint a cell: without this, a new colour equal to a later tint's `can` would
        // be replaced again.
        break;
      }
    }
  }
  return image;
}

std::uint32_t bubble_colour(const Props& props) { return letter(props.fx, 'a').value_or(0xFFFFFF); }

void draw_prop_rect(std::vector<PlainRect>& list, float x, float y, float w, float h, std::uint32_t colour,
                    const PropDrawStyle& style) {
  // Matched by value, whatever sprite the colour comes from. The shifts below then split 0xRRGGBB:
  // 0xFF8000 gives 1, about 0.5 and 0. Bits above the lowest 24 are ignored.
  if (colour == style.bubble) colour = style.light ? bubble_light_colour : bubble_depth_colour;
  list.push_back(PlainRect{x, y, w, h, static_cast<float>((colour >> 16) & 255) / 255.0f,
                           static_cast<float>((colour >> 8) & 255) / 255.0f, static_cast<float>(colour & 255) / 255.0f,
                           style.alpha});
}

void draw_prop_pixel(std::vector<PlainRect>& list, float x, float y, float size, std::uint32_t colour,
                     const PropDrawStyle& style) {
  draw_prop_rect(list, x, y, size, size, colour, style);
}

// Each row becomes one rectangle per run of equal visible cells: with `px` 4, "KKK.LL" gives one
// 12 wide and one 8 wide. The fade pattern follows the sprite's own rows and columns, so it moves
// along with the sprite.
void draw_prop_sprite(std::vector<PlainRect>& list, const PropSprite& sprite, float x, float y,
                      const PropDrawStyle& style) {
  if (sprite.width <= 0 || sprite.height <= 0) return;
  auto shows = [&](std::int32_t r, std::int32_t c, const PropCell& cell) {
    return cell.visible && style.fade > fade_threshold(r, c);
  };
  for (std::int32_t r = 0; r < sprite.height; ++r) {
    const float top = y + static_cast<float>(r) * style.px;
    // Rows are dropped whole, by their top edge: from y = 100 with `px` 4 and a cut at 110, the
    // row at 108 is still drawn, down to 112. Later rows lie lower, so the loop can stop here.
    if (style.cut && top >= *style.cut) return;
    const PropCell* row = sprite.cells.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(sprite.width);
    for (std::int32_t c = 0; c < sprite.width;) {
      if (!shows(r, c, row[c])) {
        ++c;
        continue;
      }
      std::int32_t end = c + 1;
      while (end < sprite.width && shows(r, end, row[end]) && row[end].colour == row[c].colour) ++end;
      draw_prop_rect(list, x + static_cast<float>(c) * style.px, top, static_cast<float>(end - c) * style.px, style.px,
                     row[c].colour, style);
      // Carries on at the cell that ended the run, which may start the next one.
      c = end;
    }
  }
}

}  // namespace kelvane
