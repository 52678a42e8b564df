/*
 * Checks which settings a reset names and in what order, for one category and for all of them
 * together. A table sends each category, with its shown rows and bank state, through
 * reset_labels_for and compares whole lists, so a moved label fails as surely as a lost one.
 */
#include "menu/reset_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

using Labels = std::vector<std::string_view>;

TEST(ResetLists, EachCategoryListsItsSettingsInResetOrder) {
  const struct {
    Category category;
    ResetShows shows;
    bool bank_waiting;
    Labels labels;
  } cases[] = {
      {Category::Appearance, {}, false, {"both looks", "glass", "ring style", "font", "fish opacity", "outlines"}},
      {Category::Window, {}, false,
       {"see-through tank", "float on top", "clicks pass through", "back keys", "menu corner", "menu button"}},
      {Category::Catching, {}, true, {"catch", "show new fish", "tries left", "new fish", "in a catch"}},
      {Category::Catching, {}, false, {"catch", "bank visitors", "show new fish", "tries left", "new fish", "in a catch"}},
      {Category::School, {false, false}, false, {}},
      {Category::School, {true, true}, false, {"sizes", "school files"}},
      {Category::Admin, {}, false, {}},
  };
  // A waiting bank takes "bank visitors" out of the Catching list, and School names just the rows
  // that its two flags show.
  for (const auto& c : cases) EXPECT_EQ(reset_labels_for(c.category, c.shows, c.bank_waiting), c.labels);
}

TEST(ResetLists, ResetAllListsEveryCategoryWithBothLooksOnce) {
  const Labels all = reset_labels_for(std::nullopt, {}, false);
  EXPECT_EQ(all.size(), 38u);  // 41, less the two never reset and one look
  EXPECT_EQ(all.front(), "see-through tank");
  EXPECT_EQ(all.back(), "if asleep");
  EXPECT_EQ(std::ranges::count(all, std::string_view{"both looks"}), 1);
  EXPECT_EQ(std::ranges::count(all, std::string_view{"menu look"}), 0);
  EXPECT_EQ(std::ranges::count(all, std::string_view{"adapt to desktop"}), 0);
  // One more than the labels: "both looks" is a single label that stands for two settings, so 41 -
  // 2 = 39 settings give 38 labels.
  EXPECT_EQ(reset_settings_for(std::nullopt, {}).size(), 39u);
}

}  // namespace
}  // namespace kelvane
