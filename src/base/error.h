#pragma once
// The one error type: a whole sentence, printed at the top as "kelvane: " and the sentence.

#include <expected>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace kelvane {

struct Error {
  std::string message;
};

// What an operation that can fail gives back. libstdc++ does not mark std::expected [[nodiscard]]:
// this thin wrapper does, so a failure is handled or said ((void) with a reason), never dropped.
template <class T>
class [[nodiscard]] Result : public std::expected<T, Error> {
 public:
  using std::expected<T, Error>::expected;
  Result(const std::expected<T, Error>& other) : std::expected<T, Error>(other) {}
  Result(std::expected<T, Error>&& other) : std::expected<T, Error>(std::move(other)) {}
};

// Result<void> shorthand for operations that only succeed or fail.
using Status = Result<void>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected<Error>(Error{std::move(message)});
}

template <class... Args>
std::unexpected<Error> fail(fmt::format_string<Args...> format, Args&&... args) {
  return std::unexpected<Error>(Error{fmt::format(format, std::forward<Args>(args)...)});
}

// A programmer error or broken built-in data: prints "kelvane: " and the message, then aborts.
// Input from files, the command line, the link or the network must never reach this.
[[noreturn]] void fatal(std::string_view message, std::source_location where = std::source_location::current());

// Runs inside fatal after its line is written (the crash line and the session record's panic line);
// set once at start.
using FatalHook = void (*)(std::string_view message, const std::source_location& where);
void set_fatal_hook(FatalHook hook);

}  // namespace kelvane
