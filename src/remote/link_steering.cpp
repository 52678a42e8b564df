/*
 * Answers an agent's steering calls from the snapshot taken with the request and queues the
 * matching command for the game's thread. No handler waits for that command to be applied, so an
 * answer tells what was asked for or what the snapshot held, not what the game has done since. The
 * arguments a handler reads are checked before it sends, so a refused call leaves the game as it
 * was.
 */
#include "remote/link_steering.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "remote/get_tank.h"
#include "remote/link_state.h"
#include "remote/tank_snapshot.h"
#include "remote/tool_args.h"
#include "school/figure_request.h"
#include "school/figure_args.h"
#include "school/show_starts.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

// The stay that "real" stands for. The tool table's text for visitor_stay names 600 too, so the
// two change together.
constexpr std::uint32_t real_stay_seconds = 600;
constexpr std::uint8_t school_kind = 1;
constexpr std::uint8_t agent_kind = 3;
constexpr double degrees_per_radian = 57.29578;

// A float as its shortest text reads, so 20 writes 20.0 and 45.3 stays 45.3.
json float_json(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

// The whole number of seconds in [low, high], or none for anything else (10.0, -5, true, "5").
std::optional<std::uint32_t> whole_seconds(const json& value, std::uint64_t low, std::uint64_t high) {
  // The type is tested before the value is read, and the range is checked in 64 bits before
  // narrowing: 4294967301 would become 5 in 32 bits, but here it is over 3600 and gives none.
  if (!is_whole_number(value)) return std::nullopt;
  const auto seconds = value.get<std::uint64_t>();
  if (seconds < low || seconds > high) return std::nullopt;
  return static_cast<std::uint32_t>(seconds);
}

bool is_real(const json& value) { return value.is_string() && value.get_ref<const std::string&>() == "real"; }

// With 30 the answer holds every 30 and mode "every 30 s"; with none it holds null and "real".
json clock_answer(std::optional<std::uint32_t> every, float next_in, bool paused) {
  return json{{"every", every ? json(*every) : json(nullptr)},
              {"mode", every ? fmt::format("every {} s", *every) : std::string("real")},
              {"next_in", rounded(next_in, 1)},
              {"paused", paused}};
}

LinkError bad_args(std::string message) { return LinkError{std::move(message), ErrorCode::BadArgs}; }

}  // namespace

ToolAnswer visitor_clock(const ToolCall& call) {
  const TankSnapshot& s = *call.snapshot;
  const bool paused = s.clock_idle || s.clock_stopped;
  const auto every = call.args.find("every");
  if (every == call.args.end() || every->is_null()) return clock_answer(s.clock_every, s.next_in, paused);
  if (is_real(*every)) {
    // The wait is the snapshot's, since the switch to the real clock is only queued below.
    json answer = clock_answer(std::nullopt, s.next_in, paused);
    send_link_command(call.link, link_command::VisitorClock{});
    return answer;
  }
  const std::optional<std::uint32_t> seconds = whole_seconds(*every, 5, 3600);
  if (!seconds) return std::unexpected(bad_args(R"(every is "real" or a whole number of seconds from 5 to 3600)"));
  // The snapshot still has the old wait, so the answer gives the full new one: every 30 answers 30
  // seconds to go.
  json answer = clock_answer(*seconds, static_cast<float>(*seconds), paused);
  send_link_command(call.link, link_command::VisitorClock{*seconds});
  return answer;
}

ToolAnswer visitor_stay(const ToolCall& call) {
  const auto base = call.args.find("base");
  if (base == call.args.end() || base->is_null()) return json{{"base", float_json(call.snapshot->stay_base)}};
  // VisitorStay has no empty value to mean the real stay, as VisitorClock has, so "real" is sent
  // as the number 600.
  const std::optional<std::uint32_t> seconds =
      is_real(*base) ? std::optional<std::uint32_t>(real_stay_seconds) : whole_seconds(*base, 30, 3600);
  if (!seconds) return std::unexpected(bad_args(R"(base is "real" or a whole number of seconds from 30 to 3600)"));
  json answer{{"base", *seconds}};
  send_link_command(call.link, link_command::VisitorStay{*seconds});
  return answer;
}

ToolAnswer clear_visitors(const ToolCall& call) {
  json answer{{"cleared", call.snapshot->visitors.size()}};
  send_link_command(call.link, link_command::ClearVisitors{});
  return answer;
}

ToolAnswer arrange_fish(const ToolCall& call) {
  // Only a JSON true lets go; false or the string "true" goes on to be parsed as a figure.
  if (const auto release = call.args.find("release"); release != call.args.end() && *release == json(true)) {
    send_link_command(call.link, link_command::Release{});
    return json{{"released", true}};
  }
  const TankSnapshot& s = *call.snapshot;
  Result<FigureRequest> request = parse_figure_args(call.args, s.window_w, s.window_h);
  if (!request) return std::unexpected(bad_args(request.error().message));

  json middle;
  if (const auto* key = std::get_if<std::string>(&request->anchor)) {
    // A fish on its way out counts as absent, so a figure is not tied to one about to go.
    const auto found = std::ranges::find_if(s.fish, [&](const FishRow& row) { return row.key == *key && !row.leaving; });
    if (found == s.fish.end()) {
      return std::unexpected(
          LinkError{fmt::format("no fish {} swims: list_fish gives the keys", *key), ErrorCode::NoSuchFish});
    }
    middle = json{{"around", *key}, {"at", json{rounded(found->x, 1), rounded(found->y, 1)}}};
  } else {
    const auto& point = std::get<FigureAnchorPoint>(request->anchor);
    middle = json{rounded(point.x, 1), rounded(point.y, 1)};
  }
  const auto school = static_cast<std::uint64_t>(std::ranges::count_if(s.fish, [](const FishRow& row) {
    return (row.kind == school_kind || row.kind == agent_kind) && !row.leaving;
  }));
  const std::uint64_t places = request->places.size();
  // 12 places and 30 school fish answer 12; places beyond the school and most_extra_fish together
  // stay empty and are not counted.
  json answer{{"fish", std::min(places, school + most_extra_fish)},
              {"hold", float_json(request->hold)},
              {"middle", std::move(middle)},
              {"places", places},
              {"spin", rounded(static_cast<float>(request->spin * degrees_per_radian), 1)}};
  // Sent last, because the move empties the request that the answer above reads.
  send_link_command(call.link, link_command::Arrange{std::move(*request)});
  return answer;
}

}  // namespace kelvane
