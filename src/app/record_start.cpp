#include "app/record_start.h"

#include <algorithm>
#include <vector>

#include "app/tuning_host.h"
#include "catch/wild_pool.h"
#include "cli/option_checks.h"
#include "cli/option_lists.h"
#include "collection/collection.h"
#include "platform/env.h"
#include "record/record_run.h"
#include "record/stock.h"
#include "render/glass.h"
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

}  // namespace

Status start_recording(const Options& options, std::optional<std::string> admin_passcode) {
  const Options& o = options;
  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);

  RecordArgs args;
  args.folder = *o.record;
  args.glass_look = glass_look_of(read_env("GLASS3D"));
  auto caught = recorded_caught(o, wild);
  if (!caught) return std::unexpected(caught.error());
  auto seen = parse_seen_list(o.seen, wild);
  if (!seen) return std::unexpected(seen.error());
  if (auto checked = check_hidden_names(o.hidden); !checked) return checked;
  args.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught->begin(), caught->end()), o.hidden);
  if (auto checked = check_visit(o, wild); !checked) return checked;
  if (auto checked = check_card(o, wild, *caught); !checked) return checked;
  if (auto checked = check_demo_aquarium(o); !checked) return checked;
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
