/*
 * Builds a run's starting state in one pass, each step using the ones before it. The collection's
 * saved path gives the folder for the other player files; the collection as shown then trims the
 * school lists and yields the caught species, from which come the cast, the school and lastly the
 * launch counts. Notices are written as each file is read, so their order follows the reading.
 */
#include "app/game_start.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "app/catch_log_file.h"
#include "app/launch_line.h"
#include "base/program_line.h"
#include "catch/wild_pool.h"
#include "collection/collection_lists.h"
#include "species/packs.h"

namespace kelvane {

namespace {

void say(const std::optional<std::string>& notice) {
  if (notice) write_whole_line(*notice);
}

std::uint64_t school_fish(const SchoolSource& source) {
  // Any state other than a demo is taken to be an AquariumSource; std::get throws if it is not.
  if (const auto* demo = std::get_if<DemoSchool>(&source.state)) return demo->members.size();
  return std::get<AquariumSource>(source.state).members.size();
}

}  // namespace

GameStart start_game(const Options& options, Settings& settings, OldFolderMove move, std::uint64_t now,
                     bool holds_lock, bool uses_folder) {
  GameStart start;
  CollectionForRun collection = load_collection(uses_folder ? collection_path(move) : std::nullopt, now);
  say(collection.notice);
  start.status = collection.status;
  start.files.collection = std::move(collection.collection);
  // Stays unset when the collection has no path, which skips the catch log and bait below.
  if (collection.path) start.files.folder = collection.path->parent_path();

  PrestigeForRun prestige = read_prestige(start.files.folder, now);
  say(prestige.notice);
  start.files.prestige = std::move(prestige.record);
  start.files.start_over = prestige.start_over;

  if (start.files.folder) {
    CatchLogForRun log = load_catch_log(*start.files.folder / catch_log_file_name, now);
    say(log.notice);
    start.files.catch_log = std::move(log.entries);
    // Carries the log's write permission along, since empty entries alone do not tell a new log
    // from one that must not be overwritten.
    start.files.catch_log_saved = log.enabled;
    if (holds_lock && !options.headless) {
      start.bait = load_bait_for_run(*start.files.folder, options.seed, now);
      say(start.bait.notice);
    }
  }

  start.visible = visible_collection(start.files.collection, settings.real_fish_only);
  // Changes the caller's settings in place, and must run before the counts and custom schools are
  // taken from them below. Without a saved collection the lists stay as they were.
  if (collection.path)
    trim_school_lists(settings.school_counts, settings.school_mine, settings.school_saved, start.visible);

  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);
  const std::vector<std::size_t> caught = caught_species(wild, start.visible);
  start.cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught.begin(), caught.end()),
                          settings.hidden);
  start.cast.caught_pairs = caught_pairs(start.visible, wild);
  start.cast.counts = settings.school_counts;
  start.school = make_school_source(options.demo, options.seed, start.cast, settings.aquarium);
  // A demo school skips this, so the player's own school lists do not touch it.
  if (auto* aquarium = std::get_if<AquariumSource>(&start.school.state))
    set_custom_schools(*aquarium, settings.school_mine, settings.school_saved);
  // One set of counts feeds both the printed line and the session event, so the two agree.
  const LaunchLine launch{settings.aquarium.member, start.cast.caught.size(), school_fish(start.school),
                          start.files.prestige.count, start.status};
  start.launch_line = launch_line(launch);
  start.launch = launch_event(launch);
  return start;
}

}  // namespace kelvane
