#pragma once
// Bait worms: the seven kinds, which species each habitat kind lures, the saved record of the
// player's worms, the running worm session and the next chest's clock, and the bait file's text.
// Reading and saving the file on disk is app/'s (app/bait_file.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_file.h"
#include "catch/wild_pool.h"
#include "visitors/worm_kind.h"

namespace kelvane {

inline constexpr std::string_view bait_file_name = "bait";
inline constexpr std::size_t bait_max_bytes = 4096;
inline constexpr std::uint32_t most_worms = 999999;
inline constexpr std::uint64_t longest_bait_clock = 604800000;  // seven days in milliseconds

// "Plain", "Reef", ... as the player reads it ("{name} worm").
std::string_view kind_name(WormKind kind);

// The species, in index order, whose fact card matches a habitat kind (Reef, River, Coast, Ocean,
// Glow); nothing for Plain and Golden.
std::vector<std::uint64_t> species_of_kind(WormKind kind);

// What a worm session of the kind asks of the visitor draw.
VisitorRequest request_for_kind(WormKind kind);

struct BaitState {
  std::uint64_t session_clock = 0;    // ms gathered towards the session's next visitor
  std::uint32_t visits_left = 0;      // 1 to 10 while a session runs
  std::optional<WormKind> session_kind;   // none: no worm in use
  std::uint64_t chest_clock = 0;      // ms until the next chest
  std::array<std::uint32_t, worm_kind_count> held{};  // by kind
  bool chest_waiting = false;
  bool operator==(const BaitState&) const = default;
};

// 7,200,000 ms and up to an hour more: one output of the splitmix64 stream.
std::uint64_t fresh_chest_clock(std::uint64_t& stream);

// No session, a fresh chest clock, `plain` plain worms and no others, no chest.
BaitState fresh_bait_state(std::uint64_t& stream, std::uint32_t plain);

// The file's text. A later version is a LaterVersion refusal whose message is the whole
// "{path}: version {text}, from a later Kelvane: bait is off this run"; anything else unusable is
// Damaged, "{path}: {reason}".
std::expected<BaitState, RecordRefusal> read_bait(std::string_view bytes, std::string_view path);

// The whole file as version 2 writes it; the reader takes back everything it writes.
std::string bait_text(const BaitState& state);

}  // namespace kelvane
