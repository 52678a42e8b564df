/*
 * Reads a fish drawing from its text form into a SpeciesArt, and gathers the credits text from the
 * same kind of provenance lines. The parser goes through the text once, storing points in the
 * drawing's own coordinates; after the last line it checks that the required lines were there and
 * then maps all points onto the common body frame. Because the mapping waits, the frame, tilt,
 * depth and long lines may stand anywhere in the text. The credits half does not use the parser:
 * it looks up single keys, makes a record for each species and prints the records. Both halves
 * share the licence rules.
 */
#include "species/art.h"

#include <cmath>
#include <span>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/numeric.h"
#include "base/text_line.h"
#include "base/utf8.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

// A '#' at the start or after white space begins a comment; inside a word it is text. Words start
// exactly there, so the comment starts at the first word that starts with '#'.
std::string_view strip_comment(std::string_view line) {
  // next_word eats its way through this copy, while `line` stays whole so the offset of the '#'
  // word can be measured from its start. "name Blue # note" is cut before the '#', and "name
  // Blue#2" is kept.
  std::string_view rest = line;
  while (auto word = next_word(rest)) {
    if (word->starts_with('#')) return line.substr(0, static_cast<std::size_t>(word->data() - line.data()));
  }
  return line;
}

// One or more digits, a point, one or more digits, and nothing else.
bool is_version(std::string_view text) {
  // The cut is at the first point, so "4.0" passes, while "4.0.1" leaves "0.1" as its second part
  // and fails.
  auto parts = cut_first(text, '.');
  return parts && is_digits(parts->first) && is_digits(parts->second);
}

// Checks the shape only, four, two and two digits; it does not check that the month and day exist.
bool is_date(std::string_view text) {
  const std::vector<std::string_view> parts = split_at(text, '-');
  return parts.size() == 3 && parts[0].size() == 4 && parts[1].size() == 2 && parts[2].size() == 2 &&
         is_digits(parts[0]) && is_digits(parts[1]) && is_digits(parts[2]);
}

// The role letters a line may use; only decals may also use "e". Each letter here must be in
// role_letters too, since role() stores its position there.
constexpr std::string_view shape_roles = "bulvfmkg";
constexpr std::string_view decal_roles = "bulvfmekg";

// Where the fish lies in the drawing's own coordinates, as given by the frame line. The nose and
// tail set the scale, and the nose and middle are the point that everything is measured from.
struct Frame {
  bool facing_left = true;
  float nose_x = 0.0f;
  float middle_y = 0.0f;
  float tail_x = 0.0f;
};

// Holds what the lines have given so far, and is good for one text only: parse() moves the results
// out at the end. Repeated fin, paint and decal lines add up, while a repeat of any other keyed
// value replaces the earlier one.
class ArtParser {
 public:
  Result<SpeciesArt> parse(std::string_view text);

 private:
  Status line(std::uint32_t number, std::span<const std::string_view> words, std::string_view rest);
  Result<std::vector<float>> numbers(std::size_t number, std::span<const std::string_view> words);
  Result<std::vector<ArtPoint>> polyline(std::size_t number, std::span<const std::string_view> words);
  Result<std::uint8_t> role(std::size_t number, std::string_view word, std::string_view allowed);
  Status frame_line(std::size_t number, std::span<const std::string_view> args);
  Status width_line(std::size_t number, std::span<const std::string_view> args);
  Status fin_line(std::size_t number, std::span<const std::string_view> args);
  Status paint_line(std::size_t number, std::span<const std::string_view> args);
  Status decal_line(std::size_t number, std::span<const std::string_view> args);
  void transform();

  SpeciesArt art_;
  // Has no default, because no mapping is possible without it; parse() refuses the text before
  // transform() would read an empty one.
  std::optional<Frame> frame_;
  // In degrees as written; turned into radians only in transform().
  float tilt_ = 0.0f;
  float depth_ = 1.0f;
  // Optional so that parse() can tell a line that never came from one that did, and name it in the
  // error.
  std::optional<std::string> name_, source_, credit_, licence_, method_, date_;
  bool has_width_ = false;
  // Tells transform() whether the x values in the width list are real positions or just the
  // placeholder 0 of a single width.
  bool width_pairs_ = false;
  bool has_back_ = false;
  bool has_belly_ = false;
};

// Stops at the first bad word and names it. No words give an empty list and no error, so callers
// must check the count themselves.
Result<std::vector<float>> ArtParser::numbers(std::size_t number, std::span<const std::string_view> words) {
  std::vector<float> values;
  values.reserve(words.size());
  for (std::string_view word : words) {
    // Plain decimal only: hex floats, inf and nan would slip past every range check.
    std::optional<float> value = read_decimal_f32(word);
    if (!value) return fail("line {}: {} is not a number", number, word);
    values.push_back(*value);
  }
  return values;
}

Result<std::vector<ArtPoint>> ArtParser::polyline(std::size_t number, std::span<const std::string_view> words) {
  auto values = numbers(number, words);
  if (!values) return std::unexpected(values.error());
  // Six numbers make three points, the fewest that enclose an area. An odd count would leave an x
  // without its y.
  if (values->size() < 6 || values->size() % 2 != 0) return fail("line {}: needs at least {} x y pairs", number, 3);
  std::vector<ArtPoint> points;
  points.reserve(values->size() / 2);
  for (std::size_t i = 0; i < values->size(); i += 2) points.push_back({(*values)[i], (*values)[i + 1]});
  return points;
}

Result<std::uint8_t> ArtParser::role(std::size_t number, std::string_view word, std::string_view allowed) {
  if (word.size() == 1 && allowed.find(word[0]) != std::string_view::npos) {
    // The stored number is the position in role_letters, not in `allowed`, so a letter means the
    // same number for shapes and for decals.
    return static_cast<std::uint8_t>(role_letters.find(word[0]));
  }
  return fail("line {}: role {} is not one of {}", number, word, allowed);
}

Status ArtParser::frame_line(std::size_t number, std::span<const std::string_view> args) {
  if (args.empty() || (args[0] != "left" && args[0] != "right")) {
    return fail("line {}: frame takes left or right, then nose x, middle y, tail x", number);
  }
  bool left = args[0] == "left";
  auto values = numbers(number, args.subspan(1));
  if (!values) return std::unexpected(values.error());
  if (values->size() != 3) return fail("line {}: frame takes nose x, middle y, tail x", number);
  float nose = (*values)[0];
  float tail = (*values)[2];
  // transform() divides by this distance, so a gap near zero would blow the scale up.
  bool far_enough = std::fabs(tail - nose) >= 1.0f;
  // Facing left means the nose has the smaller x: "left 10 20 110" is accepted and "right 10 20
  // 110" is refused. Equal values are already ruled out by the distance check.
  bool right_side = left ? nose < tail : nose >= tail;
  if (!far_enough || !right_side) {
    return fail("line {}: a fish facing {} has its tail on the other side of its nose", number, args[0]);
  }
  frame_ = Frame{left, nose, (*values)[1], tail};
  return {};
}

Status ArtParser::width_line(std::size_t number, std::span<const std::string_view> args) {
  auto values = numbers(number, args);
  if (!values) return std::unexpected(values.error());
  const std::size_t n = values->size();
  // Pairs need at least two of them, so two numbers alone are refused as neither form.
  bool pairs = n >= 4 && n % 2 == 0;
  if (n != 1 && !pairs) return fail("line {}: width takes one number, or X W pairs along the body", number);
  // Checks only the widths and skips the positions: with pairs it looks at indexes 1, 3, 5 and so
  // on, with a single number at index 0.
  for (std::size_t i = pairs ? 1 : 0; i < n; i += pairs ? 2 : 1) {
    float w = (*values)[i];
    if (!(w >= 0.1f && w <= 4.0f)) return fail("line {}: width {} is out of range", number, shortest_decimal(w));
  }
  // Drops the points of an earlier width line, so the two are not mixed.
  art_.width.clear();
  if (pairs) {
    for (std::size_t i = 0; i < n; i += 2) art_.width.push_back({(*values)[i], (*values)[i + 1]});
  } else {
    art_.width.push_back({0.0f, (*values)[0]});
  }
  has_width_ = true;
  width_pairs_ = pairs;
  return {};
}

Status ArtParser::fin_line(std::size_t number, std::span<const std::string_view> args) {
  // With no words an empty role is passed, which role() refuses. Past this point args[0] exists,
  // so the later subspan calls stay in range.
  auto fin_role = role(number, args.empty() ? std::string_view() : args[0], shape_roles);
  if (!fin_role) return std::unexpected(fin_role.error());
  ArtShape fin;
  fin.role = *fin_role;
  std::size_t at = 1;
  // Options only in this order: an edge kind, then "pair".
  if (at < args.size() && args[at] == "edge") {
    fin.edge = FinEdge::Edge;
    ++at;
  } else if (at < args.size() && args[at] == "rim") {
    fin.edge = FinEdge::Rim;
    ++at;
  }
  if (at < args.size() && args[at] == "pair") {
    fin.pair = true;
    ++at;
  }
  // Whatever is left must be numbers. "b edge pair 0 0 10 0 5 8" moves `at` to 3 and leaves three
  // points; with "pair edge" the word "edge" lands here and is refused as a number.
  auto points = polyline(number, args.subspan(at));
  if (!points) return std::unexpected(points.error());
  fin.points = std::move(*points);
  art_.fins.push_back(std::move(fin));
  return {};
}

Status ArtParser::paint_line(std::size_t number, std::span<const std::string_view> args) {
  auto paint_role = role(number, args.empty() ? std::string_view() : args[0], shape_roles);
  if (!paint_role) return std::unexpected(paint_role.error());
  ArtShape paint;
  paint.role = *paint_role;
  // Index 0 was the role, so an "over" is looked for at 1 and the points follow it.
  std::size_t at = 1;
  if (at < args.size() && args[at] == "over") {
    paint.over = true;
    ++at;
  }
  auto points = polyline(number, args.subspan(at));
  if (!points) return std::unexpected(points.error());
  paint.points = std::move(*points);
  art_.paints.push_back(std::move(paint));
  return {};
}

Status ArtParser::decal_line(std::size_t number, std::span<const std::string_view> args) {
  auto decal_role = role(number, args.empty() ? std::string_view() : args[0], decal_roles);
  if (!decal_role) return std::unexpected(decal_role.error());
  // The role check above has already refused an empty line, so there is at least one word to skip.
  auto values = numbers(number, args.subspan(1));
  if (!values) return std::unexpected(values.error());
  if (values->size() != 2) return fail("line {}: decal takes a role and one x y", number);
  art_.decals.push_back({(*values)[0], *decal_role, (*values)[1]});
  return {};
}

// Sends one line to its handler by its first word; `words` must not be empty. `words` serves the
// lines made of separate values, and `rest` is the text after the keyword with its inner spacing
// kept, for names and credits.
Status ArtParser::line(std::uint32_t number, std::span<const std::string_view> words, std::string_view rest) {
  std::string_view key = words[0];
  std::span<const std::string_view> args = words.subspan(1);

  std::optional<std::string>* free_text = key == "name"     ? &name_
                                         : key == "source" ? &source_
                                         : key == "credit" ? &credit_
                                         : key == "method" ? &method_
                                                           : nullptr;
  if (free_text) {
    *free_text = std::string(rest);
    return {};
  }
  if (key == "licence") {
    // Checked while reading, so the error can give the line number.
    if (!licence_allowed(rest)) {
      return fail("line {}: licence {} is not on the allow list (own work, CC0, public domain, CC BY)", number, rest);
    }
    licence_ = std::string(rest);
    return {};
  }
  if (key == "date") {
    if (!is_date(rest)) return fail("line {}: date takes YYYY-MM-DD", number);
    date_ = std::string(rest);
    return {};
  }
  if (key == "frame") return frame_line(number, args);
  if (key == "width") return width_line(number, args);
  if (key == "fin") return fin_line(number, args);
  if (key == "paint") return paint_line(number, args);
  if (key == "decal") return decal_line(number, args);
  if (key == "long") {
    if (!args.empty()) return fail("line {}: long takes nothing", number);
    art_.long_body = true;
    return {};
  }
  if (key == "back" || key == "belly") {
    // Nothing is stored until the whole line has parsed. The points must be mapped later along
    // with the fins, so they go in as written.
    auto points = polyline(number, args);
    if (!points) return std::unexpected(points.error());
    if (key == "back") {
      art_.back = std::move(*points);
      has_back_ = true;
    } else {
      art_.belly = std::move(*points);
      has_belly_ = true;
    }
    return {};
  }
  if (key == "tilt" || key == "depth" || key == "thick" || key == "bands") {
    auto values = numbers(number, args);
    if (!values) return std::unexpected(values.error());
    if (key == "bands") {
      if (values->size() != 3) return fail("line {}: bands takes three shares", number);
      float a = (*values)[0], b = (*values)[1], c = (*values)[2];
      // The shares must rise strictly: 0.2 0.5 0.8 passes, while 0.2 0.2 0.8 does not, nor does a
      // share of 0 or 1. They are not coordinates, so transform() leaves them as they are.
      if (!(0.0f < a && a < b && b < c && c < 1.0f)) return fail("line {}: bands must rise between 0 and 1", number);
      art_.bands = {a, b, c};
      return {};
    }
    if (values->size() != 1) {
      if (key == "tilt") return fail("line {}: tilt takes one angle, degrees", number);
      if (key == "depth") return fail("line {}: depth takes one number", number);
      return fail("line {}: thick takes one number", number);
    }
    float v = values->front();
    if (key == "tilt") {
      if (std::fabs(v) > 45.0f) return fail("line {}: tilt {} is more than 45 degrees", number, shortest_decimal(v));
      tilt_ = v;
    } else if (key == "depth") {
      // Written as "not inside the range", which would also refuse a value that compares false
      // with everything.
      if (!(v >= 0.1f && v <= 3.0f)) return fail("line {}: depth {} is out of range", number, shortest_decimal(v));
      depth_ = v;
    } else {
      if (!(v >= 3.2f && v <= 8.0f)) {
        return fail("line {}: thick {} is outside {} to {}", number, shortest_decimal(v), shortest_decimal(3.2f),
                    shortest_decimal(8.0f));
      }
      art_.thick = v;
    }
    return {};
  }
  return fail("line {}: unknown keyword {}", number, key);
}

// Moves all points from the drawing's coordinates to the common ones. Must run once, after every
// line is read and with frame_ set, because it overwrites the points in place.
void ArtParser::transform() {
  const Frame& f = *frame_;
  const float head = art_.long_body ? art_long_nose_x : art_nose_x;
  // 1 when the tail lies to the right of the nose, otherwise -1. Multiplying by it turns a step
  // toward the tail into a positive length whichever way the fish faces.
  const float s = f.tail_x > f.nose_x ? 1.0f : -1.0f;
  // Drawing units to common units. For a nose at 10 and a tail at 110 it is the common body length
  // divided by 100, so an untilted x of 60 lands halfway along.
  const float k = (head - art_tail_x) / std::fabs(f.tail_x - f.nose_x);
  // Degrees to radians. The sign follows the facing, so a drawing and its mirror image with the
  // same tilt come out alike.
  const float theta = tilt_ * 0.017453292f * s;
  const float sin_t = std::sin(theta);
  const float cos_t = std::cos(theta);
  auto map = [&](ArtPoint p) {
    float dx = p.x - f.nose_x;
    float dy = p.y - f.middle_y;
    // The nose has dx and dy of 0 and lands on `head`; with no tilt the tail lands on art_tail_x.
    // Both offsets are turned about the nose before scaling.
    float x = head - (dy * sin_t + dx * cos_t) * s * k;
    // depth_ stretches the height only, after the turn, so it leaves the body's length alone.
    float y = (dy * cos_t - dx * sin_t) * k * depth_ + art_middle_y;
    return ArtPoint{x, y};
  };
  auto map_all = [&](std::vector<ArtPoint>& points) {
    for (ArtPoint& p : points) p = map(p);
  };

  if (width_pairs_) {
    // A width position has no y, so the body's middle line stands in for it, and only the
    // resulting x is kept. The width itself is not scaled.
    for (WidthPoint& w : art_.width) w.x = map({w.x, f.middle_y}).x;
    // The mapping can reverse the order along x, and the pairs may have been written in any order,
    // so they are sorted again by the new x.
    stable_sort_by_total(std::span<WidthPoint>(art_.width), [](const WidthPoint& w) { return w.x; });
  }
  map_all(art_.back);
  map_all(art_.belly);
  for (ArtShape& fin : art_.fins) map_all(fin.points);
  for (ArtShape& paint : art_.paints) map_all(paint.points);
  for (ArtDecal& decal : art_.decals) {
    ArtPoint p = map({decal.x, decal.y});
    decal.x = p.x;
    decal.y = p.y;
  }
}

Result<SpeciesArt> ArtParser::parse(std::string_view text) {
  std::uint32_t counted = 0;
  while (auto raw = next_line(text, counted)) {
    // The second trim removes the space that stood before a comment. A line with only a comment
    // becomes empty and is skipped, yet it still counts in the line numbers of errors.
    std::string_view body = trim_unicode(strip_comment(trim_unicode(raw->text)));
    if (body.empty()) continue;
    std::vector<std::string_view> words = split_words(body);
    // The words are views into `body`, so the difference of the pointers gives the keyword's
    // offset, and its length leads to the text after it.
    std::string_view rest = trim_unicode(body.substr(static_cast<std::size_t>(words[0].data() - body.data()) +
                                                     words[0].size()));
    if (auto status = line(raw->number, words, rest); !status) return std::unexpected(status.error());
  }

  // Only the first missing line is reported. The frame check also guards transform(), which reads
  // frame_ without testing it.
  if (!frame_) return fail("no frame line");
  if (!name_) return fail("no name line");
  if (!source_) return fail("no source line");
  if (!credit_) return fail("no credit line");
  if (!licence_) return fail("no licence line");
  if (!method_) return fail("no method line");
  if (!date_) return fail("no date line");
  if (!has_width_) return fail("no width line");
  if (!has_back_) return fail("no back line");
  if (!has_belly_) return fail("no belly line");

  art_.name = std::move(*name_);
  art_.source = std::move(*source_);
  art_.credit = std::move(*credit_);
  art_.licence = std::move(*licence_);
  art_.method = std::move(*method_);
  art_.date = std::move(*date_);
  transform();
  // art_ is a member, so without the move it would be copied into the result.
  return std::move(art_);
}

}  // namespace

Result<SpeciesArt> parse_species_art(std::string_view text) {
  // A fresh parser for each text, as it keeps its state from line to line.
  ArtParser parser;
  return parser.parse(text);
}

bool licence_allowed(std::string_view licence) {
  if (licence == "own work" || licence == "CC0" || licence == "CC0 1.0" || licence == "public domain" ||
      licence == "CC BY") {
    return true;
  }
  // The space after "CC BY" is part of the test: "CC BY 4.0" leaves "4.0" and passes, while "CC
  // BY-SA 4.0" does not match. The names are compared exactly, case included.
  return licence.starts_with("CC BY ") && is_version(licence.substr(6));
}

// Finds the first line with this key and a value that is not empty. This differs from the parser,
// where the last such line counts, and no other line is checked for errors.
std::optional<std::string> credit_line(std::string_view provenance, std::string_view key) {
  std::uint32_t counted = 0;
  while (auto raw = next_line(provenance, counted)) {
    std::string_view line = trim_unicode(raw->text);
    // Cuts at a '#' that follows a plain space, so "credit Own drawing # note" gives "Own
    // drawing". A '#' inside a word stays.
    if (std::size_t cut = line.find(" #"); cut != std::string_view::npos) line = line.substr(0, cut);
    // The key ends at the first plain space, as the art files write it.
    auto parts = cut_first(line, ' ');
    if (!line.starts_with('#') && parts && parts->first == key) {
      std::string_view value = trim_unicode(parts->second);
      if (!value.empty()) return std::string(value);
    }
  }
  return std::nullopt;
}

std::optional<std::string> licence_url(std::string_view licence) {
  if (licence == "CC0" || licence == "CC0 1.0") return std::string("https://creativecommons.org/publicdomain/zero/1.0/");
  // The version goes into the address, so a plain "CC BY" has none, though it is an allowed
  // licence. "own work" and "public domain" give nothing either.
  if (licence.starts_with("CC BY ") && is_version(licence.substr(6))) {
    return "https://creativecommons.org/licenses/by/" + std::string(licence.substr(6)) + "/";
  }
  return std::nullopt;
}

CreditRecord credit_record_of(std::string_view provenance) {
  // A missing key shows up as "?" in the credits, so an incomplete record is still listed.
  auto value = [&](std::string_view key) { return credit_line(provenance, key).value_or("?"); };
  CreditRecord record;
  record.source = value("source");
  record.licence = value("licence");
  record.name = value("name");
  record.credit = value("credit");
  // The kind follows from the source alone: a web address means a photo, and anything else, "?"
  // included, means art.
  record.kind = record.source.starts_with("https://") ? "photo" : "art";
  record.licence_url = licence_url(record.licence);
  return record;
}

// Appends one record per species in table order and leaves what `out` already holds.
void credit_record(std::vector<CreditRecord>& out) {
  for (const Species& row : species_table()) {
    // Pixel grids carry their provenance beside them; for the other kinds the art text itself
    // holds the same keys.
    std::string_view provenance = row.art.kind == ArtKind::PixelGrid ? row.art.provenance : species_art_text(row);
    out.push_back(credit_record_of(provenance));
  }
}

std::string credits_text_of(std::span<const CreditRecord> records) {
  std::string out =
      "Kelvane: fish credits\n"
      "\n"
      "Every fish in Kelvane is Kelvane's own pixel art, drawn for the game; each entry says how it\n"
      "was made and under which licence. Generated from each fish's provenance record:\n"
      "  kelvane --credits > CREDITS.txt\n"
      "\n";
  for (const CreditRecord& record : records) {
    // Each entry starts with a blank line and leaves its licence line open, so the address can
    // follow in brackets when there is one.
    out += fmt::format("\n{}\n  {}: {}\n  licence: {}", record.name, record.kind, record.credit, record.licence);
    if (record.licence_url) out += fmt::format(" ({})", *record.licence_url);
    out += fmt::format("\n  source: {}\n", record.source);
  }
  // The mask was made from Natural Earth's 1:50m coastline (devtools/world_map/README.md).
  out +=
      "\n"
      "world map\n"
      "  data: Natural Earth (naturalearthdata.com), 1:50m land, reduced to 144 x 72 cells\n"
      "  licence: public domain\n"
      "  source: https://github.com/nvkelso/natural-earth-vector/blob/master/geojson/ne_50m_coastline.geojson\n";
  return out;
}

std::string credits_text() {
  std::vector<CreditRecord> records;
  credit_record(records);
  return credits_text_of(records);
}

}  // namespace kelvane
