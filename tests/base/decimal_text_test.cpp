/*
 * Pins down how text becomes numbers and how a number becomes its shortest digits, along with the
 * helpers that split text at a separator. The readers take the whole text or nothing: a stray
 * space, sign or letter gives nullopt rather than a partial value. A reader's nullopt does not
 * tell bad form from a value too large, and is_decimal_text settles which it was.
 */
#include "base/decimal.h"
#include "base/text_line.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DecimalText, WholeNumbers) {
  EXPECT_EQ(read_whole_u32("+5"), 5u);
  EXPECT_EQ(read_whole_u32("007"), 7u);
  EXPECT_EQ(read_whole_u32("4294967295"), 4294967295u);
  EXPECT_EQ(read_whole_u64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  // 4294967296 is one past the largest 32-bit value and must fail rather than wrap to 0.
  for (const char* bad : {"", "+", "-", "-1", "4294967296", " 1", "1 ", "1.0", "1e3", "0x10", "++1"}) {
    EXPECT_EQ(read_whole_u32(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(read_whole_u64("18446744073709551616"), std::nullopt);
}

TEST(DecimalText, DecimalNumbers) {
  // A digit is needed on only one side of the point, so ".5" and "5." both read.
  const std::pair<const char*, double> good[] = {
      {"1", 1},     {"+1.5", 1.5}, {"-2", -2},     {".5", 0.5},  {"5.", 5},
      {"1e3", 1000}, {"2.5E-1", 0.25}, {"-0", 0},
  };
  for (const auto& [text, value] : good) {
    EXPECT_EQ(read_decimal_f64(text), value) << text;
    EXPECT_EQ(read_decimal_f32(text), static_cast<float>(value)) << text;
  }
  // The comparison above holds for either zero, so the kept minus sign needs a check of its own.
  EXPECT_TRUE(std::signbit(*read_decimal_f32("-0")));
  // Too small to hold becomes zero.
  EXPECT_EQ(read_decimal_f32("1e-50"), 0.0f);
  EXPECT_EQ(read_decimal_f64("1e-400"), 0.0);
  for (const char* bad : {"", ".", "+", "e3", "1e", "1e+", "nan", "NaN", "inf", "-infinity", "0x1p3",
                          " 1", "1 ", "1,5", "1.2.3", "--1"}) {
    EXPECT_EQ(read_decimal_f64(bad), std::nullopt) << bad;
    EXPECT_EQ(read_decimal_f32(bad), std::nullopt) << bad;
  }
  // Too large for the type is not read.
  EXPECT_EQ(read_decimal_f32("1e39"), std::nullopt);
  // The same text fails as a float, whose largest value is about 3.4e38, but fits a double easily.
  EXPECT_EQ(read_decimal_f64("1e39"), 1e39);
  EXPECT_EQ(read_decimal_f64("1e400"), std::nullopt);
}

TEST(DecimalText, SplittingAndCutting) {
  EXPECT_EQ(split_at("a,,b,", ','), (std::vector<std::string_view>{"a", "", "b", ""}));
  // Empty text gives one empty piece, not an empty list.
  EXPECT_EQ(split_at("", ','), (std::vector<std::string_view>{""}));
  EXPECT_EQ(cut_first("a@b@c", '@'), (std::pair<std::string_view, std::string_view>{"a", "b@c"}));
  EXPECT_EQ(cut_last("a@b@c", '@'), (std::pair<std::string_view, std::string_view>{"a@b", "c"}));
  EXPECT_EQ(cut_first("abc", '@'), std::nullopt);
}

TEST(DecimalText, DigitsOnlyTakeNoSign) {
  EXPECT_EQ(read_digits_u64("0042"), 42u);
  EXPECT_EQ(read_digits_u64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  for (const char* bad : {"", "+1", "-1", "1 ", "18446744073709551616"}) EXPECT_EQ(read_digits_u64(bad), std::nullopt) << bad;
}

// A failed read of well-formed text means "out of range", not "not a number".
TEST(DecimalText, TellsOutOfRangeFromNotANumber) {
  // 1e999 and -1e400 overflow a double yet are well formed, so only the form decides here.
  for (const char* number : {"1e999", "-1e400", "1", ".5", "+2.5E-3"}) EXPECT_TRUE(is_decimal_text(number)) << number;
  for (const char* other : {"", "inf", "nan", "0x10", "1e", "1.2.3", " 1"}) EXPECT_FALSE(is_decimal_text(other)) << other;
}

TEST(DecimalText, ShortestDigitsAndTheirExponent) {
  const struct {
    double value;
    bool negative;
    const char* digits;
    // The exponent is the power of ten of the first digit: 1200 is 1.2e3, giving "12" and 3, and
    // -0.0025 is -2.5e-3, giving "25" and -3.
    int exponent;
  } cases[] = {{0.0, false, "0", 0}, {1200.0, false, "12", 3}, {-0.0025, true, "25", -3}, {0.1, false, "1", -1}};
  for (const auto& c : cases) {
    const DecimalDigits d = shortest_digits(c.value);
    EXPECT_EQ(d.negative, c.negative) << c.value;
    EXPECT_EQ(d.digits, c.digits) << c.value;
    EXPECT_EQ(d.exponent, c.exponent) << c.value;
  }
  EXPECT_EQ(shortest_digits(3.2f).digits, "32");  // the float's own shortest digits, not the double's
}

}  // namespace
}  // namespace kelvane
