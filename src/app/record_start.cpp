#include "app/record_start.h"

#include <algorithm>
#include <vector>

#include "app/tuning_host.h"
#include "catch/wild_pool.h"
#include "cli/option_lists.h"
#include "collection/collection.h"
#include "record/record_run.h"
#include "record/stock.h"
#include "settings/admin.h"
#include "species/packs.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// With --stock the stock's caught wild species; "all" alone every wild species; else the names.
Result<std::vector<std::size_t>> recorded_caught(const Options& o, std::span<const std::size_t> wild) {
  if (o.stock) {
    const WildPool& pool = builtin_wild_pool();
    return caught_species(wild, stock_collection(std::span(pool.data(), pool.size())).collection);
  }
  if (o.caught.size() == 1 && o.caught.front() == "all") return std::vector<std::size_t>(wild.begin(), wild.end());
  return parse_caught_list(o.caught, wild);
}

Status check_visit_and_card(const Options& o, std::span<const std::size_t> wild, std::span<const std::size_t> caught) {
  if (o.visit && !wild_species(*o.visit, wild)) return fail("--visit {}: not a wild species (assets/wild.pool)", *o.visit);
  if (o.card) {
    const auto card = wild_species(*o.card, wild);
    if (!card) return fail("--card {}: not a wild species (assets/wild.pool)", *o.card);
    if (std::ranges::find(caught, *card) == caught.end()) return fail("--card shows a caught species: name it in --caught too");
  }
  return {};
}

}  // namespace

std::optional<std::string> first_unknown_species(std::span<const std::string> names) {
  const auto table = species_table();
  for (const std::string& name : names) {
    if (std::ranges::none_of(table, [&](const Species& s) { return s.slug == name; })) return name;
  }
  return std::nullopt;
}

Status start_recording(const Options& options, std::optional<std::string> admin_passcode) {
  const Options& o = options;
  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);

  RecordArgs args;
  args.folder = *o.record;
  auto caught = recorded_caught(o, wild);
  if (!caught) return std::unexpected(caught.error());
  auto seen = parse_seen_list(o.seen, wild);
  if (!seen) return std::unexpected(seen.error());
  if (auto unknown = first_unknown_species(o.hidden)) return fail("--hidden {}: no such species", *unknown);
  args.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught->begin(), caught->end()), o.hidden);
  if (auto checked = check_visit_and_card(o, wild, *caught); !checked) return checked;
  if (o.aquarium.member != AquariumMember::Caught && o.demo)
    return fail("--demo-aquarium and --aquarium swim the aquarium's school: not with --demo");
  SchoolSource source = make_school_source(o.demo, o.seed, args.cast, o.aquarium);
  // --admin alone: no settings and no remembered unlock take part.
  auto admin = admin_state_for_run(o.admin, o.admin, std::move(admin_passcode), nullptr);
  if (!admin) return std::unexpected(admin.error());

  args.caught = std::move(*caught);
  for (const SeenOption& s : *seen) args.seen.push_back(s.species);
  args.options = o;
  SystemTuningHost host;
  args.tuning_host = &host;
  return run_record(args, std::move(source));
}

}  // namespace kelvane
