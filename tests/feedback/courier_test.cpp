/*
 * Checks the courier that posts saved reports from an outbox folder, from its small rules up to a
 * running instance. The first tests cover waits, time limits and how an answer is classified. The
 * Outbox fixture then drives single courier_pass calls with a fake post, so files and answers can
 * be checked without a network. The last two tests spawn a real courier against a local HTTPS
 * server to check waking and stopping. Throughout, a report leaves the outbox only once it is
 * confirmed by its id or refused for good.
 */
#include "feedback/courier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "feedback/https_test_server.h"
#include "platform/files.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

HttpsAnswer answer(long status, std::string body = "", std::vector<std::pair<std::string, std::string>> headers = {}) {
  return HttpsAnswer{status, std::move(headers), std::move(body), false};
}

TEST(Courier, BaseWaitDoublesFromThirtySecondsUpToAnHour) {
  // The wait is 30 seconds doubled once per failed attempt: attempt 6 gives 1920, and attempt 7
  // would give 3840 but is held at 3600.
  const std::vector<std::uint64_t> waits{30, 60, 120, 240, 480, 960, 1920, 3600, 3600};
  for (std::uint32_t n = 0; n < waits.size(); ++n) EXPECT_EQ(base_wait_seconds(n), waits[n]) << n;
  // Shifting a 64-bit value by this many places is undefined, so the attempt count itself must be
  // bounded before any doubling.
  EXPECT_EQ(base_wait_seconds(4294967295u), 3600u);
}

TEST(Courier, PostTimeLimitGrowsASecondPer16KiB) {
  EXPECT_EQ(post_time_limit(0), 30s);
  EXPECT_EQ(post_time_limit(16383), 30s);
  EXPECT_EQ(post_time_limit(16384), 31s);
  // 27262976 bytes are 1664 whole blocks of 16384; a partial block adds nothing, as 16383 shows
  // above.
  EXPECT_EQ(post_time_limit(27262976), 30s + 1664s);
}

TEST(Courier, RetryAfterIsWholeSecondsOnly) {
  // Spaces and tabs around the number and one leading plus are accepted. The largest 64-bit value
  // still parses, while one more yields nothing instead of wrapping round to 0. The date form that
  // HTTP also allows is treated as no value.
  const struct {
    std::string_view value;
    std::optional<std::uint64_t> seconds;
  } cases[] = {
      {"7200", 7200}, {" 10\t", 10}, {"+5", 5}, {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
      {"-5", std::nullopt}, {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt}, {"1 0", std::nullopt},
      {"10\x01", std::nullopt}, {"1.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_retry_after(c.value), c.seconds) << c.value;
}

TEST(Courier, OnlyAnAnswerConfirmingTheIdSends) {
  // Sent needs a 2xx status, ok as the JSON boolean true and the same id as a string; "true", 1
  // and 7 all fall short. In this table 400, 413 and 422 are final refusals, and everything else
  // may be tried again. Retry-after is kept for the 429 but dropped for the unconfirmed 200 and
  // for the 413.
  const struct {
    Result<HttpsAnswer> got;
    PostOutcome outcome;
    std::optional<std::uint64_t> retry;
  } cases[] = {
      {answer(200, R"({"ok":true,"id":"abc","extra":1})"), PostOutcome::Sent, {}},
      {answer(201, R"({"id":"abc","ok":true})"), PostOutcome::Sent, {}},
      {answer(200, R"({"ok":true,"id":"abd"})"), PostOutcome::Failed, {}},
      {answer(200, R"({"ok":"true","id":"abc"})"), PostOutcome::Failed, {}},
      {answer(200, R"({"ok":1,"id":"abc"})"), PostOutcome::Failed, {}},
      {answer(200, R"({"ok":true,"id":7})"), PostOutcome::Failed, {}},
      {answer(200, R"({"ok":true})"), PostOutcome::Failed, {}},
      {answer(200, "not json"), PostOutcome::Failed, {}},
      {answer(200, R"({"ok":true,"id":"abd"})", {{"retry-after", "50"}}), PostOutcome::Failed, {}},
      {answer(400), PostOutcome::Refused, {}},
      {answer(413, "", {{"retry-after", "50"}}), PostOutcome::Refused, {}},
      {answer(422), PostOutcome::Refused, {}},
      {answer(302, "", {{"location", "https://elsewhere/"}}), PostOutcome::Failed, {}},
      {answer(429, "", {{"retry-after", "100"}}), PostOutcome::Failed, 100},
      {answer(503), PostOutcome::Failed, {}},
      {fail("no connection"), PostOutcome::Failed, {}},
  };
  for (const auto& c : cases) {
    const PostResult result = classify_post(c.got, "abc");
    EXPECT_EQ(result.outcome, c.outcome) << (c.got ? c.got->body : c.got.error().message);
    EXPECT_EQ(result.retry_after, c.retry) << (c.got ? c.got->body : c.got.error().message);
  }
  HttpsAnswer cut = answer(200, R"({"ok":true,"id":"abc"})");
  // The body that arrived would confirm the report, yet an answer marked as cut must not delete
  // it.
  cut.cut = true;
  EXPECT_EQ(classify_post(cut, "abc").outcome, PostOutcome::Failed);
  EXPECT_EQ(classify_post(answer(200, R"({"ok":true,"id":""})"), "").outcome, PostOutcome::Sent);
}

// Doubled braces are how fmt writes literal ones, so "a" gives {"id":"a","kind":"bug"}. The id is
// not escaped and must not contain quotes.
std::string report_of(std::string_view id) { return fmt::format(R"({{"id":"{}","kind":"bug"}})", id); }

// An outbox of reports and a post that answers from a table by the report's id, logging the ids it
// posted.
struct Outbox {
  // Members are initialised in declaration order, so folder has to stay above path, which is built
  // from it.
  TempFolder folder;
  fs::path path = folder.path() / "outbox";
  std::vector<std::string> posted;
  std::map<std::string, Result<HttpsAnswer>> answers;
  std::map<std::string, std::string> ids;  // by body
  Outbox() { fs::create_directories(path); }
  void add(std::string_view name, std::string_view id) {
    ids[report_of(id)] = std::string(id);
    write_file_bytes(path / name, report_of(id));
  }
  PassEnd pass(std::uint32_t attempts) {
    const ReportPost post = [&](const std::string& body, std::chrono::milliseconds) -> Result<HttpsAnswer> {
      const std::string id = ids.contains(body) ? ids[body] : body;
      posted.push_back(id);
      const auto found = answers.find(id);
      // An id without a planned answer is confirmed, so tests list only the answers that should go
      // wrong.
      return found == answers.end() ? answer(200, fmt::format(R"({{"ok":true,"id":"{}"}})", id)) : found->second;
    };
    return courier_pass(path, post, [](std::uint64_t) { return 1000ms; }, attempts);
  }
};

TEST(Courier, APassPostsOldestFirstAndDeletesWhatIsConfirmed) {
  Outbox box;
  box.add("000000000002-b.json", "b");
  box.add("000000000001-a.json", "a");
  box.add("000000000003-c.json", "c");
  // Neither name has the number, dash, id and .json shape, so both files must be left alone rather
  // than posted or cleaned up.
  box.add("notes.txt", "x");
  box.add("nodash.json", "y");
  const PassEnd end = box.pass(5);
  EXPECT_EQ(box.posted, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(end.failed);
  EXPECT_FALSE(fs::exists(box.path / "000000000001-a.json"));
  EXPECT_FALSE(fs::exists(box.path / "000000000003-c.json"));
  EXPECT_TRUE(fs::exists(box.path / "notes.txt"));
  EXPECT_TRUE(fs::exists(box.path / "nodash.json"));
}

TEST(Courier, AnUnconfirmedReportStaysAndThePassWaits) {
  Outbox box;
  box.add("000000000001-a.json", "a");
  box.answers.emplace("a", answer(200, R"({"ok":true,"id":"other"})"));
  const PassEnd end = box.pass(0);
  EXPECT_TRUE(end.failed);
  EXPECT_EQ(end.wait, 30u);
  EXPECT_TRUE(fs::exists(box.path / "000000000001-a.json"));
}

TEST(Courier, TheWaitIsTheLongestOfBaseAndRetryAfter) {
  // The one-hour cap binds only the base wait, so a retry-after of 7200 stands, while one of 10
  // cannot shorten the first 30 seconds. The two-report rows show that a later failure does not
  // lower the wait, and that the pass carries on after a failure: the 100 in the last row comes
  // from the second report.
  const struct {
    std::uint32_t attempts;
    std::vector<HttpsAnswer> answers;
    std::uint64_t wait;
  } cases[] = {
      {0, {answer(503)}, 30},
      {7, {answer(503)}, 3600},
      {0, {answer(503, "", {{"retry-after", "7200"}})}, 7200},
      {0, {answer(503, "", {{"retry-after", "10"}})}, 30},
      {0, {answer(503, "", {{"retry-after", "100"}}), answer(500)}, 100},
      {0, {answer(500), answer(503, "", {{"retry-after", "100"}})}, 100},
  };
  for (const auto& c : cases) {
    Outbox box;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      const std::string id(1, static_cast<char>('a' + i));
      box.add(fmt::format("00000000000{}-{}.json", i, id), id);
      box.answers.emplace(id, c.answers[i]);
    }
    const PassEnd end = box.pass(c.attempts);
    EXPECT_TRUE(end.failed);
    EXPECT_EQ(end.wait, c.wait) << c.attempts;
  }
}

TEST(Courier, ARefusedReportIsPutAsideAndNeverPostedAgain) {
  Outbox box;
  box.add("000000000001-a.json", "a");
  box.answers.emplace("a", answer(413));
  StderrCapture err;
  const PassEnd end = box.pass(0);
  EXPECT_EQ(err.text(), "kelvane: the feedback relay refused report a (413): kept in feedback/refused\n");
  // A refusal is settled, so it does not count as a failure and brings no wait.
  EXPECT_FALSE(end.failed);
  EXPECT_EQ(file_bytes(box.path / "refused" / "000000000001-a.json"), report_of("a"));
  EXPECT_FALSE(fs::exists(box.path / "000000000001-a.json"));
  // The second pass must not look inside the refused folder, so the count of posts stays at one.
  box.pass(0);
  EXPECT_EQ(box.posted.size(), 1u);
}

TEST(Courier, StaleTemporariesOfOtherProcessesGo) {
  Outbox box;
  // A temporary with this process's number may still be in use, so it stays. The other is just as
  // new and goes anyway, because the process number decides, not the age.
  const std::string own = fmt::format("000000000005-e.json.tmp-{}", process_id());
  const std::string other = fmt::format("000000000004-d.json.tmp-{}", process_id() + 1);
  box.add(own, "e");
  box.add(other, "d");
  box.pass(0);
  EXPECT_TRUE(fs::exists(box.path / own));
  EXPECT_FALSE(fs::exists(box.path / other));
  EXPECT_TRUE(box.posted.empty());
}

TEST(Courier, AMissingOutboxIsACleanPass) {
  TempFolder folder;
  const ReportPost post = [](const std::string&, std::chrono::milliseconds) -> Result<HttpsAnswer> {
    return answer(500);
  };
  const PassEnd end = courier_pass(folder.path() / "none", post, [](std::uint64_t) { return 1s; }, 3);
  EXPECT_FALSE(end.failed);
}

bool eventually(const std::function<bool()>& done) {
  // The limit is 300 sleeps of 50 ms, about 15 seconds. The condition is asked again after the
  // loop, so it has to remain true once it has become true.
  for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(50ms);
  return done();
}

// After a failing pass the courier waits 30 s; a saved report's wake posts everything at once.
TEST(CourierHttps, ANewReportDuringALongWaitGoesAtOnce) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/v1/report":[{"status":503},{"echo_id":true}]})");
  ASSERT_TRUE(server.started());
  const fs::path outbox = folder.path() / "outbox";
  fs::create_directories(outbox);
  write_file_bytes(outbox / "000000000001-a.json", report_of("a"));
  CourierSetup setup;
  setup.outbox = outbox;
  setup.endpoint = server.base() + "/v1/report";
  setup.client.ca_file = server.ca().string();
  Courier running = spawn_courier(setup);
  ASSERT_TRUE(eventually([&] { return server.requests().size() == 1; }));
  EXPECT_TRUE(fs::exists(outbox / "000000000001-a.json"));
  // The file has to be in place before the wake, or the pass it starts could miss it.
  write_file_bytes(outbox / "000000000002-b.json", report_of("b"));
  running.wake()();
  // This gives up after about 15 seconds, well inside the courier's 30-second wait, so an empty
  // outbox can only be the work of the wake.
  EXPECT_TRUE(eventually([&] { return fs::is_empty(outbox); }));
  const auto requests = server.requests();
  // Report a is posted twice, first answered with 503 and then confirmed, and b follows once.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].user_agent, kelvane_user_agent());
  EXPECT_EQ(requests[0].content_type, "application/json");
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[2].length, report_of("b").size());
}

// A stopped courier ends at once, whatever it was waiting for.
TEST(CourierHttps, StoppingCutsOffAPostAndKeepsTheReport) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/v1/report":[{"echo_id":true,"delay":20}]})");
  ASSERT_TRUE(server.started());
  const fs::path outbox = folder.path() / "outbox";
  fs::create_directories(outbox);
  write_file_bytes(outbox / "000000000001-a.json", report_of("a"));
  CourierSetup setup;
  setup.outbox = outbox;
  setup.endpoint = server.base() + "/v1/report";
  setup.client.ca_file = server.ca().string();
  Courier running = spawn_courier(setup);
  // Stopping only after the server has logged the request makes sure that a post is under way when
  // stop is called.
  ASSERT_TRUE(eventually([&] { return server.requests().size() == 1; }));
  const auto before = std::chrono::steady_clock::now();
  running.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
  EXPECT_EQ(file_bytes(outbox / "000000000001-a.json"), report_of("a"));
}

}  // namespace
}  // namespace kelvane
