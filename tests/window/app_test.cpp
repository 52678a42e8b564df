#include "window/app.h"

#include <gtest/gtest.h>

#include "visitors/visitor_clock.h"

namespace kelvane {
namespace {

TEST(KeepBanked, AnUnchangedBankWritesNothingAndAChangedOneOnce) {
  WildState visitors;
  visitors.kept_keys = {"lyretail-anthias"};
  Settings settings;
  settings.banked = {"lyretail-anthias"};
  EXPECT_FALSE(keep_banked(settings, visitors));

  visitors.kept_keys.push_back("mandarin-dragonet");
  EXPECT_TRUE(keep_banked(settings, visitors));
  EXPECT_EQ(settings.banked, (std::vector<std::string>{"lyretail-anthias", "mandarin-dragonet"}));
  EXPECT_FALSE(keep_banked(settings, visitors));  // a second end of the run finds it kept
}

}  // namespace
}  // namespace kelvane
