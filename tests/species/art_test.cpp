/*
 * Checks the reader of the line-based fish art format and the credits drawn from the same
 * provenance lines. parse_species_art refuses a bad line with its number, then looks for missing
 * keys, and maps the drawn points so that the fish faces right with its tail at x 7.5 and its
 * middle at y 24. Its tests largely start from one valid example and change or add lines, so a
 * failure points at the change. The credits tests go from single values through records to the
 * whole printed text.
 */
#include "species/art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "species/species_table.h"

namespace kelvane {
namespace {

constexpr std::string_view example_art =
    "# a plain fish drawn for this example\n"
    "name plain fish\n"
    "source own work: drawn by hand\n"
    "credit own work\n"
    "licence own work\n"
    "method drawn on squared paper, not traced\n"
    "date 2026-01-02\n"
    "frame left 0 10 34\n"
    "width 0.5\n"
    "back 0 10 8 4 20 3 30 7 34 10\n"
    "belly 0 10 8 15 20 16 30 12 34 10\n"
    "fin f pair 12 12 16 15 14 11\n"
    "paint m over 18 6 22 6 22 12 18 12\n"
    "decal e 4 8\n";

// The example with one more line in front of it, so that line is line 1.
std::string with_first_line(std::string_view line) { return std::string(line) + "\n" + std::string(example_art); }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. A failed parse gives
// back an empty art, so callers must assert a list's size before indexing it.
SpeciesArt parse_ok(std::string_view text) {
  Result<SpeciesArt> art = parse_species_art(text);
  EXPECT_TRUE(art) << art.error().message;
  return art ? std::move(*art) : SpeciesArt{};
}

// The frame gives nose x 0, middle y 10 and tail x 34, facing left. Mirrored at scale 34 / 34 = 1,
// x becomes 41.5 - x and y becomes 24 + (y - 10), so the decal at 4 8 lands on 37.5, 22.
TEST(SpeciesArt, ExampleArtParsesIntoArtCoordinates) {
  const SpeciesArt art = parse_ok(example_art);
  EXPECT_EQ(art.name, "plain fish");
  EXPECT_EQ(art.source, "own work: drawn by hand");
  EXPECT_EQ(art.credit, "own work");
  EXPECT_EQ(art.licence, "own work");
  EXPECT_EQ(art.method, "drawn on squared paper, not traced");
  EXPECT_EQ(art.date, "2026-01-02");
  ASSERT_EQ(art.decals.size(), 1u);
  EXPECT_FLOAT_EQ(art.decals[0].x, 37.5f);
  EXPECT_FLOAT_EQ(art.decals[0].y, 22.0f);
  EXPECT_EQ(art.decals[0].role, role_eye);
  ASSERT_EQ(art.back.size(), 5u);
  EXPECT_FLOAT_EQ(art.back[0].x, 41.5f);  // the nose
  EXPECT_FLOAT_EQ(art.back[0].y, 24.0f);
  EXPECT_FLOAT_EQ(art.back[4].x, 7.5f);  // the tail
  ASSERT_EQ(art.width.size(), 1u);  // a single width stays at x 0, untransformed
  EXPECT_FLOAT_EQ(art.width[0].x, 0.0f);
  EXPECT_FLOAT_EQ(art.width[0].w, 0.5f);
  ASSERT_EQ(art.fins.size(), 1u);
  EXPECT_TRUE(art.fins[0].pair);
  EXPECT_EQ(art.fins[0].edge, FinEdge::None);
  EXPECT_EQ(art.fins[0].role, role_fin);
  ASSERT_EQ(art.paints.size(), 1u);
  EXPECT_TRUE(art.paints[0].over);
  EXPECT_EQ(art.paints[0].role, role_body_marking);
  // The example has no thick or long line, so these are the defaults; 3.2 is also the lowest thick
  // accepted.
  EXPECT_FLOAT_EQ(art.thick, 3.2f);
  EXPECT_FALSE(art.long_body);
}

struct BadLine {
  std::string_view line;
  std::string_view message;
};

// An empty fixture that gives the table its own suite: each row runs as a separate test, so one
// failing row does not hide the rest.
class RefusedLine : public testing::TestWithParam<BadLine> {};

// The example that follows is valid, so the first line alone can be at fault. A line is judged
// where it stands: a bad width is refused although the example's good one comes later and would
// replace it. With two faults the earlier one is named, as 0.05 is in "width 0 0.05 10 4.5".
TEST_P(RefusedLine, GivesItsMessage) {
  Result<SpeciesArt> art = parse_species_art(with_first_line(GetParam().line));
  ASSERT_FALSE(art) << GetParam().line;
  EXPECT_EQ(art.error().message, GetParam().message);
}

// A table, not one long testing::Values: that template takes seconds to compile.
constexpr BadLine refused_lines[] = {
    BadLine{"wibble 1 2", "line 1: unknown keyword wibble"},
    BadLine{"Name x", "line 1: unknown keyword Name"},
    BadLine{"fin e 1 2 3 4 5 6", "line 1: role e is not one of bulvfmkg"},
    BadLine{"fin ff 1 2 3 4 5 6", "line 1: role ff is not one of bulvfmkg"},
    BadLine{"paint # 1 2 3 4 5 6", "line 1: role  is not one of bulvfmkg"},
    BadLine{"paint e over 1 2 3 4 5 6", "line 1: role e is not one of bulvfmkg"},
    BadLine{"decal x 3 4", "line 1: role x is not one of bulvfmekg"},
    BadLine{"decal # the role is gone", "line 1: role  is not one of bulvfmekg"},
    // Options only in their order: here "edge" is read as a point number.
    BadLine{"fin f pair edge 1 2 3 4 5 6", "line 1: edge is not a number"},
    BadLine{"paint m 1 over 2 3 4 5 6", "line 1: over is not a number"},
    BadLine{"back 1 2 3 4 5 0x1p3", "line 1: 0x1p3 is not a number"},
    BadLine{"back 1 2 3 4 5 inf", "line 1: inf is not a number"},
    BadLine{"back 1 2 3 4 5 nan", "line 1: nan is not a number"},
    BadLine{"back 1 2 3 4 5 -infinity", "line 1: -infinity is not a number"},
    BadLine{"back 1 2 3 4 5 1e40", "line 1: 1e40 is not a number"},
    BadLine{"back 1 2 3 4 5 1,5", "line 1: 1,5 is not a number"},
    BadLine{"back 1 2 3 4 5 --1", "line 1: --1 is not a number"},
    BadLine{"back 1 2 3 4 5 1e", "line 1: 1e is not a number"},
    BadLine{"back 1 2 3 4 5 .", "line 1: . is not a number"},
    BadLine{"width nan", "line 1: nan is not a number"},
    BadLine{"back 1 2 3 4 5 x7", "line 1: x7 is not a number"},  // before the odd count
    BadLine{"fin f", "line 1: needs at least 3 x y pairs"},
    BadLine{"fin k rim pair 1 2 3 4", "line 1: needs at least 3 x y pairs"},
    BadLine{"back 1 2 3 4 5 6 7", "line 1: needs at least 3 x y pairs"},
    BadLine{"belly 1 2 3 4", "line 1: needs at least 3 x y pairs"},
    BadLine{"paint m over", "line 1: needs at least 3 x y pairs"},
    BadLine{"decal e 3", "line 1: decal takes a role and one x y"},
    BadLine{"decal e 3 4 5", "line 1: decal takes a role and one x y"},
    BadLine{"bands 0.3 0.3 0.7", "line 1: bands must rise between 0 and 1"},
    BadLine{"bands 0 0.5 0.7", "line 1: bands must rise between 0 and 1"},
    BadLine{"bands 0.2 0.5 1", "line 1: bands must rise between 0 and 1"},
    BadLine{"bands 0.2 0.5", "line 1: bands takes three shares"},
    BadLine{"bands 0.1 0.2 0.3 0.4", "line 1: bands takes three shares"},
    BadLine{"long yes", "line 1: long takes nothing"},
    BadLine{"thick 3.1", "line 1: thick 3.1 is outside 3.2 to 8"},
    BadLine{"thick 8.5", "line 1: thick 8.5 is outside 3.2 to 8"},
    BadLine{"thick 4 5", "line 1: thick takes one number"},
    BadLine{"thick", "line 1: thick takes one number"},
    BadLine{"width 0 0.5 10 4.5", "line 1: width 4.5 is out of range"},
    BadLine{"width 0 0.05 10 4.5", "line 1: width 0.05 is out of range"},
    BadLine{"width 0", "line 1: width 0 is out of range"},
    BadLine{"width 0 1 10", "line 1: width takes one number, or X W pairs along the body"},
    BadLine{"width 0 1", "line 1: width takes one number, or X W pairs along the body"},
    BadLine{"width", "line 1: width takes one number, or X W pairs along the body"},
    BadLine{"depth 3.5", "line 1: depth 3.5 is out of range"},
    BadLine{"depth 0.09", "line 1: depth 0.09 is out of range"},
    BadLine{"depth 1 2", "line 1: depth takes one number"},
    BadLine{"tilt 46", "line 1: tilt 46 is more than 45 degrees"},
    BadLine{"tilt -45.5", "line 1: tilt -45.5 is more than 45 degrees"},
    BadLine{"tilt 1 2", "line 1: tilt takes one angle, degrees"},
    BadLine{"frame", "line 1: frame takes left or right, then nose x, middle y, tail x"},
    BadLine{"frame up 0 0 34", "line 1: frame takes left or right, then nose x, middle y, tail x"},
    BadLine{"frame 0 0 34", "line 1: frame takes left or right, then nose x, middle y, tail x"},
    BadLine{"frame left 34 0 0", "line 1: a fish facing left has its tail on the other side of its nose"},
    BadLine{"frame left 0 0 0.5", "line 1: a fish facing left has its tail on the other side of its nose"},
    BadLine{"frame right 0 0 34", "line 1: a fish facing right has its tail on the other side of its nose"},
    BadLine{"frame right 10 0 9.5", "line 1: a fish facing right has its tail on the other side of its nose"},
    BadLine{"frame left 0 0", "line 1: frame takes nose x, middle y, tail x"},
    BadLine{"frame left 0 0 34 1", "line 1: frame takes nose x, middle y, tail x"},
    BadLine{"frame left 0 x 34", "line 1: x is not a number"},
    BadLine{"date 2026-1-02", "line 1: date takes YYYY-MM-DD"},
    BadLine{"date 2026-01-02-03", "line 1: date takes YYYY-MM-DD"},
    BadLine{"date 20260102", "line 1: date takes YYYY-MM-DD"},
    BadLine{"date 2026-0a-02", "line 1: date takes YYYY-MM-DD"},
    BadLine{"date", "line 1: date takes YYYY-MM-DD"},
    BadLine{"licence CC BY-SA 4.0",
            "line 1: licence CC BY-SA 4.0 is not on the allow list (own work, CC0, public domain, CC BY)"},
    BadLine{"licence cc0", "line 1: licence cc0 is not on the allow list (own work, CC0, public domain, CC BY)"},
    BadLine{"licence CC BY 4", "line 1: licence CC BY 4 is not on the allow list (own work, CC0, public domain, CC BY)"},
    BadLine{"licence CC BY 4.0x",
            "line 1: licence CC BY 4.0x is not on the allow list (own work, CC0, public domain, CC BY)"},
    BadLine{"licence", "line 1: licence  is not on the allow list (own work, CC0, public domain, CC BY)"}};

// Read with the accepted rows, these fix the ends of the ranges: thick takes 3.2 and 8 themselves,
// while bands must lie strictly between 0 and 1, so 0 is refused and 0.01 passes. A role of "#"
// opens a comment, which leaves the role in the message empty.
INSTANTIATE_TEST_SUITE_P(SpeciesArt, RefusedLine, testing::ValuesIn(refused_lines));

class AcceptedLine : public testing::TestWithParam<std::string_view> {};

TEST_P(AcceptedLine, Parses) {
  Result<SpeciesArt> art = parse_species_art(with_first_line(GetParam()));
  EXPECT_TRUE(art) << GetParam() << ": " << art.error().message;
}

constexpr std::string_view accepted_lines[] = {
    "width 0.9 # thin", "fin f edge pair 1 2 3 4 5 6", "fin f rim 1 2 3 4 5 6",
    "fin g pair 1 2 3 4 5 6", "decal e 3 4", "decal b -1.5 +2",
    "bands 0.01 0.5 0.99", "thick 3.2", "thick 8", "width 0.1", "width 4",
    "width 0 4 10 0.1", "date 2026-13-45", "licence CC BY 2.5",
    "licence CC BY", "licence CC0", "licence CC0 1.0", "licence public domain",
    "tilt -45", "tilt 45", "depth 0.1", "depth 3", "long # a comment",
    "back 1e1 2E-1 .5 4. +3 -0", "   ", "#only a comment", "name"};

// A date is checked for shape, not against the calendar, so 2026-13-45 passes. Numbers may carry a
// sign, an exponent or a bare point (+3, 1e1, .5, 4.), but the refused rows rule out hex,
// infinities and 1e40, which overflows a float.
INSTANTIATE_TEST_SUITE_P(SpeciesArt, AcceptedLine, testing::ValuesIn(accepted_lines));

// The text has no frame line either, so this also shows that a bad line is reported before a
// missing key.
TEST(SpeciesArt, LineNumbersCountBlankAndCommentLines) {
  Result<SpeciesArt> art = parse_species_art("# one\n\n   \r\n  # four\nthick 9\n");
  ASSERT_FALSE(art);
  EXPECT_EQ(art.error().message, "line 5: thick 9 is outside 3.2 to 8");
}

TEST(SpeciesArt, HashInsideAWordIsText) {
  std::string text(example_art);
  // A hash opens a comment only at the start of a word, so page#anchor stays whole. The counts 30,
  // 15 and 12 are the lengths of the texts replaced and must change with them.
  text.replace(text.find("source own work: drawn by hand"), 30, "source page#anchor  #  the rest is a comment");
  EXPECT_EQ(parse_ok(text).source, "page#anchor");
  text.replace(text.find("name plain fish"), 15, "name\tcarp#1\t");
  EXPECT_EQ(parse_ok(text).name, "carp#1");
  // Any Unicode white space parts words and opens a comment: here U+00A0 and U+3000.
  text.replace(text.find("name\tcarp#1\t"), 12, "name\xC2\xA0" "carp\xE3\x80\x80#1");
  // White space before the hash makes "#1" a comment. The literal above is split after \xA0
  // because the c and a of carp are hex digits and would join the escape.
  EXPECT_EQ(parse_ok(text).name, "carp");
}

TEST(SpeciesArt, CarriageReturnsAreDropped) {
  std::string text;
  for (char c : example_art) {
    // Imitates Windows line ends. A carriage return left in place would spoil the name and the
    // date's shape.
    if (c == '\n') text += '\r';
    text += c;
  }
  const SpeciesArt art = parse_ok(text);
  EXPECT_EQ(art.name, "plain fish");
  EXPECT_EQ(art.date, "2026-01-02");
}

TEST(SpeciesArt, MissingKeysAreNamedInOrder) {
  // The order is that of the parser's own checks, and the trailing space makes the search match a
  // whole keyword.
  const std::vector<std::string_view> keys = {"frame ", "name ",  "source ", "credit ", "licence ",
                                              "method ", "date ", "width ", "back ",   "belly "};
  std::string text(example_art);
  // Removing the keys one by one from the last checked names each in turn.
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    std::string_view key = *it;
    std::size_t at = text.find("\n" + std::string(key));
    ASSERT_NE(at, std::string::npos) << key;
    // Erases the line with its own line feed and keeps the one before it: with feeds at 10 and 25,
    // 15 characters go, from 11 to 25.
    text.erase(at + 1, text.find('\n', at + 1) - at);
    Result<SpeciesArt> art = parse_species_art(text);
    ASSERT_FALSE(art);
    // The keys later in the list are already gone, so the message also proves that the earliest
    // missing key is the one named. The substr drops the key's trailing space.
    EXPECT_EQ(art.error().message, "no " + std::string(key.substr(0, key.size() - 1)) + " line");
  }
  EXPECT_EQ(parse_species_art("").error().message, "no frame line");
}

// A second back replaces the first, a second fin is added, and long twice is the same as once.
// long comes after the outline yet still rescales it, so points can be placed only once the whole
// text is read: y 5 becomes 24 - 5 * 82 / 34, about 11.94.
TEST(SpeciesArt, RepeatsReplaceOrAdd) {
  std::string text(example_art);
  text += "back 0 10 8 5 20 4 30 8 34 10\n";
  text += "fin g 1 2 3 4 5 6\n";
  text += "long\nlong\n";
  const SpeciesArt art = parse_ok(text);
  ASSERT_EQ(art.back.size(), 5u);
  EXPECT_FLOAT_EQ(art.back[1].y, 24.0f - 5.0f * (82.0f / 34.0f));  // the second back, long and rescaled
  ASSERT_EQ(art.fins.size(), 2u);
  EXPECT_EQ(art.fins[0].role, role_fin);
  EXPECT_EQ(art.fins[1].role, role_fin_light);
  EXPECT_TRUE(art.long_body);
}

TEST(SpeciesArt, FinOptions) {
  std::string text(example_art);
  text += "fin f edge pair 1 2 3 4 5 6\nfin k rim 1 2 3 4 5 6\nfin g pair 1 2 3 4 5 6\n";
  const SpeciesArt art = parse_ok(text);
  // Index 0 is the example's own fin; the three added ones follow in text order.
  ASSERT_EQ(art.fins.size(), 4u);
  EXPECT_EQ(art.fins[1].edge, FinEdge::Edge);
  EXPECT_TRUE(art.fins[1].pair);
  EXPECT_EQ(art.fins[1].points.size(), 3u);
  EXPECT_EQ(art.fins[2].edge, FinEdge::Rim);
  EXPECT_FALSE(art.fins[2].pair);
  EXPECT_EQ(art.fins[2].role, role_fin_marking);
  EXPECT_EQ(art.fins[3].edge, FinEdge::None);
  EXPECT_TRUE(art.fins[3].pair);
}

// The example's provenance and width with another frame and shape.
std::string with_frame(std::string_view frame_and_shape) {
  std::string text(example_art);
  // Cuts everything from the frame line on, which leaves the provenance keys the parser requires.
  // A width line in the caller's text replaces the one added next.
  text.erase(text.find("frame "));
  text += "width 0.5\n";
  text += frame_and_shape;
  // This default outline has its nose at 0 10 and its tail at 34 10, so a frame passed without a
  // shape has to fit those points.
  if (frame_and_shape.find("back") == std::string_view::npos) {
    text += "\nback 0 10 8 4 20 3 30 7 34 10\nbelly 0 10 8 15 20 16 30 12 34 10";
  }
  return text + "\n";
}

TEST(SpeciesArt, EveryArtFacesRight) {
  // From 100 to 66 is again 34 long, so the scale is 1 and the drawing, already facing right, is
  // only shifted: x 80 becomes 41.5 + (80 - 100) = 21.5 and y 0 becomes 24 - 5 = 19.
  const SpeciesArt art = parse_ok(with_frame("frame right 100 5 66\nback 100 5 80 0 66 5\nbelly 100 5 80 9 66 5"));
  EXPECT_FLOAT_EQ(art.back[0].x, 41.5f);
  EXPECT_FLOAT_EQ(art.back[0].y, 24.0f);
  EXPECT_FLOAT_EQ(art.back[2].x, 7.5f);
  EXPECT_FLOAT_EQ(art.back[2].y, 24.0f);
  EXPECT_FLOAT_EQ(art.back[1].x, 21.5f);
  EXPECT_FLOAT_EQ(art.back[1].y, 19.0f);
}

TEST(SpeciesArt, LongNoseLandsAt89_5) {
  // The tail stays at 7.5 and only the nose moves out, so the body spans 82 instead of 34.
  const SpeciesArt art = parse_ok(with_frame("frame left 0 10 34\nlong"));
  EXPECT_FLOAT_EQ(art.back[0].x, 89.5f);
  EXPECT_FLOAT_EQ(art.back[4].x, 7.5f);
}

TEST(SpeciesArt, TiltDepthAndScale) {
  // Facing left, 68 long: k = 0.5; tilt 30 turns points about the nose; depth stretches y.
  const SpeciesArt art =
      parse_ok(with_frame("frame left 0 0 68\ntilt 30\ndepth 2\nback 0 0 20 0 68 0\nbelly 0 0 20 4 68 0"));
  // cos 30 is about 0.866, so x is 41.5 - 20 * 0.866 * 0.5 = 32.84, with no depth in it. The y
  // below is -20 * 0.5 * 0.5 * 2 + 24 = 14.
  EXPECT_NEAR(art.back[1].x, 41.5f - 20.0f * std::cos(0.5235988f) * 0.5f, 1e-5f);
  EXPECT_NEAR(art.back[1].y, (-20.0f * std::sin(0.5235988f)) * 0.5f * 2.0f + 24.0f, 1e-5f);
  EXPECT_NEAR(art.belly[1].y, (4.0f * std::cos(0.5235988f) - 20.0f * std::sin(0.5235988f)) * 0.5f * 2.0f + 24.0f,
              1e-5f);
}

TEST(SpeciesArt, WidthPairsAreTransformedAndSorted) {
  // Each pair is x then width. The x values 30, 0 and 10 map to 11.5, 41.5 and 31.5 and are sorted
  // afterwards, each keeping its width. Three entries, not four, show that the earlier single
  // width was replaced.
  const SpeciesArt art = parse_ok(with_frame("frame left 0 10 34\nwidth 30 1 0 2 10 3"));
  ASSERT_EQ(art.width.size(), 3u);
  EXPECT_FLOAT_EQ(art.width[0].x, 11.5f);
  EXPECT_FLOAT_EQ(art.width[0].w, 1.0f);
  EXPECT_FLOAT_EQ(art.width[1].x, 31.5f);
  EXPECT_FLOAT_EQ(art.width[1].w, 3.0f);
  EXPECT_FLOAT_EQ(art.width[2].x, 41.5f);
  EXPECT_FLOAT_EQ(art.width[2].w, 2.0f);
}

// The match is exact, with no trimming or case folding, and a version needs digits on both sides
// of its point.
TEST(SpeciesArt, LicenceAllowList) {
  for (std::string_view ok : {"own work", "CC0", "CC0 1.0", "public domain", "CC BY", "CC BY 4.0", "CC BY 10.25"}) {
    EXPECT_TRUE(licence_allowed(ok)) << ok;
  }
  for (std::string_view bad : {"", "own  work", "CC BY ", "CC BY .5", "CC BY 4.", "CC BY 4.0 ", "CC BY-NC 4.0", "cc by 4.0"}) {
    EXPECT_FALSE(licence_allowed(bad)) << bad;
  }
}

// Comment lines and empty values are passed over and the first real value wins, so "source later"
// has no effect. A repeated back in the art parser works the other way: the last one counts.
TEST(Credits, CreditLineTakesTheFirstNonEmptyValue) {
  constexpr std::string_view text =
      "# source https://commented.example\n"
      "source\n"
      "source    \n"
      "  source https://example.org/fish.jpg # the reference\n"
      "source later\n"
      "licence CC BY 4.0\n"
      "sourcery no\n";
  EXPECT_EQ(credit_line(text, "source"), "https://example.org/fish.jpg");
  EXPECT_EQ(credit_line(text, "licence"), "CC BY 4.0");
  EXPECT_EQ(credit_line(text, "credit"), std::nullopt);
  EXPECT_EQ(credit_line("name carp#1 kept\n", "name"), "carp#1 kept");
  EXPECT_EQ(credit_line("name #all comment\n", "name"), std::nullopt);
}

// The version becomes part of the address, so plain CC BY has no link although the allow list
// takes it. CC0 gives the same page with or without 1.0.
TEST(Credits, LicenceUrl) {
  EXPECT_EQ(licence_url("CC0"), "https://creativecommons.org/publicdomain/zero/1.0/");
  EXPECT_EQ(licence_url("CC0 1.0"), "https://creativecommons.org/publicdomain/zero/1.0/");
  EXPECT_EQ(licence_url("CC BY 4.0"), "https://creativecommons.org/licenses/by/4.0/");
  EXPECT_EQ(licence_url("CC BY 2.5"), "https://creativecommons.org/licenses/by/2.5/");
  for (std::string_view none : {"CC BY", "CC BY-NC 4.0", "CC BY-SA 4.0", "own work", "public domain", "?", "CC BY x/../y"}) {
    EXPECT_EQ(licence_url(none), std::nullopt) << none;
  }
}

// A web address as source makes the kind "photo" and own work makes it "art". Missing fields
// become "?". The allow list is not applied here: CC BY-NC keeps its text and merely gets no link.
TEST(Credits, RecordOfAProvenance) {
  CreditRecord photo = credit_record_of(
      "name reef fish\nsource https://example.org/p # photo page\ncredit A. Person, on example.org\nlicence CC BY 4.0\n");
  EXPECT_EQ(photo.name, "reef fish");
  EXPECT_EQ(photo.kind, "photo");
  EXPECT_EQ(photo.credit, "A. Person, on example.org");
  EXPECT_EQ(photo.licence, "CC BY 4.0");
  EXPECT_EQ(photo.source, "https://example.org/p");
  EXPECT_EQ(photo.licence_url, "https://creativecommons.org/licenses/by/4.0/");

  CreditRecord bare = credit_record_of("source own work: drawn\nlicence CC BY-NC 4.0\n");
  EXPECT_EQ(bare.kind, "art");
  EXPECT_EQ(bare.name, "?");
  EXPECT_EQ(bare.credit, "?");
  EXPECT_EQ(bare.licence_url, std::nullopt);
  EXPECT_EQ(credit_record_of("").source, "?");
}

TEST(Credits, OneRecordPerSpeciesInTableOrder) {
  std::vector<CreditRecord> records;
  credit_record(records);
  ASSERT_EQ(records.size(), species_count);
  // A record's index is its species' index, so the records must stay in table order for this
  // lookup to work.
  EXPECT_EQ(records[zazirav_species].name, "Zazirav");
  EXPECT_NE(records[0].name, "?");
  for (const CreditRecord& record : records) EXPECT_NE(record.licence, "?");
}

// Spelt out here and not taken from the game's code, so a change of wording there fails until this
// copy follows.
constexpr std::string_view credits_preamble =
    "Kelvane: fish credits\n"
    "\n"
    "Every fish in Kelvane is Kelvane's own pixel art, drawn for the game; each entry says how it\n"
    "was made and under which licence. Generated from each fish's provenance record:\n"
    "  kelvane --credits > CREDITS.txt\n"
    "\n";
// Opens with an empty line, as each fish entry does, so it can follow an entry or the preamble
// directly.
constexpr std::string_view credits_world_map =
    "\n"
    "world map\n"
    "  data: Natural Earth (naturalearthdata.com), 1:50m land, reduced to 144 x 72 cells\n"
    "  licence: public domain\n"
    "  source: https://github.com/nvkelso/natural-earth-vector/blob/master/geojson/ne_50m_coastline.geojson\n";

TEST(Credits, TextLayout) {
  const CreditRecord records[] = {
      credit_record_of("name reef fish\nsource https://example.org/p # page\ncredit A. Person\nlicence CC BY 4.0\n"),
      credit_record_of("name carp\nsource own work: drawn by hand\nlicence CC0\n"),
      credit_record_of("name eel\nsource own work\ncredit me\nlicence CC BY-NC 4.0\n"),
  };
  // Appended, not a chain of +: g++ 12 warns of an out-of-bounds copy in the chain that is not there.
  std::string expected(credits_preamble);
  // The entries differ on purpose: a photo with a licence link, a missing credit shown as "?", and
  // a licence without a link, which loses its brackets as well.
  expected +=
      "\nreef fish\n  photo: A. Person\n  licence: CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/)\n"
      "  source: https://example.org/p\n"
      "\ncarp\n  art: ?\n  licence: CC0 (https://creativecommons.org/publicdomain/zero/1.0/)\n"
      "  source: own work: drawn by hand\n"
      "\neel\n  art: me\n  licence: CC BY-NC 4.0\n  source: own work\n";
  expected += credits_world_map;
  EXPECT_EQ(credits_text_of(records), expected);
  EXPECT_EQ(credits_text_of({}), std::string(credits_preamble) + std::string(credits_world_map));
}

// Rebuilding the text from the records shows that credits_text adds nothing of its own. The line
// feeds round the name require it to fill a whole line.
TEST(Credits, TheBuiltInText) {
  const std::string text = credits_text();
  EXPECT_TRUE(text.starts_with(credits_preamble));
  EXPECT_TRUE(text.ends_with(credits_world_map));
  std::vector<CreditRecord> records;
  credit_record(records);
  EXPECT_EQ(text, credits_text_of(records));
  EXPECT_NE(text.find("\nZazirav\n"), std::string::npos);
}

}  // namespace
}  // namespace kelvane
