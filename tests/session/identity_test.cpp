/*
 * Checks how personal names are taken out of text before it is kept. identity_words collects home
 * folders, user names and machine names from the environment and the system, and scrub_text
 * replaces them with ~, <user> and <pc>. path_words is tested on its own: it cuts text at spaces
 * and hides the pieces that are paths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "session/identity.h"

#include "platform/env.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

TEST(ScrubText, Cases) {
  struct Case {
    IdentityWords words;
    std::string in;
    std::string out;
  };
  // Homes match whatever the case and slash direction. A name after a Users or home folder goes
  // even when it is not a known word, up to the next separator, which is why " now" vanishes with
  // it; only the exact spelling "Public" is spared. Two-letter words are ignored, matches inside
  // longer words count, and the longer of two overlapping words wins. A word with a non-ASCII
  // letter keeps its case. The last row needs homes replaced before users, or the folder would not
  // become ~.
  const std::vector<Case> cases = {
      {{{"C:\\Users\\ana"}, {}, {}}, "C:/users/ANA/AppData", "~/AppData"},
      {{{}, {"ana"}, {}}, "C:\\Users\\ana\\x", "C:\\Users\\<user>\\x"},
      {{}, "C:\\Users\\bob\\x and /home/bob/x", "C:\\Users\\<user>\\x and /home/<user>/x"},
      {{}, "C:\\Users\\Public\\Desktop", "C:\\Users\\Public\\Desktop"},
      {{}, "C:\\Users\\public\\Desktop", "C:\\Users\\<user>\\Desktop"},
      {{}, "run /home/bob now", "run /home/<user>"},
      {{}, "ends at /home/", "ends at /home/"},
      {{{}, {"Al"}, {}}, "Al was here", "Al was here"},
      {{{}, {}, {"DEV"}}, "device", "<pc>ice"},
      {{{}, {"ann", "anna"}, {}}, "anna", "<user>"},
      {{{}, {"Zo\xc3\xab"}, {}}, "Zo\xc3\xab zo\xc3\xab", "<user> zo\xc3\xab"},
      {{{"/home/kit"}, {"kit"}, {"box"}}, "/home/kit/src on BOX by Kit", "~/src on <pc> by <user>"},
  };
  for (const Case& c : cases) EXPECT_EQ(scrub_text(c.in, c.words), c.out) << c.in;
}

TEST(ScrubText, IdentityWordsFromTheEnvironment) {
  ScopedEnv home("HOME", "/home/kit");
  ScopedEnv user("USER", "kit");
  ScopedEnv blank("USERNAME", "  ");
  ScopedEnv host("HOSTNAME", nullptr);
  ScopedEnv pc("COMPUTERNAME", nullptr);
  ScopedEnv profile("USERPROFILE", nullptr);
  const IdentityWords words = identity_words();
  // The environment's words come first; the system's own follow (here the test's real account).
  ASSERT_FALSE(words.homes.empty());
  EXPECT_EQ(words.homes[0], "/home/kit");
  ASSERT_FALSE(words.users.empty());
  EXPECT_EQ(words.users[0], "kit");
  // A variable holding only spaces must not become a word, or it would be replaced wherever two
  // spaces meet.
  EXPECT_EQ(std::ranges::count(words.users, std::string("  ")), 0);
  const auto machine = machine_name();
  EXPECT_EQ(words.pcs, machine ? std::vector<std::string>{*machine} : std::vector<std::string>{});
}

TEST(ScrubText, TheSystemsNamesWithNoVariableSet) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv user("USER", nullptr);
  ScopedEnv username("USERNAME", nullptr);
  ScopedEnv host("HOSTNAME", nullptr);
  ScopedEnv pc("COMPUTERNAME", nullptr);
  ScopedEnv profile("USERPROFILE", nullptr);
  const auto machine = machine_name();
  const auto account = login_account();
  ASSERT_TRUE(machine && account) << "the test machine has a name and an account";
  const IdentityWords words = identity_words();
  const std::string text = "on " + *machine + " as " + account->name + " in " + account->home + "/notes";
  const std::string scrubbed = scrub_text(text, words);
  // Words under three characters are left alone by scrub_text, so a shorter machine or account
  // name would rightly still be there.
  if (machine->size() >= 3) {
    EXPECT_EQ(scrubbed.find(*machine), std::string::npos) << scrubbed;
  }
  if (account->name.size() >= 3) {
    // Searched together with " as " because the bare name could also occur in a placeholder: an
    // account called "user" is found inside "<user>".
    EXPECT_EQ(scrubbed.find(" as " + account->name), std::string::npos) << scrubbed;
  }
  EXPECT_NE(scrubbed.find("~/notes"), std::string::npos) << scrubbed;
}

// Two spaces in a row give an empty piece, so joining the pieces with single spaces restores the
// original spacing.
TEST(PathWords, Pieces) {
  EXPECT_EQ(path_words("open C:\\x\\y.txt failed"), (std::vector<std::string>{"open", "<path>", "failed"}));
  EXPECT_EQ(path_words("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace kelvane
