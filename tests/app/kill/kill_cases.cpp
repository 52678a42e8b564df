/*
 * Builds the table the kill test runs through, one entry for each kind of save. An entry's text
 * function gives the two contents a file may hold after a kill, save_first puts the first of them
 * on disk, and reads asks the game's own reader about the result. The kind is passed on to the
 * child process to choose its writer, while the name is the file's name in the test's folder, so
 * the saver and collection entries differ in kind but share a name.
 */
#include "kill_cases.h"

#include "app/bait_store.h"
#include "app/catch_log_file.h"
#include "app/player_files.h"
#include "kill_contents.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "settings_file.h"

namespace kelvane {

namespace fs = std::filesystem;

// Reads at most 1 << 20 (1048576) bytes. A failed read and an absent file both give "(missing)",
// which matches neither of the contents the test accepts.
std::string kill_file_text(const fs::path& file) {
  auto read = read_file_capped(file, 1 << 20);
  return read && *read ? **read : std::string("(missing)");
}

std::vector<KillCase> kill_cases() {
  // The settings entry checks by a round trip: what was read is written out as text again and must
  // equal the file's bytes. The others ask whether their reader returned a value.
  return {
      KillCase{"settings", "settings",
               [](bool s) { return settings_text(kill_settings(s)); },
               [](const fs::path& f) { return settings_text(read_settings(f)) == kill_file_text(f); },
               [](const fs::path& f) { return write_settings(f, kill_settings(false)).has_value(); }},
      KillCase{"collection", "collection",
               [](bool s) { return collection_text(kill_collection(s)); },
               [](const fs::path& f) { return read_collection(f).has_value(); },
               [](const fs::path& f) { return write_collection(f, kill_collection(false)).has_value(); }},
      KillCase{"catch-log", "catch-log",
               [](bool s) { return catch_log_text(kill_catch_log(s)); },
               [](const fs::path& f) { return read_catch_log_file(f).has_value(); },
               [](const fs::path& f) { return write_catch_log(f, kill_catch_log(false)).has_value(); }},
      KillCase{"bait", "bait",
               [](bool s) { return bait_text(kill_bait(s)); },
               [](const fs::path& f) { return read_bait(kill_file_text(f), "bait").has_value(); },
               [](const fs::path& f) { return write_bait(f, kill_bait(false)).has_value(); }},
      // The saver's thread between the stream of snapshots and the disk changes nothing of that.
      KillCase{"saver", "collection",
               [](bool s) { return collection_text(kill_collection(s)); },
               [](const fs::path& f) { return read_collection(f).has_value(); },
               [](const fs::path& f) { return write_collection(f, kill_collection(false)).has_value(); }}};
}

}  // namespace kelvane
