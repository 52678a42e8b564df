#pragma once
// Where this checkout and the programs the tests run are. A source the build writes for each test
// program defines these (cmake/modules.cmake), so the absolute paths stay off the compile line: a
// test unit compiles the same in every checkout and the compiler cache serves a fresh clone.

namespace kelvane::test {

// The checkout's root.
const char* source_dir();
// The program the tests run: the game (record_panel's own tests: the tool).
const char* kelvane_binary();
// The one helper program a test program runs beside it (the crash child, the log child, the save
// loop; record_panel's tests: the game); defined only where there is one.
const char* helper_binary();

}  // namespace kelvane::test
