// where_they_gather's answer: the clusters and schools found written as JSON, apart from the search
// so that only this small unit compiles the JSON library.
#include "remote/where_they_gather.h"

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "remote/get_tank.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

// Keeps the order it is given. Both lists arrive largest first, so the entries dropped past the
// limit are those at the small end.
template <class Item, class Write>
json first_written(const std::vector<Item>& items, Write write) {
  json out = json::array();
  for (std::size_t i = 0; i < items.size() && i < gather_written_max; ++i) out.push_back(write(items[i]));
  return out;
}

}  // namespace

json point_json(GatherPoint point) { return json{{"x", rounded(point.x, 1)}, {"y", rounded(point.y, 1)}}; }

json cluster_json(const Cluster& cluster) {
  json species_counts = json::object();
  for (const auto& [number, count] : cluster.species) {
    const std::string_view slug =
        number < species_table().size() ? species(std::size_t(number)).slug : std::string_view{};
    // The slug is only a view, while the object owns its keys as strings, so the text is copied.
    species_counts[std::string(slug)] = count;
  }
  return json{{"centre", point_json(cluster.centre)},
              {"count", cluster.count},
              {"place", cluster.place},
              {"radius", rounded(cluster.radius, 1)},
              {"species", std::move(species_counts)}};
}

json school_json(const SchoolGroup& school) {
  return json{{"centre", point_json(school.centre)},
              {"count", school.count},
              {"place", school.place},
              {"school", school.name},
              {"spread", rounded(school.spread, 1)}};
}

// Both searches read the same snapshot, so clusters and schools describe the same moment, and a
// schooled fish can count in one of each.
ToolAnswer where_they_gather(const ToolCall& call) {
  const std::vector<Cluster> clusters = find_clusters(*call.snapshot);
  const std::vector<SchoolGroup> schools = find_schools(*call.snapshot);
  // The sizes are unsigned, so the test has to come before the subtraction: 53 found gives 3 more,
  // while 49 - 50 would wrap to a huge number.
  const auto more = [](std::size_t n) { return n > gather_written_max ? n - gather_written_max : 0; };
  return json{{"clusters", first_written(clusters, cluster_json)},
              {"more_clusters", more(clusters.size())},
              {"more_schools", more(schools.size())},
              {"schools", first_written(schools, school_json)}};
}

}  // namespace kelvane
