#pragma once
// The outcomes a click on the window can have, listed once: the enumeration and the names the
// session record writes (snake-cased: PickFiles is written "pick_files") both come from this list.
// Pick also stands for Group, Many, Each and Keep; Other for every command not named here.

#include <array>
#include <cstdint>
#include <string_view>

#define KELVANE_CLICK_OUTCOMES(X)                                                                       \
  X(Nothing) X(Toggle) X(Bait) X(Focus) X(Tank) X(Pick) X(Release) X(Report) X(Snapshot) X(PickFiles) \
  X(Strike) X(PopBubble) X(Prestige) X(Caption) X(OpenRecord) X(OpenLink) X(Other)

namespace kelvane {

enum class ClickOutcome : std::uint8_t {
#define KELVANE_OUTCOME_VALUE(name) name,
  KELVANE_CLICK_OUTCOMES(KELVANE_OUTCOME_VALUE)
#undef KELVANE_OUTCOME_VALUE
};

// Each outcome's name, in the enumeration's order.
inline constexpr std::array click_outcome_names = {
#define KELVANE_OUTCOME_NAME(name) std::string_view(#name),
    KELVANE_CLICK_OUTCOMES(KELVANE_OUTCOME_NAME)
#undef KELVANE_OUTCOME_NAME
};

}  // namespace kelvane
