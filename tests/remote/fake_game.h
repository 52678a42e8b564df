#pragma once
// A scripted stand-in for the game's end of the agent link on 127.0.0.1: it writes `mcp.json`,
// answers each hello with a set line (or closes without a word) and each request through a script,
// and keeps every request line it read.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "socket_lines.h"
#include "temp_folder.h"

namespace kelvane::fake_game {

using json = nlohmann::json;
using namespace std::chrono_literals;

inline const std::string tools_hello =
    R"({"max_line":65536,"quorl":1,"tier":"admin","tools":[{"description":"The tank.","input_schema":{"properties":{},"type":"object"},"name":"get_tank","tier":"watch"},{"name":"wait_for","tier":"watch"},{"tier":"watch"}]})";

// One line less its line feed; none when the stream ends or 10 s pass first.
inline std::optional<std::string> read_line(const Socket& socket, std::string& pending) {
  return read_socket_line(socket, pending, SocketClock::now() + 10s);
}

// A request's `id` as the game would echo it.
inline json id_of(const std::string& request) { return json::parse(request)["id"]; }

class FakeGame {
 public:
  // The answer line (without its line feed) to one request; none closes the connection.
  using Script = std::function<std::optional<std::string>(const std::string& request)>;

  FakeGame(const std::filesystem::path& folder, std::optional<std::string> hello_answer, Script script)
      : hello_(std::move(hello_answer)), script_(std::move(script)) {
    auto listener = listen_on_loopback();
    EXPECT_TRUE(listener.has_value());
    listener_ = std::move(*listener);
    port_ = *local_port(listener_);
    write_file_bytes(folder / "mcp.json",
                     json{{"pid", 1}, {"port", port_}, {"quorl", 1}, {"token", "secret"}}.dump());
    thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
  }

  // Ends the connection being served at once, as a game that quits does.
  ~FakeGame() {
    thread_.request_stop();
    std::lock_guard lock(lock_);
    if (current_) shut_down_both(*current_);
  }

  std::uint16_t port() const { return port_; }
  std::vector<std::string> requests() {
    std::lock_guard lock(lock_);
    return requests_;
  }
  std::vector<std::string> hellos() {
    std::lock_guard lock(lock_);
    return hellos_;
  }

 private:
  void serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
      auto accepted = accept_within(listener_, 50ms);
      if (!accepted || !*accepted) continue;
      const Socket socket = std::move((*accepted)->socket);
      {
        std::lock_guard lock(lock_);
        if (stop.stop_requested()) return;
        current_ = &socket;
      }
      serve_connection(socket);
      std::lock_guard lock(lock_);
      current_ = nullptr;
    }
  }

  void serve_connection(const Socket& socket) {
    {
      std::string pending;
      auto hello = read_line(socket, pending);
      if (!hello) return;
      {
        std::lock_guard lock(lock_);
        hellos_.push_back(*hello);
      }
      if (!hello_ || !write_all(socket, *hello_ + "\n")) return;
      while (auto request = read_line(socket, pending)) {
        {
          std::lock_guard lock(lock_);
          requests_.push_back(*request);
        }
        auto answer = script_(*request);
        if (!answer || !write_all(socket, *answer + "\n")) return;
      }
    }
  }

  std::optional<std::string> hello_;
  Script script_;
  Socket listener_;
  std::uint16_t port_ = 0;
  std::mutex lock_;
  std::vector<std::string> requests_;
  std::vector<std::string> hellos_;
  const Socket* current_ = nullptr;
  std::jthread thread_;
};

// Answers every request with `ok` holding its tool's name.
inline std::optional<std::string> echo_tool(const std::string& request) {
  const json line = json::parse(request);
  return json{{"id", line["id"]}, {"ok", {{"tool", line["tool"]}}}}.dump();
}

}  // namespace kelvane::fake_game
