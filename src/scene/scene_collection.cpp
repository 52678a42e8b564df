/*
 * Fills a scene's starting collection in a fixed order, stock first, then catches, then sightings,
 * and filters the whole result last.
 */
#include "scene/scene_collection.h"

#include "scene/scene_catch.h"
#include "species/species_table.h"

namespace kelvane {

void set_up_scene_collection(Collection& collection, SceneCatches& catches, const CollectionOptions& options) {
  collection = {};
  if (options.stock) {
    collection = options.stock->collection;
    catches.log = options.stock->catch_log;
    catches.log_state = options.stock->log_state;
  }
  for (const std::size_t species : options.caught) {
    // These catches log no length. With two colours in `variants`, each species gets three
    // records, all with the same time.
    record_catch(collection, species, Variant::Normal, recorded_catch_day);
    for (const Variant colour : options.variants) record_catch(collection, species, colour, recorded_catch_day);
  }
  for (const SeenOption& seen : options.seen)
    collection.seen.push_back(SeenEntry{std::string(species(seen.species).slug), seen.count});
  collection = visible_collection(collection, options.real_only);
}

void count_earlier_catch(Collection& collection, std::size_t species) {
  // `record_landed_catch` then finds a count for this species' plain form.
  record_catch(collection, species, Variant::Normal, 0);
}

}  // namespace kelvane
