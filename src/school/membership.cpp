#include "school/membership.h"

#include "school/world.h"

namespace kelvane {

void drop_gone_fish(std::vector<Fish>& fish, float margin, float width, float height) {
  std::erase_if(fish, [&](const Fish& f) {
    const bool inside = -margin < f.pos.x && f.pos.x < width + margin && -margin < f.pos.y && f.pos.y < height + margin;
    return f.leaving && (f.presence <= 0.0f || !inside);
  });
}

}  // namespace kelvane
