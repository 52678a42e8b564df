#pragma once
// A crash leaves one "panic" line in the running record (where and why, without personal names), and
// a feedback report can take the record that best tells what happened.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "session/event_sink.h"
#include "session/identity.h"
#include "session/session_event.h"
#include "session/session_recorder.h"

namespace kelvane {

// The panic line's texts (t and f left 0): the thread cleaned and cut to 40 characters ("unnamed"
// without one), the place's last three path pieces with ":line:column" ("unknown" without one), the
// message's lines joined by " / ", scrubbed and cut to 200 characters and "...".
PanicLine panic_line(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                     std::string_view message, const IdentityWords& words);

// Writes the panic line into this process's record, after what was queued before it. Gives up after
// about 100 ms when the writer stays busy, and at once when this very thread holds it.
void record_panic(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                  std::string_view message);

// "kelvane crashed: thread '{name}' at {file}:{line}:{column}: {message}" without a line end: "unnamed"
// without a thread name, "unknown:0:0" without a place, "(no message)" for an empty message, and
// every line feed of the message written " / ".
std::string crash_line(std::optional<std::string_view> thread, const std::optional<PanicPlace>& place,
                       std::string_view message);

// From now on the crash hooks also write the crash line on standard error (the window run's log),
// after the runtime's own report and before the panic line; only the first crash of the process.
void write_crash_lines();

// Installs the crash hooks at program start: an uncaught exception (std::terminate), fatal, and the
// fatal signals SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (whose line is written with write(2) only).
void install_panic_hooks();

// The record check a report runs before it takes a record: the length of the text up to the end of the
// last line it accepted, or the refusal.
using RecordCheck = std::function<Result<std::size_t>(std::string_view text)>;

// The text of the record that best explains a problem, once `record` (this run's) is flushed: the
// newest with 50 lines or a panic line, else the newest; cut to what passes the check. Nothing when
// there is none, or when the check refuses it (then one "kelvane: " line and a "warn" event in `record`).
std::optional<std::string> attach_session_record(const std::filesystem::path& data_folder, const RecordCheck& check,
                                                 EventSink& record);

}  // namespace kelvane
