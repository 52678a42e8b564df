#include "fake_game.h"

#include <chrono>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "remote/link_client.h"
#include "socket_lines.h"
#include "temp_folder.h"

namespace kelvane::fake_game {

using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// One line less its line feed; none when the stream ends or 10 s pass first.
std::optional<std::string> read_line(const Socket& socket, std::string& pending) {
  return read_socket_line(socket, pending, SocketClock::now() + 10s);
}

json id_value(const std::string& request) { return json::parse(request)["id"]; }

}  // namespace

std::string id_of(const std::string& request) { return id_value(request).dump(); }

FakeGame::FakeGame(const std::filesystem::path& folder, std::optional<std::string> hello_answer, Script script)
    : hello_(std::move(hello_answer)), script_(std::move(script)) {
  auto listener = listen_on_loopback();
  EXPECT_TRUE(listener.has_value());
  listener_ = std::move(*listener);
  port_ = *local_port(listener_);
  write_file_bytes(folder / "mcp.json", json{{"pid", 1}, {"port", port_}, {"quorl", 1}, {"token", "secret"}}.dump());
  thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
}

FakeGame::~FakeGame() {
  thread_.request_stop();
  std::lock_guard lock(lock_);
  if (current_) shut_down_both(*current_);
}

std::vector<std::string> FakeGame::requests() {
  std::lock_guard lock(lock_);
  return requests_;
}

std::vector<std::string> FakeGame::hellos() {
  std::lock_guard lock(lock_);
  return hellos_;
}

void FakeGame::serve(std::stop_token stop) {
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

void FakeGame::serve_connection(const Socket& socket) {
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

std::optional<std::string> echo_tool(const std::string& request) {
  const json line = json::parse(request);
  return json{{"id", line["id"]}, {"ok", {{"tool", line["tool"]}}}}.dump();
}

std::expected<std::string, std::string> forward_call(LinkConnection& link, std::string_view tool,
                                                     std::string_view args) {
  auto answer = forward_tool_call(link, tool, json::parse(args));
  if (!answer) return std::unexpected(answer.error());
  return answer->dump();
}

std::optional<std::string> request_size_refusal(std::uint64_t max_line, std::string_view tool, std::string_view args) {
  return check_request_size(max_line, tool, json::parse(args));
}

ToolResult answer_result(std::string_view answer) { return answer_to_result(json::parse(answer)); }

}  // namespace kelvane::fake_game
