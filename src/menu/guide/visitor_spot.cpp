#include "menu/guide/visitor_spot.h"

#include "school/fish_scale.h"
#include "school/world.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

// A faded-in fish counts; the fade's first frames do not.
constexpr float on_show = 0.3f;

}  // namespace

bool wholly_in_view(const World& world, const Fish& fish) {
  if (!is_catchable_visitor(fish) || !(fish.presence > on_show)) return false;
  // The body turns with its heading: half its length around the centre holds it whichever way it faces.
  const float half = 0.5f * species_length(fish.species) * fish_display_scale(world, fish);
  return fish.pos.x - half >= 0.0f && fish.pos.x + half <= world.width && fish.pos.y - half >= 0.0f &&
         fish.pos.y + half <= world.height;
}

void spot_visible_visitor(std::optional<SpottedVisitor>& spotted, float dt, const World& world) {
  if (spotted) {
    const Fish* kept = find_fish(world, spotted->key);
    if (kept && wholly_in_view(world, *kept)) {
      spotted->seconds += dt;
      return;
    }
  }
  spotted.reset();
  for (const Fish& fish : world.fish) {
    if (!wholly_in_view(world, fish)) continue;
    spotted = SpottedVisitor{fish.key, 0.0f};
    return;
  }
}

}  // namespace kelvane
