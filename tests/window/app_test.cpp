/*
 * Checks the bookkeeping between play and what is kept: visitor state copied into the settings, a
 * landed catch booked into the collection and the log, and the frame clock held while the window
 * is hidden. The two settings functions return true only when they changed something, so a
 * repeated call with the same state returns false. The tests use plain state structs, a store that
 * counts its calls and a fake desktop whose clock is moved by hand, so no real window or waiting
 * is needed.
 */
#include "window/app.h"

#include <gtest/gtest.h>

#include "species/species_table.h"
#include "scene/scene_catch.h"
#include "window/app_settings.h"
#include "window/player_store.h"
#include "fake_desktop.h"
#include "visitors/visitor_clock.h"

namespace kelvane {
namespace {

TEST(KeepBanked, AnUnchangedBankWritesNothingAndAChangedOneOnce) {
  WildState visitors;
  visitors.kept_keys = {"lyretail-anthias"};
  Settings settings;
  settings.banked = {"lyretail-anthias"};
  EXPECT_FALSE(keep_banked(settings, visitors));

  visitors.kept_keys.emplace_back("mandarin-dragonet");
  EXPECT_TRUE(keep_banked(settings, visitors));
  EXPECT_EQ(settings.banked, (std::vector<std::string>{"lyretail-anthias", "mandarin-dragonet"}));
  EXPECT_FALSE(keep_banked(settings, visitors));  // a second end of the run finds it kept
}

TEST(SyncVisitorSettings, MirrorsTheVisitorsAndAnUnchangedStateWritesNothing) {
  WildState visitors;
  visitors.early_count = 2;
  // The visitors hold species ids while the settings hold slugs, so the mirror has to translate:
  // the id found here must come out as "whale-shark" again.
  visitors.draw.legends_seen = {find_species("whale-shark").value()};
  visitors.bank.emplace();
  Settings settings;
  EXPECT_TRUE(sync_visitor_settings(settings, visitors));
  EXPECT_EQ(settings.visitors, 2u);
  EXPECT_EQ(settings.legends_seen, std::vector<std::string>{"whale-shark"});
  EXPECT_TRUE(settings.bank);
  EXPECT_FALSE(sync_visitor_settings(settings, visitors));

  // Losing the bank counts as a change by itself, with the count and the legends left as they
  // were.
  visitors.bank.reset();
  EXPECT_TRUE(sync_visitor_settings(settings, visitors));
  EXPECT_FALSE(settings.bank);
}

// Stands in for the player's files: it hands back fixed snapshots and records each request. The
// log's length is taken at the call, so a recorded 1 proves the new entry was already in the log
// when its snapshot was made.
class CountingStore final : public PlayerStore {
 public:
  int collections = 0;
  std::vector<std::size_t> logs;  // the log's length at each save
  std::optional<FileSnapshot> collection_file(const Collection&) override {
    ++collections;
    return FileSnapshot{"/tmp/x/collection", "c"};
  }
  std::optional<FileSnapshot> catch_log_file(std::span<const CatchLogEntry> entries) override {
    logs.push_back(entries.size());
    return FileSnapshot{"/tmp/x/catches", "l"};
  }
};

TEST(BookCatch, ALandedCatchWritesTheCollectionAndTheLogABroughtOneNothing) {
  const std::uint64_t sp = find_species("whale-shark").value();
  const CatchLogEntry entry{std::string(species(sp).slug), 1'700'000'000, 412};
  struct Case {
    bool brought;
    bool has_store;
    int collections;
    std::vector<std::size_t> logs;
  };
  // Rows are brought, has_store, then the expected saves. A fresh catch with a store gives one
  // collection save and one log save of length 1. A brought catch gives none, and without a store
  // nothing is counted even in memory.
  for (const Case& c : std::vector<Case>{{false, true, 1, {1}}, {true, true, 0, {}}, {false, false, 0, {}}}) {
    CountingStore store;
    App app;
    app.saves.player = c.has_store ? &store : nullptr;
    LandedCatch landed{{sp, Variant::Normal}, 1'700'000'000, true, c.brought,
                       c.brought ? std::nullopt : std::optional<CatchLogEntry>(entry), {}};
    book_catch(app.saves, landed);
    EXPECT_EQ(store.collections, c.collections);
    EXPECT_EQ(store.logs, c.logs);
    const bool counted = !c.brought && c.has_store;
    EXPECT_EQ(variant_caught_count(app.saves.saved, sp, Variant::Normal), counted ? 1u : 0u);
    EXPECT_EQ(app.saves.catch_log.size(), counted ? 1u : 0u);
  }
}

// The saver hands the failures back; the UI thread says each with its file's line.
TEST(BookCatch, AFailedSaveSaysSoAndKeepsTheCatchForTheNextSave) {
  const std::uint64_t sp = find_species("whale-shark").value();
  CountingStore store;
  App app;
  // Every write fails with the same text, so the two messages expected below differ only in what
  // was being saved and its path.
  app.saves.saver = std::make_unique<FileSaver>([](const std::filesystem::path&, std::string_view) -> Status {
    return kelvane::fail("disk full");
  });
  app.saves.player = &store;
  testing::internal::CaptureStderr();
  book_catch(app.saves, {{sp, Variant::Normal}, 5, false, false, CatchLogEntry{std::string(species(sp).slug), 5, 300}, {}});
  settle_saves(app.saves, *app.session.events);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("kelvane: could not save the collection: /tmp/x/collection: disk full\n"), std::string::npos);
  EXPECT_NE(said.find("kelvane: could not save the catch log: /tmp/x/catches: disk full\n"), std::string::npos);
  // The entry outlives the failed write, so a later snapshot of the log still includes it.
  EXPECT_EQ(app.saves.catch_log.size(), 1u);
}

TEST(WindowNews, AnOccludedWindowStopsTheFramesAndShowingItAgainStartsTheirClockAfresh) {
  test::FakeDesktop desktop;
  desktop.window = true;
  App app;
  app.shell.desktop = &desktop;
  // An old frame time is set first, so that the restart after 30 s can be told from a value left
  // untouched.
  app.frame.pacing.last_frame_at = desktop.clock;
  window_news(app, WindowNews{std::nullopt, false, false});
  EXPECT_TRUE(app.frame.pacing.frames_stopped);
  EXPECT_FALSE(draw_frame(app));

  desktop.clock += std::chrono::seconds(30);
  window_news(app, WindowNews{std::nullopt, true, false});
  EXPECT_FALSE(app.frame.pacing.frames_stopped);
  EXPECT_EQ(app.frame.pacing.last_frame_at, desktop.clock);  // the 30 s hidden are no step for the fish
  EXPECT_EQ(app.frame.pacing.next_frame_at, desktop.clock);

  // Shown while already showing keeps the beat.
  desktop.clock += std::chrono::milliseconds(5);
  // Only the change from hidden to shown restarts the clock. Here last_frame_at stays 5 ms behind,
  // so that time still counts towards the next step.
  window_news(app, WindowNews{std::nullopt, true, false});
  EXPECT_EQ(app.frame.pacing.last_frame_at, desktop.clock - std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace kelvane
