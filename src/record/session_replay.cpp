/*
 * Turns a session record into the arguments of a recording and into a report on what that
 * recording can and cannot repeat. replay_record swaps the arguments in for --replay FILE;
 * replay_options works them out, and reads values from the text only after parse_record_line has
 * accepted it. The report is made in two stages: its head and middle are fixed when the record is
 * read, while click times and the session's length wait in ReplayReport until replay_report_text
 * is given the recording's own frames and rate. write_replay_report takes the finished text last.
 */
#include "record/session_replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/counted.h"
#include "base/json_io.h"
#include "base/numeric.h"
#include "base/program_line.h"
#include "base/text_line.h"
#include "platform/files.h"
#include "record/session_check.h"

namespace kelvane {

namespace {

using Json = nlohmann::json;

constexpr std::uint64_t least_width = 320;
constexpr std::uint64_t least_height = 240;
// A school event that names 5000 fish is replayed with 800. The defaults below stand in for a
// value that is absent or not a whole number.
constexpr std::uint64_t most_fish = 800;
constexpr std::uint64_t default_fish = 40;
constexpr std::uint64_t default_seed = 7;

// A number counts only when it is a whole number of zero or more.
std::optional<std::uint64_t> whole(const Json& value) {
  // Unsigned goes first because is_number_integer is true for unsigned values too: one past the
  // signed 64-bit range would turn negative in the next test and be refused. Both -3 and 3.0 give
  // nothing, the second because it is held as a float.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
  return std::nullopt;
}

// A value that is not an object, an absent key and a number that is not whole all give the same
// empty answer, so callers need just one fallback.
std::optional<std::uint64_t> whole_member(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  return found == object.end() ? std::nullopt : whole(*found);
}

// "?" takes the place of absent or non-text members. It matches no kind that tally_of lists, so an
// event without a kind would be tallied as "?" among those not replayed.
std::string text_member(const Json& object, std::string_view key) {
  if (!object.is_object()) return "?";
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "?";
}

struct RecordedClick {
  std::uint64_t x = 0, y = 0, t = 0;
};

// Where an event's kind goes in the report: not replayable, told by the log, or neither.
enum class Tally { NotReplayed, LogSays, Neither };

// A kind in neither list counts as not replayed, so a newly added kind shows up in the report
// instead of vanishing. Clicks, perf lines and hitches are Neither because the report gives them
// counts of their own.
Tally tally_of(std::string_view kind) {
  for (std::string_view k : {"err", "dart", "warn", "spawn", "caught", "broke_out"}) {
    if (kind == k) return Tally::LogSays;
  }
  for (std::string_view k : {"end", "school", "dropped", "truncated", "click", "hitch", "panic", "perf", "rung"}) {
    if (kind == k) return Tally::Neither;
  }
  return Tally::NotReplayed;
}

// The frames a session of `ms` milliseconds spans at `rate` frames a second, its first and last
// frame included.
std::uint64_t session_frame_count(std::uint64_t ms, double rate) {
  const double seconds = static_cast<double>(ms) / 1000.0;
  // The added one is the frame at time zero: 1000 ms at 30 a second gives 31, and 0 ms gives 1.
  // The cap of 2^62 leaves room for that addition, which would wrap to 0 on a saturated count.
  return std::min(saturate_cast<std::uint64_t>(std::ceil(rate * seconds)), std::uint64_t{1} << 62) + 1;
}

// "name count, name count" in byte order of the names, or "none".
std::string tally_text(const std::map<std::string, std::uint64_t>& tally) {
  if (tally.empty()) return "none";
  std::string text;
  for (const auto& [name, count] : tally) {
    if (!text.empty()) text += ", ";
    text += fmt::format("{} {}", name, count);
  }
  return text;
}

}  // namespace

Result<ReplayRewrite> replay_options(std::string_view text, std::string_view file) {
  Result<RecordSummary> summary = parse_record_line(text);
  if (!summary) return fail("{} is not a session record: {}", file, summary.error().message);

  std::vector<Json> values;
  for (std::string_view line : split_lines(text)) {
    Json value = json_or_discarded(line);
    // Skipping what does not parse drops the cut-off last line that parse_record_line tolerates.
    if (!value.is_discarded()) values.push_back(std::move(value));
  }
  // front() and subspan(1) below both need at least one value.
  if (values.empty()) return fail("{} is not a session record: empty", file);
  // The header and the events are views into `values`, which must not grow or go away while they
  // are in use.
  const Json& header = values.front();
  const std::span<const Json> events = std::span(values).subspan(1);

  std::optional<std::uint64_t> win_w, win_h;
  // The order of the tests matters: indexing a const object by an absent key, or an array past its
  // end, is undefined in nlohmann's library.
  if (header.is_object() && header.contains("win") && header["win"].is_array() && header["win"].size() >= 2) {
    win_w = whole(header["win"][0]);
    win_h = whole(header["win"][1]);
  }
  if (!win_w || !win_h) return fail("{} is not a session record: the header has no window size", file);
  // Small windows are raised, not refused: 200 by 100 becomes 320 by 240, and the report names the
  // raised size.
  const std::uint64_t width = std::max(*win_w, least_width);
  const std::uint64_t height = std::max(*win_h, least_height);
  const std::uint64_t seed = whole_member(header, "seed").value_or(default_seed);

  std::uint64_t fish = default_fish;
  std::optional<std::uint64_t> last_time;
  for (const Json& event : events) {
    // The first school event decides, and later ones are ignored.
    if (text_member(event, "k") == "school") {
      fish = std::min(whole_member(event, "fish").value_or(default_fish), most_fish);
      break;
    }
  }
  for (const Json& event : events) {
    // Takes the greatest time rather than the last line's, so neither the order of events nor a
    // last line without a time shortens the session.
    if (auto t = whole_member(event, "t")) last_time = std::max(last_time.value_or(0), *t);
  }
  const double seconds = static_cast<double>(last_time.value_or(0)) / 1000.0;
  // A 10 s session asks for 301 frames; one of 90 s would need 2701 and is held to 1800.
  const std::uint64_t frames =
      std::min(session_frame_count(last_time.value_or(0), static_cast<double>(replay_fps)), replay_max_frames);

  // The clicks within the frames asked for become --click options; the report counts them again
  // once the recording's own frames are known.
  std::vector<RecordedClick> clicks;
  ReplayReport report;
  std::map<std::string, std::uint64_t> not_replayed, log_says;
  std::uint64_t perf_lines = 0, worst_p95 = 0, hitches = 0, worst_hitch = 0;
  for (const Json& event : events) {
    const std::string kind = text_member(event, "k");
    if (kind == "click") {
      const auto x = whole_member(event, "x"), y = whole_member(event, "y"), t = whole_member(event, "t");
      if (x && y && t) {
        // Each click with whole x, y and t is kept here, even past the frames asked for, because a
        // later --frames or rate can change which ones count.
        report.click_ms.push_back(*t);
        // With 1800 frames at 30 a second, a click at 59,999 ms falls at 1799.97 and is kept,
        // while one at 60,000 ms falls at 1800 and is left out.
        if (static_cast<double>(*t) / 1000.0 * replay_fps < static_cast<double>(frames)) clicks.push_back({*x, *y, *t});
      }
    } else if (kind == "perf") {
      ++perf_lines;
      worst_p95 = std::max(worst_p95, whole_member(event, "p95").value_or(0));
    } else if (kind == "hitch") {
      ++hitches;
      worst_hitch = std::max(worst_hitch, whole_member(event, "ms").value_or(0));
    }
    switch (tally_of(kind)) {
      case Tally::NotReplayed:
        // Key events are counted per key, so "key a" and "key b" get separate entries.
        ++not_replayed[kind == "key" ? "key " + text_member(event, "key") : kind];
        break;
      case Tally::LogSays: ++log_says[kind]; break;
      case Tally::Neither: break;
    }
  }

  ReplayRewrite rewrite;
  rewrite.args = {"--demo",   std::to_string(fish), "--seed",   std::to_string(seed),
                  "--size",   fmt::format("{}x{}", width, height),
                  "--warmup", "0",                  "--frames", std::to_string(frames)};
  for (const RecordedClick& click : clicks) {
    rewrite.args.push_back("--click");
    rewrite.args.push_back(fmt::format("{},{}@{:.3f}", click.x, click.y, static_cast<double>(click.t) / 1000.0));
  }
  report.head = fmt::format(
      "Replay of session {} ({} {}, {} build)\n"
      "From the log: a {}x{} point window, seed {}, a made-up school of {} fish, {} over {:.1f} s.\n",
      summary->sid, text_member(header, "ver"), text_member(header, "os"), text_member(header, "build"), width,
      height, seed, fish, counted(summary->events, "event", "events"), seconds);
  // p95 is kept in tenths of a millisecond, so 183 prints as 18.3 ms, while a hitch's ms is
  // printed as it is.
  report.middle = fmt::format(
      "Not replayed (a recording cannot press or do these): {}.\n"
      "Not reproduced: the session's own visitors and fish. The log says: {}; {}, worst 95th percentile frame "
      "{:.1f} ms, {}, worst {} ms.\n",
      tally_text(not_replayed), tally_text(log_says), counted(perf_lines, "perf line", "perf lines"),
      static_cast<double>(worst_p95) / 10.0, counted(hitches, "hitch", "hitches"), worst_hitch);
  report.session_ms = last_time.value_or(0);
  report.panic = summary->panic;
  rewrite.report = std::move(report);
  return rewrite;
}

std::string replay_report_text(const ReplayReport& report, std::uint32_t frames, std::uint32_t fps) {
  // What the recording made decides the line: options after --replay FILE may have changed both.
  const double rate = static_cast<double>(std::max<std::uint32_t>(fps, 1));
  std::uint64_t replayed = 0;
  for (const std::uint64_t ms : report.click_ms) {
    // The same test as in replay_options, with the final rate: a click at 50 s is frame 1500 at 30
    // a second, so 1800 frames include it and 900 do not.
    if (static_cast<double>(ms) / 1000.0 * rate < static_cast<double>(frames)) ++replayed;
  }
  const std::uint64_t later = report.click_ms.size() - replayed;
  const std::uint64_t session_frames = session_frame_count(report.session_ms, rate);
  const std::string later_note =
      later == 0 ? std::string()
                 : fmt::format(" ({} more came after the last frame and {} not replayed)", later,
                               later == 1 ? "is" : "are");
  // The session's frames are not capped here, so a 90 s session recorded in 1800 frames at 30 a
  // second reads "the first 1800 of 2701".
  const std::string cut_note =
      frames < session_frames
          ? fmt::format(" (the first {} of {}: the session is longer; --frames N asks for more)", frames,
                        session_frames)
          : std::string();
  std::string text = report.head;
  text += fmt::format("Replayed: {} at their points and times{}, as {} at {} a second{}.\n",
                      counted(replayed, "click", "clicks"), later_note, counted(frames, "frame", "frames"), fps,
                      cut_note);
  text += report.middle;
  text += fmt::format(
      "The window's frames are not the recording's: the window steps by real frame time, the recording by "
      "1/{}.\n"
      "Outcomes are not compared: a replay swims a made-up school, so what the session caught or met is listed "
      "above and not checked against the frames.\n",
      fps);
  if (report.panic) text += "The session ended in a panic; its line is in the log.\n";
  return text;
}

Result<ReplayRewrite> replay_record(std::span<const std::string> args) {
  const auto at = std::ranges::find(args, "--replay");
  if (at == args.end()) return ReplayRewrite{{args.begin(), args.end()}, std::nullopt};
  if (at + 1 == args.end()) return fail("--replay needs a session record");
  const std::string& file = *(at + 1);
  Result<std::string> text = read_session_record(file);
  if (!text) return std::unexpected(text.error());
  Result<ReplayRewrite> replaced = replay_options(*text, file);
  if (!replaced) return replaced;

  ReplayRewrite rewrite;
  // "--seed 3 --replay f --frames 900" becomes --seed 3, the record's options, then --frames 900.
  // The place of the splice is what lets later options win, so the three inserts must keep this
  // order.
  rewrite.args.assign(args.begin(), at);
  rewrite.args.insert(rewrite.args.end(), replaced->args.begin(), replaced->args.end());
  rewrite.args.insert(rewrite.args.end(), at + 2, args.end());
  rewrite.report = std::move(replaced->report);
  return rewrite;
}

Status write_replay_report(const std::filesystem::path& record_folder, std::string_view report) {
  // The file is written even when standard output cannot be; the first failure is the answer.
  const Status shown = write_output(stdout, report, "the replay report");
  const Status saved = save_file(record_folder / "replay-report.txt", report);
  if (!shown) return shown;
  if (!saved) return fail("could not write replay-report.txt: {}", saved.error().message);
  return {};
}

}  // namespace kelvane
