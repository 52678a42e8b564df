/*
 * Works out which settings a reset covers and the labels that name them. The labels start from the
 * same filtered list, so the two agree except for a waiting bank and the merged looks.
 */
#include "menu/reset_lists.h"

#include <algorithm>
#include <optional>

namespace kelvane {

std::vector<SettingId> reset_settings_for(std::optional<Category> scope, ResetShows shows) {
  std::vector<SettingId> order;
  for (const ResetEntry& entry : reset_entries()) order.push_back(entry.id);
  return filter_setting_ids(order, scope, shows);
}

std::vector<std::string_view> reset_labels_for(std::optional<Category> scope, ResetShows shows, bool bank_waiting) {
  std::vector<SettingId> ids = reset_settings_for(scope, shows);
  if (bank_waiting) std::erase(ids, SettingId::of(Switch::Bank));
  const SettingId menu_look = SettingId::plain(SettingKind::Palette);
  const SettingId aquarium_look = SettingId::plain(SettingKind::AquariumLook);
  // Checked after the scope has filtered the list: if just one look is left, it keeps its own
  // label. When merged, the shared label stands where the menu look was.
  const bool both = std::ranges::find(ids, menu_look) != ids.end() && std::ranges::find(ids, aquarium_look) != ids.end();
  std::vector<std::string_view> labels;
  for (const SettingId& id : ids) {
    if (both && id == aquarium_look) continue;
    labels.push_back(both && id == menu_look ? std::string_view{"both looks"} : setting_label(id));
  }
  return labels;
}

}  // namespace kelvane
