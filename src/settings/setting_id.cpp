#include "settings/setting_id.h"

namespace kelvane {

PrefWord session_pref(const SettingId& id) {
  std::uint8_t inner = 0;
  if (id.kind == SettingKind::Switch) inner = static_cast<std::uint8_t>(id.toggled);
  if (id.kind == SettingKind::Shows) inner = static_cast<std::uint8_t>(id.show);
  if (id.kind == SettingKind::Perf) inner = static_cast<std::uint8_t>(id.dial);
  return PrefWord{static_cast<std::uint8_t>(id.kind), inner};
}

}  // namespace kelvane
