#pragma once
// For tests of calls that once blocked for ever (an open of a FIFO): the call runs on a thread of its
// own, so the test fails when it is still waiting after the time instead of hanging the whole suite.

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace kelvane {

// The call's answer, or nothing when it has not come within `limit`. A call that never returns
// leaves its thread behind; the end of the process takes it.
template <class Call>
auto finishes_within(std::chrono::seconds limit, Call call) -> std::optional<decltype(call())> {
  using Answer = decltype(call());
  auto answer = std::make_shared<std::promise<Answer>>();
  std::future<Answer> future = answer->get_future();
  std::thread([answer, call = std::move(call)]() mutable { answer->set_value(call()); }).detach();
  if (future.wait_for(limit) != std::future_status::ready) return std::nullopt;
  return future.get();
}

}  // namespace kelvane
