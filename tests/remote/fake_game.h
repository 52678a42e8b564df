#pragma once
// A scripted stand-in for the game's end of the agent link on 127.0.0.1: it writes `mcp.json`,
// answers each hello with a set line (or closes without a word) and each request through a script,
// and keeps every request line it read. Its bodies are in fake_game.cpp, compiled once for the test
// programs that use it; it reads requests through the tests' small JSON reader.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"

namespace kelvane::fake_game {

inline const std::string tools_hello =
    R"({"max_line":65536,"quorl":1,"tier":"admin","tools":[{"description":"The tank.","input_schema":{"properties":{},"type":"object"},"name":"get_tank","tier":"watch"},{"name":"wait_for","tier":"watch"},{"tier":"watch"}]})";

// A request's `id` as the game would echo it, written as JSON text ("null" when it has none).
std::string id_of(const std::string& request);

class FakeGame {
 public:
  // The answer line (without its line feed) to one request; none closes the connection.
  using Script = std::function<std::optional<std::string>(const std::string& request)>;

  FakeGame(const std::filesystem::path& folder, std::optional<std::string> hello_answer, Script script);
  // Ends the connection being served at once, as a game that quits does.
  ~FakeGame();

  std::uint16_t port() const { return port_; }
  std::vector<std::string> requests();
  std::vector<std::string> hellos();

 private:
  void serve(std::stop_token stop);
  void serve_connection(const Socket& socket);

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
std::optional<std::string> echo_tool(const std::string& request);

}  // namespace kelvane::fake_game
