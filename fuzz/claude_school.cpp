// What `claude agents --json` prints, as --claude-school turns it into the school file: the file is
// strict JSON with at most 200 sessions of clean, short text, and its rows written again from what
// they hold give the same file.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "remote/claude_school.h"
#include "remote/strict_json.h"

using namespace kelvane;

namespace {

// Turns the input into a school file, parses that file back and checks its header, row count and
// texts, then rebuilds the agents from its rows. Writing those agents again must give the same
// bytes, so a field that is lost or changed on the way shows up. `check_text` tests for a string
// before it takes a reference to one.
void check_text(const nlohmann::json& value, std::string_view what) {
  fuzz::check(value.is_string(), what);
  const std::string& text = value.get_ref<const std::string&>();
  fuzz::check(!text.empty() && is_valid_utf8(text), what);
  for (std::size_t at = 0; at < text.size();) {
    const auto c = decode_utf8(text, at);
    fuzz::check(c && *c >= 0x20 && (*c < 0x7F || *c > 0x9F), what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view output = fuzz::as_text(data, size);
  // The time is a fixed number, so a given input gives the same file on each run; the header check
  // and the rewrite below must use the same one.
  const auto text = claude_school_from_output(output, 1765500000);
  // Output that is refused is a valid result and ends the run.
  if (!text) return 0;
  fuzz::check(output.find('\0') == std::string_view::npos, "output holding NUL was read");
  nlohmann::json file;
  fuzz::check(parse_strict_json(*text, file) && file.is_object(), "the school file is not strict JSON");
  fuzz::check(file["updated"] == 1765500000u && file["quorl_school"] == 1, "the school file's header");
  const nlohmann::json& rows = file["agents"];
  fuzz::check(rows.is_array() && rows.size() <= claude_school_max_agents, "too many sessions");
  std::vector<ClaudeAgent> agents;
  for (const nlohmann::json& row : rows) {
    check_text(row["id"], "a session id is not clean text");
    check_text(row["group"], "a group is not clean text");
    fuzz::check(utf8_length(row["id"].get_ref<const std::string&>()) <= claude_text_max_characters,
                "a session id is too long");
    ClaudeAgent agent;
    agent.id = row["id"];
    agent.group = row["group"];
    // An absent "started" or "state" stays unset in the agent, so the rewrite is told of no value
    // the file did not hold.
    if (row.contains("started")) agent.started = row["started"].get<std::uint64_t>();
    if (row.contains("state")) {
      check_text(row["state"], "a state is not clean text");
      agent.state = row["state"].get<std::string>();
    }
    agents.push_back(std::move(agent));
  }
  fuzz::check(claude_school_text(agents, 1765500000) == *text, "the school file does not write back the same");
  return 0;
}
