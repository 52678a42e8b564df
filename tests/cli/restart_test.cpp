/*
 * Checks which arguments are handed on when the program restarts. restart_arguments drops --at
 * with its value and --transparent, and keeps the rest in order. Names must match exactly, so
 * `--at=10,20` and `--AT` stay.
 */
#include "cli/restart.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Marks every word as valid text; the rows with invalid text are written out by hand.
std::vector<ProgramArgument> text(std::initializer_list<const char*> words) {
  std::vector<ProgramArgument> out;
  for (const char* word : words) out.push_back({word, true});
  return out;
}

TEST(RestartArguments, DropsOnlyWhereTheWindowStartedAndSeeThrough) {
  struct Case {
    std::vector<ProgramArgument> given;
    std::vector<ProgramArgument> kept;
  };
  // --at takes the next argument with it whatever that is, even --transparent or invalid text, and
  // goes alone when it comes last.
  const Case cases[] = {
      {text({"--at", "10,20", "--transparent", "--seed", "7"}), text({"--seed", "7"})},
      {text({"--seed", "7", "--at"}), text({"--seed", "7"})},
      {text({"--at=10,20", "--seed", "7"}), text({"--at=10,20", "--seed", "7"})},
      {text({"--AT", "1,2", "--transparent=true", "-t"}), text({"--AT", "1,2", "--transparent=true", "-t"})},
      {text({"--at", "--transparent", "--fish", "40"}), text({"--fish", "40"})},
      {text({}), text({})},
      // Arguments that are not valid text are never taken for an option, and pass on unchanged.
      {{{"--at", false}, {"1,2", true}, {"\xff--x", false}}, {{"--at", false}, {"1,2", true}, {"\xff--x", false}}},
      {{{"--transparent", false}, {"--at", true}, {"\xfe", false}, {"--headless", true}},
       {{"--transparent", false}, {"--headless", true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(restart_arguments(c.given), c.kept);
}

}  // namespace
}  // namespace kelvane
