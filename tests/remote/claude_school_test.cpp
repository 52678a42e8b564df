/*
 * Follows a session list from the output of `claude agents --json` to the school file. The first
 * tests call the cleaning, converting and writing steps directly on text. The later ones run whole
 * passes through Fake, whose shell script takes the place of the program. A pass returns nothing
 * when it has written the file and a message when it has failed, and the failures tested here
 * leave no file behind.
 */
#include "remote/claude_school.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "json_fields.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;

TEST(ClaudeSchool, CleanTextDropsControlsTrimsAndKeeps64Characters) {
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // c would become part of the escape.
  EXPECT_EQ(clean_agent_text("  a\tb\x7f" "c\n "), "abc");
  EXPECT_EQ(clean_agent_text(" \x01\x02 "), std::nullopt);
  EXPECT_EQ(clean_agent_text(""), std::nullopt);
  EXPECT_EQ(clean_agent_text(std::string(100, 'x')), std::string(64, 'x'));
  // Cutting at 64 leaves 63 letters and a blank, so the blank has to be trimmed after the cut as
  // well as before it.
  EXPECT_EQ(clean_agent_text(std::string(63, 'x') + " y"), std::string(63, 'x'));
  std::string fish;
  for (int i = 0; i < 70; ++i) fish += "é";
  // The limit counts characters and not bytes: each é takes two bytes in UTF-8, so the 64 that are
  // kept fill 128 bytes.
  EXPECT_EQ(utf8_length(*clean_agent_text(fish)), 64u);
}

TEST(ClaudeSchool, EntriesBecomeAgents) {
  struct Case {
    const char* entry;
    const char* agent;  // the written object, or "" for none
  };
  // The last part of cwd names the group, with either kind of slash and with one at the end
  // ignored; "/" and a bare drive fall back to claude-code. A start time that is negative or not
  // whole is dropped, and so is a status that is not a string, while the agent stays. Without a
  // sessionId, or with one that cleans to nothing, there is no agent.
  const Case cases[] = {
      {R"({"sessionId":"s1","cwd":"/home/a/fish-tank/","startedAt":2999,"status":"waiting"})",
       R"({"group":"fish-tank","id":"s1","started":2,"state":"blocked","title":"Claude Code in fish-tank"})"},
      {R"({"sessionId":"s2","cwd":"C:\\work\\reef","status":"busy"})",
       R"({"group":"reef","id":"s2","state":"working","title":"Claude Code in reef"})"},
      {R"({"sessionId":"s3","cwd":"/","startedAt":2.5,"status":" idle\u0001 "})",
       R"({"group":"claude-code","id":"s3","state":"idle","title":"Claude Code in claude-code"})"},
      {R"({"sessionId":"s4","cwd":"C:\\","startedAt":-4,"status":7})",
       R"({"group":"claude-code","id":"s4","title":"Claude Code in claude-code"})"},
      {R"({"sessionId":" \u0002 "})", ""},
      {R"({"cwd":"/a"})", ""},
      {R"(["sessionId"])", ""},
  };
  for (const Case& c : cases) {
    const auto text = claude_school_from_output(std::string("[") + c.entry + "]", 5);
    // An entry that yields no agent is skipped; the list as a whole still succeeds.
    ASSERT_TRUE(text.has_value()) << c.entry;
    const std::optional<std::string> agent = JsonFields(*text).at("/agents/0");
    if (std::string(c.agent).empty()) {
      EXPECT_FALSE(agent.has_value()) << c.entry;
    } else {
      EXPECT_EQ(agent, c.agent) << c.entry;
    }
  }
}

TEST(ClaudeSchool, TheFileIsPrettySortedAndEndsInALineFeed) {
  // The two empty fields must be missing from the text below, not written as null.
  const ClaudeAgent agent{std::nullopt, "s", "g", std::nullopt};
  EXPECT_EQ(claude_school_text(std::span(&agent, 1), 1700000000),
            "{\n  \"agents\": [\n    {\n      \"group\": \"g\",\n      \"id\": \"s\",\n      \"title\": \"Claude Code in "
            "g\"\n    }\n  ],\n  \"quorl_school\": 1,\n  \"updated\": 1700000000\n}\n");
}

struct Fake {
  TempFolder folder;
  // Built from folder.path(), so folder has to stay declared first: members are initialised in the
  // order of their declaration.
  fs::path file = folder.path() / "schools" / "claude-code.json";
  fs::path script = folder.path() / "claude";
  void write(const std::string& body) {
    write_file_bytes(script, "#!/bin/sh\n" + body + "\n");
    ::chmod(script.c_str(), 0755);
  }
  std::optional<std::string> pass() {
    const std::vector<std::string> command{script.string(), "agents", "--json"};
    return claude_school_pass(file, command);
  }
};

TEST(ClaudeSchool, APassWritesTheListsFirst200Agents) {
  Fake fake;
  std::string list;
  // The first entry brings the opening bracket and the others a comma, which gives s0 to s249.
  for (int i = 0; i < 250; ++i) list += (i == 0 ? "[" : ",") + std::string(R"({"sessionId":"s)") + std::to_string(i) + "\"}";
  write_file_bytes(fake.folder.path() / "list.json", list + "]");
  // The list is read from a file, so its quotation marks need no escaping inside the script.
  fake.write("cat '" + (fake.folder.path() / "list.json").string() + "'");
  EXPECT_EQ(fake.pass(), std::nullopt);
  const JsonFields file(file_bytes(fake.file));
  ASSERT_EQ(file.size("/agents"), 200u);
  // The first 200 are kept in their order, so the last is s199 and the other 50 are dropped.
  EXPECT_EQ(file.text("/agents/199/id"), "s199");
  EXPECT_EQ(file.at("/quorl_school"), "1");
  EXPECT_GT(file.number("/updated").value_or(0), 1700000000.0);
}

TEST(ClaudeSchool, AFailedPassSaysWhyAndLeavesTheFile) {
  struct Case {
    const char* body;
    const char* message;
  };
  // The first two print a good list, so it is the way the program ended that fails the pass. A
  // second value after the first makes the output invalid JSON, and 4194305 is one byte more than
  // 4 MiB.
  const Case cases[] = {
      {"echo '[]'; exit 3", "claude agents --json failed (exit code: 3): is this Claude Code new enough to have it?"},
      {"echo '[]'; kill -TERM $$", "claude agents --json failed (signal: 15): is this Claude Code new enough to have it?"},
      {"echo '{}'", "claude agents --json is not a list"},
      {"echo '[] []'", "claude agents --json is not JSON: "},
      {"head -c 4194305 /dev/zero | tr '\\0' ' '", "claude agents --json printed too much"},
  };
  for (const Case& c : cases) {
    Fake fake;
    fake.write(c.body);
    const auto message = fake.pass();
    ASSERT_TRUE(message.has_value()) << c.body;
    EXPECT_TRUE(message->starts_with(c.message)) << *message;
    EXPECT_FALSE(fs::exists(fake.file)) << c.body;
  }
  // No script is written here, so the program cannot even be started and the message carries the
  // system's reason.
  Fake missing;
  EXPECT_EQ(missing.pass(), missing.script.string() + ": No such file or directory");
}

// A program that prints its list and then hangs is stopped with everything it started.
TEST(ClaudeSchool, AHangIsStoppedWithItsProcessGroupWithinTwelveSeconds) {
  Fake fake;
  const fs::path pid_file = fake.folder.path() / "pid";
  // The script notes its process number, closes its standard output and sleeps on, so the end of
  // the output must not be taken for the end of the program. The sleep in the background is a
  // second member of the group, and stopping the shell alone would leave it running.
  fake.write("echo $$ > '" + pid_file.string() + "'; echo '[]'; exec 1>&-; sleep 60 & sleep 60");
  const auto start = std::chrono::steady_clock::now();
  const auto message = fake.pass();
  // Far less than the 60 s of the sleeps, so the pass cannot simply have waited for them.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
  EXPECT_EQ(message, "claude agents --json failed (signal: 9): is this Claude Code new enough to have it?");
  EXPECT_FALSE(fs::exists(fake.file));
  // The stopped members leave the group once they are reaped.
  const pid_t group = std::stoi(file_bytes(pid_file));
  bool gone = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!gone && std::chrono::steady_clock::now() < end) {
    // A negative number addresses the whole group, and signal 0 sends nothing but still checks
    // that a target exists. ESRCH then means that no member is left.
    gone = ::kill(-group, 0) == -1 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace kelvane
