#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "base/json_text.h"
#include "json_fields.h"
#include "link_hello.h"
#include "platform/socket.h"
#include "program_runner.h"
#include "socket_lines.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;
using namespace std::chrono_literals;

const std::string dev_passcode = "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin";

// One line from the socket, less its line feed; none when the stream ends first. Waited for longer
// than the longest wait_for (60 s): a loaded machine may draw only a few frames a second.
std::optional<JsonFields> read_answer(const Socket& socket, std::string& pending) {
  const std::optional<std::string> line = read_socket_line(socket, pending, SocketClock::now() + 90s);
  if (!line) return std::nullopt;
  return JsonFields(*line);
}

// A request's line: the args (a JSON object's text), the id and the tool, keys in byte order.
std::string request_line(std::string_view tool, std::string_view args, int id) {
  std::string line = R"({"args":)";
  line += args;
  line += R"(,"id":)" + std::to_string(id) + R"(,"tool":)";
  json_escape(line, tool);
  return line + "}\n";
}

// The link file's port and token.
std::uint16_t link_port(const JsonFields& found) { return static_cast<std::uint16_t>(found.number("/port").value_or(0)); }
std::string link_token(const JsonFields& found) { return found.text("/token").value_or(""); }

// Whether the value is a whole number of no sign, as a count is written.
bool is_count(const std::optional<std::string>& value) {
  return value && !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
}

// An answer's "ok" value, read field by field; none (and a failure) for an error or no answer.
std::optional<JsonFields> ok_of(std::string_view tool, const std::optional<JsonFields>& answer) {
  const std::optional<std::string> ok = answer ? answer->at("/ok") : std::nullopt;
  if (!ok) {
    ADD_FAILURE() << tool << ": " << (answer ? answer->at("").value_or("not JSON") : "no answer");
    return std::nullopt;
  }
  return JsonFields(*ok);
}

// With Admin unlocked and the link at watch, a headless game in a folder of its own writes
// mcp.json; an agent that says hello gets the tools, and get_tank the tank's size and fish. The stop
// signal removes the file.
TEST(LinkProgram, AnAgentSaysHelloAndGetTankGivesTheTanksSizeAndFish) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  const fs::path file = state.path() / "mcp.json";
  std::optional<JsonFields> hello, tank, refused;
  std::string token;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.before_signal = [&] {
    const JsonFields found(file_bytes(file));
    token = link_token(found);
    auto socket = connect_to_loopback(link_port(found));
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    ASSERT_TRUE(write_all(*socket, test::link_hello(token, "program test") + "\n"));
    hello = read_answer(*socket, pending);
    ASSERT_TRUE(write_all(*socket, R"({"id":1,"tool":"get_tank"})" "\n"));
    tank = read_answer(*socket, pending);
    ASSERT_TRUE(write_all(*socket, R"({"args":{"text":"HI"},"id":2,"tool":"arrange_fish"})" "\n"));
    refused = read_answer(*socket, pending);
    // The game says who connected between frames: the stop waits for that line.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (file_bytes(home.path() / ".run-stderr").find("kelvane: program test connected\n") == std::string::npos &&
           std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(20ms);
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--admin", "--demo", "40", "--size", "640x360"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(hello.has_value()) << run.err;
  EXPECT_EQ(hello->text("/tier"), "watch");
  EXPECT_EQ(hello->size("/tools"), 15u);
  ASSERT_TRUE(tank.has_value());
  EXPECT_EQ(tank->number("/id"), 1.0);
  const std::string tank_text = tank->at("").value_or("");
  EXPECT_EQ(tank->keys("/ok/size"), (std::vector<std::string>{"h", "w"})) << tank_text;
  EXPECT_EQ(tank->number("/ok/size/h"), 360.0) << tank_text;
  EXPECT_EQ(tank->number("/ok/size/w"), 640.0) << tank_text;
  // --demo 40's school breathes between 20 and 60 members, with its herders, and Zazirav swims too.
  ASSERT_TRUE(is_count(tank->at("/ok/live")) && is_count(tank->at("/ok/fish"))) << tank_text;
  EXPECT_GE(*tank->number("/ok/live"), 20.0) << tank_text;
  EXPECT_EQ(*tank->number("/ok/fish"), *tank->number("/ok/live") + 1) << tank_text;
  EXPECT_EQ(tank->text("/ok/level"), "watch");
  ASSERT_TRUE(is_count(tank->at("/ok/frame")));
  EXPECT_GT(*tank->number("/ok/frame"), 0.0);
  EXPECT_NE(run.err.find("kelvane: agents can connect (kelvane --mcp finds Kelvane through " + file.string() + ")\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("kelvane: program test connected\n"), std::string::npos) << run.err;
  // The steering tools need the admin level.
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->keys(""), (std::vector<std::string>{"error", "id"}));
  EXPECT_EQ(refused->keys("/error"), (std::vector<std::string>{"code", "message"}));
  EXPECT_EQ(refused->text("/error/code"), "not_allowed");
  EXPECT_EQ(refused->text("/error/message"),
            "arrange_fish needs the admin level: the player raises the agent link to admin in Kelvane (Settings, Admin)");
  EXPECT_EQ(refused->number("/id"), 2.0);
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(run.err.find(token), std::string::npos);
  EXPECT_EQ(run.out.find(token), std::string::npos);
  EXPECT_FALSE(fs::exists(file));
}

// A paused headless game answers each read tool from its frame's snapshot: list_fish pages of 7
// list every fish once, as many as get_tank's fish and count_fish's leaving; get_settings reads the
// link's own setting; get_collection names the player's start-overs from the prestige file;
// wait_for answers once the frame it names has come.
TEST(LinkProgram, TheReadToolsAndWaitForAnswerFromTheGame) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  write_file_bytes(state.path() / "prestige", "quorl prestige 1\ncount 2\n");
  const fs::path file = state.path() / "mcp.json";
  std::set<std::string> keys;
  std::size_t rows = 0, pages = 0;
  std::optional<JsonFields> tank, counted, settings, waited, gathered, visitors, collection, species, stats, one_fish;
  std::uint64_t frame_asked = 0;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.before_signal = [&] {
    const JsonFields found(file_bytes(file));
    auto socket = connect_to_loopback(link_port(found));
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    int id = 0;
    const auto call = [&](std::string_view tool, std::string_view args = "{}") -> std::optional<JsonFields> {
      if (!write_all(*socket, request_line(tool, args, ++id))) return std::nullopt;
      return ok_of(tool, read_answer(*socket, pending));
    };
    ASSERT_TRUE(write_all(*socket, test::link_hello(link_token(found), "reader") + "\n"));
    ASSERT_TRUE(read_answer(*socket, pending));
    tank = call("get_tank");
    counted = call("count_fish");
    std::string cursor = "null";
    do {
      const auto page = call("list_fish", R"({"cursor":)" + cursor + R"(,"limit":7})");
      ASSERT_TRUE(page);
      ++pages;
      ASSERT_LE(page->size("/fish"), 7u);
      for (std::size_t i = 0; i < page->size("/fish"); ++i) {
        const std::string row = "/fish/" + std::to_string(i);
        ++rows;
        EXPECT_TRUE(keys.insert(page->text(row + "/key").value_or("")).second) << page->at(row).value_or("");
      }
      cursor = page->at("/next").value_or("null");
      std::this_thread::sleep_for(40ms);  // under the link's 30 lines a second
    } while (cursor != "null" && pages < 40);
    if (!keys.empty()) {
      std::string args = R"({"key":)";
      json_escape(args, *keys.begin());
      one_fish = call("get_fish", args + "}");
    }
    settings = call("get_settings");
    gathered = call("where_they_gather");
    visitors = call("get_visitors");
    collection = call("get_collection");
    species = call("list_species");
    stats = call("get_frame_stats");
    ASSERT_TRUE(tank);
    ASSERT_TRUE(is_count(tank->at("/frame")));
    frame_asked = static_cast<std::uint64_t>(*tank->number("/frame")) + 30;
    waited = call("wait_for", R"({"event":"frame","frame":)" + std::to_string(frame_asked) + R"(,"timeout":30})");
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--paused", "--admin", "--demo", "40", "--size", "640x360"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(tank && counted) << run.err;
  ASSERT_TRUE(is_count(counted->at("/total")) && is_count(counted->at("/leaving")) && is_count(tank->at("/fish")));
  EXPECT_EQ(counted->number("/total"), tank->number("/fish"));
  EXPECT_EQ(rows, static_cast<std::size_t>(*tank->number("/fish") + *counted->number("/leaving")));
  EXPECT_EQ(keys.size(), rows);
  EXPECT_GE(rows, 21u);
  ASSERT_TRUE(one_fish);
  EXPECT_EQ(one_fish->text("/key"), *keys.begin());
  ASSERT_TRUE(settings);
  bool link_setting = false;
  for (std::size_t i = 0; i < settings->size("/settings"); ++i) {
    const std::string setting = "/settings/" + std::to_string(i);
    if (settings->text(setting + "/name") != "agent_link") continue;
    link_setting = true;
    EXPECT_EQ(settings->at(setting), R"({"allowed":"off, watch, admin","name":"agent_link","value":"watch"})");
  }
  EXPECT_TRUE(link_setting);
  ASSERT_TRUE(gathered && visitors && collection && species && stats);
  EXPECT_GE(gathered->size("/clusters"), 1u);
  EXPECT_TRUE(visitors->at("/visitors").value_or("").starts_with("["));
  EXPECT_TRUE(is_count(collection->at("/of")));
  EXPECT_EQ(collection->number("/prestige"), 2.0);
  EXPECT_EQ(species->size("/species"), 108u);
  EXPECT_TRUE(is_count(stats->at("/frames")));
  ASSERT_TRUE(waited);
  EXPECT_EQ(waited->text("/event"), "frame");
  ASSERT_TRUE(is_count(waited->at("/frame")));
  EXPECT_GE(*waited->number("/frame"), static_cast<double>(frame_asked));
}

// The school fish (not Zazirav, no visitor) and how many of them stand within the box about
// (x, y), read page by page.
struct InBox {
  std::size_t school = 0;
  std::size_t inside = 0;
};

// At the admin level an agent steers a running game: the school draws itself into HI at one point
// and then another, a visitor comes on a five-second clock and clear_visitors sends it away.
TEST(LinkProgram, TheSteeringToolsArrangeTheSchoolAndRunTheVisitors) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=admin\n");
  const fs::path file = state.path() / "mcp.json";
  std::vector<JsonFields> arranged;
  std::vector<InBox> boxes;
  std::optional<JsonFields> cleared_first, clock_set, clock_read, arrived, listed, cleared, emptied;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.limit = std::chrono::seconds(300);
  plan.before_signal = [&] {
    const JsonFields found(file_bytes(file));
    auto socket = connect_to_loopback(link_port(found));
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    int id = 0;
    const auto call = [&](std::string_view tool, std::string_view args = "{}") -> std::optional<JsonFields> {
      std::this_thread::sleep_for(40ms);  // under the link's 30 lines a second
      if (!write_all(*socket, request_line(tool, args, ++id))) return std::nullopt;
      return ok_of(tool, read_answer(*socket, pending));
    };
    const auto count_in_box = [&](float x, float y) {
      InBox box;
      std::string cursor = "null";
      for (int pages = 0; pages < 20; ++pages) {
        const auto page = call("list_fish", R"({"cursor":)" + cursor + R"(,"kind":"school","limit":250})");
        if (!page) break;
        for (std::size_t i = 0; i < page->size("/fish"); ++i) {
          const std::string row = "/fish/" + std::to_string(i);
          if (page->at(row + "/leaving") == "true") continue;
          ++box.school;
          // HI is 7 cells by 5 of at most 44 points, stacked a little apart.
          const double fish_x = page->number(row + "/x").value_or(-1e9), fish_y = page->number(row + "/y").value_or(-1e9);
          if (std::abs(fish_x - x) <= 180.0 && std::abs(fish_y - y) <= 130.0) ++box.inside;
        }
        cursor = page->at("/next").value_or("null");
        if (cursor == "null") break;
      }
      return box;
    };
    ASSERT_TRUE(write_all(*socket, test::link_hello(link_token(found), "steerer") + "\n"));
    const auto hello = read_answer(*socket, pending);
    ASSERT_TRUE(hello);
    ASSERT_EQ(hello->text("/tier"), "admin");

    for (const auto& [x, y, at] : {std::tuple{200.0f, 150.0f, "[200.0,150.0]"}, std::tuple{600.0f, 450.0f, "[600.0,450.0]"}}) {
      const auto answer = call("arrange_fish", std::string(R"({"at":)") + at + R"(,"text":"HI"})");
      ASSERT_TRUE(answer);
      arranged.push_back(*answer);
      InBox box;
      const auto end = std::chrono::steady_clock::now() + 60s;
      do {
        std::this_thread::sleep_for(250ms);  // asked well under the link's 30 requests a second
        box = count_in_box(x, y);
      } while (!(box.school > 0 && box.inside * 2 > box.school) && std::chrono::steady_clock::now() < end);
      boxes.push_back(box);
    }

    cleared_first = call("clear_visitors");
    clock_set = call("visitor_clock", R"({"every":5})");
    const auto clock_end = std::chrono::steady_clock::now() + 60s;
    do {
      clock_read = call("visitor_clock");
    } while (!(clock_read && clock_read->text("/mode") == "every 5 s") && std::chrono::steady_clock::now() < clock_end);
    arrived = call("wait_for", R"({"event":"visitor","timeout":20})");
    listed = call("get_visitors");
    cleared = call("clear_visitors");
    const auto tank = call("get_tank");
    ASSERT_TRUE(tank);
    ASSERT_TRUE(is_count(tank->at("/frame")));
    const std::uint64_t next_frame = static_cast<std::uint64_t>(*tank->number("/frame")) + 2;
    ASSERT_TRUE(call("wait_for", R"({"event":"frame","frame":)" + std::to_string(next_frame) + R"(,"timeout":10})"));
    emptied = call("get_visitors");
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--admin", "--demo", "60", "--size", "800x600"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(arranged.size(), 2u) << run.err;
  EXPECT_EQ(arranged[0].number("/places"), 60.0);  // 20 cells of 3
  EXPECT_EQ(arranged[0].number("/fish"), 60.0);
  for (const auto& [answer, x, y] : {std::tuple{&arranged[0], 200.0, 150.0}, std::tuple{&arranged[1], 600.0, 450.0}}) {
    EXPECT_EQ(answer->size("/middle"), 2u) << answer->at("").value_or("");
    EXPECT_EQ(answer->number("/middle/0"), x);
    EXPECT_EQ(answer->number("/middle/1"), y);
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (const InBox& box : boxes) {
    EXPECT_GT(box.school, 0u);
    EXPECT_GT(box.inside * 2, box.school) << box.inside << " of " << box.school;
  }
  ASSERT_TRUE(cleared_first && clock_set && clock_read && arrived && listed && cleared && emptied) << run.err;
  EXPECT_EQ(clock_set->text("/mode"), "every 5 s");
  EXPECT_EQ(clock_read->text("/mode"), "every 5 s");
  EXPECT_EQ(clock_read->number("/every"), 5.0);
  EXPECT_EQ(arrived->text("/event"), "visitor");
  ASSERT_GE(listed->size("/visitors"), 1u) << listed->at("").value_or("");
  ASSERT_TRUE(is_count(cleared->at("/cleared")));
  EXPECT_GE(*cleared->number("/cleared"), 1.0);
  EXPECT_EQ(emptied->at("/visitors"), "[]") << emptied->at("").value_or("");
}

// While Admin is locked the level is off whatever the setting says: no link file is written.
TEST(LinkProgram, LockedAdminOpensNoLink) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  bool file_seen = true;
  SignalPlan plan = signal_when("tank at launch");
  plan.after = 1500ms;
  plan.before_signal = [&] { file_seen = fs::exists(state.path() / "mcp.json"); };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--demo", "40", "--size", "640x360"}, home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(file_seen);
  EXPECT_EQ(run.err.find("agents can connect"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(state.path() / "mcp.json"));
}

}  // namespace
}  // namespace kelvane
