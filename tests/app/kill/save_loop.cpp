// The child of the kill test: saves one player file over and over, alternating between two
// contents, with the game's own writers, until it is killed.
//   save_loop KIND FILE     KIND: settings, collection, catch-log, bait, saver
// It writes one byte to standard output once the first save is done. "saver" hands a stream of
// collection snapshots to the window's file saver, which saves them on its own thread.
#include <cstdio>
#include <string_view>

#include "app/bait_store.h"
#include "app/catch_log_file.h"
#include "app/player_files.h"
#include "kill_contents.h"
#include "platform/file_saver.h"
#include "settings/settings.h"

using namespace kelvane;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: save_loop KIND FILE\n", stderr);
    return 2;
  }
  const std::string_view kind = argv[1];
  const std::filesystem::path file = argv[2];
  if (kind == "saver") {
    FileSaver saver;
    for (unsigned n = 0;; ++n) {
      saver.save({file, collection_text(kill_collection(n % 2 == 1))});
      if (n == 0) {
        saver.drain();
        std::fputc('.', stdout);
        std::fflush(stdout);
      }
      if (auto failed = saver.take_failures(); !failed.empty()) {
        std::fprintf(stderr, "save_loop: %s\n", failed[0].reason.c_str());
        return 1;
      }
    }
  }
  for (unsigned n = 0;; ++n) {
    const bool second = n % 2 == 1;
    Status saved;
    if (kind == "settings") {
      saved = write_settings(file, kill_settings(second));
    } else if (kind == "collection") {
      saved = write_collection(file, kill_collection(second));
    } else if (kind == "catch-log") {
      saved = write_catch_log(file, kill_catch_log(second));
    } else if (kind == "bait") {
      saved = write_bait(file, kill_bait(second));
    } else {
      std::fprintf(stderr, "save_loop: no kind %s\n", argv[1]);
      return 2;
    }
    if (!saved) {
      std::fprintf(stderr, "save_loop: %s\n", saved.error().message.c_str());
      return 1;
    }
    // One byte after the first save tells the test the loop is running: a start-up slower than
    // the test's random wait would otherwise have every kill land before any save.
    if (n == 0) {
      std::fputc('.', stdout);
      std::fflush(stdout);
    }
  }
}
