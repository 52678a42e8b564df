/*
 * Drives the preset calls, promoting into a checkout and the lab requests against files on disk,
 * then compares the returned text and the file bytes exactly. Each test but the one on preset
 * names works through a LeverFolder whose state holds the paths: catch_set changes the numbers,
 * and save, load or promote carries them on. Promoting also needs state.checkout, which a test
 * points at its own Checkout. The lab tests use two neighbouring files, the request lab_fish.toml
 * and an answer with ".applied" added to that name.
 */
#include "remote/catch_lever_presets.h"

#include <gtest/gtest.h>

#include "base/text_line.h"
#include "base/decimal.h"
#include "lever_test_support.h"
#include "remote/catch_lever_numbers.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStandIn;
using testing_support::LeverFolder;
using testing_support::shipped_text;

// The tail of a load's answer when nothing confirms the numbers; SaveListAndLoad starts no
// GameStandIn.
const std::string not_taken = "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?";

// Replaces the first match only. The text must hold `from`: otherwise find gives npos and
// std::string::replace throws, so a reworded shipped text stops the test instead of comparing
// unchanged text.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Takes the name already quoted and escaped, because the message shows a tab as a backslash and a
// t rather than as the raw character.
std::string name_refusal(std::string_view quoted) {
  return "a preset name is lower-case letters, digits and dashes, not " + std::string(quoted);
}

TEST(LeverPresets, PresetNames) {
  const fs::path folder = "/p";
  EXPECT_EQ(*preset_path(folder, "a-1"), fs::path("/p/a-1.toml"));
  // 32 characters is the longest name taken; the table below has 33 refused.
  EXPECT_EQ(*preset_path(folder, std::string(32, 'x')), fs::path("/p/" + std::string(32, 'x') + ".toml"));
  struct Case {
    std::string name;
    std::string quoted;
  };
  // Dots and slashes are outside the allowed set, which is what keeps "../up" from reaching a file
  // beside the presets folder.
  const Case refused[] = {
      {"Fast", "\"Fast\""},
      {std::string(33, 'x'), "\"" + std::string(33, 'x') + "\""},
      {"", "\"\""},
      {"../up", "\"../up\""},
      {"a b", "\"a b\""},
      {"tab\there", "\"tab\\there\""},
  };
  for (const Case& c : refused) EXPECT_EQ(preset_path(folder, c.name).error().message, name_refusal(c.quoted)) << c.name;
}

TEST(LeverPresets, SaveListAndLoad) {
  LeverFolder folder;
  // An empty name lists instead of loading. With nothing saved the list is just its prefix, and
  // asking must not create the folder.
  EXPECT_EQ(*catch_load(folder.state, ""), "presets: ");
  EXPECT_FALSE(fs::exists(folder.state.presets_folder));

  ASSERT_TRUE(catch_set(folder.state, "zone=30").has_value());
  // Saved before "a" so that the sorted list below cannot come from the order of saving.
  EXPECT_EQ(*catch_save(folder.state, "a-b"), "saved a-b");
  EXPECT_EQ(*catch_save(folder.state, "a"), "saved a");
  EXPECT_EQ(*catch_save(folder.state, "a"), "replaced a");
  EXPECT_EQ(catch_save(folder.state, "Fast").error().message, name_refusal("\"Fast\""));
  // These are put in by hand to show that the list goes by the .toml ending alone: Notes appears
  // though catch_save would refuse such a name, dir.toml appears though it is a folder, and
  // readme.txt does not.
  write_file_bytes(folder.state.presets_folder / "Notes.toml", "");
  write_file_bytes(folder.state.presets_folder / "readme.txt", "");
  fs::create_directory(folder.state.presets_folder / "dir.toml");
  // Sorted by name without the ending, capitals first. Sorting whole file names would put a-b.toml
  // before a.toml, since a dash sorts before a dot.
  EXPECT_EQ(*catch_load(folder.state, ""), "presets: Notes a a-b dir");

  // A preset is the whole shipped text with the numbers saved.
  EXPECT_EQ(file_bytes(folder.state.presets_folder / "a.toml"), replaced(shipped_text(), "zone = 24.0", "zone = 30.0"));

  // Back to the defaults first, so that zone = 30.0 can only come from the preset.
  ASSERT_TRUE(catch_reset(folder.state).has_value());
  EXPECT_EQ(*catch_load(folder.state, "a"), "loaded a; " + not_taken);
  EXPECT_NE(folder.lever_text().find("\nzone = 30.0\n"), std::string::npos);

  // A load that fails must leave the lever file byte for byte as it was.
  const std::string before = folder.lever_text();
  EXPECT_EQ(catch_load(folder.state, "gone").error().message,
            (folder.state.presets_folder / "gone.toml").string() + ": No such file or directory");
  EXPECT_EQ(folder.lever_text(), before);
}

// A checkout in a temporary folder, its tuning file the shipped text unless given.
struct Checkout {
  TempFolder temp;
  fs::path file() const { return temp.path() / "tools" / "catch-tune.toml"; }
  explicit Checkout(const std::string& text = shipped_text()) {
    fs::create_directories(temp.path() / "tools");
    // A folder counts as a checkout only with this file beside tools/catch-tune.toml; an empty one
    // is enough.
    write_file_bytes(temp.path() / "CMakeLists.txt", "");
    write_file_bytes(file(), text);
  }
};

TEST(LeverPresets, PromoteRefusals) {
  LeverFolder folder;
  EXPECT_EQ(catch_promote(folder.state, "").error().message,
            "no Kelvane checkout: run the Kelvane built in one (build/kelvane)");
  // No checkout is set yet, still the answer is about the name: a bad name and a missing preset
  // are reported ahead of the missing checkout.
  EXPECT_EQ(catch_promote(folder.state, "Fast").error().message, name_refusal("\"Fast\""));
  EXPECT_EQ(catch_promote(folder.state, "gone").error().message,
            (folder.state.presets_folder / "gone.toml").string() + ": No such file or directory");

  Checkout checkout;
  folder.state.checkout = checkout.temp.path();
  const std::string profiles = "profiles are a playtest lever and never ship: catch_set profiles=0 first";
  const std::string far =
      "the far darters' numbers are a playtest lever and never ship: catch_reset, or set far.* back first";
  ASSERT_TRUE(catch_set(folder.state, "far.long=2").has_value());
  EXPECT_EQ(catch_promote(folder.state, "").error().message, far);
  // far.long is still 2, so both refusals apply now and the one about profiles comes first.
  ASSERT_TRUE(catch_set(folder.state, "profiles_calm_trial=1").has_value());
  EXPECT_EQ(catch_promote(folder.state, "").error().message, profiles);
  EXPECT_EQ(file_bytes(checkout.file()), shipped_text());
}

TEST(LeverPresets, Promote) {
  LeverFolder folder;
  // The checkout writes zone as 24 and has no line for the hard tug.
  const std::string old_text = replaced(replaced(shipped_text(), "zone = 24.0", "zone = 24"), "\ntug = 0.8\n", "\n");
  Checkout checkout(old_text);
  folder.state.checkout = checkout.temp.path();
  const std::string target = checkout.file().string();

  // Numbers the file cannot carry are refused before anything is written.
  ASSERT_TRUE(catch_set(folder.state, "hard.tug=0.9").has_value());
  // With its tug line gone the file has nowhere to put 0.9 for the hard group, so reading it back
  // would give another number.
  EXPECT_EQ(catch_promote(folder.state, "").error().message,
            target + " would not read back as these numbers, so it is left as it was");
  EXPECT_EQ(file_bytes(checkout.file()), old_text);

  // 0.8 is the value of the removed line, and with it the file reads back as asked even though
  // that line is missing.
  ASSERT_TRUE(catch_set(folder.state, "hard.tug=0.8 easy.drain=3").has_value());
  // The changes are found by comparing written forms, so zone is listed as 24 to 24.0 although the
  // number is the same.
  EXPECT_EQ(*catch_promote(folder.state, ""),
            target + ": zone 24\u219224.0, easy.drain 5.5\u21923.0. Commit it on a branch and run scripts/test; the next "
                     "build ships it.");
  // Promoting again finds nothing to change and says so.
  EXPECT_EQ(*catch_promote(folder.state, ""), target + " already has these numbers");
  EXPECT_NE(file_bytes(checkout.file()).find("\ndrain = 3.0\n"), std::string::npos);

  // A preset goes in by its name; the lever file stays as it was.
  ASSERT_TRUE(catch_reset(folder.state).has_value());
  ASSERT_TRUE(catch_save(folder.state, "shipped").has_value());
  EXPECT_EQ(*catch_promote(folder.state, "shipped"),
            target + ": easy.drain 3.0\u21925.5. Commit it on a branch and run scripts/test; the next build ships it.");
  // Only the way zone is written differs from the starting file: drain is back at 5.5 and the hard
  // tug line is still absent. Promoting edits the lines that are there and does not copy the
  // preset over the file.
  EXPECT_EQ(file_bytes(checkout.file()), replaced(old_text, "zone = 24", "zone = 24.0"));
}

TEST(LeverPresets, PromoteKeepsCarriageReturns) {
  LeverFolder folder;
  const std::string lf = shipped_text();
  std::string crlf;
  // split_lines hands out lines without their endings, so each one gets a carriage return and a
  // line feed here.
  for (std::string_view line : split_lines(lf)) crlf += std::string(line) + "\r\n";
  Checkout checkout(crlf);
  folder.state.checkout = checkout.temp.path();
  ASSERT_TRUE(catch_set(folder.state, "zone=30").has_value());
  auto promoted = catch_promote(folder.state, "");
  ASSERT_TRUE(promoted.has_value()) << promoted.error().message;
  // Comparing whole files shows that the changed line keeps its carriage return as well as the
  // untouched ones.
  EXPECT_EQ(file_bytes(checkout.file()), replaced(crlf, "zone = 24.0", "zone = 30.0"));
}

std::vector<std::string> request_lines(const LeverFolder& folder) {
  const std::string text = file_bytes(folder.state.tune_path.parent_path() / "lab_fish.toml");
  std::vector<std::string> lines;
  for (std::string_view line : split_lines(text)) lines.emplace_back(line);
  return lines;
}

TEST(LeverPresets, LabRequests) {
  LeverFolder folder;
  const std::string pending = "asked; not in the lab yet: is it running with KELVANE_PLAYTEST=1 and --catch-lab?";
  EXPECT_EQ(*lab_fish(folder.state, "", "ZigZag"), pending);
  auto lines = request_lines(folder);
  // A request has three lines in a fixed order, and a half that was not asked for is written as an
  // empty string.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("seq = ")) << lines[0];
  // The first six characters are "seq = "; what follows must be digits only.
  EXPECT_TRUE(is_digits(lines[0].substr(6)));
  EXPECT_EQ(lines[1], "species = \"\"");
  EXPECT_EQ(lines[2], "pattern = \"ZigZag\"");

  EXPECT_EQ(*lab_fish(folder.state, "trout", ""), pending);
  lines = request_lines(folder);
  EXPECT_EQ(lines[1], "species = \"trout\"");
  EXPECT_EQ(lines[2], "pattern = \"\"");
  // A name with capitals and a space is taken as well as a slug, and goes into the file as it was
  // typed.
  EXPECT_EQ(*lab_fish(folder.state, "Napoleon Wrasse", "tailflip"), pending);
  EXPECT_EQ(request_lines(folder)[1], "species = \"Napoleon Wrasse\"");

  struct Case {
    std::string species, pattern, failure;
  };
  const Case refused[] = {
      {"", "", "name a species, a pattern, or both: species=trout pattern=zigzag"},
      {"nosuch", "dart", "no wild species \"nosuch\" (a slug like napoleon-wrasse)"},
      {"trout", "tail flip", "no pattern \"tail flip\": dart, double, zigzag, dive, glide, reverse or tailflip"},
      {"", "swim", "no pattern \"swim\": dart, double, zigzag, dive, glide, reverse or tailflip"},
  };
  // The request for the wrasse. Refused calls must leave it alone, or the lab would see a new
  // request that nobody was told about.
  const std::string last = file_bytes(folder.state.tune_path.parent_path() / "lab_fish.toml");
  for (const Case& c : refused) {
    EXPECT_EQ(lab_fish(folder.state, c.species, c.pattern).error().message, c.failure) << c.species << c.pattern;
  }
  EXPECT_EQ(file_bytes(folder.state.tune_path.parent_path() / "lab_fish.toml"), last);
}

TEST(LeverPresets, LabAnswers) {
  LeverFolder folder;
  folder.state.read_back_wait = std::chrono::milliseconds(2500);
  const fs::path request = folder.state.tune_path.parent_path() / "lab_fish.toml";
  {
    // This lab takes a zigzag and has no room for anything else.
    GameStandIn game(request, [](const std::string& bytes) {
      // The answer starts with the request's own number, cut from its first line after "seq = ".
      // Then comes ok or no, then the text that lab_fish passes on as its result or its error.
      const bool zigzag = bytes.find("pattern = \"zigzag\"") != std::string::npos;
      return std::string(split_lines(bytes)[0].substr(6)) +
             (zigzag ? " ok trout darting in zigzag\n" : " no the lab is full\n");
    });
    EXPECT_EQ(*lab_fish(folder.state, "trout", "zigzag"), "in the lab: trout darting in zigzag");
    EXPECT_EQ(lab_fish(folder.state, "", "dive").error().message, "the lab is full");
  }

  const fs::path marker = fs::path(request.native() + ".applied");
  struct Case {
    std::uint64_t seq;
    std::string marker;
    LabAnswer::Kind kind;
    std::string text;
  };
  // An answer is a number, a verdict word and a text, with outer blanks ignored. In "42 no such
  // fish here" the "no" is taken as the verdict, leaving "such fish here", while a word other than
  // ok or no stays in the text. A request still waits when the number belongs to an earlier one,
  // and 4 does not match 42 by its first digit.
  const Case cases[] = {
      {42, " 42 ok fine \n", LabAnswer::Kind::Applied, "fine"},
      {42, "42 no such fish here", LabAnswer::Kind::Refused, "such fish here"},
      {42, "42 refused", LabAnswer::Kind::Refused, "refused"},
      {43, "42 ok fine", LabAnswer::Kind::Pending, ""},
      {4, "42 ok fine", LabAnswer::Kind::Pending, ""},
  };
  for (const Case& c : cases) {
    write_file_bytes(marker, c.marker);
    LabAnswer answer = read_lab_answer(request, c.seq);
    EXPECT_EQ(answer.kind, c.kind) << c.marker;
    EXPECT_EQ(answer.text, c.text) << c.marker;
  }
  fs::remove(marker);
  // Without an answer file the request is still waiting, which is not an error.
  EXPECT_EQ(read_lab_answer(request, 42).kind, LabAnswer::Kind::Pending);
}

}  // namespace
}  // namespace kelvane
