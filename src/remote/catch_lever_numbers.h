#pragma once
// The catch levers that read and change the numbers in use: `catch_get` lists them group by group,
// `catch_set` changes some by value path and writes the lever file, `catch_reset` writes the
// shipped defaults back. A success is the answer's text; a failure's message is the tool's
// failure text.

#include <string>
#include <string_view>

#include "base/error.h"
#include "remote/catch_lever_files.h"

namespace kelvane {

// The status line, a line feed and the listing: one line per group ("catch zone=24 ring_size=38
// ..."), a changed number marked "*". `only` names groups, split at spaces and commas; with
// `changed`, only the changed numbers.
Result<std::string> catch_get(const LeverState& state, std::string_view only, bool changed);

// Pairs "hard.fill=9 easy.drain=3 zone=30" (split at spaces, commas and line feeds), each a value
// path of a number the lever file carries and one JSON number. All are checked before anything
// is written; the numbers are held in range. Gives "{name}={value} ...; {status}", a value that
// was held followed by " (held in range)".
Result<std::string> catch_set(const LeverState& state, std::string_view set);

// "defaults; {status}" after writing the shipped defaults as the lever file.
Result<std::string> catch_reset(const LeverState& state);

}  // namespace kelvane
