/*
 * Checks the text form of a collection, which collection_text writes and parse_collection reads
 * back or refuses. The text is a header with a version, then one line for each key caught or seen.
 * The reader forgives spacing, line endings and an older version, but is strict about numbers,
 * keys and repeats. A refusal begins with the label passed in, and for a bad entry it also gives
 * the line.
 */
#include "collection/collection_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

// Success becomes `(read)`, so one comparison of strings covers both outcomes.
std::string refusal_of(std::string_view text) {
  auto read = parse_collection(text, "collection");
  return read ? "(read)" : read.error().message;
}

TEST(CollectionFile, WritesTheHeaderCaughtThenSeen) {
  Collection c;
  c.caught = {{"tuna--alb", 1000, 2}, {"tuna", 0, 1}};
  c.seen = {{"koi", 4}};
  // The line puts the count before the first catch, while the entry holds them the other way
  // round: {1000, 2} is written as `2 1000`. Entries keep the order of the list and are not
  // sorted.
  EXPECT_EQ(collection_text(c), "quorl collection 2\ncaught tuna--alb 2 1000\ncaught tuna 1 0\nseen koi 4\n");
  EXPECT_EQ(collection_text(Collection{}), "quorl collection 2\n");
}

TEST(CollectionFile, ReadsBackWhatItWrites) {
  Collection c;
  // The first entry holds the largest 64-bit and 32-bit numbers, to show that neither is cut.
  // `koi--abcd` has a suffix that names no known colour and must be kept all the same.
  c.caught = {{"tuna--alb", 18446744073709551615u, 4294967295u}, {"koi", 5, 1}, {"koi--abcd", 6, 3}};
  c.seen = {{"tuna", 1}, {"koi", 9}};
  auto read = parse_collection(collection_text(c), "collection");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, c);
  EXPECT_EQ(collection_text(*read), collection_text(c));  // the foreign key goes back out unchanged
}

TEST(CollectionFile, TakesMoreThanItWrites) {
  // The text has a byte order mark, indents, a tab, a blank line, Windows line endings and plus
  // signs. `+3 +7` is read as count 3 and first catch 7.
  auto read = parse_collection("\xEF\xBB\xBF  quorl collection 2\r\n\n  caught\ttuna  +3 +7 \r\nseen tuna 2\n",
                               "collection");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->caught, (std::vector<CaughtEntry>{{"tuna", 7, 3}}));
  EXPECT_EQ(read->seen, (std::vector<SeenEntry>{{"tuna", 2}}));
  for (std::string_view header : {"quorl collection2\n", "quorl collection 1\n", "quorl collection +2\n"})
    EXPECT_EQ(refusal_of(header), "(read)") << header;
}

TEST(CollectionFile, Refusals) {
  struct Case {
    std::string text, reason;
  };
  const std::vector<Case> cases{
      {"", "not a collection file"},
      {"\n \n\t\n", "not a collection file"},
      {"quorl collectio\n", "not a collection file"},
      {"collection 2\n", "not a collection file"},
      {"\xff\n", "stream did not contain valid UTF-8"},
      {"quorl collection 3\n", "version 3, and this Kelvane reads 1 to 2"},
      {"quorl collection two\n", "version two, and this Kelvane reads 1 to 2"},
      {"quorl collection\n", "version , and this Kelvane reads 1 to 2"},
      {"quorl collection 0\n", "version 0, and this Kelvane reads 1 to 2"},
      {"quorl collection 1\nseen tuna 2\n", "line 2: a bad or repeated species"},
      {"quorl collection 2\ncaught tuna 0 5\n", "line 2: a bad or repeated species"},
      {"quorl collection 2\ncaught tuna 1\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\ncaught tuna x 5\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\ncaught tuna 4294967296 5\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\ncaught tuna -1 5\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\ncaught Tuna 1 5\n", "line 2: a bad or repeated species"},
      {"quorl collection 2\ncaught " + std::string(33, 'a') + " 1 5\n", "line 2: a bad or repeated species"},
      {"quorl collection 2\ncaught tuna 1 5\ncaught tuna 2 6\n", "line 3: a bad or repeated species"},
      {"quorl collection 2\nseen tuna 1\nseen tuna 2\n", "line 3: a bad or repeated species"},
      {"quorl collection 2\nseen tuna 0\n", "line 2: a bad or repeated species"},
      {"quorl collection 2\nseen tuna x\n", "line 2: not `seen SLUG COUNT`"},
      {"quorl collection 2\nseen tuna 1 5\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\nheld tuna 1 5\n", "line 2: not `caught SLUG COUNT FIRST`"},
      {"quorl collection 2\n\ncaught tuna\n", "line 3: not `caught SLUG COUNT FIRST`"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal_of(c.text), "collection: " + c.reason) << c.text;
}

TEST(CollectionFile, OneKeyMayBeCaughtAndSeen) {
  // Repeats are looked for among the caught and the seen separately, so one key may stand once in
  // each.
  EXPECT_EQ(refusal_of("quorl collection 2\ncaught tuna 1 5\nseen tuna 2\n"), "(read)");
  EXPECT_EQ(refusal_of("quorl collection 2\ncaught " + std::string(32, 'a') + " 1 5\n"), "(read)");
}

TEST(CollectionFile, OnlyALaterVersionIsLaterVersion) {
  auto later = parse_collection("quorl collection 3\n", "collection");
  ASSERT_FALSE(later);
  // A newer file is told apart from a broken one and carries its version number. Version 0, a
  // word, or a number too large for 32 bits counts as damage instead.
  EXPECT_EQ(later.error().kind, RecordRefusal::Kind::LaterVersion);
  EXPECT_EQ(later.error().version, 3u);
  for (std::string_view damaged : {"quorl collection 0\n", "quorl collection x\n", "quorl collection 99999999999\n"}) {
    auto read = parse_collection(damaged, "collection");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, RecordRefusal::Kind::Damaged) << damaged;
  }
}

TEST(CollectionFile, TheSizeCap) {
  std::string full = "quorl collection 2\n";
  // Fills the text to exactly the cap with blank lines, which the reader skips, so only the size
  // is tested. One more byte is refused.
  full += std::string(collection_max_bytes - full.size(), '\n');
  EXPECT_EQ(refusal_of(full), "(read)");
  EXPECT_EQ(refusal_of(full + "\n"), "collection: over 65536 bytes");
}

}  // namespace
}  // namespace kelvane
