#pragma once
// where_they_gather: the fish joined into clusters over 60-point cells (joined through sides and
// corners), and each school's centre and spread, each placed in a 3 by 3 grid over the window.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

inline constexpr float gather_cell_side = 60.0f;
inline constexpr std::size_t gather_written_max = 50;

struct GatherPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct Cluster {
  std::map<std::uint64_t, std::uint64_t> species;  // species number to members of it
  std::string_view place;
  GatherPoint centre;
  std::uint64_t count = 0;
  float radius = 0.0f;
};

struct SchoolGroup {
  std::string name;
  std::string_view place;
  GatherPoint centre;
  std::uint64_t count = 0;
  float spread = 0.0f;
};

// "upper left" to "lower right"; a point outside the window takes the nearest edge's field.
std::string_view place_name(GatherPoint point, float width, float height);

// The snapshot's fish joined into clusters, and its schools, each largest first, in the order the
// answer writes them.
std::vector<Cluster> find_clusters(const TankSnapshot& s);
std::vector<SchoolGroup> find_schools(const TankSnapshot& s);

nlohmann::json point_json(GatherPoint point);
nlohmann::json cluster_json(const Cluster& cluster);
nlohmann::json school_json(const SchoolGroup& school);

ToolAnswer where_they_gather(const ToolCall& call);

}  // namespace kelvane
