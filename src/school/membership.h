#pragma once
// Which fish swim: the world's fish list kept in line with what the school sources ask for.
// A fish is never removed at once: it leaves, and is dropped once gone.

#include <vector>

namespace kelvane {

struct Fish;

// Drops, keeping the order of the rest, every leaving fish that has faded out (presence 0 or less)
// or lies `margin` points or more outside the tank on any side.
void drop_gone_fish(std::vector<Fish>& fish, float margin, float width, float height);

}  // namespace kelvane
