/*
 * Defines WindowStart's defaulted special members out of line, so they compile once here.
 */
#include "window/window_start.h"

namespace kelvane {

WindowStart::WindowStart() = default;
WindowStart::WindowStart(WindowStart&&) = default;
WindowStart& WindowStart::operator=(WindowStart&&) = default;
WindowStart::~WindowStart() = default;

}  // namespace kelvane
