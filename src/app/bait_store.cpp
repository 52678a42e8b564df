/*
 * Reads, replaces and saves the bait file, and turns the outcome into what a run needs.
 * load_bait_for_run calls read_bait_file, which gives one of four outcomes; the two that start a
 * new record save it before returning, so bait is on only if that first save worked. The run gets
 * a path only together with a state.
 */
#include "app/bait_store.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/files.h"

namespace kelvane {

namespace {

// A new file in place of none or of a set-aside one; bait is off when it cannot be written.
template <class Outcome, class... Before>
BaitLoad written(const std::filesystem::path& path, BaitState state, Before&&... before) {
  if (auto saved = write_bait(path, state); !saved) return BaitOff{saved.error().message};
  // Braces fill the members in order, so whatever is passed as `before` must come ahead of
  // `state`: the kept path and message for BaitSetAside, nothing for BaitFresh.
  return Outcome{std::forward<Before>(before)..., std::move(state)};
}

}  // namespace

Status write_bait(const std::filesystem::path& path, const BaitState& state) {
  if (auto saved = save_file(path, bait_text(state)); !saved) return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

BaitLoad read_bait_file(const std::filesystem::path& path, std::uint64_t now, std::uint64_t& seed) {
  auto bytes = read_file_capped(path, bait_max_bytes + 1);
  // A read that worked but holds no bytes object means there is no file; a failed read goes on to
  // be set aside like a damaged file.
  if (bytes && !*bytes) return written<BaitFresh>(path, fresh_bait_state(seed, 1));
  std::string message;  // "{path}: {reason}"
  if (!bytes) {
    message = fmt::format("{}: {}", path.string(), bytes.error().message);
  } else {
    auto read = read_bait(**bytes, path.string());
    if (read) return BaitLoaded{*read};
    // Returns before set_aside_unreadable, so a later version's file keeps its name and contents.
    if (read.error().kind == RecordRefusal::Kind::LaterVersion) return BaitOff{read.error().message};
    message = std::move(read.error().message);
  }
  auto kept = set_aside_unreadable(path, now);
  // Stops here because writing a new record would replace the file that could not be moved.
  if (!kept) return BaitOff{fmt::format("{}, and it could not be kept ({}): bait is off this run", message, kept.error().message)};
  return written<BaitSetAside>(path, fresh_bait_state(seed, 0), *kept, message);
}

BaitForRun load_bait_for_run(const std::filesystem::path& folder, std::uint64_t run_seed, std::uint64_t now) {
  const std::filesystem::path path = folder / bait_file_name;
  std::uint64_t seed = run_seed ^ now;
  BaitForRun run;
  std::visit(
      [&](auto&& load) {
        using T = std::decay_t<decltype(load)>;
        if constexpr (std::is_same_v<T, BaitOff>) {
          run.notice = program_line(load.message);
        } else {
          run.state = load.state;
          run.path = path;
          if constexpr (std::is_same_v<T, BaitSetAside>) {
            run.notice =
                program_line(fmt::format("{}: kept as {}, starting the bait again", load.message, load.kept.string()));
          }
        }
      },
      read_bait_file(path, now, seed));
  return run;
}

}  // namespace kelvane
