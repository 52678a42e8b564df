#pragma once
// The catch levers' files: the lever file every changing tool writes (a tuning text whose number
// lines carry a `Tune`, comments and layout kept), the JSON form of a `Tune` by value path, the
// read-back of the game's `.applied` marker and the one-line status it gives.
//
// The levers never talk to the game: they write the tuning file a game in test mode watches, and
// the game answers by writing "{file}.applied" with the hash of the text it took in.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/error.h"
#include "tuning/tune.h"

namespace kelvane {

// Where the catch levers work, fixed at start; every tool reads what else it needs from disk.
struct LeverState {
  std::filesystem::path tune_path;                // the lever file the tools write and the game reads
  std::filesystem::path presets_folder;           // playtest/presets; made by the first save
  std::optional<std::filesystem::path> checkout;  // the source checkout catch_promote writes into
  std::chrono::nanoseconds read_back_wait = std::chrono::milliseconds(2500);  // for the game's marker
};

// The shipped tuning text's path, built in and in a source checkout alike.
inline constexpr std::string_view shipped_tuning_path = "tools/catch-tune.toml";

// One number of the JSON form, of the kind it is written in: a non-negative whole number, a
// negative whole number or a fraction. Numbers of different kinds never compare equal.
using CatchNumber = std::variant<std::uint64_t, std::int64_t, double>;

// The JSON form of a `Tune`, held as its numbers by value path: "zone", "hard.fill". A path names
// a number exactly when it is a key here ("catch.zone", "hard", "hard." and "" name none). Whole-
// number keys hold whole numbers, every other key the fraction of its 32-bit value.
using CatchForm = std::map<std::string, CatchNumber, std::less<>>;

CatchForm tune_to_json(const Tune& tune);
std::optional<CatchNumber> find_value_path(const CatchForm& form, std::string_view path);
// The form read back strictly as a `Tune` (the JSON reader's message on failure); not held in range.
Result<Tune> read_catch_form(const CatchForm& form);

// A non-negative whole number as its digits; anything else as the shortest decimal of its 32-bit
// value, never in exponent form: the fractional 24 gives "24", 0.28 gives "0.28".
std::string number_text(const CatchNumber& number);
// As number_text, with ".0" added to a fraction that has no '.': "24.0"; the whole number 4 gives "4".
std::string file_number_text(const CatchNumber& number);

// One number line of a tuning text.
struct TuningEntry {
  std::string key;       // "zone", or the section and the key: "hard.fill"
  std::uint32_t line;    // counting from 0
  std::string value;     // after the first '=', comment cut off, trimmed
};

// The number lines of a tuning text, in line order.
std::vector<TuningEntry> tuning_entries(std::string_view text);

// The template with each number line rewritten as "{key} = {number}" from the tune, its
// indentation, comment and line end kept. Fails with "{key}: no such catch number" when a line
// names no number of the form.
Result<std::string> rewrite_tuning_text(std::string_view template_text, const Tune& tune);

// The text as the whole new file (a whole-file save: written beside it, then moved over it), its
// folder made when missing. Fails "no folder", or "{path}: {system error}".
Status write_through_part(const std::filesystem::path& target, std::string_view text);

// The marker's modification time when the game has taken in the file's present text: the marker
// is no older than the file and holds exactly the hash of its bytes. Nothing otherwise.
std::optional<std::filesystem::file_time_type> lever_applied(const std::filesystem::path& file);

// "defaults (no lever written yet)", "in Kelvane", "in Kelvane when it read it {n} min ago: is it
// still running?" or "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?".
std::string lever_status(const std::filesystem::path& tune_path);

// Writes the tune as the lever file (the shipped text rewritten), waits up to the read-back wait
// for the game to take it in, and gives the status line.
Result<std::string> write_lever_file(const LeverState& state, const Tune& tune);

// The tune a tuning file gives over the shipped defaults, held in range; fails "{path}: {reason}".
Result<Tune> load_tuning_path(const std::filesystem::path& path);

// The numbers in use: the shipped defaults while there is no lever file, else what it gives.
Result<Tune> tune_in_use(const LeverState& state);

// Looks every 100 ms until `done` says yes or the wait has passed; gives the last look's answer.
bool wait_for_game(std::chrono::nanoseconds wait, const std::function<bool()>& done);

// A file's text, at most the tuning file's cap, which must be UTF-8: fails with the system's
// words, "the file is over {n} bytes" or "the file is not valid UTF-8 text".
Result<std::string> read_lever_text(const std::filesystem::path& path);

}  // namespace kelvane
