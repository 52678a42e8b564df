#pragma once
// The collection as the menu panel's Collection tabs read it, made fresh before the panel is built.

#include <cstdint>
#include <optional>
#include <vector>

#include "collection/collection_page.h"
#include "school/aquarium.h"

namespace kelvane {

struct Scene;

struct PanelCollection {
  std::vector<std::uint64_t> school;  // the species of each fish swimming
  std::optional<CollectionPage> page;
  // What the Aquarium arrows step through, from the saved schools; none before the first refresh.
  std::vector<AquariumKind> aquarium_choices;
};

// Remakes the scene's page and points the panel's inputs at it, and refreshes the school editor's
// copy of the tank (its fish, the caught counts, the species the picker shows in either mode), the
// species the fish cards step through and the choices the Aquarium arrows step through.
void refresh_panel_collection(Scene& scene);

}  // namespace kelvane
