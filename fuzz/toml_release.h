// Forced into every file of the fuzz build. The game builds toml++ with NDEBUG, so its internal
// assertions are no-ops and the parser goes on to refuse the text; the fuzz build keeps NDEBUG off
// for our own checks, so it switches toml++'s off here and a fuzzer never stops on a check the game
// never makes. What the assertions guarded is still fuzzed through the parser's own refusals.
#pragma once

#define TOML_ASSERT(expr) static_assert(true)
