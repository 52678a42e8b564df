#pragma once
// The catch lab: a bench that keeps one practice fish of each rarity swimming so fight numbers can
// be felt side by side. Lab fish are told apart by their fight's difficulty: the lab holds at most
// one of each, and a new one replaces the old one of its difficulty.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tuning/tune.h"
#include "tuning/tuning_host.h"
#include "visitors/lab_request.h"
#include "visitors/wild_state.h"

namespace kelvane {

// kingfish, mahi-mahi, trout, napoleon-wrasse, sailfish: one of each rarity, in key order.
const std::array<std::uint64_t, 5>& lab_species();

// Brings one lab fish of the species, fighting its full table.
void visit_species(WildState& state, const Tune& tune, std::uint64_t species_index);

// A lab fish of a built-in wild species, replacing the lab fish of its difficulty; 255 keeps the
// species' own pattern. False for a species that is not wild.
bool lab_visitor(WildState& state, const Tune& tune, std::uint64_t species_index, std::uint8_t pattern);

// Each frame while the lab runs: fights follow an edited dart personality, and a missing lab
// species comes back. Whether anything changed.
bool stock_lab(WildState& state, const Tune& tune);

enum class LabKey : std::uint8_t {
  Rarity,       // 1 to 5: a fresh lab fish of that rarity
  Restock,      // r
  Pause,        // p
  Rings,        // o
  NextSpecies,  // s
  NextPattern,  // d
  Bring,        // n: the chosen species in the chosen pattern
};

// The window's lab keys; whether the roster must be rebuilt. `index` is the digit for Rarity.
bool lab_key(WildState& state, const Tune& tune, LabKey key, std::uint32_t index);

// "{slug} · {pattern}" of the lab's choices, for the lab bar.
std::string lab_choice_label(const WildState& state);

// A request from the lab file, applied to the tank; the answer for the file.
LabOutcome apply_lab_request(WildState& state, const Tune& tune, const LabRequest& request);

// Each frame while the lab runs: polls the request file, applies a new request and answers it.
// Whether the tank changed.
bool apply_lab_fish(WildState& state, const Tune& tune, LabPoller& poller, TuningHost& host, float frame_seconds);

}  // namespace kelvane
