/*
 * Keeps named copies of the tuning, carries a tuning into a source checkout and asks the running
 * lab for a fish. Presets pass through the same Tune type as the lever file, so loading one means
 * parsing it and writing its numbers out again. Promotion refuses playtest-only numbers first,
 * then rewrites the checkout's text in memory and proves that it reads back before saving it. The
 * lab request is a file exchange: a numbered request goes out, and only a marker that starts with
 * the same number counts as its answer.
 */
#include "remote/catch_lever_presets.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <system_error>
#include <vector>

#include <fmt/ranges.h>

#include "base/assets.h"
#include "base/capped_value.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/utf8.h"
#include "catch/fight_words.h"
#include "catch/wild_pool.h"
#include "platform/files.h"
#include "session/folder_entries.h"
#include "tuning/live_tune.h"
#include "tuning/overlay.h"
#include "tuning/tune_text.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t preset_name_max = 32;
constexpr std::string_view preset_ending = ".toml";

// Where a checkout's program and its tests are, for the texts that send the tester there.
constexpr std::string_view release_build_path = "build/kelvane";
constexpr std::string_view test_command = "scripts/test";

bool is_preset_name(std::string_view name) {
  if (name.empty() || name.size() > preset_name_max) return false;
  // The ranges are compared byte by byte, so the locale has no say and a dot, a slash or a byte of
  // a non-ASCII letter is refused: "hard-2" passes, "Hard" and "a.b" do not.
  return std::ranges::all_of(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// The numbers of a preset, or of the lever file when no name is given.
Result<Tune> numbers_named(const LeverState& state, std::string_view name) {
  if (name.empty()) return tune_in_use(state);
  auto path = preset_path(state.presets_folder, name);
  if (!path) return std::unexpected(std::move(path.error()));
  return load_tuning_path(*path);
}

// Whether any number whose value path starts with the prefix differs between the two tunings.
bool group_differs(const Tune& a, const Tune& b, std::string_view prefix) {
  const CatchForm left = tune_to_json(a);
  const CatchForm right = tune_to_json(b);
  for (const auto& [path, number] : left) {
    // The lookup gives an optional, so a path the right side lacks also counts as a difference.
    // The walk follows the paths of the first tuning.
    if (path.starts_with(prefix) && find_value_path(right, path) != number) return true;
  }
  return false;
}

std::string preset_listing(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be read (as before the first save) lists nothing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (auto name = preset_entry(FolderItem{it->path()})) names.push_back(std::move(*name));
  }
  std::ranges::sort(names);
  // unique drops only neighbours that are equal, so it needs the sort before it.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return fmt::format("presets: {}", fmt::join(names, " "));
}

// Nanoseconds since the epoch; 1 when the clock reads earlier.
std::uint64_t request_number() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return ns > 0 ? static_cast<std::uint64_t>(ns) : 1;
}

}  // namespace

Result<fs::path> preset_path(const fs::path& presets_folder, std::string_view name) {
  if (!is_preset_name(name)) {
    return fail("a preset name is lower-case letters, digits and dashes, not {}", quoted_found_text(capped_value(name)));
  }
  return presets_folder / (std::string(name) + std::string(preset_ending));
}

Result<std::string> catch_save(const LeverState& state, std::string_view name) {
  auto path = preset_path(state.presets_folder, name);
  if (!path) return std::unexpected(std::move(path.error()));
  // Looked up before the write, since afterwards the file is there either way and "saved" could
  // not be told from "replaced".
  const bool existed = !path_is_missing(*path);
  auto tune = tune_in_use(state);
  if (!tune) return std::unexpected(std::move(tune.error()));
  // The shipped text is the base and the numbers in use are put into it, which makes the preset a
  // whole tuning file and not a list of changes.
  auto text = rewrite_tuning_text(builtin_asset(shipped_tuning_path), *tune);
  if (!text) return std::unexpected(std::move(text.error()));
  if (auto written = write_through_part(*path, *text); !written) return std::unexpected(written.error());
  return fmt::format("{} {}", existed ? "replaced" : "saved", name);
}

Result<std::string> catch_load(const LeverState& state, std::string_view name) {
  if (name.empty()) return preset_listing(state.presets_folder);
  auto path = preset_path(state.presets_folder, name);
  if (!path) return std::unexpected(std::move(path.error()));
  // The preset is parsed before the lever file is touched, so one that cannot be read leaves the
  // numbers in use as they are.
  auto tune = load_tuning_path(*path);
  if (!tune) return std::unexpected(std::move(tune.error()));
  auto status = write_lever_file(state, *tune);
  if (!status) return std::unexpected(std::move(status.error()));
  return fmt::format("loaded {}; {}", name, *status);
}

Result<std::string> catch_promote(const LeverState& state, std::string_view name) {
  auto tune = numbers_named(state, name);
  if (!tune) return std::unexpected(std::move(tune.error()));
  // These refusals come before the checkout is looked for, so they hold wherever the program runs.
  // Either profile field being nonzero is enough.
  if (tune->profiles != 0 || tune->profiles_calm_trial != 0) {
    return fail("profiles are a playtest lever and never ship: catch_set profiles=0 first");
  }
  // Measured against the defaults built into this program, not against the checkout's file.
  if (group_differs(*tune, shipped_tune(), "far.")) {
    return fail("the far darters' numbers are a playtest lever and never ship: catch_reset, or set far.* back first");
  }
  if (!state.checkout) return fail("no Kelvane checkout: run the Kelvane built in one ({})", release_build_path);

  const fs::path target = *state.checkout / shipped_tuning_path;
  const std::string shown = target.string();
  auto old_text = read_lever_text(target);
  if (!old_text) return fail("{}: {}", shown, old_text.error().message);
  // The base is the checkout's own text, unlike in catch_save, because that file may have moved on
  // from the text built into this program.
  auto new_text = rewrite_tuning_text(*old_text, *tune);
  if (!new_text) return std::unexpected(std::move(new_text.error()));
  // The new text is parsed again while it is still only in memory; if it fails to parse or gives
  // other numbers, the function returns before the save.
  auto back = overlay_tuning_text(*new_text);
  if (!back || !compare_tunes(back->tune, *tune)) {
    return fail("{} would not read back as these numbers, so it is left as it was", shown);
  }

  const std::vector<TuningEntry> before = tuning_entries(*old_text);
  const std::vector<TuningEntry> after = tuning_entries(*new_text);
  std::vector<std::string> changes;
  // Old and new lines are paired by position, which counts on the rewrite keeping the lines in
  // order; the smaller size keeps the index inside both lists. A fill raised from 8 to 9 is told
  // as "hard.fill 8→9".
  for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i].value != after[i].value) {
      changes.push_back(fmt::format("{} {}\u2192{}", before[i].key, before[i].value, after[i].value));
    }
  }
  if (changes.empty()) return fmt::format("{} already has these numbers", shown);
  // Through a whole-file save, so a failed write never leaves the checkout half a file.
  if (auto written = write_through_part(target, *new_text); !written) return std::unexpected(written.error());
  return fmt::format("{}: {}. Commit it on a branch and run {}; the next build ships it.", shown,
                     fmt::join(changes, ", "), test_command);
}

Result<std::string> lab_fish(const LeverState& state, std::string_view species, std::string_view pattern) {
  // Each part is checked only when given, and at least one must be. A bad name fails here, before
  // a request is written.
  if (!species.empty()) {
    if (auto found = find_wild_species(species); !found) return std::unexpected(std::move(found.error()));
  } else if (pattern.empty()) {
    return fail("name a species, a pattern, or both: species=trout pattern=zigzag");
  }
  if (!pattern.empty() && !parse_personality(pattern)) {
    return fail("no pattern {}: dart, double, zigzag, dive, glide, reverse or tailflip",
                quoted_found_text(capped_value(pattern)));
  }

  const std::uint64_t seq = request_number();
  // The request sits beside the lever file wherever that is: playtest/tune.toml gives
  // playtest/lab_fish.toml.
  const fs::path request = fs::path(state.tune_path).replace_filename("lab_fish.toml");
  // All three keys are written even when the species or the pattern was left out.
  const std::string text = fmt::format("seq = {}\nspecies = {}\npattern = {}\n", seq, quoted_found_text(species),
                                       quoted_found_text(pattern));
  if (auto written = write_through_part(request, text); !written) return std::unexpected(written.error());

  (void)wait_for_game(state.read_back_wait,
                      [&] { return read_lab_answer(request, seq).kind != LabAnswer::Kind::Pending; });
  // The wait's own result is dropped and the marker read once more, so an answer that lands just
  // as the wait ends still counts.
  LabAnswer answer = read_lab_answer(request, seq);
  switch (answer.kind) {
    case LabAnswer::Kind::Applied: return "in the lab: " + answer.text;
    case LabAnswer::Kind::Refused: return fail(std::move(answer.text));
    case LabAnswer::Kind::Pending: break;
  }
  // No answer in time is a success with a hint, not a failure: the request stays on disk.
  return "asked; not in the lab yet: is it running with KELVANE_PLAYTEST=1 and --catch-lab?";
}

LabAnswer read_lab_answer(const fs::path& request, std::uint64_t seq) {
  auto marker = read_lever_text(applied_marker_path(request));
  if (!marker) return {};
  std::string_view text = trim_unicode(*marker);
  // The space after the number is part of the match, so request 12 does not take "123 ok trout" as
  // its answer. A marker holding the number alone stays pending too.
  const std::string prefix = fmt::format("{} ", seq);
  if (!text.starts_with(prefix)) return {};
  text.remove_prefix(prefix.size());
  auto cut = cut_first(text, ' ');
  // With a single word after the number there is no text to split off, so the word itself becomes
  // the refusal: "12 busy" is refused with "busy".
  if (!cut) return {LabAnswer::Kind::Refused, std::string(text)};
  // Any first word but "ok" is a refusal, and that word is dropped: "12 ok trout" is applied with
  // the text "trout".
  return {cut->first == "ok" ? LabAnswer::Kind::Applied : LabAnswer::Kind::Refused, std::string(cut->second)};
}

}  // namespace kelvane
