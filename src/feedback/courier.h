#pragma once
// The courier: one background thread of the window run that posts the outbox's reports to the report
// endpoint, oldest first, deletes each one the endpoint confirms by its id, puts refused ones aside in
// outbox/refused and waits longer after each failing pass (at once again when a report is saved).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "feedback/report.h"
#include "platform/env.h"
#include "platform/https.h"

namespace kelvane {

// "kelvane/" and the program's version: how the courier and the update check name themselves.
std::string kelvane_user_agent();

// The report endpoint's base address and whom to trust for it: the build's own (a placeholder under
// `.invalid` unless the build names one); in test mode KELVANE_ENDPOINT and KELVANE_ENDPOINT_CA.
struct Endpoint {
  std::string base;  // "https://host[:port]", no final slash
  HttpsClient client;
};
Endpoint endpoint_for_run(const EnvSwitches& env);

// 30 + floor(bytes / 16,384) seconds.
std::chrono::seconds post_time_limit(std::uint64_t bytes);
// min(30 × 2^min(n, 7), 3,600) seconds for a failing pass after n failing passes in a row.
std::uint64_t base_wait_seconds(std::uint32_t attempts);
// A Retry-After value in whole seconds: printable ASCII, trimmed, an optional "+" and digits that fit
// in 64 bits; a date or anything else is none.
std::optional<std::uint64_t> read_retry_after(std::string_view value);

enum class PostOutcome : std::uint8_t { Sent, Refused, Failed };
struct PostResult {
  PostOutcome outcome = PostOutcome::Failed;
  long status = 0;
  std::optional<std::uint64_t> retry_after;  // seconds, for a failure that carried one
};
// What an exchange came to for a report of this id.
PostResult classify_post(const Result<HttpsAnswer>& answer, std::string_view id);

// Posts one report body under a time limit.
using ReportPost = std::function<Result<HttpsAnswer>(const std::string& body, std::chrono::milliseconds limit)>;
using PostTimeLimit = std::function<std::chrono::milliseconds(std::uint64_t bytes)>;

struct PassEnd {
  bool failed = false;        // at least one entry failed
  std::uint64_t wait = 0;     // seconds, when failed
};
// One pass over the outbox: stale temporary files of other processes removed, then every report
// posted in path order. An entry that is a link, a file others may write, larger than any report or
// not a report of the id its name gives is set aside unposted. `attempts` is the count of failing
// passes in a row before this one.
PassEnd courier_pass(const std::filesystem::path& outbox, const ReportPost& post, const PostTimeLimit& limit,
                     std::uint32_t attempts);

// The wake channel: every saved report sends one message; the courier sleeps on it between passes.
class CourierWakes {
 public:
  void send();
  // Waits for a message, the time (none: no limit) or the end; false at the end.
  bool wait(std::optional<std::chrono::steady_clock::duration> limit);
  void close();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t pending_ = 0;
  bool closed_ = false;
};

struct CourierSetup {
  std::filesystem::path outbox;
  std::string endpoint;  // the full address of the report endpoint
  HttpsClient client;
  PostTimeLimit time_limit = [](std::uint64_t bytes) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(post_time_limit(bytes));
  };
};

// The running courier, owned by the window run: dropping it cuts off a post in progress (its report
// stays in the outbox) and ends the thread.
class Courier {
 public:
  Courier() = default;
  Courier(Courier&&) = default;
  Courier& operator=(Courier&&) = default;
  ~Courier();
  void stop();
  CourierWake wake() const;
  bool running() const { return thread_.joinable(); }

  friend Courier spawn_courier(CourierSetup setup);

 private:
  std::shared_ptr<CourierWakes> wakes_;
  std::shared_ptr<std::atomic<bool>> stopping_;
  std::thread thread_;
};

// Starts the thread "kelvane-feedback"; a thread that cannot start is said on standard error and the
// courier that comes back posts nothing (its wake does nothing).
Courier spawn_courier(CourierSetup setup);

// The thread body: passes until the courier is stopped.
void courier(const CourierSetup& setup, CourierWakes& wakes, const std::atomic<bool>& stopping);

// What the window run holds: the reports' state, whose wake reaches the courier, and the courier.
struct FeedbackRun {
  Courier courier;      // stopped last: savers still running finish first
  FeedbackState state;
};
// Reports sent in this run carry the session record cut to what passes `record_check` (none: no record),
// once `record`, the run's own, is flushed.
std::unique_ptr<FeedbackRun> start_courier(const std::filesystem::path& data_folder, const Endpoint& endpoint,
                                           RecordCheck record_check, EventSink& record);

}  // namespace kelvane
