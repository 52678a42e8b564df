/*
 * Serves one loopback connection at a time on its own thread: it reads a hello, sends the set
 * answer, then passes each request line to the script and writes back what it returns. The test
 * reads the recorded lines from another thread, so lock_ guards them and the pointer to the
 * current connection. The constructor listens before it writes mcp.json, so a client that finds
 * the file can connect at once.
 */
#include "fake_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "json_fields.h"
#include "socket_lines.h"
#include "temp_folder.h"

namespace kelvane::fake_game {

using namespace std::chrono_literals;

namespace {

// One line less its line feed; none when the stream ends or 10 s pass first.
std::optional<std::string> read_line(const Socket& socket, std::string& pending) {
  return read_socket_line(socket, pending, SocketClock::now() + 10s);
}

}  // namespace

// Returns the id as JSON text, so a string keeps its quotation marks and can be put into an answer
// as it is.
std::string id_of(const std::string& request) { return test::JsonFields(request).at("/id").value_or("null"); }

FakeGame::FakeGame(const std::filesystem::path& folder, std::optional<std::string> hello_answer, Script script)
    : hello_(std::move(hello_answer)), script_(std::move(script)) {
  auto listener = listen_on_loopback();
  if (!listener) {
    // Nothing can be tested without the game's end: the test program stops here, loudly.
    std::fprintf(stderr, "the fake game could not listen on loopback: %s\n", listener.error().message.c_str());
    std::abort();
  }
  listener_ = std::move(*listener);
  port_ = *local_port(listener_);
  write_file_bytes(folder / "mcp.json", R"({"pid":1,"port":)" + std::to_string(port_) + R"(,"quorl":1,"token":"secret"})");
  // Started last, because serve uses the listener and the script from its first moment.
  thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
}

FakeGame::~FakeGame() {
  // The stop is asked for before the lock is taken, and serve checks it under the same lock before
  // it sets current_. So either the connection is seen here and shut down, which ends a blocked
  // read, or serve returns without serving it. The thread is joined after this body, once the lock
  // is free again.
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
    // The short wait bounds how long a stop goes unnoticed while no client connects.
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
  // Keeps what was read beyond one line feed for the next read_line, so it must live as long as
  // the connection.
  std::string pending;
  auto hello = read_line(socket, pending);
  if (!hello) return;
  {
    std::lock_guard lock(lock_);
    hellos_.push_back(*hello);
  }
  // The hello is recorded even when there is no answer to it; returning then closes the connection
  // without a word.
  if (!hello_ || !write_all(socket, *hello_ + "\n")) return;
  while (auto request = read_line(socket, pending)) {
    {
      std::lock_guard lock(lock_);
      requests_.push_back(*request);
    }
    // Called without the lock, so a script may itself ask for requests() without a deadlock.
    auto answer = script_(*request);
    if (!answer || !write_all(socket, *answer + "\n")) return;
  }
}

std::optional<std::string> echo_tool(const std::string& request) {
  const test::JsonFields line(request);
  return R"({"id":)" + line.at("/id").value_or("null") + R"(,"ok":{"tool":)" + line.at("/tool").value_or("null") + "}}";
}

}  // namespace kelvane::fake_game
