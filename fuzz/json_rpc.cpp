// One JSON-RPC line as both MCP servers take it: every answer is one strict JSON object.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_check.h"
#include "remote/json_rpc.h"
#include "remote/strict_json.h"

using namespace kelvane;

namespace {

// Answers like a server whose one tool reads its arguments strictly.
class StubServer : public RpcServer {
 public:
  std::string rpc_server_name() override { return "fuzz"; }
  std::string rpc_capabilities() override { return R"({"tools":{}})"; }
  void on_initialize(std::string_view params_json) override {
    nlohmann::json params;
    fuzz::check(parse_strict_json(params_json, params), "initialize params handed on are not JSON");
  }
  std::string list_tools() override { return "[]"; }
  ToolResult call_tool(std::string_view name, std::string_view arguments_json) override {
    nlohmann::json arguments;
    fuzz::check(parse_strict_json(arguments_json, arguments), "tool arguments handed on are not JSON");
    return ToolResult{std::string(name), false};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static StubServer server;
  auto answer = handle_rpc_line(server, fuzz::as_text(data, size));
  if (!answer) return 0;
  nlohmann::json value;
  fuzz::check(parse_strict_json(*answer, value), "an answer is not strict JSON");
  fuzz::check(value.is_object(), "an answer is not an object");
  fuzz::check(answer->find('\n') == std::string::npos, "an answer spans lines");
  return 0;
}
