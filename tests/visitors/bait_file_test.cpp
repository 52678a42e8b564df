/*
 * Checks the text form of a saved bait record in both directions: states are written with
 * bait_text and read back with read_bait, and handmade texts probe what the reader accepts or
 * refuses. Refusals are compared by their whole message, so the wording, the path prefix and the
 * line number are all pinned. The last test leaves the format and checks which species each worm
 * kind asks for.
 */
#include "visitors/bait_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

// The enum's numeric value is the position in the held array, so reordering the kinds would move
// every count.
std::size_t at(WormKind kind) { return static_cast<std::size_t>(kind); }

// The fixed path is what the expected refusal messages below start with.
std::expected<BaitState, RecordRefusal> read(std::string_view text) { return read_bait(text, "/p/bait"); }

TEST(BaitFile, WrittenFilesReadBack) {
  BaitState state;
  state.held[at(WormKind::Plain)] = 2;
  state.held[at(WormKind::Golden)] = 999999;
  state.chest_clock = 5000;
  state.chest_waiting = true;
  state.session_kind = WormKind::Reef;
  state.visits_left = 7;
  state.session_clock = 42;
  const std::string text = bait_text(state);
  // Kinds held at zero get no line. The session line gives visits left, then its clock, then the
  // kind.
  EXPECT_EQ(text, "quorl bait 2\nheld plain 2\nheld golden 999999\nclock 5000\nchest\nsession 7 42 reef\n");
  EXPECT_EQ(read(text), state);

  BaitState bare;
  bare.chest_clock = 9;
  // With no worms, chest or session the clock line still stands, since a file without one is
  // refused.
  EXPECT_EQ(bait_text(bare), "quorl bait 2\nclock 9\n");
  EXPECT_EQ(read(bait_text(bare)), bare);
}

TEST(BaitFile, AFreshRecordHasOnePlainWormAndAChestInTwoToThreeHours) {
  for (std::uint64_t seed : {0ull, 1ull, 77ull, ~0ull}) {
    std::uint64_t stream = seed;
    const BaitState fresh = fresh_bait_state(stream, 1);
    // The stream is passed by reference and has to move on, or the next draw from it would repeat
    // this one.
    EXPECT_NE(stream, seed);
    // The clock counts milliseconds: 2 x 3600 x 1000 = 7200000 is allowed, while 10800000 is
    // already too long.
    EXPECT_GE(fresh.chest_clock, 7200000u);
    EXPECT_LT(fresh.chest_clock, 10800000u);
    EXPECT_EQ(bait_text(fresh), "quorl bait 2\nheld plain 1\nclock " + std::to_string(fresh.chest_clock) + "\n");
  }
}

TEST(BaitFile, VersionOneAndTheLooseLayoutsRead) {
  // Version 1 has no kinds: its bare count goes to Plain, and a word after the session numbers is
  // accepted but does not set the kind. That word may also be absent.
  auto v1 = read("quorl bait 1\nheld 4\nclock 5000\nsession 3 1000 tuna\n");
  ASSERT_TRUE(v1) << v1.error().message;
  EXPECT_EQ(v1->held[at(WormKind::Plain)], 4u);
  EXPECT_EQ(v1->session_kind, WormKind::Plain);
  EXPECT_EQ(v1->visits_left, 3u);
  EXPECT_TRUE(read("quorl bait 1\nheld 0\nclock 5\nsession 3 1000\n"));

  // A byte order mark, CRLF, blank lines, stray spaces and a plus sign are all tolerated. 999 is
  // the largest visit count, as 1000 is refused below.
  auto loose = read("\xEF\xBB\xBF\r\nquorl bait +2\r\n\r\n  held reef 5  \r\n\nclock 1\r\nchest\r\n"
                    "session   999 604800000   golden\r\n\n");
  ASSERT_TRUE(loose) << loose.error().message;
  EXPECT_EQ(loose->held[at(WormKind::Reef)], 5u);
  EXPECT_TRUE(loose->chest_waiting);
  EXPECT_EQ(loose->visits_left, 999u);
  EXPECT_EQ(loose->session_clock, 604800000u);
  EXPECT_EQ(loose->session_kind, WormKind::Golden);
}

TEST(BaitFile, RefusalsSayWhatAndWhere) {
  const std::string held = "not `held KIND N`, each kind once";
  const std::string session = "not `session LEFT MS KIND`";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "not a bait file"},
      {"quorl bat 2\n", "not a bait file"},
      {"quorl bait x\n", "version \"x\", and this Kelvane reads 1 to 2"},
      {"quorl bait 0\n", "version \"0\", and this Kelvane reads 1 to 2"},
      {"quorl bait -1\n", "version \"-1\", and this Kelvane reads 1 to 2"},
      {"quorl bait 1\n", "no held line"},
      {"quorl bait 1\nheld 1000000\nclock 1\n", "line 2: not `held N`, or past any this game has"},
      {"quorl bait 2\n\nheld reef 0\nclock 1\n", "line 3: " + held},
      {"quorl bait 2\nheld reef 1000000\nclock 1\n", "line 2: " + held},
      {"quorl bait 2\nheld reef 1\nheld reef 2\nclock 1\n", "line 3: " + held},
      {"quorl bait 2\nheld silver 1\nclock 1\n", "line 2: " + held},
      {"quorl bait 2\nheld reef\nclock 1\n", "line 2: " + held},
      {"quorl bait 2\nheld plain 1\n", "no clock line"},
      {"quorl bait 2\nclock 604800001\n", "line 2: not `clock N`, or past any this game has"},
      {"quorl bait 2\nclock  \n", "line 2: not `clock N`, or past any this game has"},
      {"quorl bait 2\nclock 1\nsession 0 5 reef\n", "line 3: " + session},
      {"quorl bait 2\nclock 1\nsession 1000 5 reef\n", "line 3: " + session},
      {"quorl bait 2\nclock 1\nsession 3 5\n", "line 3: " + session},
      {"quorl bait 1\nheld 1\nclock 1\nsession 3 5 Tuna\n", "line 4: " + session},
      {"quorl bait 2\nclock 1\nchest\nchest\n", "line 4: " + session},
      {"quorl bait 2\nclock 1\nsession 3 5 reef\n\nmore\n", "line 5: more than the file holds"},
      {"quorl bait 2\nclock 1\n\xff\n", "stream did not contain valid UTF-8"},
  };
  for (const auto& [text, reason] : cases) {
    auto refused = read(text);
    ASSERT_FALSE(refused) << text;
    EXPECT_EQ(refused.error().kind, RecordRefusal::Kind::Damaged) << text;
    EXPECT_EQ(refused.error().message, "/p/bait: " + reason) << text;
  }
}

TEST(BaitFile, SizeCapAndLaterVersions) {
  // Blank lines are harmless to the reader, so padding with them reaches the cap exactly, and one
  // more byte crosses it.
  std::string exact = "quorl bait 2\nclock 1\n";
  exact += std::string(bait_max_bytes - exact.size(), '\n');
  EXPECT_TRUE(read(exact));
  auto over = read(exact + "\n");
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().message, "/p/bait: over 4096 bytes");

  // The version is judged before the rest, so the nonsense line after it does not turn this into a
  // Damaged refusal.
  auto later = read("quorl bait 3\nanything at all\n");
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().kind, RecordRefusal::Kind::LaterVersion);
  EXPECT_EQ(later.error().message, "/p/bait: version 3, from a later Kelvane: bait is off this run");
}

TEST(BaitFile, HabitatKindsLureTheirOwnSpecies) {
  // Plain and Golden are left out because they ask by Any and Rarer instead of by a species list.
  for (WormKind kind : {WormKind::Reef, WormKind::River, WormKind::Coast, WormKind::Ocean, WormKind::Glow}) {
    const auto listed = species_of_kind(kind);
    EXPECT_FALSE(listed.empty()) << word(kind);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    const VisitorRequest request = request_for_kind(kind);
    EXPECT_EQ(request.ask, VisitorAsk::Species);
    EXPECT_EQ(request.species, listed);
  }
  const auto river = species_of_kind(WormKind::River), coast = species_of_kind(WormKind::Coast);
  for (std::uint64_t s : river) EXPECT_EQ(std::count(coast.begin(), coast.end(), s), 0);
  EXPECT_EQ(request_for_kind(WormKind::Plain).ask, VisitorAsk::Any);
  EXPECT_EQ(request_for_kind(WormKind::Golden).ask, VisitorAsk::Rarer);
  EXPECT_EQ(kind_name(WormKind::Golden), "Golden");
}

}  // namespace
}  // namespace kelvane
