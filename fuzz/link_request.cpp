// The link's request lines on a greeted admin connection, each line through the checks and the
// tool it names, over a small tank: every answer is one strict JSON object with the request's id
// (or null) and either "ok" or "error", and a line holding NUL is no request.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/text_line.h"
#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "remote/link_protocol.h"
#include "remote/link_tools.h"
#include "remote/strict_json.h"

using namespace kelvane;

namespace {

FishRow fish(std::string key, std::uint8_t kind, float x, float y) {
  FishRow row;
  row.key = std::move(key);
  row.species = 3;
  row.x = x;
  row.y = y;
  row.kind = kind;
  row.alpha = 1.0f;
  row.size = 1.0f;
  return row;
}

LinkState& admin_link() {
  static LinkState state;
  static const bool made = [] {
    auto snapshot = std::make_shared<TankSnapshot>();
    snapshot->serial = 2;
    snapshot->frame = 40;
    snapshot->window_w = 1280.0f;
    snapshot->window_h = 720.0f;
    snapshot->fish = {fish("fish-1", 1, 100, 100), fish("fish-2", 1, 400, 300), fish("visitor-1", 2, 900, 500),
                      fish("zazirav", 0, 640, 360)};
    VisitorRow visitor;
    visitor.key = "visitor-1";
    visitor.species = 40;
    snapshot->visitors = {visitor};
    snapshot->agents_connected = {"fuzz"};
    snapshot->stay_base = 600.0f;
    snapshot->next_in = 30.0f;
    state.snapshot = std::move(snapshot);
    state.tools = link_tool_table();
    state.level = LinkLevel::Admin;
    // A stopping link: wait_for answers at once, and the steering tools' commands are dropped.
    state.stop = true;
    state.receiver_gone = true;
    return true;
  }();
  (void)made;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LinkState& state = admin_link();
  RateWindow window;
  auto now = SocketClock::time_point{};
  // 32 answers an input: one past the rate's 30 a second and the refusal after it. Of them at most 8
  // come from a tool: a tool answers from the whole tank (list_species from every species), and a
  // long script of tool calls would only slow the run; refusals cost little. The seeds call every
  // tool between them.
  int answers = 0;
  int tool_answers = 0;
  for (std::string_view line : split_at(fuzz::as_text(data, size), '\n')) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The reader closes a connection on a line that is not UTF-8 or too long; no answer follows.
    if (!is_valid_utf8(line) || line.size() > max_line) continue;
    if (++answers > 32) break;
    now += std::chrono::milliseconds(30);  // the 31st line in a second is refused
    const nlohmann::json answer = answer_request(line, state, window, now, [] { return false; });
    fuzz::check(answer.is_object() && answer.contains("id"), "an answer without an id");
    fuzz::check(answer.contains("ok") != answer.contains("error"), "an answer is neither ok nor error");
    const std::string text = compact_json(answer);
    nlohmann::json again;
    fuzz::check(parse_strict_json(text, again) && again == answer, "an answer does not read back as itself");
    if (line.find('\0') != std::string_view::npos) {
      fuzz::check(answer["id"].is_null() && answer.contains("error"), "a line holding NUL was taken as a request");
    }
    if (answer.contains("error")) {
      const nlohmann::json& error = answer["error"];
      fuzz::check(error.is_object() && error["code"].is_string() && error["message"].is_string(),
                  "an error without its code and message");
    }
    if (answer.contains("ok") && ++tool_answers == 8) break;
  }
  return 0;
}
