#pragma once
// The prestige record: the runs the player closed by starting over, and how many start-overs there
// were. Its file's format (reading and writing it on disk, and the start-over itself, are the
// app's):
//
//   quorl prestige 1
//   count N
//   run ENDED FISH LEGENDS      one line per closed run, oldest first

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_file.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {

inline constexpr std::string_view prestige_file_name = "prestige";
inline constexpr std::size_t prestige_max_bytes = 65536;
inline constexpr std::uint32_t prestige_version = 1;
inline constexpr std::size_t max_prestige_runs = 500;

// One closed run.
struct Run {
  std::uint64_t ended = 0;    // Unix seconds
  std::uint32_t fish = 0;     // wild species caught in the run
  std::uint32_t legends = 0;  // of those, the legendary ones
  friend bool operator==(const Run&, const Run&) = default;
};

struct PrestigeRecord {
  std::vector<Run> runs;   // oldest first
  std::uint32_t count = 0;  // start-overs made; keeps rising while runs holds the last 500
  friend bool operator==(const PrestigeRecord&, const PrestigeRecord&) = default;
};

// The record of a file's bytes; the first fault ends the reading. `path` only names the file.
std::expected<PrestigeRecord, RecordRefusal> parse_prestige(std::string_view bytes, std::string_view path);

// The whole file as the writer makes it.
std::string prestige_text(const PrestigeRecord& record);

// The run that a start-over closes now: the wild species caught in the collection, and how many
// of them are legendary. Species outside the pool never count.
Run prestige_run_counts(const Collection& collection, std::span<const WildSpecies> pool, std::uint64_t now);

// The record after one more start-over: the count one up, the run appended, the last 500 kept.
PrestigeRecord next_prestige(const PrestigeRecord& record, const Run& run);

}  // namespace kelvane
