/*
 * Runs agent_pill_text over a table of link levels and agent lists, where nullopt means the level
 * or an empty list leaves no text to show.
 */
#include "menu/link_summary.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AgentPillText, NamesTheAgentsOnceEach) {
  struct Case {
    LinkLevel level;
    std::vector<std::string> agents;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {LinkLevel::Off, {"ada"}, std::nullopt},
      {LinkLevel::Watch, {}, std::nullopt},
      {LinkLevel::Watch, {"ada"}, "ada is watching"},
      {LinkLevel::Watch, {"ada", "ada"}, "ada is watching"},
      {LinkLevel::Admin, {"ada"}, "ada is admin"},
      {LinkLevel::Admin, {"ada", "bo", "cy"}, "ada +2 are admin"},
      {LinkLevel::Admin, {"bo", "ada", "bo"}, "bo +1 are admin"},
  };
  // Repeats are dropped before the count, so bo, ada, bo reads "bo +1".
  for (const Case& c : cases) EXPECT_EQ(agent_pill_text(c.level, c.agents), c.want);
}

}  // namespace
}  // namespace kelvane
