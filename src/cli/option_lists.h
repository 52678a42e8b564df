#pragma once
// Option lists and the names they carry: the readers of the options that take a list in one
// argument, and the tests, made once the wild pool is known, of the species names a recording
// is given. Every reader stops at the first bad piece and keeps nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "collection/seen_option.h"
#include "settings/words.h"
#include "base/error.h"
#include "species/species_table.h"

namespace kelvane {

// One step of the made-up pointer: at `seconds`, over the point (x, y) or out of the window.
struct PointerStep {
  double seconds = 0;
  bool off = false;
  float x = 0;
  float y = 0;
  friend bool operator==(const PointerStep&, const PointerStep&) = default;
};

// --variant: pieces split at ","; each exactly "albino".
Result<std::vector<Variant>> parse_variant_list(std::string_view value);

// --dwell: steps split at ";"; each X,Y, X,Y@T or off@T.
Result<std::vector<PointerStep>> parse_timed_list(std::string_view value);

// --steps: menu steps split at ",".
Result<std::vector<MenuStep>> parse_place_list(std::string_view value);

// A chip's full name ("open ocean", case matters) or its short word (open, deep, fresh, in, out).
std::optional<PickChip> read_pick_chip(std::string_view piece);

// The species of the wild pool (species indexes in pool order) whose slug equals `name` byte for
// byte; the first in pool order.
std::optional<std::size_t> wild_species(std::string_view name, std::span<const std::size_t> wild_pool);

// --caught: every name must be a wild species.
Result<std::vector<std::size_t>> parse_caught_list(std::span<const std::string> names,
                                                   std::span<const std::size_t> wild_pool);

// --seen: SLUG or SLUG:N, N a whole number from 1; the slug a wild species.
Result<std::vector<SeenOption>> parse_seen_list(std::span<const std::string> pieces,
                                               std::span<const std::size_t> wild_pool);

}  // namespace kelvane
