#pragma once
// What a settings reset covers, as its confirmation lists it: the settings of the reset table (the
// settings' own, in the order every reset lists them) that a reset of one category, or of all
// (none), would put back, and the labels the card shows for them.

#include <optional>
#include <string_view>
#include <vector>

#include "settings/setting_id.h"

namespace kelvane {

// The settings a reset of the scope covers, in reset order: never "adapt to desktop" nor "real
// fish only"; "school files" and "sizes" only while their rows show.
std::vector<SettingId> reset_settings_for(std::optional<Category> scope, ResetShows shows);

// Their labels: "bank visitors" left out while visitors wait in the bank (a reset would let them
// all in), and "both looks" once in place of "menu look" and "aquarium look" together.
std::vector<std::string_view> reset_labels_for(std::optional<Category> scope, ResetShows shows, bool bank_waiting);

}  // namespace kelvane
