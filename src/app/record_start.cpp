/*
 * Turns the command line's options into a described scene and a school source, then hands both to
 * the recorder. Preparation stops at the first option that fails its check, so nothing is recorded
 * from a partly valid command line. The cast is built from the caught species before the source,
 * which is made from that cast.
 */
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
#include "record/scene_options.h"
#include "record/stock.h"
#include "render/glass.h"
#include "settings/admin.h"
#include "species/packs.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// --caught's species: "all" alone every wild species; else the names.
Result<std::vector<std::size_t>> caught_option(const Options& o, std::span<const std::size_t> wild) {
  // "all" counts only when it stands alone; beside other names it goes to the parser like any of
  // them.
  if (o.caught.size() == 1 && o.caught.front() == "all") return std::vector<std::size_t>(wild.begin(), wild.end());
  return parse_caught_list(o.caught, wild);
}

}  // namespace

Result<PreparedRecording> prepare_recording(const Options& options, std::optional<std::string> admin_passcode,
                                             const EnvSwitches& env) {
  const Options& o = options;
  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);

  PreparedRecording prepared;
  RecordArgs& args = prepared.args;
  args.folder = o.record.value_or(std::filesystem::path{});
  args.options = o;
  SceneDescription& scene = args.description;
  scene = describe_recorded_scene(o);
  scene.glass_look = glass_look_of(env.glass3d);
  if (o.stock) {
    const WildPool& pool = builtin_wild_pool();
    scene.stock = stock_collection(std::span(pool.data(), pool.size()));
  }
  auto named = caught_option(o, wild);
  if (!named) return std::unexpected(named.error());
  // With --stock, its caught species and the --caught ones, in the wild pool's order.
  std::vector<std::size_t> caught = *named;
  // Walking the wild pool gives its order and lists a species once even when both sources have it.
  // With a pool of 4, 7, 9, a stock holding 9 and --caught naming 4 and 9, the result is 4, 9.
  if (scene.stock) {
    caught.clear();
    for (const std::size_t species : wild) {
      if (caught_count(scene.stock->collection, species) > 0 || std::ranges::find(*named, species) != named->end())
        caught.push_back(species);
    }
  }
  auto seen = parse_seen_list(o.seen, wild);
  if (!seen) return std::unexpected(seen.error());
  if (auto checked = check_hidden_names(o.hidden); !checked) return std::unexpected(checked.error());
  scene.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught.begin(), caught.end()), o.hidden);
  // Set before the school source is made below, since the source is given this cast.
  scene.cast.counts = o.counts;
  if (auto checked = check_visit(o, wild); !checked) return std::unexpected(checked.error());
  if (auto checked = check_card(o, wild, caught); !checked) return std::unexpected(checked.error());
  if (auto checked = check_demo_aquarium(o); !checked) return std::unexpected(checked.error());
  prepared.source = make_school_source(o.demo, o.seed, scene.cast, o.aquarium);
  // --admin alone: no settings and no remembered unlock take part.
  auto admin = admin_state_for_run(o.admin, o.admin, std::move(admin_passcode), nullptr);
  if (!admin) return std::unexpected(admin.error());

  scene.admin = std::move(*admin);
  // Only the species --caught named, without those the stock added; the cast and the card check
  // use the joined list. Moving is fine here because `named` is not read again.
  scene.caught = std::move(*named);
  scene.seen = std::move(*seen);
  return prepared;
}

Status start_recording(const Options& options, std::optional<std::string> admin_passcode, const EnvSwitches& env) {
  auto prepared = prepare_recording(options, std::move(admin_passcode), env);
  if (!prepared) return std::unexpected(prepared.error());
  SystemTuningHost host(env);
  // The arguments hold only a pointer to this local host, so the recording has to run before this
  // function returns.
  prepared->args.tuning_host = &host;
  return run_record(prepared->args, std::move(prepared->source));
}

}  // namespace kelvane
