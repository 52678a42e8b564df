/*
 * Runs one blocking HTTPS request through libcurl and gathers the answer in memory. https_exchange
 * sets up a fresh handle per call and hands one Transfer on its stack to the callbacks, which curl
 * runs inside curl_easy_perform to store headers, store the body up to a cap and poll for a stop.
 * A body cut at the cap still counts as an answer; other curl errors become a failure.
 */
#include "platform/https.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

namespace kelvane {

namespace {

struct Transfer {
  HttpsAnswer answer;
  std::size_t cap = 0;
  const std::atomic<bool>* stop = nullptr;
};

std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // The inner min keeps the unsigned subtraction from wrapping. With a cap of 10 and 8 bytes
  // stored, room is 2: a chunk of 5 adds 2 bytes and sets cut, while a chunk of 2 fits exactly and
  // leaves cut unset.
  const std::size_t room = t.cap - std::min(t.cap, t.answer.body.size());
  if (bytes > room) {
    t.answer.body.append(data, room);
    t.answer.cut = true;
    return 0;  // no need to read what is thrown away: ends the transfer
  }
  t.answer.body.append(data, bytes);
  return bytes;
}

// curl passes one header line per call, without a terminating null. Any return other than the full
// byte count would abort the transfer, so lines without a colon, such as the blank last one, are
// skipped but still count as taken.
std::size_t take_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  // A new status line (after a 100 Continue) starts the headers afresh.
  if (line.starts_with("HTTP/")) t.answer.headers.clear();
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return bytes;
  std::string name(line.substr(0, colon));
  // Header names ignore case, so they are stored in lower case: "X-Id: 7\r\n" becomes "x-id" and
  // "7".
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && std::string_view(" \t\r\n").find(value.back()) != std::string_view::npos)
    value.remove_suffix(1);
  t.answer.headers.emplace_back(std::move(name), std::string(value));
  return bytes;
}

// A nonzero return makes curl abort, which https_exchange reports as a failure. With a null stop
// only the time limit or an error ends the transfer early.
int check_stop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  return t.stop && t.stop->load() ? 1 : 0;
}

void init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The comparison is exact, so name must be given in lower case. Of repeated headers the first
// wins.
std::optional<std::string> answer_header(const HttpsAnswer& answer, std::string_view name) {
  for (const auto& [key, value] : answer.headers)
    if (key == name) return value;
  return std::nullopt;
}

// An HTTP error status such as 404 is still a successful result; callers must check status.
// Redirects come back as they are.
Result<HttpsAnswer> https_exchange(const HttpsClient& client, const HttpsRequest& request) {
  if (!request.address.starts_with("https://")) return fail("{} is not an https:// address", request.address);
  init_once();
  CURL* curl = curl_easy_init();
  if (!curl) return fail("could not make an HTTPS request");
  Transfer t;
  t.cap = request.body_cap;
  t.stop = request.stop;
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // Without a body POST would send "Expect: 100-continue" and wait on servers that ignore it.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, request.address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!client.ca_file.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, client.ca_file.c_str());
    // Drops the default certificate directory, so that it adds no authorities to those in ca_file.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying, so the body must stay unchanged until the transfer
    // ends. The explicit size lets it hold null bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, take_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // Progress callbacks are off by default; without this check_stop would not run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_stop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  const CURLcode done = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // curl does not copy the list, so it can be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // take_body's deliberate short return surfaces as a write error; cut tells it apart from a real
  // one.
  if (done == CURLE_WRITE_ERROR && t.answer.cut) {
    t.answer.status = status;
    return t.answer;
  }
  if (done != CURLE_OK) return fail("{}: {}", request.address, curl_easy_strerror(done));
  t.answer.status = status;
  return t.answer;
}

}  // namespace kelvane
