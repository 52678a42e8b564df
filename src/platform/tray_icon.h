#pragma once
// The icon in the desktop's notification area and its popup menu: items, separators and check
// items, each with an id text. A chosen item's id goes to one handler on the icon's own thread;
// labels, enabled states and check marks change afterwards. Dropping the icon removes it and joins
// its thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "platform/x11_desktop.h"

namespace kelvane {

struct TrayItemSpec {
  std::string id;
  std::string label;
  bool separator_before = false;
  bool check = false;  // a check item, made without its mark
  bool enabled = true;
};

struct TrayIconAsk {
  std::string id;       // the application's name for the host
  std::string tooltip;  // also the title
  std::vector<TrayItemSpec> items;
  std::vector<IconPicture> pictures;  // ARGB, any sizes
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Items are counted in the order they were asked for; separators are not items.
  virtual void set_enabled(std::size_t item, bool enabled) = 0;
  virtual void set_label(std::size_t item, std::string_view label) = 0;
  virtual void set_checked(std::size_t item, bool checked) = 0;
  // A passive icon may be tucked away by the host (while the game hides itself).
  virtual void set_passive(bool passive) = 0;
};

using TrayChosen = std::function<void(std::string_view id)>;

// The icon on the session bus; the reason when there is no bus to put it on. Without a host to
// show it, one line says so and the icon waits on the bus for one to appear.
Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& ask, TrayChosen chosen);

}  // namespace kelvane
