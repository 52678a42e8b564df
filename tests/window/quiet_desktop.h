// A desktop with a window but no clock, no waiting and nothing posted: a test derives from it and
// overrides only what it watches.
#pragma once

#include <functional>
#include <optional>

#include "window/desktop.h"

namespace kelvane::test {

class QuietDesktop : public Desktop {
 public:
  Instant now() override { return {}; }
  std::optional<std::uint64_t> wall_seconds() override { return std::nullopt; }
  bool wait_until(std::optional<Instant>) override { return false; }
  void post(std::function<void()>) override {}
  void close() override {}
  bool has_window() const override { return true; }
};

}  // namespace kelvane::test
