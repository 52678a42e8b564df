#pragma once
// A species index by its slug, for tests that name fish the way the data files do.

#include <cstdint>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane {

// A slug that names no species fails the test and gives 0.
inline std::uint64_t species_of(std::string_view slug) {
  const std::optional<std::size_t> index = find_species(slug);
  EXPECT_TRUE(index) << slug;
  return index.value_or(0);
}

}  // namespace kelvane
