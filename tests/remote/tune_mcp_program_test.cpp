// kelvane --tune-mcp fed raw lines on standard input, in test mode with a temporary data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text_line.h"
#include "base/version.h"
#include "program_runner.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// The id is null because none could be read from the line.
const std::string not_json = R"({"error":{"code":-32700,"message":"not JSON"},"id":null,"jsonrpc":"2.0"})";

// Callers may append to this list; run_kelvane_within gets it next to the home folder.
std::vector<std::string> test_mode(const TempFolder& home) {
  return {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + (home.path() / "state").string()};
}

// Every line gets its line feed, the last one too. It serves both for input and for the expected
// output.
std::string lines(const std::vector<std::string>& each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

// The arguments go in as they are, so they must already be JSON text; the tool's name must need no
// escaping.
std::string call(int id, std::string_view tool, std::string_view arguments) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{"name":")" +
         std::string(tool) + R"(","arguments":)" + std::string(arguments) + "}}";
}

// The text is pasted between quotes unescaped, so callers write line breaks and quotes in their
// JSON form, as \\n and \\\" in C++ source. The keys stand in the alphabetical order the server
// writes.
std::string text_result(int id, std::string_view text, bool is_error) {
  return R"({"id":)" + std::to_string(id) + R"(,"jsonrpc":"2.0","result":{"content":[{"text":")" + std::string(text) +
         R"(","type":"text"}],"isError":)" + (is_error ? "true" : "false") + "}}";
}

TEST(TuneMcpProgram, AnswersRawLines) {
  TempFolder home;
  const std::string ping = R"({"jsonrpc":"2.0","method":"ping","id":)";
  // The blank lines have no entry in expected: they are skipped without an answer.
  std::vector<std::string> input{"", "   ", "\t"};
  std::vector<std::string> expected;
  // An id of any JSON kind is answered and returned, even an explicit null or an object. Only a
  // message that has no id at all stays unanswered.
  for (std::string id : {R"("a b")", "0", "-7", "2.5", "null", "true", "false", R"([1,"x",null])", R"({"k":{"j":[]}})"}) {
    input.push_back(ping + id + "}");
    expected.push_back(R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{}})");
  }
  // The object itself is one level, so 126 brackets make 127 levels and 127 make 128. The first is
  // the deepest line accepted here, the second is refused as not JSON.
  const std::string deep_127 = R"({"id":1,"method":"ping","params":)" + std::string(126, '[') + std::string(126, ']') + "}";
  const std::string deep_128 = R"({"id":1,"method":"ping","params":)" + std::string(127, '[') + std::string(127, ']') + "}";
  // An unclosed object, two objects on one line, one level too many, and a nesting deep enough to
  // exhaust the stack of a reader that recursed without a limit.
  for (const std::string& line :
       {std::string("{"), ping + "1}" + ping + "2}", deep_128, std::string(100000, '[') + std::string(100000, ']')}) {
    input.push_back(line);
    expected.push_back(not_json);
  }
  input.push_back(deep_127);
  expected.push_back(R"({"id":1,"jsonrpc":"2.0","result":{}})");
  // Valid JSON that is no request object, and a notification, which has no id to answer to.
  for (std::string silent : {"[]", "5", R"({"jsonrpc":"2.0","method":"notifications/initialized"})"}) {
    input.push_back(silent);
  }
  // Method names are matched with their case.
  input.push_back(R"({"jsonrpc":"2.0","id":3,"method":"Ping"})");
  expected.push_back(R"({"error":{"code":-32601,"message":"no method Ping"},"id":3,"jsonrpc":"2.0"})");
  input.push_back(R"({"jsonrpc":"2.0","id":4,"method":"tools/call"})");
  // Without params the tool's name is empty, hence the space at the end. A failing tool is
  // reported inside a result with isError, whereas an unknown method is a JSON-RPC error.
  expected.push_back(text_result(4, "no tool ", true));
  // The version the client asked for is the one that comes back.
  input.push_back(R"({"jsonrpc":"2.0","id":5,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})");
  expected.push_back(R"({"id":5,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2025-03-26",)"
                     R"("serverInfo":{"name":"kelvane-tune","version":")" + std::string(kelvane_version) + R"("}}})");
  input.push_back(ping + "6}\r");  // the last line needs no line feed; a carriage return before one is dropped

  ProgramRun run = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), test_mode(home),
                                      lines(input) + ping + "7}");
  expected.push_back(R"({"id":6,"jsonrpc":"2.0","result":{}})");
  expected.push_back(R"({"id":7,"jsonrpc":"2.0","result":{}})");
  EXPECT_EQ(run.exit_code, 0);
  // The whole output is compared at once, so the answers must also come in the order of the
  // requests.
  EXPECT_EQ(run.out, lines(expected));
  EXPECT_EQ(run.err, "kelvane: catch levers on " + (home.path() / "state" / "playtest" / "tune.toml").string() + "\n");
  EXPECT_TRUE(fs::is_directory(home.path() / "state" / "playtest"));
  // The server makes the playtest folder when it starts, but the presets folder doesn't appear as
  // long as nothing is saved.
  EXPECT_FALSE(fs::exists(home.path() / "state" / "playtest" / "presets"));
}

TEST(TuneMcpProgram, ALineThatIsNotUtf8EndsTheServer) {
  TempFolder home;
  // The same ping is sent before and after the bad line; only the first may be answered.
  const std::string ping = R"({"jsonrpc":"2.0","method":"ping","id":1})";
  ProgramRun run = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), test_mode(home),
                                      lines({ping, "{\"id\":2,\"method\":\"\xff\"}", ping}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, lines({R"({"id":1,"jsonrpc":"2.0","result":{}})"}));
  // Only the last line of standard error is compared, as the line naming the tuning file was
  // written there at the start.
  EXPECT_EQ(split_lines(run.err).back(), "kelvane: standard input holds a line that is not valid UTF-8 text");
}

TEST(TuneMcpProgram, ANamedTuningFile) {
  TempFolder home;
  // The folder tries doesn't exist yet; the server has to make it when it first writes.
  const fs::path named = home.path() / "tries" / "mine.toml";
  std::vector<std::string> env = test_mode(home);
  // This must stay the last entry, because the second run below replaces it through env.back().
  env.push_back("KELVANE_TUNE=" + named.string());
  const std::string not_taken = "not in Kelvane yet: is it running with KELVANE_PLAYTEST=1?";
  // Taken before the program starts, so the measured time can only be longer than the two waits
  // and the lower bound below holds.
  const auto start = std::chrono::steady_clock::now();
  ProgramRun run = run_kelvane_within(
      std::chrono::seconds(60), {"--tune-mcp"}, home.path(), env,
      lines({call(1, "catch_set", R"({"set":"zone=200"})"), call(2, "lab_fish", R"({"pattern":"ZigZag"})"),
             call(3, "catch_save", R"({"name":"a"})"), call(4, "catch_get", R"({"only":"catch","changed":true})")}));
  EXPECT_EQ(run.exit_code, 0);
  // With no game to answer, catch_set and lab_fish each wait out the 2.5 s.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
  EXPECT_EQ(run.err, "kelvane: catch levers on " + named.string() + "\n");
  // A zone of 200 is held at its upper limit of 80. The last reply shows ring_size at 80 as well,
  // though no call set it: it went up along with zone. The star marks a value that differs from
  // its default, and the call asked for changed levers only.
  EXPECT_EQ(run.out,
            lines({text_result(1, "zone=80 (held in range); " + not_taken, false),
                   text_result(2, "asked; not in the lab yet: is it running with KELVANE_PLAYTEST=1 and --catch-lab?",
                               false),
                   text_result(3, "saved a", false), text_result(4, not_taken + "\\ncatch zone=80* ring_size=80*", false)}));
  // The file gets the value that was held in range, not the 200 of the call.
  EXPECT_NE(file_bytes(named).find("\nzone = 80.0\n"), std::string::npos);
  // The lab's request lies beside the named tuning file, while presets stay in the state folder
  // whatever KELVANE_TUNE says.
  EXPECT_TRUE(fs::exists(named.parent_path() / "lab_fish.toml"));
  EXPECT_TRUE(fs::exists(home.path() / "state" / "playtest" / "presets" / "a.toml"));

  // Set but empty: the playtest file.
  env.back() = "KELVANE_TUNE=";
  // With no input at all the server still starts, names its file and ends with 0.
  ProgramRun empty = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), env, "");
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_EQ(empty.err, "kelvane: catch levers on " + (home.path() / "state" / "playtest" / "tune.toml").string() + "\n");
}

TEST(TuneMcpProgram, ALineOverOneMebibyteIsNotJsonAndTheServerReadsOn) {
  TempFolder home;
  // A ping padded by a string parameter to exactly `bytes` bytes.
  const auto ping_of = [](int id, std::size_t bytes) {
    const std::string head = R"({"id":)" + std::to_string(id) + R"(,"method":"ping","params":")";
    // The 2 is for the closing quote and brace. With id 5 the head is 34 characters long, so 100
    // bytes take 64 of padding. A size below the head plus 2 would wrap around, since the
    // arithmetic is unsigned.
    return head + std::string(bytes - head.size() - 2, 'x') + "\"}";
  };
  const std::size_t mib = std::size_t{1} << 20;
  // The limit applies to the line without its ending: one mebibyte passes, one byte more doesn't,
  // and the third line passes although a carriage return follows its last byte. The short fifth
  // line shows that an oversized line is skipped up to its line feed and reading goes on behind
  // it.
  const std::string input = ping_of(1, mib) + "\n" + ping_of(2, mib + 1) + "\n" + ping_of(3, mib) + "\r\n" +
                            ping_of(4, 100 * mib) + "\n" + ping_of(5, 100) + "\n";
  // The input is over 100 MiB, so this run gets twice the time of the others.
  ProgramRun run = run_kelvane_within(std::chrono::seconds(120), {"--tune-mcp"}, home.path(), test_mode(home), input);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, lines({R"({"id":1,"jsonrpc":"2.0","result":{}})", not_json, R"({"id":3,"jsonrpc":"2.0","result":{}})",
                            not_json, R"({"id":5,"jsonrpc":"2.0","result":{}})"}));
}

TEST(TuneMcpProgram, IdsComeBackAsWritten) {
  TempFolder home;
  std::vector<std::string> input, expected;
  // Each of these would change if it went through a number type: the first is 2 to the power 64,
  // one more than an unsigned 64-bit integer holds, and the others would lose a sign, a zero or
  // the form of their exponent.
  for (std::string id : {"18446744073709551616", "-0", "1.50", "-0.0e0", R"([ -0 , 1E300 ])"}) {
    input.push_back(R"({"jsonrpc":"2.0","method":"ping","id":)" + id + "}");
    std::string compact;
    // Only the spaces between tokens are dropped, so the array comes back as [-0,1E300]. Removing
    // them blindly is right because no id here holds a string.
    for (char c : id) {
      if (c != ' ') compact += c;
    }
    expected.push_back(R"({"id":)" + compact + R"(,"jsonrpc":"2.0","result":{}})");
  }
  ProgramRun run = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), test_mode(home),
                                      lines(input));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, lines(expected));
}

TEST(TuneMcpProgram, ATuningFileRefusalQuotesEightyCharactersOfItsLine) {
  TempFolder home;
  const fs::path tune = home.path() / "state" / "playtest" / "tune.toml";
  // The server hasn't run yet, so the test makes the folder for the faulty file itself.
  fs::create_directories(tune.parent_path());
  write_file_bytes(tune, "zone = \"" + std::string(100000, 'v') + "\"\n");
  ProgramRun run = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), test_mode(home),
                                      lines({call(1, "catch_get", "{}")}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The quoted line is cut to 80 characters: 8 for zone, the equals sign, the two spaces and the
  // opening quote, then 72 of the value.
  const std::string shown = "zone = \\\"" + std::string(72, 'v') + "...";
  // Column 8 is the opening quote. The carets start there and end with the shown text, one for the
  // quote and 72 for the letters, which makes 73. The value in the last line is cut on its own,
  // after 80 letters. The fault is a tool error, so the server still ends with 0.
  EXPECT_EQ(run.out, lines({text_result(1,
                                        tune.string() + ": TOML parse error at line 1, column 8\\n  |\\n1 | " + shown +
                                            "\\n  |        " + std::string(73, '^') +
                                            "\\ninvalid type: string \\\"" + std::string(80, 'v') +
                                            "...\\\", expected f32",
                                        true)}));
}

// "[" alone on a line once stopped a Debug build inside the TOML library; every build answers with
// the file's fault and serves on.
TEST(TuneMcpProgram, ATuningFileWithANamelessHeaderIsAnsweredAsItsFault) {
  TempFolder home;
  const fs::path named = home.path() / "bad.toml";
  // The bracket is never closed and names no table, so the fault lies at column 2, just behind it.
  write_file_bytes(named, "[\n");
  std::vector<std::string> env = test_mode(home);
  env.push_back("KELVANE_TUNE=" + named.string());
  // The ping after the failing call shows that the server is still serving.
  const ProgramRun run = run_kelvane_within(std::chrono::seconds(60), {"--tune-mcp"}, home.path(), env,
                                            lines({call(1, "catch_get", "{}"), R"({"jsonrpc":"2.0","method":"ping","id":2})"}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, lines({text_result(1,
                                        named.string() + ": TOML parse error at line 1, column 2\\n  |\\n1 | [\\n  |  ^\\n"
                                                         "expected a table name between the brackets",
                                        true),
                            R"({"id":2,"jsonrpc":"2.0","result":{}})"}));
}

}  // namespace
}  // namespace kelvane
