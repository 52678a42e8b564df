/*
 * Runs a command that lists agent sessions, turns its output into the school file, and repeats
 * that for the life of the process. Each pass starts a child and reads it on a thread of its own,
 * which hands the bytes back through a promise. The pass then waits for the child to exit, and
 * parses and saves last, so a failure before that point leaves the school file as it was. One
 * deadline covers both the reading and the exit. A failed pass comes back as a message, which the
 * loop prints before it goes on.
 */
#include "remote/claude_school.h"

#include <array>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "base/json_pretty.h"
#include "base/program_line.h"
#include "base/utf8.h"
#include "platform/files.h"
#include "school/school_source.h"

namespace kelvane {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Tab and line feed count too and are dropped, not turned into spaces: "a\tb" ends up as "ab".
bool is_control(char32_t cp) { return cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F); }

std::string status_text(const ChildEnd& end) {
  if (end.by_signal) return fmt::format("signal: {}", end.number);
  return fmt::format("exit code: {}", end.number);
}

}  // namespace

std::optional<std::string> clean_agent_text(std::string_view text) {
  std::string kept;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto cp = decode_utf8(text, pos);
    if (!cp) {
      ++pos;  // the tool's text arrives through a JSON reader, so this is not met in practice
      continue;
    }
    if (!is_control(*cp)) append_utf8(kept, *cp);
  }
  // The first trim comes before the cut so that leading spaces do not use up any of the 64
  // characters.
  std::string cut(first_characters(trim_unicode(kept), claude_text_max_characters));
  // The cut can leave a space at the end, hence the second trim. Its view points into cut itself,
  // so a new string is built before the assignment.
  cut = std::string(trim_unicode(cut));
  if (cut.empty()) return std::nullopt;
  return cut;
}

std::string claude_school_text(std::span<const ClaudeAgent> agents, std::uint64_t updated) {
  std::vector<JsonValue> rows;
  // first() needs a count no larger than the span, so the limit is lowered to the size for short
  // lists.
  for (const ClaudeAgent& agent : agents.first(std::min(agents.size(), claude_school_max_agents))) {
    std::vector<JsonMember> members{{"group", json_string(agent.group)},
                                    {"id", json_string(agent.id)},
                                    {"title", json_string("Claude Code in " + agent.group)}};
    // A missing start or state leaves its member out of the row; no null is written.
    if (agent.started) members.push_back({"started", json_number(*agent.started)});
    if (agent.state) members.push_back({"state", json_string(*agent.state)});
    rows.push_back(json_object(std::move(members)));
  }
  return pretty_json(json_object({{"agents", json_array(std::move(rows))},
                                  {"quorl_school", json_number(1)},
                                  {"updated", json_number(updated)}}));
}

Result<std::string> read_agent_output(const PipedChild& child, std::stop_token stop) {
  std::string bytes;
  std::array<char, 65536> buffer;
  while (!stop.stop_requested() && bytes.size() <= claude_output_max_bytes) {
    std::size_t count = 0;
    std::string error;
    // The room shrinks near the limit so that the total stops at one byte over it. With 4,194,300
    // bytes held, the room is 5 and the total can reach 4,194,305, which ends the loop and tells
    // the caller that the limit was passed.
    const std::size_t room = std::min(buffer.size(), claude_output_max_bytes + 1 - bytes.size());
    switch (child.read_output(std::span(buffer.data(), room), claude_poll_interval, count, error)) {
      case OutputRead::Data: bytes.append(buffer.data(), count); break;
      case OutputRead::Ended: return bytes;
      // Nothing came within the poll interval; going round again is what lets a stop request be
      // noticed.
      case OutputRead::Waiting: break;
      case OutputRead::Failed: return fail(error);
    }
  }
  return bytes;
}

std::optional<std::string> claude_school_pass(const fs::path& school_file, std::span<const std::string> command) {
  auto started = PipedChild::start(command);
  if (!started) return fmt::format("{}: {}", command.front(), started.error().message);
  PipedChild child = std::move(*started);
  // The child's exit is awaited against this same deadline, so a slow answer leaves less time for
  // exiting.
  auto deadline = Clock::now() + claude_answer_wait;

  std::optional<std::string> message;
  std::string bytes;
  {
    // The block bounds the reader's life: its end joins the thread, so the code below has the
    // child to itself.
    std::promise<Result<std::string>> sent;
    std::future<Result<std::string>> channel = sent.get_future();
    // Owned and joined within the pass: a program that keeps its output open cannot leave a reader behind.
    std::jthread reader([&child, sent = std::move(sent)](std::stop_token stop) mutable {
      sent.set_value(read_agent_output(child, stop));
    });
    if (channel.wait_until(deadline) != std::future_status::ready) {
      message = "claude agents --json gave no answer within 10s";
    } else if (auto read = channel.get(); !read) {
      message = "claude agents --json: " + read.error().message;
    } else if (read->size() > claude_output_max_bytes) {
      message = "claude agents --json printed too much";
    } else {
      bytes = std::move(*read);
    }
    // The pass has already failed, so the loop below asks once whether the child ended and then
    // goes straight on to stopping it.
    if (message) deadline = Clock::now();
    reader.request_stop();
  }
  // The reader has been joined by now, so it cannot be using the output while it closes.
  child.close_output();

  std::optional<ChildEnd> end;
  // Set when asking about the child fails. The kill and the grace wait are then skipped, and that
  // error replaces any earlier message.
  bool asking_failed = false;
  for (;;) {
    auto polled = child.poll_end();
    if (!polled) {
      message = "claude agents --json: " + polled.error().message;
      asking_failed = true;
      break;
    }
    if (*polled) {
      end = *polled;
      break;
    }
    // Checked after the poll, so a child that has already ended is seen even when the deadline has
    // passed.
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(claude_poll_interval);
  }
  if (!end && !asking_failed) {
    child.kill_group();
    const auto grace = Clock::now() + claude_stop_grace;
    while (Clock::now() < grace) {
      auto polled = child.poll_end();
      if (!polled) break;
      if (*polled) {
        end = *polled;
        break;
      }
      std::this_thread::sleep_for(claude_poll_interval);
    }
    if (!end) message = "claude agents --json did not exit when stopped";
  }
  // The exit status is reported only when nothing else went wrong; otherwise a child stopped for
  // being late would be described by its kill and not by the missing answer.
  if (end && !message && (end->by_signal || end->number != 0)) {
    message = fmt::format("claude agents --json failed ({}): is this Claude Code new enough to have it?",
                          status_text(*end));
  }
  if (message) return message;

  auto text = claude_school_from_output(bytes, unix_seconds_now());
  if (!text) return std::move(text.error().message);
  if (auto saved = save_file(school_file, *text); !saved)
    return fmt::format("{}: {}", school_file.string(), saved.error().message);
  return std::nullopt;
}

void run_claude_school(const fs::path& schools) {
  const fs::path file = schools / "claude-code.json";
  write_program_line(fmt::format("writing Claude Code's sessions to {} every 30s (Ctrl+C stops)", file.string()));
  const std::vector<std::string> command{"claude", "agents", "--json"};
  for (;;) {
    // A failure costs one printed line; the next pass starts afresh after the pause.
    if (auto message = claude_school_pass(file, command)) write_program_line(*message);
    std::this_thread::sleep_for(claude_school_pause);
  }
}

Status run_claude_school_mode(OldFolderMove move) {
  auto schools = schools_folder(settings_folder(move));
  if (!schools) return fail("no folder for Kelvane: HOME (or APPDATA) is not set");
  // This call does not return, so the missing folder above is the one status a caller can get
  // back.
  run_claude_school(*schools);
}

}  // namespace kelvane
