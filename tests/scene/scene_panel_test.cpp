#include "scene/scene_panel.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// A panel drawn alone takes the view's default glass: it must stay the player's default glass.
TEST(ViewDials, DefaultGlassIsTheViewsDefaultAndTheLensShowsOnlyWhenOn) {
  EXPECT_EQ(view_dials(LiquidGlass{}, Lens{}), ViewDials{});
  Lens lens;
  lens.on = true;
  const ViewDials dials = view_dials(LiquidGlass{}, lens);
  ASSERT_TRUE(dials.lens);
  EXPECT_EQ(*dials.lens, (Vec4f{lens.width, lens.bend, lens.split, lens.frost}));
}

}  // namespace
}  // namespace kelvane
