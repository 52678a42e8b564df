#pragma once
// One HTTPS exchange at a time per call, safe to use from any thread: every status comes back as an
// answer (a 4xx or 5xx is not an error of the call), redirects are never followed and only https://
// addresses are asked.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

namespace kelvane {

struct HttpsRequest {
  std::string method = "GET";
  std::string address;  // https:// only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::milliseconds time_limit{5000};  // the whole exchange
  std::size_t body_cap = 65536;                // a longer answer body is cut here, `cut` set
  const std::atomic<bool>* stop = nullptr;     // when set, the transfer ends at once
};

struct HttpsAnswer {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  bool cut = false;  // the body was longer than the cap
};

// The first header of that name (lower case), if any.
std::optional<std::string> answer_header(const HttpsAnswer& answer, std::string_view name);

struct HttpsClient {
  // A PEM file trusted in place of the system's roots; empty: the system's roots.
  std::string ca_file;
};

Result<HttpsAnswer> https_exchange(const HttpsClient& client, const HttpsRequest& request);

}  // namespace kelvane
