#include "window/desktop.h"

namespace kelvane {

Desktop::~Desktop() = default;

}  // namespace kelvane
