/*
 * Gives the tuning tests two independent records of the shipped numbers, one written in C++ and
 * one kept as a dump file, so that neither the TOML reader nor the member tables are checked
 * against themselves. For faulty or reordered input, tests take the shipped text and pass it
 * through `edit`, often several times in a row. For tests that walk over members, the golden dump
 * is split by dump_entries into table, key and value. The helpers report trouble through gtest, so
 * it counts against the test that called them.
 */
#pragma once
// Shared by the tuning tests: the shipped values written out by hand, text edits of the shipped
// text, and the golden dump of the shipped tuning with a reader of its keys and values.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "build_paths.h"
#include "base/assets.h"
#include "temp_folder.h"
#include "tuning/tune.h"

namespace kelvane::testing_support {

// Every shipped number, as the shipped-values tables list them.
inline Tune expected_shipped_tune() {
  Tune t;
  t.zone = 24.0f;
  t.ring_size = 38.0f;
  t.ring = 0.0f;
  t.near = 0.2f;
  t.fill = 1.5f;
  t.rearm = 0.28f;
  t.attempt = 0.25f;
  t.albino = 0.5f;
  t.profiles = 0;
  t.profiles_calm_trial = 0;
  // All 42 members are named on purpose: one left out would silently take its default. C++ also
  // wants designated initializers in declaration order, so a member moved in Fight has to be moved
  // in these six tables too.
  t.beginner = Fight{.darts = 1, .first = 0.6f, .last = 0.6f, .tire = 1.0f, .last_shed = 0.05f,
                 .last_after = 0.4f, .top = 2.5f, .surge = 1.0f, .shed = 0.05f, .cool = 0.3f,
                 .fill = 4.0f, .drain = 8.0f, .grace = 160.0f, .close = 0.83f, .struggle_at = 0.85f,
                 .struggle_pace = 0.2f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.25f, .open_pace = 0.15f, .open_for = 0.3f, .extra_every = 0.0f,
                 .tug = 0.5f, .tug_every = 1.6f, .tug_for = 0.4f, .tell = 0.0f, .rise_from = 1.0f,
                 .run_tell = 0.0f, .run_top = 1.0f, .run_for = 0.0f, .run_at = 0.0f,
                 .spent_pace = 0.0f, .spent_fill = 1.0f, .linger = 0.0f, .phases = 0, .phase_at = 0.0f,
                 .phase2_speed = 0.0f, .phase2_darts = 0, .phase2_cool = 0.0f, .phase2_shed = 0.0f,
                 .burst = 0.0f, .burst_for = 0.0f};
  t.easy = Fight{.darts = 4, .first = 0.45f, .last = 0.9f, .tire = 1.15f, .last_shed = 0.3f,
                 .last_after = 0.4f, .top = 4.0f, .surge = 1.0f, .shed = 0.12f, .cool = 0.3f,
                 .fill = 3.6f, .drain = 5.5f, .grace = 100.0f, .close = 0.83f, .struggle_at = 0.85f,
                 .struggle_pace = 0.25f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.3f, .open_pace = 0.15f, .open_for = 0.3f, .extra_every = 12.0f,
                 .tug = 0.6f, .tug_every = 1.4f, .tug_for = 0.4f, .tell = 0.0f, .rise_from = 1.0f,
                 .run_tell = 0.0f, .run_top = 1.0f, .run_for = 0.0f, .run_at = 0.0f,
                 .spent_pace = 0.0f, .spent_fill = 1.0f, .linger = 0.0f, .phases = 0, .phase_at = 0.0f,
                 .phase2_speed = 0.0f, .phase2_darts = 0, .phase2_cool = 0.0f, .phase2_shed = 0.0f,
                 .burst = 0.0f, .burst_for = 0.0f};
  t.medium = Fight{.darts = 6, .first = 0.35f, .last = 0.9f, .tire = 1.15f, .last_shed = 0.3f,
                 .last_after = 0.4f, .top = 4.5f, .surge = 1.0f, .shed = 0.18f, .cool = 0.3f,
                 .fill = 4.8f, .drain = 4.6f, .grace = 90.0f, .close = 0.88f, .struggle_at = 0.9f,
                 .struggle_pace = 0.3f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.35f, .open_pace = 0.15f, .open_for = 0.3f, .extra_every = 10.0f,
                 .tug = 0.7f, .tug_every = 1.3f, .tug_for = 0.4f, .tell = 0.0f, .rise_from = 1.0f,
                 .run_tell = 0.0f, .run_top = 1.0f, .run_for = 0.0f, .run_at = 0.0f,
                 .spent_pace = 0.0f, .spent_fill = 1.0f, .linger = 0.0f, .phases = 0, .phase_at = 0.0f,
                 .phase2_speed = 0.0f, .phase2_darts = 0, .phase2_cool = 0.0f, .phase2_shed = 0.0f,
                 .burst = 0.0f, .burst_for = 0.0f};
  t.hard = Fight{.darts = 6, .first = 0.4f, .last = 0.9f, .tire = 1.15f, .last_shed = 0.3f,
                 .last_after = 0.4f, .top = 6.5f, .surge = 1.0f, .shed = 0.25f, .cool = 0.3f,
                 .fill = 3.8f, .drain = 6.0f, .grace = 160.0f, .close = 0.93f, .struggle_at = 0.88f,
                 .struggle_pace = 0.4f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.35f, .open_pace = 0.18f, .open_for = 0.3f, .extra_every = 9.0f,
                 .tug = 0.8f, .tug_every = 1.2f, .tug_for = 0.4f, .tell = 0.0f, .rise_from = 1.0f,
                 .run_tell = 0.0f, .run_top = 1.0f, .run_for = 0.0f, .run_at = 0.0f,
                 .spent_pace = 0.0f, .spent_fill = 1.0f, .linger = 0.0f, .phases = 0, .phase_at = 0.0f,
                 .phase2_speed = 0.0f, .phase2_darts = 0, .phase2_cool = 0.0f, .phase2_shed = 0.0f,
                 .burst = 0.0f, .burst_for = 0.0f};
  // The one fight with a `surge` other than 1.0. From here on `rise_from` is 0.5 instead of 1.0.
  t.epic = Fight{.darts = 8, .first = 0.4f, .last = 0.9f, .tire = 1.15f, .last_shed = 0.3f,
                 .last_after = 0.4f, .top = 7.0f, .surge = 1.5f, .shed = 0.2f, .cool = 0.3f,
                 .fill = 4.2f, .drain = 4.0f, .grace = 120.0f, .close = 0.96f, .struggle_at = 0.87f,
                 .struggle_pace = 0.5f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.35f, .open_pace = 0.2f, .open_for = 0.3f, .extra_every = 9.0f,
                 .tug = 0.9f, .tug_every = 1.1f, .tug_for = 0.4f, .tell = 0.0f, .rise_from = 0.5f,
                 .run_tell = 0.0f, .run_top = 1.0f, .run_for = 0.0f, .run_at = 0.0f,
                 .spent_pace = 0.0f, .spent_fill = 1.0f, .linger = 0.0f, .phases = 0, .phase_at = 0.0f,
                 .phase2_speed = 0.0f, .phase2_darts = 0, .phase2_cool = 0.0f, .phase2_shed = 0.0f,
                 .burst = 0.0f, .burst_for = 0.0f};
  // The one fight with non-zero `tell`, `run_for`, `linger` and phase numbers. `phases` is still
  // 0, so the phase numbers have to be kept and written even though none is counted.
  t.fierce = Fight{.darts = 10, .first = 0.4f, .last = 0.9f, .tire = 1.1f, .last_shed = 0.25f,
                 .last_after = 0.4f, .top = 5.5f, .surge = 1.0f, .shed = 0.2f, .cool = 0.3f,
                 .fill = 6.4f, .drain = 5.0f, .grace = 120.0f, .close = 0.97f, .struggle_at = 0.86f,
                 .struggle_pace = 0.55f, .struggle_burst = 0.45f, .struggle_gap = 0.6f,
                 .struggle_turn = 0.35f, .open_pace = 0.2f, .open_for = 0.3f, .extra_every = 8.0f,
                 .tug = 1.0f, .tug_every = 1.0f, .tug_for = 0.4f, .tell = 0.3f, .rise_from = 0.5f,
                 .run_tell = 0.7f, .run_top = 1.6f, .run_for = 2.2f, .run_at = 0.5f,
                 .spent_pace = 0.22f, .spent_fill = 1.2f, .linger = 1.0f, .phases = 0,
                 .phase_at = 0.5f, .phase2_speed = 1.3f, .phase2_darts = 1, .phase2_cool = 0.15f,
                 .phase2_shed = 0.05f, .burst = 110.0f, .burst_for = 0.9f};
  t.dart = Moves{.keep = 0.7f, .top = 1.0f, .drain = 1.0f};
  t.double_ = Moves{.keep = 0.55f, .top = 0.75f, .drain = 1.0f};
  t.zigzag = Moves{.keep = 0.5f, .top = 0.8f, .drain = 1.0f};
  t.dive = Moves{.keep = 0.5f, .top = 0.9f, .drain = 1.0f};
  // The only moves whose `drain` is not 1.0.
  t.glide = Moves{.keep = 0.45f, .top = 0.85f, .drain = 1.15f};
  t.reverse = Moves{.keep = 0.1f, .top = 0.85f, .drain = 1.0f};
  t.tailflip = Moves{.keep = 0.05f, .top = 1.0f, .drain = 1.0f};
  t.landing = Landing{.splash_for = 0.6f, .splash = 44.0f, .form_for = 0.3f, .pop_delay = 0.1f,
                      .pop_for = 0.25f, .hold_for = 3.0f, .break_for = 0.8f, .fade_for = 0.4f};
  t.focus = Focus{.window = 0.25f, .ramp = 1.2f, .floor = 0.35f, .frost_from = 0.7f};
  // `bubbles`, `shards` and `rattles` are counts and take whole numbers; the rest are floats.
  t.effects = Effects{.bubbles = 16, .shards = 8, .shard_fly = 28.0f, .shards_for = 0.45f,
                      .flash_for = 0.35f, .flash_strength = 1.0f, .rattles = 3, .rattle_from = 0.84f,
                      .rattle_every = 0.22f, .rattle_shake = 0.55f, .rattle_swing = 4.0f};
  t.far = Far{.tell = 0.0f, .long_ = 1.0f, .shed = 1.0f, .drain = 1.0f, .grace = 1.0f, .linger = 0.0f};
  return t;
}

// Returns a string of its own, which callers may change without touching the built-in asset.
inline std::string shipped_text() { return std::string(builtin_asset("tools/catch-tune.toml")); }

// The text with the first `from` after the line "[table]" (from the start for an empty table name)
// replaced by `to`; the test fails when there is no such text.
inline std::string edit(std::string text, std::string_view table, std::string_view from, std::string_view to) {
  std::size_t start = 0;
  if (!table.empty()) {
    // The header is searched with a newline on both sides, so it has to fill its line and cannot
    // be the first line of the text.
    start = text.find("\n[" + std::string(table) + "]\n");
    // EXPECT notes the failure without leaving the function, so the text goes back unchanged and
    // the calling test runs on.
    EXPECT_NE(start, std::string::npos) << table;
    if (start == std::string::npos) return text;
  }
  // The search runs to the end of the text and not only of the table, so `from` has to stand in
  // the named table, or a like line in a later one is changed. It is a plain text match: include
  // enough of the line to tell `burst = ` from `struggle_burst = `.
  std::size_t at = text.find(from, start);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.replace(at, from.size(), to);
}

// A file kept beside these tests, whole.
inline std::string test_file(std::string_view name) {
  // Built from the source folder, so the file is found whatever folder the tests are run from.
  return file_bytes(std::filesystem::path(kelvane::test::source_dir()) / "tests" / "tuning" / name);
}

// The dump of the shipped tuning, kept as a file: it names every member of every table in order, so
// the key lists the tests walk come from it and not from the member tables under test.
inline std::string golden_shipped_dump() { return test_file("shipped_tune.dump"); }

// One number of a dump: its table ("" at the top level), its key and its text.
struct DumpEntry {
  std::string table;
  std::string key;
  std::string value;
};

// The numbers of a whole-tuning dump, in its order. Tables nest one deep.
inline std::vector<DumpEntry> dump_entries(std::string_view dump) {
  // Eats the dump from the front, one piece a turn: a separator, the end of a table, the start of
  // a table, or a number. `table` remembers where the numbers belong. From "far: Far { tell: 0.0,
  // long: 1.0 }" it makes far/tell/0.0 and far/long/1.0.
  std::vector<DumpEntry> out;
  std::string table;
  constexpr std::string_view open = "Tune { ";
  EXPECT_TRUE(dump.starts_with(open) && dump.ends_with(" }")) << dump;
  // Takes off "Tune { " and the last " }", so that each " }" met in the loop closes a nested
  // table.
  dump = dump.substr(open.size(), dump.size() - open.size() - 2);
  while (!dump.empty()) {
    if (dump.starts_with(", ")) {
      dump.remove_prefix(2);
      continue;
    }
    if (dump.starts_with(" }")) {
      // Back at the top level: numbers after this belong to no table until another one opens.
      table.clear();
      dump.remove_prefix(2);
      continue;
    }
    std::size_t colon = dump.find(": ");
    // Nothing can be taken off the front without a key, so the loop would never end if it went on.
    if (colon == std::string_view::npos) {
      ADD_FAILURE() << "no key at: " << dump;
      break;
    }
    std::string key(dump.substr(0, colon));
    dump.remove_prefix(colon + 2);
    std::size_t space = dump.find(' ');
    // A record's type name is followed by " { ", a number by a comma or a brace. For "Far { tell:
    // 0.0" the key `far` becomes the table and the name and brace are skipped; for "24.0,
    // ring_size" the first space is followed by the next key, so it is a number.
    if (space != std::string_view::npos && dump.substr(space).starts_with(" { ")) {
      table = key;
      dump.remove_prefix(space + 3);
      continue;
    }
    // The number ends at the nearer of the two marks. A mark that is not found gives npos, the
    // largest value, so min picks the other one.
    std::size_t end = std::min(dump.find(", "), dump.find(" }"));
    out.push_back({table, key, std::string(dump.substr(0, end))});
    // With neither mark left, `end` is npos and the number was the rest of the dump. remove_prefix
    // must not go past the end, hence the bound.
    dump.remove_prefix(std::min(end, dump.size()));
  }
  return out;
}

}  // namespace kelvane::testing_support
