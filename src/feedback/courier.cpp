/*
 * Posts the report files of the outbox folder to the report endpoint from a background thread.
 * start_courier builds the setup and calls spawn_courier, whose thread runs courier: a pass over
 * the folder, then a sleep on CourierWakes until a wake message, the retry time or the end. In a
 * pass, classify_post's outcome decides whether a file is deleted, moved aside or left for a later
 * pass. The folder itself is the queue, so an unsent report outlives the process. The thread and
 * its owner share the stop flag and the wake channel, and stop uses both before it joins.
 */
#include "feedback/courier.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "base/program_line.h"
#include "base/utf8.h"
#include "base/version.h"
#include "feedback/latest_answer.h"
#include "feedback/report_body.h"
#include "platform/files.h"
#include "platform/process.h"
#include "session/folder_entries.h"

namespace fs = std::filesystem;

namespace kelvane {

std::string kelvane_user_agent() { return "kelvane/" + std::string(kelvane_version); }

namespace {

// Passed to the exchange as body_cap. An answer marked as cut never confirms a report, so a longer
// one leaves its report in the outbox.
constexpr std::size_t courier_answer_cap = 65536;

// Statuses that take a report out of the queue for good. Another error, such as 404 or 503, counts
// as a failure and is tried again.
bool refused_status(long status) { return status == 400 || status == 413 || status == 422; }

// A cut or badly encoded body is turned down before the JSON reader sees it.
bool confirms(const HttpsAnswer& answer, std::string_view id) {
  return !answer.cut && is_valid_utf8(answer.body) && answer_confirms(answer.body, id);
}

// Temporaries ending in this process's own number are skipped, since a saver here may still be
// writing one. The suffix includes ".tmp-", so for process 12 a file ending in ".tmp-112" is not
// mistaken for its own.
void remove_stale_temporaries(const fs::path& outbox) {
  const std::string own = fmt::format(".tmp-{}", process_id());
  std::error_code ec;
  for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!is_valid_utf8(name) || name.find(".tmp-") == std::string::npos || name.ends_with(own)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// The list is complete before the first post, so the pass can delete and rename files without
// disturbing a directory walk. A missing outbox gives an empty list.
std::vector<std::pair<fs::path, std::string>> scan_outbox(const fs::path& outbox) {
  std::vector<std::pair<fs::path, std::string>> entries;
  std::error_code ec;
  for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
    if (auto entry = outbox_entry(it->path())) entries.push_back(std::move(*entry));
  // Directory order is unspecified. Comparing the native strings gives the same posting order in
  // each pass, and the id settles ties.
  std::ranges::sort(entries, [](const auto& a, const auto& b) {
    if (a.first.native() != b.first.native()) return a.first.native() < b.first.native();
    return a.second < b.second;
  });
  return entries;
}

void put_aside(const fs::path& file, const std::string& id, long status) {
  write_program_line(
      fmt::format("the feedback relay refused report {} ({}): kept in feedback/refused", id, status));
  const fs::path refused = file.parent_path() / "refused";
  if (Status made = create_private_folders(refused); !made) {
    write_program_line(fmt::format("could not put a refused report aside: {}", made.error().message));
    return;
  }
  std::error_code ec;
  // The walk in scan_outbox does not enter subfolders, so a file moved here is not posted again. A
  // file of the same name already there is replaced.
  fs::rename(file, refused / file.filename(), ec);
  if (ec) write_program_line(fmt::format("could not put a refused report aside: {}", ec.message()));
}

// An entry the courier will not post is renamed out of the outbox's ".json" names, so it is neither
// posted nor read again, and kept for the player to look at.
void set_aside(const fs::path& file, std::string_view why) {
  auto kept = set_aside_unreadable(file, unix_seconds_now());
  if (kept) {
    write_program_line(fmt::format("{}: {}: kept as {}, not posted", file.string(), why, kept->string()));
  } else {
    write_program_line(fmt::format("{}: {}: could not set it aside ({}), not posted", file.string(), why,
                                   kept.error().message));
  }
}

}  // namespace

// Outside playtest both overrides are ignored. In playtest they work independently of each other,
// and an empty value counts as unset.
Endpoint endpoint_for_run(const EnvSwitches& env) {
  Endpoint endpoint{KELVANE_REPORT_ENDPOINT, {}};
  if (!env.playtest) return endpoint;
  if (env.endpoint && !env.endpoint->empty()) {
    std::string base = *env.endpoint;
    while (base.ends_with('/')) base.pop_back();
    endpoint.base = std::move(base);
  }
  if (env.endpoint_ca && !env.endpoint_ca->empty()) endpoint.client.ca_file = *env.endpoint_ca;
  return endpoint;
}

// The division drops the remainder: 100,000 bytes give 30 + 6 = 36 seconds.
std::chrono::seconds post_time_limit(std::uint64_t bytes) {
  return std::chrono::seconds(30 + static_cast<std::int64_t>(bytes / 16384));
}

// No earlier failure gives 30 seconds, three give 240, and seven give 3,840, which the cap brings
// to 3,600. Limiting the shift to 7 also keeps a large count from shifting past the width of the
// integer.
std::uint64_t base_wait_seconds(std::uint32_t attempts) {
  return std::min<std::uint64_t>(30ull << std::min<std::uint32_t>(attempts, 7), 3600);
}

std::optional<std::uint64_t> read_retry_after(std::string_view value) {
  for (const char c : value)
    if (c != '\t' && (c < 32 || c > 126)) return std::nullopt;
  value = trim_ascii(value);
  // std::from_chars takes no plus sign, so one is removed here; a second one still makes the value
  // none.
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty()) return std::nullopt;
  std::uint64_t seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // The end check turns down digits with a tail, such as "1.5" or "120s"; the error check covers a
  // number over 64 bits and a value that starts with no digit, such as a date.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return seconds;
}

// The result starts as Failed, so a 2xx answer that does not confirm the id stays a failure and
// its report is kept. Retry-After is read just for statuses that are neither 2xx nor refusals. An
// exchange without an answer gives Failed with status 0.
PostResult classify_post(const Result<HttpsAnswer>& answer, std::string_view id) {
  if (!answer) return {};
  PostResult result{PostOutcome::Failed, answer->status, std::nullopt};
  if (answer->status >= 200 && answer->status <= 299) {
    if (confirms(*answer, id)) result.outcome = PostOutcome::Sent;
  } else if (refused_status(answer->status)) {
    result.outcome = PostOutcome::Refused;
  } else if (auto header = answer_header(*answer, "retry-after")) {
    result.retry_after = read_retry_after(*header);
  }
  return result;
}

PassEnd courier_pass(const fs::path& outbox, const ReportPost& post, const PostTimeLimit& limit,
                     std::uint32_t attempts) {
  remove_stale_temporaries(outbox);
  PassEnd end;
  const std::uint64_t base = base_wait_seconds(attempts);
  // The wait is the longest one asked for in the pass and never less than the base. After two
  // failing passes the base is 120 seconds: a Retry-After of 300 gives 300, one of 10 still gives
  // 120.
  const auto failed = [&](std::optional<std::uint64_t> retry) {
    end.failed = true;
    end.wait = std::max({end.wait, base, retry.value_or(0)});
  };
  for (const auto& [path, id] : scan_outbox(outbox)) {
    // Only what a saver of this user wrote is posted: a link planted in the outbox is not followed,
    // and a file someone else could have written is not read.
    auto read = read_own_file(path, outbox_file_max_bytes + 1);
    if (!read) {
      // An entry that vanished since the scan is no failure; one that is there but cannot be read
      // is, and is tried again later.
      if (!path_is_missing(path)) failed(std::nullopt);
      continue;
    }
    if (!*read) {
      set_aside(path, "a link, or a file others may write");
      continue;
    }
    const std::string& body = **read;
    if (body.size() > outbox_file_max_bytes) {
      // Larger than any report the game writes.
      set_aside(path, fmt::format("over {} bytes", outbox_file_max_bytes));
      continue;
    }
    if (!reads_as_report(body, id)) {
      set_aside(path, "not a report of the id its name gives");
      continue;
    }
    const PostResult result = classify_post(post(body, limit(body.size())), id);
    if (result.outcome == PostOutcome::Sent) {
      // If the removal fails, the file is still in the outbox and a later pass posts it again.
      std::error_code ignored;
      fs::remove(path, ignored);
    } else if (result.outcome == PostOutcome::Refused) {
      put_aside(path, id, result.status);
    } else {
      failed(result.retry_after);
    }
  }
  return end;
}

// The count changes under the mutex, so a message cannot slip between the waiter's check and its
// sleep. It also keeps a message sent during a pass, and the next wait then returns at once.
void CourierWakes::send() {
  {
    std::lock_guard lock(mutex_);
    ++pending_;
  }
  changed_.notify_all();
}

bool CourierWakes::wait(std::optional<std::chrono::steady_clock::duration> limit) {
  std::unique_lock lock(mutex_);
  // Checked before sleeping and after each wake-up, so a spurious one does not end the wait.
  const auto woken = [this] { return pending_ > 0 || closed_; };
  if (limit)
    changed_.wait_for(lock, *limit, woken);
  else
    changed_.wait(lock, woken);
  // Every message so far is served by the one pass that follows: it scans the whole outbox.
  pending_ = 0;
  // A timeout and a message both give true; once closed, the result is false even with messages
  // pending.
  return !closed_;
}

void CourierWakes::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

void courier(const CourierSetup& setup, CourierWakes& wakes, const std::atomic<bool>& stopping) {
  const ReportPost post = [&](const std::string& body, std::chrono::milliseconds limit) {
    HttpsRequest request;
    request.method = "POST";
    request.address = setup.endpoint;
    request.headers = {{"Content-Type", "application/json"}, {"User-Agent", kelvane_user_agent()}};
    request.body = body;
    request.time_limit = limit;
    request.body_cap = courier_answer_cap;
    // Lets stop() reach a post in progress; the flag outlives the request because the thread's
    // lambda shares its ownership.
    request.stop = &stopping;
    return https_exchange(setup.client, request);
  };
  std::uint32_t attempts = 0;
  while (!stopping.load()) {
    // The first pass runs before any wait, so reports left by an earlier run go out at the start.
    const PassEnd end = courier_pass(setup.outbox, post, setup.time_limit, attempts);
    if (stopping.load()) return;
    std::optional<std::chrono::steady_clock::duration> limit;
    if (end.failed) {
      // Stops at the maximum instead of wrapping to 0, which would bring the wait back to 30
      // seconds.
      if (attempts < std::numeric_limits<std::uint32_t>::max()) ++attempts;
      // A wait too long for the clock waits for a message alone.
      constexpr std::uint64_t longest = std::numeric_limits<std::int64_t>::max() / 1'000'000'000 / 2;
      // A Retry-After can be any 64-bit number. Below about 4.6 billion seconds it fits a 64-bit
      // nanosecond count, with half the range left for adding the current time.
      if (end.wait < longest) limit = std::chrono::seconds(end.wait);
    } else {
      attempts = 0;
    }
    if (!wakes.wait(limit)) return;
  }
}

Courier::~Courier() { stop(); }

// The flag cuts off a pass and the close ends a sleep; both must come before the join, which could
// otherwise wait out the whole retry time. A default or moved-from courier has null pointers and
// no thread, hence the checks.
void Courier::stop() {
  if (stopping_) stopping_->store(true);
  if (wakes_) wakes_->close();
  if (thread_.joinable()) thread_.join();
}

CourierWake Courier::wake() const {
  if (!wakes_ || !thread_.joinable()) return [] {};
  // A weak pointer lets the wake outlive the courier: once the channel is gone, calling it does
  // nothing.
  std::weak_ptr<CourierWakes> weak = wakes_;
  return [weak] {
    if (auto wakes = weak.lock()) wakes->send();
  };
}

Courier spawn_courier(CourierSetup setup) {
  Courier made;
  made.wakes_ = std::make_shared<CourierWakes>();
  made.stopping_ = std::make_shared<std::atomic<bool>>(false);
  try {
    // The thread holds its own shares of the channel and the flag, not a pointer to the Courier,
    // so the Courier can be moved while the thread runs.
    made.thread_ = std::thread([setup = std::move(setup), wakes = made.wakes_, stopping = made.stopping_] {
      set_thread_name("kelvane-feedback");
      courier(setup, *wakes, *stopping);
    });
  } catch (const std::system_error& e) {
    write_program_line(fmt::format("no feedback courier: {}", e.what()));
  }
  return made;
}

std::unique_ptr<FeedbackRun> start_courier(const fs::path& data_folder, const Endpoint& endpoint,
                                           RecordCheck record_check, EventSink& record) {
  auto run = std::make_unique<FeedbackRun>();
  CourierSetup setup;
  setup.outbox = data_folder / "feedback" / "outbox";
  setup.endpoint = endpoint.base + "/v1/report";
  setup.client = endpoint.client;
  run->courier = spawn_courier(std::move(setup));
  run->state.data_folder = data_folder;
  // Taken after spawn_courier, because wake() gives an empty function unless the thread is
  // running.
  run->state.wake = run->courier.wake();
  run->state.record_check = std::move(record_check);
  // Kept as a pointer, so the caller's record must outlive the returned run.
  run->state.record = &record;
  return run;
}

}  // namespace kelvane
