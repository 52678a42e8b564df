#pragma once
// A link opened in a temporary folder, served a synthetic snapshot, and a client on real loopback
// sockets that writes lines and reads answers.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/json_text.h"
#include "json_fields.h"
#include "link_hello.h"
#include "platform/socket.h"
#include "remote/link_state.h"
#include "socket_lines.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"
#include "temp_folder.h"

namespace kelvane::link_test {

using test::JsonFields;
using namespace std::chrono_literals;

inline TankSnapshot numbered(std::uint64_t serial, std::uint64_t frame = 7) {
  TankSnapshot snapshot;
  snapshot.serial = serial;
  snapshot.frame = frame;
  return snapshot;
}

// The snapshot published and, on the first, the link file written as the game's worker would.
inline Status publish_and_write(LinkHandle& handle, TankSnapshot snapshot, LinkLevel level) {
  if (std::optional<LinkFileWrite> file = publish_link_snapshot(handle, std::move(snapshot), level)) return file->write();
  return {};
}

struct OpenLink {
  TempFolder folder;
  std::shared_ptr<std::atomic<int>> wakes = std::make_shared<std::atomic<int>>(0);
  std::unique_ptr<LinkHandle> handle;

  explicit OpenLink(LinkLevel level = LinkLevel::Watch, TankSnapshot snapshot = numbered(1)) {
    auto opened = open_link(folder.path(), link_tool_table(), [wakes = wakes] { ++*wakes; });
    EXPECT_TRUE(opened.has_value());
    handle = std::move(*opened);
    EXPECT_TRUE(publish_and_write(*handle, std::move(snapshot), level).has_value());
  }
  LinkState& state() { return *handle->state; }
  std::uint16_t port() const { return handle->port; }
};

struct Client {
  Socket socket;
  std::string pending;

  explicit Client(std::uint16_t port) {
    auto connected = connect_to_loopback(port);
    EXPECT_TRUE(connected.has_value());
    if (connected) socket = std::move(*connected);
  }
  void send(std::string_view bytes) { EXPECT_TRUE(write_all(socket, bytes).has_value()); }
  void send_line(std::string_view line) { send(std::string(line) + "\n"); }

  // The next line, less its line feed; none when the stream ended (or nothing came within `wait`).
  std::optional<std::string> line(std::chrono::milliseconds wait = 5000ms) {
    return read_socket_line(socket, pending, SocketClock::now() + wait);
  }
  // The next line read as JSON (a line that is not JSON has nothing at any pointer).
  std::optional<JsonFields> answer(std::chrono::milliseconds wait = 5000ms) {
    auto text = line(wait);
    if (!text) return std::nullopt;
    return JsonFields(*text);
  }
  // True when the stream ends with nothing more in it.
  bool closed_without_a_byte(std::chrono::milliseconds wait = 8000ms) {
    char buffer[64];
    const ReadResult read = read_some(socket, buffer, SocketClock::now() + wait);
    return pending.empty() && (read.end == ReadEnd::Ended || read.end == ReadEnd::Failed);
  }
  bool ended(std::chrono::milliseconds wait = 8000ms) {
    char buffer[8192];
    const auto until = SocketClock::now() + wait;
    for (;;) {
      const ReadResult read = read_some(socket, buffer, until);
      if (read.end == ReadEnd::Data) continue;
      return read.end == ReadEnd::Ended || read.end == ReadEnd::Failed;
    }
  }
};

inline std::string hello_of(const LinkState& state, std::optional<std::string> client = std::nullopt) {
  return test::link_hello(state.token, client);
}

// One request line: its id, tool and, unless empty, its args (JSON text).
inline std::string request(int id, std::string_view tool, std::string_view args = "") {
  std::string line = R"({"id":)" + std::to_string(id) + R"(,"tool":)";
  json_escape(line, tool);
  if (!args.empty()) line += R"(,"args":)" + std::string(args);
  return line + "}";
}

// A client that has said hello and read its answer.
inline std::unique_ptr<Client> greeted(OpenLink& link, std::string name = "tester") {
  auto client = std::make_unique<Client>(link.port());
  client->send_line(hello_of(link.state(), name));
  auto answer = client->answer();
  EXPECT_TRUE(answer && answer->at("/tools"));
  return client;
}

// Waits until the condition holds (the link's threads run on their own).
template <class Check>
bool eventually(Check check, std::chrono::milliseconds wait = 30000ms) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (!check()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

inline std::size_t entries(LinkState& state) {
  std::lock_guard lock(state.connections_lock);
  return state.connections.size();
}

}  // namespace kelvane::link_test
