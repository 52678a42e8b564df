/*
 * Checks the path of the catch tuning between memory and the lever file. A tuning becomes a flat
 * form of dotted paths and numbers, the form can be read back into a tuning, and a template text
 * can be rewritten with new numbers while its layout stays. The later tests work on real files:
 * writing through a temporary part file, reading the marker that tells whether the game has taken
 * the file, and choosing between the file and the shipped defaults. Many cases go there and back
 * and compare the two ends.
 */
#include "remote/catch_lever_files.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/text_line.h"
#include "lever_test_support.h"
#include "remote/strict_json.h"
#include "tuning/overlay.h"
#include "tuning/tune_json.h"
#include "tuning/tune_text.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing_support::LeverFolder;
using testing_support::shipped_text;

// A number has two spellings: a short one for answers and one for the file, where a value that is
// not an unsigned integer gets a fraction, so 24 becomes 24.0 but the unsigned 6 stays 6. A float
// widened to double is still written with the float's short digits, 0.2 and not
// 0.2000000029802322.
TEST(LeverFiles, NumberTexts) {
  struct Case {
    CatchNumber number;
    std::string text;
    std::string file_text;
  };
  const Case cases[] = {
      {24.0, "24", "24.0"},
      {static_cast<double>(0.2f), "0.2", "0.2"},
      {static_cast<double>(0.28f), "0.28", "0.28"},
      {1.5, "1.5", "1.5"},
      {std::uint64_t{6}, "6", "6"},
      {std::int64_t{-2}, "-2", "-2.0"},
      {1e20, "100000000000000000000", "100000000000000000000.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_text(c.number), c.text) << c.text;
    EXPECT_EQ(file_number_text(c.number), c.file_text) << c.text;
  }
}

TEST(LeverFiles, ValuePaths) {
  const CatchForm form = tune_to_json(shipped_tune());
  EXPECT_EQ(find_value_path(form, "zone"), CatchNumber(24.0));
  EXPECT_EQ(find_value_path(form, "easy.darts"), CatchNumber(std::uint64_t{4}));
  EXPECT_EQ(find_value_path(form, "far.long"), CatchNumber(1.0));
  // A path must match a whole name exactly: a group alone, an empty part, a wrong case or a step
  // below a number finds nothing. The loose numbers have no group in front, so catch.zone is
  // unknown here.
  for (std::string_view none : {"", "catch.zone", "hard", "hard.", ".zone", "hard..fill", "zone.x", "Zone"}) {
    EXPECT_EQ(find_value_path(form, none), std::nullopt) << none;
  }
  // Every number of the tuning, 27 top-level keys' worth.
  EXPECT_EQ(form.size(), 10u + 6 * 42 + 7 * 3 + 8 + 4 + 11 + 6);
  auto back = read_catch_form(form);
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_TRUE(compare_tunes(*back, shipped_tune()));
}

// The form is taken from the tuning's JSON value without writing it: it holds exactly the numbers
// the written text reads back as, of the same kinds, with a float that is not finite left out.
TEST(LeverFiles, TheFormHoldsWhatTheTuningsTextReadsBackAs) {
  // Values that are easily lost on the way through text: a negative zero, a NaN, a float near the
  // largest, the smallest denormal and a third, which has no short decimal.
  Tune tune = shipped_tune();
  tune.zone = 0.28f;
  tune.ring = -0.0f;
  tune.near = std::numeric_limits<float>::quiet_NaN();
  tune.fill = 3.0e38f;
  tune.rearm = std::numeric_limits<float>::denorm_min();
  tune.hard.fill = 1.0f / 3.0f;
  tune.profiles = 7;
  for (const Tune& t : {shipped_tune(), tune}) {
    nlohmann::json text_value;
    ASSERT_TRUE(parse_strict_json(to_json(t), text_value));
    const CatchForm form = tune_to_json(t);
    std::size_t numbers = 0;
    const nlohmann::json leaves = text_value.flatten();
    // The NaN is written as null, which is not a number, so it drops out of this count just as it
    // is left out of the form.
    for (const auto& item : leaves.items()) numbers += item.value().is_number() ? 1 : 0;
    EXPECT_EQ(form.size(), numbers);
    for (const auto& [path, number] : form) {
      const nlohmann::json* at = &text_value;
      // Walks down the nested JSON one path part at a time, so hard.fill is looked up as hard and
      // then fill.
      for (std::string_view part : split_at(path, '.')) at = &at->at(std::string(part));
      if (const auto* whole = std::get_if<std::uint64_t>(&number)) {
        EXPECT_TRUE(at->is_number_unsigned() && at->get<std::uint64_t>() == *whole) << path;
      } else {
        const double value = std::get<double>(number);
        EXPECT_TRUE(at->is_number_float()) << path;
        // Negative and positive zero compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(at->get<double>()), std::signbit(value)) << path;
        EXPECT_EQ(at->get<double>(), value) << path;
      }
    }
  }
  EXPECT_EQ(find_value_path(tune_to_json(tune), "near"), std::nullopt);

  // Read back, a form is the tuning its text would be: a number that is not finite reads as null.
  CatchForm form = tune_to_json(tune);
  // The NaN left this path out of the form, so it gets a finite number before the form is read
  // back.
  form["near"] = 0.5;
  auto back = read_catch_form(form);
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_EQ(back->zone, 0.28f);
  EXPECT_TRUE(std::signbit(back->ring));
  EXPECT_EQ(back->rearm, std::numeric_limits<float>::denorm_min());
  form["zone"] = std::numeric_limits<double>::infinity();
  back = read_catch_form(form);
  ASSERT_FALSE(back.has_value());
  EXPECT_EQ(back.error().message, "invalid type: null, expected f32");
}

TEST(LeverFiles, TuningEntries) {
  const std::string text =
      "# top\r\nzone = 24.0 # points\n\n[ hard ]\n  fill=3.6\nnot a number line\n[]\n[easy]\ndarts = 4\nx=\n";
  const auto entries = tuning_entries(text);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "zone");
  EXPECT_EQ(entries[0].line, 1u);
  EXPECT_EQ(entries[0].value, "24.0");
  EXPECT_EQ(entries[1].key, "hard.fill");
  EXPECT_EQ(entries[1].line, 4u);
  EXPECT_EQ(entries[1].value, "3.6");
  EXPECT_EQ(entries[2].key, "easy.darts");
  EXPECT_EQ(entries[3].key, "easy.x");
  EXPECT_EQ(entries[3].value, "");
}

TEST(LeverFiles, RewriteKeepsTheTemplatesLayout) {
  Tune tune = shipped_tune();
  tune.hard.fill = 4.0f;
  tune.zone = 30.0f;
  // Indentation, headings, comment texts and each line's own ending stay, even the missing newline
  // at the end. The spacing around the equals sign and before a comment is made uniform. darts
  // turns from 1 to 4 because the numbers come from the tuning, not from the template.
  auto text = rewrite_tuning_text("# c\r\nzone=24 # here \r\n\r\n[ hard ]\r\n  fill = 3.6   # seconds\r\n[easy]\ndarts=1", tune);
  ASSERT_TRUE(text.has_value()) << text.error().message;
  EXPECT_EQ(*text, "# c\r\nzone = 30.0  # here \r\n\r\n[ hard ]\r\n  fill = 4.0  # seconds\r\n[easy]\ndarts = 4");

  // One unknown key fails the whole rewrite, and the message gives its full dotted path.
  EXPECT_EQ(rewrite_tuning_text("zone = 1\n[hard]\nfil = 3\n", tune).error().message, "hard.fil: no such catch number");
  EXPECT_EQ(rewrite_tuning_text("[catch]\nzone = 1\n", tune).error().message, "catch.zone: no such catch number");

  // The shipped text rewritten with the shipped numbers is the shipped text, and reads back as them.
  auto shipped = rewrite_tuning_text(shipped_text(), shipped_tune());
  ASSERT_TRUE(shipped.has_value());
  EXPECT_EQ(*shipped, shipped_text());
  auto changed = rewrite_tuning_text(shipped_text(), tune);
  // Reading the changed text back shows that both new numbers landed on their own lines and the
  // others kept their values.
  auto back = overlay_tuning_text(*changed);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(compare_tunes(back->tune, tune));
}

// A bare file name has no parent folder and is refused. Otherwise missing folders are made, and a
// second write replaces the first.
TEST(LeverFiles, WriteThroughPart) {
  TempFolder temp;
  EXPECT_EQ(write_through_part("tune.toml", "x").error().message, "no folder");
  const fs::path target = temp.path() / "a" / "b" / "tune.toml";
  ASSERT_TRUE(write_through_part(target, "one\r\n").has_value());
  ASSERT_TRUE(write_through_part(target, "two\r\n").has_value());
  EXPECT_EQ(file_bytes(target), "two\r\n");
  // The target is the one entry in its folder, so no part file stays behind after either write.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);

  write_file_bytes(temp.path() / "file", "");
  auto under_a_file = write_through_part(temp.path() / "file" / "tune.toml", "x");
  ASSERT_FALSE(under_a_file.has_value());
  // The folder cannot be made because a plain file has its name, and the message names that path,
  // not the target's.
  EXPECT_TRUE(under_a_file.error().message.starts_with((temp.path() / "file").string() + ": "))
      << under_a_file.error().message;
}

// A lever file counts as applied when its marker holds exactly the text derived from the file's
// content and is not older than the file. The cases below break one of these conditions at a time,
// or make the marker old.
TEST(LeverFiles, ReadBackOfTheMarker) {
  LeverFolder folder;
  const fs::path& file = folder.state.tune_path;
  const fs::path marker = applied_marker_path(file);
  EXPECT_EQ(lever_status(file), "defaults (no lever written yet)");
  ASSERT_TRUE(write_through_part(file, "zone = 30.0\n").has_value());
  EXPECT_EQ(lever_applied(file), std::nullopt);
  EXPECT_EQ(lever_status(file), "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?");

  const auto now = fs::file_time_type::clock::now();
  const std::string hash = applied_marker_text("zone = 30.0\n");
  // The times are set after the marker is written, since writing would replace its time with the
  // present one.
  auto mark = [&](const std::string& text, fs::file_time_type marker_time, fs::file_time_type file_time) {
    write_file_bytes(marker, text);
    fs::last_write_time(marker, marker_time);
    fs::last_write_time(file, file_time);
  };

  mark(hash, now, now - std::chrono::seconds(1));
  EXPECT_EQ(lever_applied(file), now);
  EXPECT_EQ(lever_status(file), "in Kelvane");

  // One extra newline is enough to make the marker's text differ, although its time is fine.
  mark(hash + "\n", now, now - std::chrono::seconds(1));
  EXPECT_EQ(lever_applied(file), std::nullopt);

  mark(hash, now - std::chrono::seconds(2), now - std::chrono::seconds(1));
  EXPECT_EQ(lever_applied(file), std::nullopt);  // older than the file

  // The marker is one second newer than the file, so it still counts, but at 125 seconds of age
  // the status gives whole minutes, 2, and asks whether the game still runs.
  mark(hash, now - std::chrono::seconds(125), now - std::chrono::seconds(126));
  EXPECT_EQ(lever_status(file), "in Kelvane when it read it 2 min ago: is it still running?");

  // A marker dated an hour ahead of the clock is not accepted.
  mark(hash, now + std::chrono::hours(1), now);
  EXPECT_EQ(lever_status(file), "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?");
}

TEST(LeverFiles, TuneInUseAndLoading) {
  LeverFolder folder;
  auto defaults = tune_in_use(folder.state);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_TRUE(compare_tunes(*defaults, shipped_tune()));

  const std::string shown = folder.state.tune_path.string();
  // The same missing file that tune_in_use answers with the shipped defaults is an error when it
  // is loaded by path.
  EXPECT_EQ(load_tuning_path(folder.state.tune_path).error().message, shown + ": No such file or directory");
  ASSERT_TRUE(write_through_part(folder.state.tune_path, "zone = 500\n[hard]\nfill = 9\n").has_value());
  auto held = tune_in_use(folder.state);
  ASSERT_TRUE(held.has_value());
  // Out of range is no error: 500 is held to the upper end, 80. A value of the wrong type, as
  // below, refuses the file.
  EXPECT_EQ(held->zone, 80.0f);
  EXPECT_EQ(held->hard.fill, 9.0f);

  write_file_bytes(folder.state.tune_path, "zone = \"wide\"\n");
  auto refused = tune_in_use(folder.state);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().message.starts_with(shown + ": ")) << refused.error().message;
  // The byte 0xFF cannot occur in UTF-8, so the text is refused before its numbers matter.
  write_file_bytes(folder.state.tune_path, "zone = 30\xff\n");
  EXPECT_EQ(tune_in_use(folder.state).error().message, shown + ": the file is not valid UTF-8 text");
}

}  // namespace
}  // namespace kelvane
