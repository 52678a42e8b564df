#pragma once
// The catch levers beside the numbers in use: presets (`catch_save`, `catch_load`), carrying
// numbers into a source checkout's shipped defaults (`catch_promote`), and asking the running
// catch lab for a fish (`lab_fish`). A success is the answer's text; a failure's message is the
// tool's failure text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"
#include "remote/catch_lever_files.h"

namespace kelvane {

// "{name}.toml" in the presets folder. A name is 1 to 32 lower-case letters, digits and dashes, so
// a preset never lies outside its folder.
Result<std::filesystem::path> preset_path(const std::filesystem::path& presets_folder, std::string_view name);

// "saved {name}", or "replaced {name}" when the preset was there: the numbers in use as a whole
// tuning file.
Result<std::string> catch_save(const LeverState& state, std::string_view name);

// No name: "presets: " and the names in byte order. A name: that preset becomes the lever file,
// "loaded {name}; {status}".
Result<std::string> catch_load(const LeverState& state, std::string_view name);

// The preset (no name: the numbers in use) written into the checkout's tools/catch-tune.toml,
// which must read back as exactly those numbers. Gives the changes, or "{file} already has these
// numbers" without writing.
Result<std::string> catch_promote(const LeverState& state, std::string_view name);

// Writes the lab request (lab_fish.toml beside the lever file) for a wild species, a dart pattern
// or both, and waits for the game's answer: "in the lab: {answer}", the game's refusal as the
// failure, or "asked; not in the lab yet: ..." when nothing answered.
Result<std::string> lab_fish(const LeverState& state, std::string_view species, std::string_view pattern);

// The game's answer in the lab marker ("{request}.applied"): "{seq} ok {text}", "{seq} {word}
// {text}" for a refusal; an older request's answer or none is pending.
struct LabAnswer {
  enum class Kind : std::uint8_t { Pending, Applied, Refused };
  Kind kind = Kind::Pending;
  std::string text;
};
LabAnswer read_lab_answer(const std::filesystem::path& request, std::uint64_t seq);

}  // namespace kelvane
