/*
 * Follows a lab request from its file to the fish: the text is parsed, the poller decides whether
 * its seq is new, the request changes the wild state, and a one-line answer is written beside the
 * file. The poller remembers what it has seen between looks, so the order of looks and file writes
 * matters in these tests. The lab keys are checked too, as a second way to the same fish. Files
 * and test mode come from a fake host, and time is passed in as seconds.
 */
#include "visitors/lab_request.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "species/species_table.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/catch_lab.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"

namespace kelvane {
namespace {

using testing_support::FakeTuningHost;

const std::filesystem::path request_file{"/lab/lab_fish.toml"};
const std::filesystem::path answer_file{"/lab/lab_fish.toml.applied"};

const Tune& tune() { return shipped_tune(); }

// Dereferenced unchecked, so the slug must be in the species table.
std::uint64_t slug_index(std::string_view slug) { return *find_species(slug); }

WildState fresh() {
  WildStart start;
  // A fixed seed and three arrivals already behind give each test the same starting state.
  start.seed = 7;
  start.saved_early_count = 3;
  return new_wild_state(builtin_wild_pool(), start, tune());
}

// Sets up what polling needs: a tuning path, whose folder holds the request, and test mode
// switched on.
class LabRequestTest : public ::testing::Test {
 protected:
  LabRequestTest() {
    host.tune_variable = "/lab/tune.toml";
    host.playtest = true;
  }
  // One look, half a second after the last.
  std::optional<LabRequest> look() { return poll_lab_request(poller, host, 0.5f); }
  // Goes the whole way in one call: looks, applies and answers. It is true only when a request was
  // carried out.
  bool frame() { return apply_lab_fish(state, tune(), poller, host, 0.5f); }

  FakeTuningHost host;
  LabPoller poller;
  WildState state = fresh();
};

TEST(LabRequest, ReadsOnlyItsOwnTable) {
  EXPECT_EQ(read_lab_request("seq = 3\nspecies = \"trout\"\npattern = \"dive\"\n"),
            (LabRequest{3, "trout", "dive"}));
  // Missing keys are allowed and keep their defaults, so an empty text is a valid request.
  EXPECT_EQ(read_lab_request(""), LabRequest{});
  EXPECT_EQ(read_lab_request("seq = 18446744073709551615"), (LabRequest{18446744073709551615u, "", ""}));
  // A wrong type, an unknown or repeated key, a table header or a missing value refuses the whole
  // text; nothing is taken from the good keys beside it.
  const char* refused[] = {
      "seq = -1",
      "seq = \"4\"",
      "seq = 1.0",
      "species = 5",
      "seq = 1\ncolour = \"red\"",
      "seq = 1\nseq = 2",
      "[lab]\nseq = 1",
      "seq = ",
  };
  for (const char* text : refused) EXPECT_FALSE(read_lab_request(text)) << text;
}

TEST(LabRequest, ThePlaceFollowsTheTuningFile) {
  FakeTuningHost host;
  EXPECT_FALSE(lab_fish_path(host));
  // The request sits beside the tuning file, whatever that file is called. An empty variable
  // counts as unset and leads to the playtest folder instead.
  host.tune_variable = "/x/mine.toml";
  EXPECT_EQ(lab_fish_path(host), std::filesystem::path("/x/lab_fish.toml"));
  host.tune_variable = "";
  host.playtest = true;
  host.folder = "/data";
  EXPECT_EQ(lab_fish_path(host), std::filesystem::path("/data/playtest/lab_fish.toml"));
}

TEST_F(LabRequestTest, ARequestThereAtStartIsOnlyNoted) {
  host.put(request_file, "seq = 1\nspecies = \"trout\"\n");
  // The first look takes note of the seq already there, so a request left from an earlier run is
  // not carried out again. After that the seq decides and not the text, which is why the rewritten
  // koi is ignored.
  EXPECT_FALSE(look());
  host.put(request_file, "seq = 1\nspecies = \"koi\"\n");
  EXPECT_FALSE(look()) << "the same seq rewritten after start";
  host.put(request_file, "seq = 2\nspecies = \"trout\"\n");
  EXPECT_EQ(look(), (LabRequest{2, "trout", ""}));
}

TEST_F(LabRequestTest, EachSeqIsAppliedOnce) {
  // Looking before the file exists makes the later seq 5 count as new.
  EXPECT_FALSE(look());  // no file yet
  host.put(request_file, "seq = 5\nspecies = \"trout\"\n");
  EXPECT_FALSE(poll_lab_request(poller, host, 0.3f)) << "looked at only twice a second";
  // The two steps add up to 0.6 seconds, past the half second between looks.
  EXPECT_TRUE(poll_lab_request(poller, host, 0.3f));
  host.put(request_file, "seq = 5\nspecies = \"trout\"\n");
  EXPECT_FALSE(look());
  host.put(request_file, "seq = 6\nspecies = \"trout\"\n");
  EXPECT_TRUE(look());
}

TEST_F(LabRequestTest, NothingOutsideTestMode) {
  host.playtest = false;
  look();
  host.put(request_file, "seq = 1\nspecies = \"trout\"\n");
  EXPECT_FALSE(look());
  // Outside test mode the file is not even read.
  EXPECT_EQ(host.reads(), 0);
}

TEST_F(LabRequestTest, BadFilesAreIgnoredAndUnanswered) {
  // This look uses up the rule for files present at start, so the refusals below come from the
  // contents alone.
  look();
  // The padding is a comment, so only the size is wrong with this text.
  const std::string too_long = "seq = 9\nspecies = \"trout\"\n#" + std::string(lab_request_max_bytes, 'x') + "\n";
  for (const std::string& text : {std::string("seq = -4\nspecies = \"trout\""),
                                  std::string("seq = 4\nspecies = \"trout\"\nextra = 1"),
                                  std::string("seq = 4\nspecies = [\"trout\"]"), too_long}) {
    host.put(request_file, text);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(host.file(answer_file));
  }
  // The host is asked for more than the limit, so that a file that is too long can be told from
  // one that just fits.
  EXPECT_GT(host.last_cap(), lab_request_max_bytes);
  EXPECT_TRUE(state.visitors.empty());
}

TEST_F(LabRequestTest, ASpeciesByItsNameWithAPattern) {
  look();
  // The species is given by its display name and the pattern with a trailing space. Case and outer
  // spaces do not matter, and the answer uses the slug.
  host.put(request_file, "seq = 2\nspecies = \"RAINBOW TROUT\"\npattern = \"ZigZag \"\n");
  EXPECT_TRUE(frame());
  EXPECT_EQ(host.file(answer_file), "2 ok trout darting in zigzag");
  ASSERT_EQ(state.visitors.size(), 1u);
  EXPECT_EQ(state.visitors[0].species, slug_index("trout"));
  EXPECT_EQ(state.visitors[0].fight.pattern, DartPattern::Zigzag);
  EXPECT_TRUE(state.visitors[0].lab_fish);

  host.put(request_file, "seq = 3\nspecies = \"trout\"\n");
  EXPECT_TRUE(frame());
  EXPECT_EQ(host.file(answer_file), "3 ok trout darting in its own pattern");
  ASSERT_EQ(state.visitors.size(), 1u) << "a fresh lab fish replaces the one of its difficulty";
  // The number in the name moved on, which shows a new fish and not the old one with its pattern
  // changed.
  EXPECT_EQ(state.visitors[0].fish.name, "trout-2");
}

TEST(LabRequestOutcome, Refusals) {
  WildState state = fresh();
  struct Case {
    LabRequest request;
    const char* answer;
  };
  // The pattern is checked first, so the second row complains of Wiggle and not of the unknown
  // fish. It is quoted trimmed but in its own case. Names of only spaces count as absent, and a
  // pattern alone needs a lab fish to act on.
  const Case cases[] = {
      {{1, "trout", "wiggle"}, "no pattern wiggle: dart, double, zigzag, dive, glide, reverse or tailflip"},
      {{1, "no such fish", " Wiggle "}, "no pattern Wiggle: dart, double, zigzag, dive, glide, reverse or tailflip"},
      {{1, "dodo", ""}, "no wild species \"dodo\" (a slug like napoleon-wrasse)"},
      {{1, " ", " "}, "name a species, a pattern, or both"},
      {{1, "", "dive"}, "no lab fish to change"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(apply_lab_request(state, tune(), c.request), (LabOutcome{false, c.answer})) << c.answer;
  }
  // No refusal may leave a fish behind.
  EXPECT_TRUE(state.visitors.empty());
}

TEST(LabRequestOutcome, APatternAloneChangesEveryLabFish) {
  WildState state = fresh();
  // A pattern alone changes fish that are already there, so the lab is stocked first.
  stock_lab(state, tune());
  EXPECT_EQ(apply_lab_request(state, tune(), {4, "", "Dive"}), (LabOutcome{true, "every fish darts in dive"}));
  for (const Visitor& fish : state.visitors) EXPECT_EQ(fish.fight.pattern, DartPattern::Dive);
}

TEST(LabRequestOutcome, LabFishAreToldApartByDifficulty) {
  WildState state = fresh();
  stock_lab(state, tune());
  const auto lab_count = [&] { return std::ranges::count_if(state.visitors, &Visitor::lab_fish); };
  const auto swims = [&](std::string_view slug) {
    return std::ranges::find(state.visitors, slug_index(slug), &Visitor::species) != state.visitors.end();
  };
  // Another darting common species fights Easy like the kingfish and takes its place.
  ASSERT_TRUE(lab_visitor(state, tune(), slug_index("blue-tang"), 255));
  // Restocking adds nothing, because the blue tang already fills the kingfish's difficulty.
  EXPECT_FALSE(stock_lab(state, tune()));
  EXPECT_EQ(lab_count(), 5);
  EXPECT_FALSE(swims("kingfish"));
  // A species that never darts fights Beginner, beside the five.
  ASSERT_TRUE(lab_visitor(state, tune(), slug_index("koi"), 255));
  EXPECT_EQ(state.visitors.back().fight.difficulty, Difficulty::Beginner);
  EXPECT_FALSE(stock_lab(state, tune()));
  // The beginner fish is extra: restocking neither removes it nor counts it as one of the five.
  EXPECT_EQ(lab_count(), 6);
  EXPECT_FALSE(lab_visitor(state, tune(), 107, 255)) << "Zazirav is not wild";
}

TEST(LabKeys, KeysReplacePauseAndChoose) {
  WildState state = fresh();
  ASSERT_TRUE(lab_key(state, tune(), LabKey::Restock, 0));
  EXPECT_EQ(state.visitors.size(), 5u);
  // The name is copied because the key press below changes the list that this fish lives in.
  const std::string old_trout = std::ranges::find(state.visitors, slug_index("trout"), &Visitor::species)->fish.name;
  EXPECT_TRUE(lab_key(state, tune(), LabKey::Rarity, 3));
  EXPECT_EQ(state.visitors.size(), 5u);
  const auto old = std::ranges::find(state.visitors, old_trout, [](const Visitor& v) { return v.fish.name; });
  // The old trout may have gone or may still be swimming out of practice; either way it no longer
  // counts as a lab fish to catch.
  EXPECT_TRUE(old == state.visitors.end() || !old->practice);
  EXPECT_EQ(state.visitors.back().species, slug_index("trout"));

  // Pause and Rings take effect although they return false, unlike the keys that bring fish.
  EXPECT_FALSE(lab_key(state, tune(), LabKey::Pause, 0));
  EXPECT_FALSE(lab_key(state, tune(), LabKey::Rings, 0));
  EXPECT_TRUE(state.lab_paused && state.lab_rings);

  EXPECT_EQ(lab_choice_label(state), "kingfish \u00b7 own pattern");
  lab_key(state, tune(), LabKey::NextSpecies, 0);
  lab_key(state, tune(), LabKey::NextPattern, 0);
  // The first step leaves the fish's own pattern for dart, the second reaches double.
  lab_key(state, tune(), LabKey::NextPattern, 0);
  EXPECT_EQ(lab_choice_label(state), "trout \u00b7 double");
  // Six more steps pass zigzag, dive, glide, reverse and tailflip and end at 255, the fish's own
  // pattern.
  for (int i = 0; i < 6; ++i) lab_key(state, tune(), LabKey::NextPattern, 0);
  EXPECT_EQ(state.lab_pattern, 255) << "tailflip steps back to own";
  EXPECT_TRUE(lab_key(state, tune(), LabKey::Bring, 0));
  // From the last species in the pool the next step wraps to the first.
  state.lab_position = builtin_wild_pool().size() - 1;
  lab_key(state, tune(), LabKey::NextSpecies, 0);
  EXPECT_EQ(state.lab_position, 0u);
  // A position past the end of the pool is labelled none, and Bring refuses it instead of reading
  // beyond the pool.
  state.lab_position = 500;
  EXPECT_EQ(lab_choice_label(state), "none \u00b7 own pattern");
  EXPECT_FALSE(lab_key(state, tune(), LabKey::Bring, 0));
}

TEST(LabRequestOutcome, TheAnswerLine) {
  // The seq comes first, so whoever wrote the request can match the answer to it.
  EXPECT_EQ(lab_answer_line({12, "", ""}, {true, "every fish darts in dive"}), "12 ok every fish darts in dive");
  EXPECT_EQ(lab_answer_line({0, "", ""}, {false, "no lab fish to change"}), "0 refused no lab fish to change");
}

}  // namespace
}  // namespace kelvane
