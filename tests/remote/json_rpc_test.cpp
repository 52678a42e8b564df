/*
 * Feeds single lines to handle_rpc_line and compares the whole answer text, so key order, spacing
 * and the spelling of numbers all count. RecordingServer stands behind the handler with fixed
 * replies and keeps the parameters and calls it was handed, so a test can check what went in as
 * well as what came out. An answer of nullopt means the line gets no reply, while a line that
 * cannot be parsed gets the not_json text. The last two tests leave the handler aside and check
 * tool entries and the writing of messages to a stream.
 */
#include "remote/json_rpc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/version.h"

namespace kelvane {
namespace {

// A server that records what the handler hands it.
class RecordingServer final : public RpcServer {
 public:
  std::string rpc_server_name() override { return "test-server"; }
  std::string rpc_capabilities() override { return R"({"tools":{"listChanged":true}})"; }
  void on_initialize(std::string_view params) override { initialized_with.emplace_back(params); }
  std::string list_tools() override { return R"([{"name":"t"}])"; }
  // Only the name "good" succeeds; another name, the empty one included, gives an error result.
  // Name and arguments are joined by one space, so a call with no name and null arguments is
  // recorded as " null".
  ToolResult call_tool(std::string_view name, std::string_view arguments) override {
    calls.push_back(std::string(name) + " " + std::string(arguments));
    return {"text of " + std::string(name), name != "good"};
  }

  std::vector<std::string> initialized_with;
  std::vector<std::string> calls;
};

// The id is null even where the refused line visibly holds an id, since nothing is taken from a
// line that does not parse as a whole.
const std::string not_json = R"({"error":{"code":-32700,"message":"not JSON"},"id":null,"jsonrpc":"2.0"})";

// The innermost array is empty, so the depth is exactly the number of levels: nested(2) is "[[]]".
std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonRpc, AnswersTheFourMethodsWithKeysInByteOrder) {
  RecordingServer server;
  struct Case {
    std::string line;
    std::string answer;
  };
  // A protocolVersion that is text is echoed, even when empty; the number 7 gets the default
  // "2025-06-18" instead. Method names match by exact case, and a missing or non-text method
  // counts as the empty name.
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":2,"method":"tools/list"})", R"({"id":2,"jsonrpc":"2.0","result":{"tools":[{"name":"t"}]}})"},
      {R"({"id":3,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})",
       R"({"id":3,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":true}},)"
       R"("protocolVersion":"2024-11-05","serverInfo":{"name":"test-server","version":")" + std::string(kelvane_version) + R"("}}})"},
      {R"({"id":4,"method":"initialize","params":{"protocolVersion":""}})",
       R"({"id":4,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":true}},)"
       R"("protocolVersion":"","serverInfo":{"name":"test-server","version":")" + std::string(kelvane_version) + R"("}}})"},
      {R"({"id":5,"method":"initialize","params":{"protocolVersion":7}})",
       R"({"id":5,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":true}},)"
       R"("protocolVersion":"2025-06-18","serverInfo":{"name":"test-server","version":")" + std::string(kelvane_version) + R"("}}})"},
      {R"({"id":6,"method":"tools/call","params":{"name":"good","arguments":{"b":1,"a":2}}})",
       R"({"id":6,"jsonrpc":"2.0","result":{"content":[{"text":"text of good","type":"text"}],"isError":false}})"},
      {R"({"id":7,"method":"tools/call"})",
       R"({"id":7,"jsonrpc":"2.0","result":{"content":[{"text":"text of ","type":"text"}],"isError":true}})"},
      {R"({"id":8,"method":"Ping"})", R"({"error":{"code":-32601,"message":"no method Ping"},"id":8,"jsonrpc":"2.0"})"},
      {R"({"id":9,"method":"TOOLS/LIST"})",
       R"({"error":{"code":-32601,"message":"no method TOOLS/LIST"},"id":9,"jsonrpc":"2.0"})"},
      {R"({"id":10,"method":5})", R"({"error":{"code":-32601,"message":"no method "},"id":10,"jsonrpc":"2.0"})"},
      {R"({"id":11})", R"({"error":{"code":-32601,"message":"no method "},"id":11,"jsonrpc":"2.0"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(handle_rpc_line(server, c.line), c.answer) << c.line;
  // The parameters reach the server in the order of the calls, also when their protocolVersion is
  // not text.
  EXPECT_EQ(server.initialized_with, (std::vector<std::string>{R"({"protocolVersion":"2024-11-05"})",
                                                               R"({"protocolVersion":""})", R"({"protocolVersion":7})"}));
  // Arguments arrive written anew with sorted keys, so {"b":1,"a":2} becomes {"a":2,"b":1}. The
  // call without params still reaches the server, with an empty name and null.
  EXPECT_EQ(server.calls, (std::vector<std::string>{R"(good {"a":2,"b":1})", " null"}));
}

TEST(JsonRpc, EchoesIdsOfEveryKind) {
  RecordingServer server;
  // An id written as null still makes the line a request that is answered; only a line without the
  // key is a notification.
  for (std::string id : {R"("x")", "0", "-3", "1.5", "null", "true", R"([1,{"a":"b"}])", R"({"k":[]})", R"("é\n")"}) {
    EXPECT_EQ(handle_rpc_line(server, R"({"method":"ping","id":)" + id + "}"),
              R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{}})")
        << id;
  }
}

// The numbers sit just past what common types hold: 18446744073709551616 is one more than the
// largest unsigned 64-bit value, and -9223372036854775809 one less than the smallest signed one.
TEST(JsonRpc, AnIdComesBackAsWritten) {
  RecordingServer server;
  // Read and written again these would come back as 1.8446744073709552e+19, 0, 1.5, 100.0 and "é".
  for (std::string id : {"18446744073709551616", "-0", "1.50", "1e2", "-0.0", "-9223372036854775809",
                         "123456789012345678901234567890", R"("é")"}) {
    EXPECT_EQ(handle_rpc_line(server, R"({"method":"ping","id":)" + id + "}"),
              R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{}})")
        << id;
    // The error answer keeps the spelling too, and the spaces around the id are left out.
    EXPECT_EQ(handle_rpc_line(server, R"({ "id" :  )" + id + R"( , "method":"Ping"})"),
              R"({"error":{"code":-32601,"message":"no method Ping"},"id":)" + id + R"(,"jsonrpc":"2.0"})")
        << id;
  }
  // The last of a key written twice counts, also when escapes spell it.
  EXPECT_EQ(handle_rpc_line(server, R"({"id":1,"method":"ping","id":-0})"),
            R"({"id":-0,"jsonrpc":"2.0","result":{}})");
  // The id inside params does not count, and of the two outer ones the later wins. Spaces between
  // its parts go, while the one inside "a b" and the spelling 1e2 stay.
  EXPECT_EQ(handle_rpc_line(server, R"({"id":-0,"params":{"id":5},"method":"ping","id":[ -0, {"a b" : 1e2} ]})"),
            R"({"id":[-0,{"a b":1e2}],"jsonrpc":"2.0","result":{}})");
  // The escaped quotes must not end the string, or the text "id":7 inside it would pass for a key.
  EXPECT_EQ(handle_rpc_line(server, R"({"params":{"id":5,"x":"\"id\":7"},"id":-0,"method":"ping"})"),
            R"({"id":-0,"jsonrpc":"2.0","result":{}})");
}

TEST(JsonRpc, LeavesNotificationsAndNonObjectsUnanswered) {
  RecordingServer server;
  // An array is not unpacked, so the request inside it gets no answer either.
  for (std::string line : {R"({"jsonrpc":"2.0","method":"ping"})", R"({"method":"initialize"})",
                           R"({"method":"tools/call","params":{"name":"good"}})", "[]", "5", R"("ping")",
                           R"([{"id":1,"method":"ping"}])", "  {}  "}) {
    EXPECT_EQ(handle_rpc_line(server, line), std::nullopt) << line;
  }
  // A notification never reaches the server.
  EXPECT_TRUE(server.initialized_with.empty());
  EXPECT_TRUE(server.calls.empty());
}

TEST(JsonRpc, ReadsStrictly) {
  RecordingServer server;
  const std::string ping = R"({"id":1,"method":"ping"})";
  // Strings with a zero byte are built with an explicit length, because a plain literal would end
  // at that byte. The object around nested(127) adds one level, which makes 128, the same depth as
  // nested(128) alone.
  for (std::string line : {std::string("{"), ping + ping, ping + " x", "\xEF\xBB\xBF" + ping, std::string("nul"),
                           std::string("{\"id\":1,}"), std::string("{\"id\":\"\\ud800\"}"),
                           ping + std::string("\0garbage", 8), std::string("\0", 1) + ping,
                           R"({"id":1,"method":"pi)" + std::string("\0", 1) + R"(ng"})",
                           R"({"id":1,"method":"ping","params":)" + nested(127) + "}", nested(128),
                           nested(100000)}) {
    // The cut keeps a failure message short, as the deepest line is 200000 bytes long.
    EXPECT_EQ(handle_rpc_line(server, line), not_json) << line.substr(0, 60);
  }
  // White space around the value; 127 levels in all still read.
  EXPECT_EQ(handle_rpc_line(server, " \t" + ping + "\r\n "), R"({"id":1,"jsonrpc":"2.0","result":{}})");
  // The outer object and 126 arrays make 127 levels.
  EXPECT_EQ(handle_rpc_line(server, R"({"id":1,"method":"ping","params":)" + nested(126) + "}"),
            R"({"id":1,"jsonrpc":"2.0","result":{}})");
  // An array gets no answer once it parses, so nullopt rather than not_json shows that this depth
  // was accepted.
  EXPECT_EQ(handle_rpc_line(server, nested(127)), std::nullopt);
  // Brackets inside strings are text, not nesting.
  EXPECT_EQ(handle_rpc_line(server, R"({"id":")" + std::string(200, '[') + R"(\"","method":"ping"})"),
            R"({"id":")" + std::string(200, '[') + R"(\"","jsonrpc":"2.0","result":{}})");
}

TEST(JsonRpc, BuildsToolEntries) {
  // The required names keep the order given, "b" before "a", although object keys are sorted. "b"
  // has no entry among the properties and is written all the same.
  const std::string_view required[] = {"b", "a"};
  EXPECT_EQ(mcp_tool_entry("t", "does \"t\"", R"({"a":{"type":"string"}})", required),
            R"({"description":"does \"t\"","inputSchema":{"properties":{"a":{"type":"string"}},)"
            R"("required":["b","a"],"type":"object"},"name":"t"})");
  // With nothing to say, the keys stay in the entry with empty values.
  EXPECT_EQ(mcp_tool_entry("status", "", "{}", {}),
            R"({"description":"","inputSchema":{"properties":{},"required":[],"type":"object"},"name":"status"})");
}

TEST(JsonRpc, WritesOneLinePerMessage) {
  RecordingServer server;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  write_rpc_message(server, R"({"a":1})", out);
  write_rpc_message(server, R"({"b":2})", out);
  // C requires a repositioning call between writing and reading on one stream, and the reading has
  // to start at the first byte.
  std::rewind(out);
  char buffer[64] = {};
  std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, n), "{\"a\":1}\n{\"b\":2}\n");
}

}  // namespace
}  // namespace kelvane
