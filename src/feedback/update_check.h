#pragma once
// The daily update check: at start-up, at most once a day, a thread asks the report endpoint's
// "/latest" for the newest version and hands back a newer one, with its note and download link, for
// Zazirav to announce. The window takes the answer in its frame without waiting.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/version.h"
#include "base/version_number.h"
#include "feedback/latest_answer.h"
#include "feedback/courier.h"
#include "platform/https.h"
#include "settings/settings.h"

namespace kelvane {

// The build's version in numbers, read from its one text ("x.y.z", plain digits) as the program
// is compiled.
inline constexpr VersionNumber running_version = [] {
  VersionNumber version;
  std::uint32_t VersionNumber::*const fields[] = {&VersionNumber::major, &VersionNumber::minor, &VersionNumber::patch};
  std::size_t field = 0;
  for (const char c : kelvane_version) {
    if (c == '.') {
      ++field;
    } else {
      version.*fields[field] = version.*fields[field] * 10 + std::uint32_t(c - '0');
    }
  }
  return version;
}();
// The member of the answer holding this build's download address.
inline constexpr std::string_view platform_key = "linux";
inline constexpr std::uint64_t update_stamp_min_age = 86399;  // seconds
inline constexpr std::size_t latest_body_cap = 16384;

// The answer body of a GET of the address, or nothing on any failure (an error status, a time-out, a
// body over 16 KiB or not UTF-8).
std::optional<std::string> fetch_latest(const HttpsClient& client, const std::string& address,
                                        std::chrono::milliseconds time_limit,
                                        const std::atomic<bool>* stop = nullptr);

// Whether a check is due at `now` (seconds since 1970) by the settings' stamp.
bool update_stamp_due(std::uint64_t checked, std::uint64_t now);

// The one-message channel from the check's thread to the window, and the thread, owned: dropping it
// cuts off a request in progress and ends the thread.
class UpdateCheck {
 public:
  UpdateCheck() = default;
  UpdateCheck(UpdateCheck&&) = default;
  UpdateCheck& operator=(UpdateCheck&&) = default;
  ~UpdateCheck();
  // Without waiting: nothing while the check runs; then once its answer (itself possibly nothing).
  std::optional<std::optional<LatestVersion>> take();

  friend UpdateCheck start_update_check(const HttpsClient& client, const std::string& address,
                                        std::chrono::milliseconds time_limit);

 private:
  struct Channel {
    std::mutex mutex;
    bool sent = false;
    bool taken = false;
    std::optional<LatestVersion> answer;
  };
  std::shared_ptr<Channel> channel_;
  std::shared_ptr<std::atomic<bool>> stopping_;
  std::thread thread_;
};

// Starts "kelvane-update" on the address (a failure to start is said; the check then answers
// nothing).
UpdateCheck start_update_check(const HttpsClient& client, const std::string& address,
                               std::chrono::milliseconds time_limit = std::chrono::seconds(5));

// The thread body: one fetch, read with the pixel face's glyphs; sends exactly one answer.
std::optional<LatestVersion> update_thread(const HttpsClient& client, const std::string& address,
                                           std::chrono::milliseconds time_limit, const std::atomic<bool>& stop);

// Whether the run starts from the built-in settings: no settings file to save to, or none (or an empty
// one) left after reading, as on a first run or after an unreadable file was set aside.
bool built_in_settings(const SettingsForRun& run);

// Start-up's decision: nothing when skipped (--headless, a first run) or off, or when the last check
// is less than a day old; else the stamp is set and saved first, and the check started.
std::optional<UpdateCheck> update_check_due(Settings& settings, const std::optional<std::filesystem::path>& path,
                                            bool skip, std::uint64_t now, const Endpoint& endpoint);

}  // namespace kelvane
