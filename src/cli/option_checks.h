#pragma once
// How options combine: the refusals tried after the one-shot modes and before any file is read,
// each one sentence naming the options and what to do instead; and the tests of the species
// names a recording is given, made once the wild pool is known.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "base/error.h"

namespace kelvane {

// The general rules, in order; the first refusal is the answer. Nothing is read or written.
Status check_option_combinations(const Options& options, bool test_mode);

// Applied right before --check-perf and --check-species run.
Status check_perf_refusal(const Options& options);
Status check_species_refusal(const Options& options);

// The record-only options that count as given (their value differs from the default), in the
// order of the record-only list.
std::vector<std::string_view> given_record_only_options(const Options& options);

// --hidden: every name must be one of the 108 species' slugs.
Status check_hidden_names(std::span<const std::string> names);

// --visit must name a wild species.
Status check_visit(const Options& options, std::span<const std::size_t> wild_pool);

// --card must name a wild species that is among the caught species.
Status check_card(const Options& options, std::span<const std::size_t> wild_pool,
                  std::span<const std::size_t> caught);

// The demo school and another aquarium cannot both swim.
Status check_demo_aquarium(const Options& options);

}  // namespace kelvane
