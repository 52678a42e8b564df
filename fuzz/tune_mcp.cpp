// kelvane --tune-mcp's standard input: the lines as read_rpc_line cuts them, each through the
// JSON-RPC handler to the seven catch levers with whatever arguments it carries. Every answer is
// one strict JSON object on its own line, and whatever lever file the levers wrote reads back.
#include <stdio.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "base/text_line.h"
#include "fuzz/fuzz_check.h"
#include "remote/catch_levers.h"
#include "remote/json_rpc.h"
#include "remote/strict_json.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

// The levers behind a budget: the first calls run their lever; later ones are answered as a failed
// call without running it, their lines still read and handled. Each lever reads the whole lever
// file and most write it, so a longer run of calls would only slow the run; four make the longest
// chain that builds on itself (set, save, load, promote), and the seeds call every lever.
class LeverBudget final : public RpcServer {
 public:
  explicit LeverBudget(RpcServer& levers) : levers_(levers) {}
  std::string rpc_server_name() override { return levers_.rpc_server_name(); }
  std::string rpc_capabilities() override { return levers_.rpc_capabilities(); }
  void on_initialize(std::string_view params_json) override { levers_.on_initialize(params_json); }
  std::string list_tools() override { return levers_.list_tools(); }
  ToolResult call_tool(std::string_view name, std::string_view arguments_json) override {
    if (calls_ == 4) return {"no more lever calls in this input", true};
    ++calls_;
    return levers_.call_tool(name, arguments_json);
  }

 private:
  RpcServer& levers_;
  int calls_ = 0;
};

void check_lines(std::string_view input) {
  FILE* in = ::fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  if (!in) return;
  std::string line;
  std::size_t lines = 0;
  for (LineRead read; (read = read_rpc_line(in, line)) != LineRead::End; ++lines) {
    fuzz::check(line.find('\n') == std::string::npos, "a line holds its line feed");
    fuzz::check(line.size() <= rpc_line_max_bytes, "a line past the limit was kept");
    if (read == LineRead::TooLong) fuzz::check(line.empty(), "a too-long line was kept");
  }
  std::fclose(in);
  std::size_t feeds = 0;
  for (const char c : input) feeds += c == '\n' ? 1 : 0;
  fuzz::check(lines <= feeds + 1, "more lines than line feeds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first 12 lines, of which at most four call a lever (LeverBudget).
  std::string_view text = fuzz::as_text(data, size);
  std::size_t kept = 0;
  for (int lines = 0; lines < 12 && kept < text.size(); ++lines) {
    const std::size_t feed = text.find('\n', kept);
    kept = feed == std::string_view::npos ? text.size() : feed + 1;
  }
  const std::string input(text.substr(0, kept));
  if (input.empty()) return 0;
  check_lines(input);

  const fs::path playtest = fuzz::scratch_folder() / "playtest";
  std::error_code ignored;
  fs::remove_all(playtest, ignored);
  fs::create_directories(playtest);
  LeverState state;
  state.tune_path = playtest / "tune.toml";
  state.presets_folder = playtest / "presets";
  state.read_back_wait = std::chrono::nanoseconds(0);
  CatchLeverServer levers(state);
  LeverBudget server(levers);

  FILE* in = ::fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  char* written = nullptr;
  std::size_t written_size = 0;
  FILE* out = ::open_memstream(&written, &written_size);
  if (!in || !out) fuzz::broken("no memory streams");
  (void)serve_rpc_lines(server, in, out);
  std::fclose(in);
  std::fclose(out);
  const std::string answers(written, written_size);
  std::free(written);

  for (std::string_view line : split_at(answers, '\n')) {
    if (line.empty()) continue;
    nlohmann::json answer;
    fuzz::check(parse_strict_json(line, answer) && answer.is_object(), "an answer is not one strict JSON object");
  }
  fuzz::check(answers.empty() || answers.ends_with('\n'), "an answer without its line feed");
  fuzz::check(tune_in_use(state).has_value(), "the lever file the levers wrote does not read back");
  return 0;
}
