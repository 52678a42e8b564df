// Forced into every file of the fuzz build. The game links Debian's compiled toml++, built without
// its internal assertions, where a failed one is a no-op and the parser goes on to refuse the text;
// here the header-only copy is built the same way, so a fuzzer never stops on a check the game
// never makes. What the assertions guarded is still fuzzed through the parser's own refusals.
#pragma once

#define TOML_ASSERT(expr) static_assert(true)
