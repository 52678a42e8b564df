#pragma once
// The player files the kill test saves and kills: each as its writer makes it, whether the game's
// reader takes it, and its content before the first child. Built in kill_cases.cpp, apart from the
// test's unit, so that the game's file headers and the test's harness compile in two units.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kelvane {

struct KillCase {
  const char* kind;
  const char* name;
  std::function<std::string(bool)> text;                        // the file as the writer makes it
  std::function<bool(const std::filesystem::path&)> reads;       // the game's reader takes the file
  std::function<bool(const std::filesystem::path&)> save_first;  // the content before the first child
};

inline void PrintTo(const KillCase& c, std::ostream* out) { *out << c.kind; }

std::vector<KillCase> kill_cases();

// The file's bytes, or "(missing)".
std::string kill_file_text(const std::filesystem::path& file);

}  // namespace kelvane
