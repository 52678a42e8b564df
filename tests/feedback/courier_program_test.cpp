/*
 * Runs the built game under a virtual display against a local HTTPS server, and checks how it
 * treats reports left in its outbox and when it asks for updates. Each test prepares a data
 * folder, passes the server's address and certificate through the environment, and gives
 * run_unread a condition to wait for and SIGTERM to end with. Afterwards it compares the server's
 * request log with the files on disk and, in some tests, with kelvane.log. The settings file must
 * exist before the run wherever an update check is expected, since its absence marks a first run.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "feedback/courier.h"
#include "feedback/https_test_server.h"
#include "settings/settings.h"
#include "temp_folder.h"
#include "unread_runner.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : digest) {
    // The high half of the byte goes first, so 0x5e becomes "5e", the same lower-case form the
    // server logs.
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

int count_path(const std::vector<LoggedRequest>& requests, std::string_view path) {
  int count = 0;
  for (const auto& request : requests) count += request.path == path;
  return count;
}

// A data folder of a run that is not the first, holding a report the last run could not post.
fs::path folder_with_report(const fs::path& folder, const std::string& report) {
  fs::create_directories(folder / "feedback" / "outbox");
  // Saved settings are what make this a later run; AFirstRunDoesNotCheckForUpdates leaves them out
  // on purpose.
  EXPECT_TRUE(write_settings(folder / "settings", Settings{}));
  // The part after the dash must equal the id inside the report, or the courier sets the entry
  // aside instead of posting it.
  const fs::path file = folder / "feedback" / "outbox" / "000000000001-5eed.json";
  write_file_bytes(file, report);
  return file;
}

// With -a, xvfb-run looks for a free display number, so runs side by side do not collide.
std::vector<std::string> window_run() { return {"/usr/bin/xvfb-run", "-a", kelvane::test::kelvane_binary()}; }

// Waits a few seconds into a run that has opened its log (a sign the window run has started).
std::function<bool()> settled(const fs::path& folder) {
  // The start time is shared through a pointer because std::function may copy the lambda; each
  // copy then measures from the same moment. It stays empty until the log file is first seen, and
  // the condition is false until then.
  auto since = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
  return [folder, since] {
    if (!*since && fs::exists(folder / "kelvane.log")) *since = std::chrono::steady_clock::now();
    return *since && std::chrono::steady_clock::now() - **since > 4s;
  };
}

TEST(CourierProgram, TheWindowRunPostsTheOutboxAndChecksForUpdatesOnceADay) {
  TempFolder home;
  HttpsTestServer server(home.path(), R"({"/v1/report":[{"echo_id":true}],)"
                                      R"("/latest":[{"body":"{\"version\":\"0.6.0\",\"note\":\"Eels!\"}"}]})");
  ASSERT_TRUE(server.started());
  const fs::path state = home.path() / "state";
  const std::string report = R"({"id":"5eed","kind":"idea","text":"more eels"})";
  const fs::path file = folder_with_report(state, report);
  // KELVANE_PLAYTEST must be set for the endpoint variables to count;
  // OutsideTestModeTheEndpointSwitchIsNotRead covers the run without it.
  const std::vector<std::string> env{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(),
                                     "KELVANE_ENDPOINT=" + server.base(),
                                     "KELVANE_ENDPOINT_CA=" + server.ca().string()};
  // Posting and the update check may finish in either order, so the run goes on until both have
  // left their trace.
  run_unread(window_run(), home.path(), env,
             [&] { return !fs::exists(file) && count_path(server.requests(), "/latest") > 0; }, SIGTERM);
  EXPECT_FALSE(fs::exists(file));
  auto requests = server.requests();
  ASSERT_EQ(count_path(requests, "/v1/report"), 1);
  ASSERT_EQ(count_path(requests, "/latest"), 1);
  for (const auto& request : requests) {
    EXPECT_EQ(request.user_agent, kelvane_user_agent());
    if (request.path != "/v1/report") continue;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.sha256, sha256_hex(report));
  }
  // A non-zero value here is what keeps the second run from checking again.
  EXPECT_NE(read_settings(state / "settings").update_checked, 0u);

  // The same day again: no check.
  run_unread(window_run(), home.path(), env, settled(state), SIGTERM);
  // The server's log spans both runs, so one request in total means the second made none.
  EXPECT_EQ(count_path(server.requests(), "/latest"), 1);
}

// An outbox entry larger than any report the game writes is set aside unread and never posted; a
// report the relay refuses goes into a folder only this user can open.
TEST(CourierProgram, AnOversizedEntryIsSetAsideAndARefusedReportIsKeptPrivately) {
  TempFolder home;
  HttpsTestServer server(home.path(), R"({"/v1/report":[{"status":413}]})");
  ASSERT_TRUE(server.started());
  const fs::path state = home.path() / "state";
  const fs::path refused_report = folder_with_report(state, R"({"id":"5eed","kind":"idea","text":"eels"})");
  const fs::path outbox = refused_report.parent_path();
  // Sparse: the size is there, the disk is not used.
  const fs::path big = outbox / "000000000000-b16.json";
  write_file_bytes(big, "");
  // 28 MiB is 29360128 bytes, one MiB above the 28311552 named in the log line below. The entry's
  // number also sorts before the report's, so the pass has to get past it to reach the report.
  fs::resize_file(big, std::uintmax_t{28} << 20);
  const fs::path refused = outbox / "refused";
  run_unread(window_run(), home.path(),
             {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(), "KELVANE_ENDPOINT=" + server.base(),
              "KELVANE_ENDPOINT_CA=" + server.ca().string()},
             [&] { return fs::exists(refused / refused_report.filename()) && !fs::exists(big); }, SIGTERM);
  EXPECT_FALSE(fs::exists(big));
  // The refused folder is for reports the relay turned down; an entry that was never posted stays
  // in the outbox under a new name.
  EXPECT_FALSE(fs::exists(refused / big.filename()));
  const auto requests = server.requests();
  ASSERT_EQ(count_path(requests, "/v1/report"), 1);
  for (const auto& request : requests) {
    if (request.path == "/v1/report") {
      EXPECT_EQ(request.length, file_bytes(refused / refused_report.filename()).size());
    }
  }
  // Masking with perms::all drops the set-id and sticky bits, leaving 0700 as the only accepted
  // result.
  EXPECT_EQ(fs::status(refused).permissions() & fs::perms::all, fs::perms::owner_all);
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(outbox))
    if (entry.path().filename().string().starts_with("000000000000-b16.unreadable-")) aside.push_back(entry.path());
  // The text after ".unreadable-" is not known beforehand, hence the search by prefix. Exactly one
  // match also shows that the entry was not set aside twice.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), std::uintmax_t{28} << 20);
  const std::string log = file_bytes(state / "kelvane.log");
  EXPECT_NE(log.find("kelvane: " + big.string() + ": over 28311552 bytes: kept as " + aside[0].string() +
                     ", not posted\n"),
            std::string::npos)
      << log;
}

// Only a report this user's saver wrote is posted: an entry that is a link (here to a file outside
// the data folder, holding what reads as a report of the entry's id), a file others may write, or a
// text that is no report of the id its name gives is set aside unposted and the file it names is left
// as it was.
TEST(CourierProgram, AnEntryLinkedOutOrNotAReportOfItsNameIsSetAsideUnposted) {
  TempFolder home;
  HttpsTestServer server(home.path(), R"({"/v1/report":[{"echo_id":true}]})");
  ASSERT_TRUE(server.started());
  const fs::path state = home.path() / "state";
  const std::string report = R"({"id":"5eed","kind":"idea","text":"more eels"})";
  const fs::path posted = folder_with_report(state, report);
  const fs::path outbox = posted.parent_path();
  const fs::path outside = home.path() / "private.json";
  const std::string secret = R"({"id":"11ed","kind":"bug","text":"words of a file elsewhere"})";
  write_file_bytes(outside, secret);
  // Each row breaks one rule and keeps the others, so its reason in the log can only come from
  // that rule. For instance, 5ba7ed has a matching id and a valid body and fails on its
  // permissions alone, while a11 is a well-formed report whose id is a12.
  const struct {
    std::string name;
    std::string body;  // none: a link to the file outside
    std::string why;
  } planted[] = {
      {"000000000002-11ed.json", "", "a link, or a file others may write"},
      {"000000000003-5ba7ed.json", R"({"id":"5ba7ed","kind":"bug","text":"shared"})",
       "a link, or a file others may write"},
      {"000000000004-a11.json", R"({"id":"a12","kind":"bug","text":"misnamed"})",
       "not a report of the id its name gives"},
      {"000000000005-b0d.json", "words that are no report", "not a report of the id its name gives"},
  };
  for (const auto& p : planted) {
    if (p.body.empty()) {
      fs::create_symlink(outside, outbox / p.name);
    } else {
      write_file_bytes(outbox / p.name, p.body);
    }
  }
  // The write bits are added after the file exists, because a umask may strip them at creation.
  // The index ties this line to the second row, so keep the two together when reordering the
  // table.
  fs::permissions(outbox / planted[1].name, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
  run_unread(window_run(), home.path(),
             {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(), "KELVANE_ENDPOINT=" + server.base(),
              "KELVANE_ENDPOINT_CA=" + server.ca().string()},
             [&] {
               if (fs::exists(posted)) return false;
               // symlink_status looks at the entry itself. A plain exists would follow the link to
               // the outside file and answer for that instead.
               for (const auto& p : planted)
                 if (fs::exists(fs::symlink_status(outbox / p.name))) return false;
               return true;
             },
             SIGTERM);
  const auto requests = server.requests();
  ASSERT_EQ(count_path(requests, "/v1/report"), 1);
  for (const auto& request : requests) {
    if (request.path == "/v1/report") {
      EXPECT_EQ(request.sha256, sha256_hex(report));
    }
  }
  EXPECT_EQ(file_bytes(outside), secret);
  const std::string log = file_bytes(state / "kelvane.log");
  for (const auto& p : planted) {
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(outbox))
      if (entry.path().filename().string().starts_with(fs::path(p.name).stem().string() + ".unreadable-"))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << p.name;
    EXPECT_NE(log.find("kelvane: " + (outbox / p.name).string() + ": " + p.why + ": kept as " + aside[0].string() +
                       ", not posted\n"),
              std::string::npos)
        << log;
  }
}

TEST(CourierProgram, AFirstRunDoesNotCheckForUpdates) {
  TempFolder home;
  HttpsTestServer server(home.path(), R"({"/latest":[{"body":"{\"version\":\"0.6.0\"}"}]})");
  ASSERT_TRUE(server.started());
  const fs::path state = home.path() / "state";
  // Only the folder is made, without settings, which is what makes this a first run.
  fs::create_directories(state);
  run_unread(window_run(), home.path(),
             {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.string(), "KELVANE_ENDPOINT=" + server.base(),
              "KELVANE_ENDPOINT_CA=" + server.ca().string()},
             settled(state), SIGTERM);
  // The log proves the game did start, so an empty request list is not merely the result of a
  // failed launch.
  EXPECT_TRUE(fs::exists(state / "kelvane.log"));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(read_settings(state / "settings").update_checked, 0u);
}

TEST(CourierProgram, OutsideTestModeTheEndpointSwitchIsNotRead) {
  TempFolder home;
  HttpsTestServer server(home.path(), R"({"/v1/report":[{"echo_id":true}]})");
  ASSERT_TRUE(server.started());
  // With no KELVANE_STATE given, the game keeps its data here under the home folder, so the report
  // is planted where it will look.
  const fs::path folder = home.path() / ".local" / "share" / "kelvane";
  const std::string report = R"({"id":"5eed","kind":"bug","text":"no"})";
  const fs::path file = folder_with_report(folder, report);
  run_unread(window_run(), home.path(),
             {"KELVANE_ENDPOINT=" + server.base(), "KELVANE_ENDPOINT_CA=" + server.ca().string()}, settled(folder),
             SIGTERM);
  EXPECT_TRUE(fs::exists(folder / "kelvane.log"));
  EXPECT_TRUE(server.requests().empty());
  // A confirmed report would have been deleted, so the unchanged file shows that nothing accepted
  // it.
  EXPECT_EQ(file_bytes(file), report);
}

}  // namespace
}  // namespace kelvane
