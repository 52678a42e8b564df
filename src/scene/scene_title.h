#pragma once
// The title the window shows for a scene, and a recording writes in fish.jsonl: the product name,
// with the lab's suffix while its ideas ask for one.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct Scene;

inline constexpr std::string_view product_name = "Kelvane";

// The title as the window would show it now.
std::string scene_title(const Scene& scene);

// What a recording writes as `title`: the title whenever the lab is on, else only when it is not the
// plain product name.
std::optional<std::string> recorded_title(const Scene& scene);

}  // namespace kelvane
