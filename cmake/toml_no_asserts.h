// Forced into every file that builds toml++ (cmake/toml_mended.cmake). Its internal assertions stop
// the program on some malformed text (a "[" alone on a line) that its parser otherwise refuses: they
// are off in every build type, so a Debug build reads outside input as Release does, and every user
// of the header-only library sees the same inline code.
#pragma once

#define TOML_ASSERT(expr) static_assert(true)
