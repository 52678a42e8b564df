#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "program_runner.h"
#include "socket_lines.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

const std::string dev_passcode = "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin";

// One line from the socket, less its line feed; none when the stream ends first. Waited for longer
// than the longest wait_for (60 s): a loaded machine may draw only a few frames a second.
std::optional<json> read_answer(const Socket& socket, std::string& pending) {
  const std::optional<std::string> line = read_socket_line(socket, pending, SocketClock::now() + 90s);
  if (!line) return std::nullopt;
  return json::parse(*line);
}

// With Admin unlocked and the link at watch, a headless game in a folder of its own writes
// mcp.json; an agent that says hello gets the tools, and get_tank the tank's size and fish. The stop
// signal removes the file.
TEST(LinkProgram, AnAgentSaysHelloAndGetTankGivesTheTanksSizeAndFish) {
  TempFolder home, state;
  write_file_bytes(state.path() / "settings", "admin=true\nagent_link=watch\n");
  const fs::path file = state.path() / "mcp.json";
  std::optional<json> hello, tank, refused;
  std::string token;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.before_signal = [&] {
    const json found = json::parse(file_bytes(file));
    token = found["token"].get<std::string>();
    auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    ASSERT_TRUE(write_all(*socket, json{{"client", "program test"}, {"quorl", 1}, {"token", token}}.dump() + "\n"));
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
  EXPECT_EQ((*hello)["tier"], "watch");
  EXPECT_EQ((*hello)["tools"].size(), 15u);
  ASSERT_TRUE(tank.has_value());
  EXPECT_EQ((*tank)["id"], 1);
  const json& ok = (*tank)["ok"];
  EXPECT_EQ(ok["size"], json({{"h", 360.0}, {"w", 640.0}})) << tank->dump();
  // --demo 40's school breathes between 20 and 60 members, with its herders, and Zazirav swims too.
  EXPECT_GE(ok["live"].get<std::uint64_t>(), 20u) << tank->dump();
  EXPECT_EQ(ok["fish"].get<std::uint64_t>(), ok["live"].get<std::uint64_t>() + 1) << tank->dump();
  EXPECT_EQ(ok["level"], "watch");
  EXPECT_GT(ok["frame"].get<std::uint64_t>(), 0u);
  EXPECT_NE(run.err.find("kelvane: agents can connect (kelvane --mcp finds Kelvane through " + file.string() + ")\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("kelvane: program test connected\n"), std::string::npos) << run.err;
  // The steering tools need the admin level.
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, (json{{"error",
                             {{"code", "not_allowed"},
                              {"message", "arrange_fish needs the admin level: the player raises the agent link to "
                                          "admin in Kelvane (Settings, Admin)"}}},
                            {"id", 2}}));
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
  std::vector<json> answers;
  std::set<std::string> keys;
  std::size_t rows = 0, pages = 0;
  std::optional<json> tank, counted, settings, waited, gathered, visitors, collection, species, stats, one_fish;
  std::uint64_t frame_asked = 0;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.before_signal = [&] {
    const json found = json::parse(file_bytes(file));
    auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    int id = 0;
    const auto call = [&](std::string_view tool, json args) -> std::optional<json> {
      const json request{{"args", std::move(args)}, {"id", ++id}, {"tool", tool}};
      if (!write_all(*socket, request.dump() + "\n")) return std::nullopt;
      auto answer = read_answer(*socket, pending);
      if (!answer || !answer->contains("ok")) {
        ADD_FAILURE() << tool << ": " << (answer ? answer->dump() : "no answer");
        return std::nullopt;
      }
      return (*answer)["ok"];
    };
    ASSERT_TRUE(write_all(*socket, json{{"client", "reader"}, {"quorl", 1}, {"token", found["token"]}}.dump() + "\n"));
    ASSERT_TRUE(read_answer(*socket, pending));
    tank = call("get_tank", json::object());
    counted = call("count_fish", json::object());
    json cursor = nullptr;
    do {
      const auto page = call("list_fish", {{"limit", 7}, {"cursor", cursor}});
      ASSERT_TRUE(page);
      ++pages;
      ASSERT_LE((*page)["fish"].size(), 7u);
      for (const json& row : (*page)["fish"]) {
        ++rows;
        EXPECT_TRUE(keys.insert(row["key"].get<std::string>()).second) << row;
      }
      cursor = (*page)["next"];
      std::this_thread::sleep_for(40ms);  // under the link's 30 lines a second
    } while (!cursor.is_null() && pages < 40);
    if (!keys.empty()) one_fish = call("get_fish", {{"key", *keys.begin()}});
    settings = call("get_settings", json::object());
    gathered = call("where_they_gather", json::object());
    visitors = call("get_visitors", json::object());
    collection = call("get_collection", json::object());
    species = call("list_species", json::object());
    stats = call("get_frame_stats", json::object());
    ASSERT_TRUE(tank);
    frame_asked = (*tank)["frame"].get<std::uint64_t>() + 30;
    waited = call("wait_for", {{"event", "frame"}, {"frame", frame_asked}, {"timeout", 30}});
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--paused", "--admin", "--demo", "40", "--size", "640x360"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_TRUE(tank && counted) << run.err;
  EXPECT_EQ((*counted)["total"], (*tank)["fish"]);
  EXPECT_EQ(rows, (*tank)["fish"].get<std::size_t>() + (*counted)["leaving"].get<std::size_t>());
  EXPECT_EQ(keys.size(), rows);
  EXPECT_GE(rows, 21u);
  ASSERT_TRUE(one_fish);
  EXPECT_EQ((*one_fish)["key"], *keys.begin());
  ASSERT_TRUE(settings);
  bool link_setting = false;
  for (const json& setting : (*settings)["settings"]) {
    if (setting["name"] != "agent_link") continue;
    link_setting = true;
    EXPECT_EQ(setting, (json{{"allowed", "off, watch, admin"}, {"name", "agent_link"}, {"value", "watch"}}));
  }
  EXPECT_TRUE(link_setting);
  ASSERT_TRUE(gathered && visitors && collection && species && stats);
  EXPECT_GE((*gathered)["clusters"].size(), 1u);
  EXPECT_TRUE((*visitors)["visitors"].is_array());
  EXPECT_TRUE((*collection)["of"].is_number_unsigned());
  EXPECT_EQ((*collection)["prestige"], 2);
  EXPECT_EQ((*species)["species"].size(), 108u);
  EXPECT_TRUE((*stats)["frames"].is_number_unsigned());
  ASSERT_TRUE(waited);
  EXPECT_EQ((*waited)["event"], "frame");
  EXPECT_GE((*waited)["frame"].get<std::uint64_t>(), frame_asked);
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
  std::vector<json> arranged;
  std::vector<InBox> boxes;
  std::optional<json> cleared_first, clock_set, clock_read, arrived, listed, cleared, emptied;
  SignalPlan plan = signal_when("kelvane: agents can connect");
  plan.file = file;
  plan.file_has = "\n";
  plan.limit = std::chrono::seconds(300);
  plan.before_signal = [&] {
    const json found = json::parse(file_bytes(file));
    auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
    ASSERT_TRUE(socket.has_value());
    std::string pending;
    int id = 0;
    const auto call = [&](std::string_view tool, json args) -> std::optional<json> {
      std::this_thread::sleep_for(40ms);  // under the link's 30 lines a second
      const json request{{"args", std::move(args)}, {"id", ++id}, {"tool", tool}};
      if (!write_all(*socket, request.dump() + "\n")) return std::nullopt;
      auto answer = read_answer(*socket, pending);
      if (!answer || !answer->contains("ok")) {
        ADD_FAILURE() << tool << ": " << (answer ? answer->dump() : "no answer");
        return std::nullopt;
      }
      return (*answer)["ok"];
    };
    const auto count_in_box = [&](float x, float y) {
      InBox box;
      json cursor = nullptr;
      for (int pages = 0; pages < 20; ++pages) {
        const auto page = call("list_fish", {{"kind", "school"}, {"limit", 250}, {"cursor", cursor}});
        if (!page) break;
        for (const json& row : (*page)["fish"]) {
          if (row["leaving"].get<bool>()) continue;
          ++box.school;
          // HI is 7 cells by 5 of at most 44 points, stacked a little apart.
          if (std::abs(row["x"].get<double>() - x) <= 180.0 && std::abs(row["y"].get<double>() - y) <= 130.0) {
            ++box.inside;
          }
        }
        cursor = (*page)["next"];
        if (cursor.is_null()) break;
      }
      return box;
    };
    ASSERT_TRUE(write_all(*socket, json{{"client", "steerer"}, {"quorl", 1}, {"token", found["token"]}}.dump() + "\n"));
    const auto hello = read_answer(*socket, pending);
    ASSERT_TRUE(hello);
    ASSERT_EQ((*hello)["tier"], "admin");

    for (const auto& [x, y] : {std::pair{200.0f, 150.0f}, std::pair{600.0f, 450.0f}}) {
      const auto answer = call("arrange_fish", {{"text", "HI"}, {"at", {x, y}}});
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

    cleared_first = call("clear_visitors", json::object());
    clock_set = call("visitor_clock", {{"every", 5}});
    const auto clock_end = std::chrono::steady_clock::now() + 60s;
    do {
      clock_read = call("visitor_clock", json::object());
    } while (!(clock_read && (*clock_read)["mode"] == "every 5 s") && std::chrono::steady_clock::now() < clock_end);
    arrived = call("wait_for", {{"event", "visitor"}, {"timeout", 20}});
    listed = call("get_visitors", json::object());
    cleared = call("clear_visitors", json::object());
    const auto tank = call("get_tank", json::object());
    ASSERT_TRUE(tank);
    const std::uint64_t next_frame = (*tank)["frame"].get<std::uint64_t>() + 2;
    ASSERT_TRUE(call("wait_for", {{"event", "frame"}, {"frame", next_frame}, {"timeout", 10}}));
    emptied = call("get_visitors", json::object());
  };
  const ProgramRun run = run_kelvane_until(plan, {"--headless", "--admin", "--demo", "60", "--size", "800x600"},
                                           home.path(),
                                           {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(), dev_passcode});
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(arranged.size(), 2u) << run.err;
  EXPECT_EQ(arranged[0]["places"], 60);  // 20 cells of 3
  EXPECT_EQ(arranged[0]["fish"], 60);
  EXPECT_EQ(arranged[0]["middle"], json({200.0, 150.0}));
  EXPECT_EQ(arranged[1]["middle"], json({600.0, 450.0}));
  ASSERT_EQ(boxes.size(), 2u);
  for (const InBox& box : boxes) {
    EXPECT_GT(box.school, 0u);
    EXPECT_GT(box.inside * 2, box.school) << box.inside << " of " << box.school;
  }
  ASSERT_TRUE(cleared_first && clock_set && clock_read && arrived && listed && cleared && emptied) << run.err;
  EXPECT_EQ((*clock_set)["mode"], "every 5 s");
  EXPECT_EQ((*clock_read)["mode"], "every 5 s");
  EXPECT_EQ((*clock_read)["every"], 5);
  EXPECT_EQ((*arrived)["event"], "visitor");
  ASSERT_GE((*listed)["visitors"].size(), 1u) << listed->dump();
  EXPECT_GE((*cleared)["cleared"].get<std::uint64_t>(), 1u);
  EXPECT_EQ((*emptied)["visitors"], json::array()) << emptied->dump();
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
