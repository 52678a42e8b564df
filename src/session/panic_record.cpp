#include "session/panic_record.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/program_line.h"
#include "base/utf8.h"
#include "platform/crash_record.h"
#include "platform/files.h"
#include "session/session_record.h"
#include "session/session_recorder.h"

namespace kelvane {

namespace {

constexpr std::size_t message_characters = 200;
constexpr std::size_t thread_characters = 40;
constexpr std::size_t place_pieces = 3;
constexpr std::size_t telling_lines = 50;
// A record never grows past its budget, the room kept for important lines and the cut marker: one a
// good deal larger was not written by the game, and is not read into a report.
constexpr std::size_t session_read_max_bytes = session_byte_budget + session_important_extra + 65536;

// A session record to attach, read no further than the cap; none when it cannot be read or is over
// it (said with its line).
std::optional<std::string> read_record_for_report(const std::filesystem::path& path) {
  auto text = read_file_capped(path, session_read_max_bytes + 1);
  if (!text || !*text) return std::nullopt;
  if ((*text)->size() > session_read_max_bytes) {
    write_program_line(fmt::format("{}: over {} bytes, not attached to the report", path.string(),
                                   session_read_max_bytes));
    return std::nullopt;
  }
  return std::move(**text);
}

// Every word holding a slash or backslash becomes "<path>", line by line, so that the " / " that
// joins the lines stays: a path can name the player's folders in ways the identity words miss.
std::string without_paths(std::string_view message) {
  std::string kept;
  for (std::size_t at = 0;;) {
    const std::size_t feed = message.find('\n', at);
    const std::string_view line = message.substr(at, feed == std::string_view::npos ? std::string_view::npos : feed - at);
    kept += fmt::format("{}", fmt::join(path_words(line), " "));
    if (feed == std::string_view::npos) break;
    kept += '\n';
    at = feed + 1;
  }
  return kept;
}

// A message's lines as one: " / " for every line feed.
std::string joined_lines(std::string_view message) {
  std::string joined;
  for (std::size_t at = 0;;) {
    const std::size_t feed = message.find('\n', at);
    joined.append(message.substr(at, feed == std::string_view::npos ? std::string_view::npos : feed - at));
    if (feed == std::string_view::npos) break;
    joined += " / ";
    at = feed + 1;
  }
  return joined;
}

std::string place_text(const PanicPlace& place, const IdentityWords& words) {
  const std::string file = scrub_text(place.file, words);
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  for (;;) {
    const std::size_t cut = file.find_first_of("/\\", at);
    const std::string_view piece = std::string_view(file).substr(at, cut == std::string::npos ? std::string::npos : cut - at);
    if (!piece.empty()) pieces.push_back(piece);
    if (cut == std::string::npos) break;
    at = cut + 1;
  }
  std::string path;
  for (std::size_t i = pieces.size() > place_pieces ? pieces.size() - place_pieces : 0; i < pieces.size(); ++i) {
    if (!path.empty()) path += '/';
    path += pieces[i];
  }
  if (path.empty()) path = "unknown";
  return fmt::format("{}:{}:{}", path, place.line, place.column);
}

std::atomic<bool> crash_lines_on{false};
std::atomic<bool> crash_line_taken{false};

// True for the one crash whose line is written; a fatal error's abort raises SIGABRT after it.
bool take_crash_line() noexcept { return crash_lines_on.load() && !crash_line_taken.exchange(true); }

void write_crash_line(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                      std::string_view message) {
  if (!take_crash_line()) return;
  const std::string line = crash_line(thread, place, message) + "\n";
  write_stderr_in_signal(line.data(), line.size());
}

// Formatted on the stack with plain stores and written with one write(2): safe inside a signal.
void write_signal_crash_line(const char* signal_name) noexcept {
  if (!take_crash_line()) return;
  char line[160];
  std::size_t n = 0;
  const auto put = [&](const char* text) {
    while (*text != 0 && n < sizeof line - 1) line[n++] = *text++;
  };
  char thread[16];
  put("kelvane crashed: thread '");
  put(crash_thread_name(thread) > 0 ? thread : "unnamed");
  put("' at unknown:0:0: ");
  put(signal_name);
  line[n++] = '\n';
  write_stderr_in_signal(line, n);
}

void terminate_hook() {
  std::string message = "uncaught exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      message = e.what();
    } catch (...) {
    }
  }
  std::string shown = message;
  std::ranges::replace(shown, '\n', ' ');
  write_program_line(fmt::format("the program stopped: {}", shown));
  const std::optional<std::string> thread = current_thread_name();
  write_crash_line(thread, std::nullopt, message);
  record_panic(thread, std::nullopt, message);
  std::abort();
}

void fatal_hook(std::string_view message, const std::source_location& where) {
  const std::optional<std::string> thread = current_thread_name();
  const PanicPlace place{where.file_name(), where.line(), where.column()};
  write_crash_line(thread, place, message);
  record_panic(thread, place, message);
}

void signal_hook(const char* signal_name) noexcept {
  write_signal_crash_line(signal_name);
  process_recorder().write_signal_panic(signal_name);
}

}  // namespace

PanicLine panic_line(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                     std::string_view message, const IdentityWords& words) {
  PanicLine line;
  const std::string scrubbed = scrub_text(joined_lines(without_paths(message)), words);
  const std::string_view kept = first_characters(scrubbed, message_characters);
  line.msg = kept.size() < scrubbed.size() ? fmt::format("{}...", kept) : scrubbed;
  line.at = place ? place_text(*place, words) : "unknown";
  line.thread = std::string(first_characters(clean_header_text(thread.value_or("unnamed")), thread_characters));
  return line;
}

std::string crash_line(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                       std::string_view message) {
  const std::string text = message.empty() ? std::string("(no message)") : joined_lines(message);
  const std::string where = place ? fmt::format("{}:{}:{}", place->file, place->line, place->column) : "unknown:0:0";
  return fmt::format("kelvane crashed: thread '{}' at {}: {}", thread.value_or("unnamed"), where, text);
}

void write_crash_lines() { crash_lines_on.store(true); }

void record_panic(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                  std::string_view message) {
  process_recorder().write_panic(thread, place, message);
}

void install_panic_hooks() {
  (void)process_recorder();  // made now, not inside a crash
  std::set_terminate(terminate_hook);
  set_fatal_hook(fatal_hook);
  install_crash_signals(signal_hook);
}

std::optional<std::string> attach_session_record(const std::filesystem::path& data_folder, const RecordCheck& check,
                                                 EventSink& record) {
  record.flush();
  const std::vector<SessionFile> files = list_sessions(data_folder / "sessions");
  if (files.empty()) return std::nullopt;
  std::optional<std::string> chosen;
  std::optional<std::string> newest;  // the fallback when no record tells much
  for (auto it = files.rbegin(); it != files.rend() && !chosen; ++it) {
    auto text = read_record_for_report(it->path);
    if (!text) continue;
    const auto lines = std::ranges::count(*text, '\n') + (!text->empty() && text->back() != '\n' ? 1 : 0);
    if (lines >= std::ptrdiff_t(telling_lines) || text->find("\"k\":\"panic\"") != std::string::npos)
      chosen = std::move(*text);
    else if (it == files.rbegin())
      newest = std::move(*text);
  }
  if (!chosen) chosen = std::move(newest);
  if (!chosen) return std::nullopt;
  auto good = check(*chosen);
  if (!good) {
    write_program_line(fmt::format("the session record was not attached: {}", good.error().message));
    record.record(WarnEvent{EventModule::Report, EventCode::Attach, 0});
    return std::nullopt;
  }
  chosen->resize(std::min(*good, chosen->size()));
  return chosen;
}

}  // namespace kelvane
