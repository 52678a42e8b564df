#pragma once
// The wild visitor the player can see whole: the first-visitor hint waits for one, so Zazirav never
// points at a fish still swimming in from beyond the glass.

#include <optional>
#include <string>

namespace kelvane {

struct Fish;
struct World;

struct SpottedVisitor {
  std::string key;
  float seconds = 0.0f;  // in view without a break
  friend bool operator==(const SpottedVisitor&, const SpottedVisitor&) = default;
};

// Whether the fish, a free wild visitor on show, lies wholly inside the tank.
bool wholly_in_view(const World& world, const Fish& fish);

// The visitor spotted last frame while it stays wholly in view (its time grows by `dt`), else the
// first wild visitor that is, else none.
void spot_visible_visitor(std::optional<SpottedVisitor>& spotted, float dt, const World& world);

}  // namespace kelvane
