#include <gtest/gtest.h>

#include "session/identity.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

TEST(ScrubText, Cases) {
  struct Case {
    IdentityWords words;
    std::string in;
    std::string out;
  };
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
  EXPECT_EQ(words.homes, std::vector<std::string>{"/home/kit"});
  EXPECT_EQ(words.users, std::vector<std::string>{"kit"});
  EXPECT_TRUE(words.pcs.empty());
}

TEST(PathWords, Pieces) {
  EXPECT_EQ(path_words("open C:\\x\\y.txt failed"), (std::vector<std::string>{"open", "<path>", "failed"}));
  EXPECT_EQ(path_words("a  b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace kelvane
