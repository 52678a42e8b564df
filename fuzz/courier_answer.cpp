// The courier's reading of the report endpoint's answer (`classify_post`, with `confirms` under it)
// and of a Retry-After value: a report counts as sent only on a 2xx whose body is a JSON object with
// "ok" true and its own id, refused only on 400, 413 or 422, and a Retry-After is whole seconds.
// Input: two bytes of status, one byte of flags, the Retry-After value and the id each up to a line
// feed, then the body.
#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/utf8.h"
#include "feedback/courier.h"
#include "fuzz/fuzz_check.h"

using namespace kelvane;

namespace {

std::string_view take_line(std::string_view& rest) {
  const std::size_t feed = rest.find('\n');
  const std::string_view line = rest.substr(0, feed);
  rest = feed == std::string_view::npos ? std::string_view{} : rest.substr(feed + 1);
  return line;
}

void check_retry_after(std::string_view value) {
  const std::optional<std::uint64_t> seconds = read_retry_after(value);
  if (!seconds) return;
  fuzz::check(value.find('\0') == std::string_view::npos, "a Retry-After holding NUL is read");
  // Whatever is read is a count that reads back as itself.
  fuzz::check(read_retry_after(std::to_string(*seconds)) == seconds, "a Retry-After reads back different");
  const std::string_view trimmed = trim_ascii(value);
  fuzz::check(!trimmed.empty() && trimmed.find_first_not_of("+0123456789") == std::string_view::npos,
              "a Retry-After that is not digits is read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const long status = (long(data[0]) << 8 | data[1]) % 1000;
  const std::uint8_t flags = data[2];
  std::string_view rest = fuzz::as_text(data + 3, size - 3);
  const std::string_view retry = take_line(rest);
  const std::string_view id = take_line(rest);
  check_retry_after(retry);
  check_retry_after(rest);

  HttpsAnswer answer;
  answer.status = status;
  answer.cut = (flags & 1) != 0;
  answer.body = std::string(rest);
  if (flags & 2) answer.headers.push_back({"retry-after", std::string(retry)});
  const Result<HttpsAnswer> got = (flags & 4) ? Result<HttpsAnswer>(fail("no answer")) : Result<HttpsAnswer>(answer);
  const PostResult result = classify_post(got, id);
  if (!got) {
    fuzz::check(result.outcome == PostOutcome::Failed, "an exchange that failed is not a failure");
    return 0;
  }
  const bool refused = status == 400 || status == 413 || status == 422;
  fuzz::check((result.outcome == PostOutcome::Refused) == refused, "refused on the wrong status");
  if (result.retry_after)
    fuzz::check(!refused && (status < 200 || status > 299) && (flags & 2), "a Retry-After read where it has no place");
  if (result.outcome != PostOutcome::Sent) return 0;
  fuzz::check(status >= 200 && status <= 299 && !answer.cut, "sent without a whole 2xx answer");
  fuzz::check(answer.body.find('\0') == std::string::npos, "an answer holding NUL confirms a report");
  const nlohmann::json json = json_or_discarded(answer.body);
  fuzz::check(json.is_object() && json.value("ok", nlohmann::json()) == nlohmann::json(true) &&
                  json.value("id", nlohmann::json()) == nlohmann::json(std::string(id)),
              "sent without an answer that confirms this id");
  return 0;
}
