#include "remote/link_state.h"

#include <algorithm>

#include "base/text_line.h"
#include "platform/files.h"
#include "platform/seal.h"
#include "remote/link_protocol.h"
#include "remote/strict_json.h"

namespace kelvane {

namespace {

// How long the accept thread waits before it looks at the stop flag again.
constexpr auto accept_slice = std::chrono::milliseconds(100);

void join_finished(std::vector<LinkWorker>& workers) {
  std::erase_if(workers, [](LinkWorker& worker) { return worker.done->load(); });
}

// Whether the file at `path` still names this opening's token: a headless game sharing the folder
// may have written its own since.
bool holds_token(const std::filesystem::path& path, std::string_view token) {
  const auto text = read_file_capped(path, link_file_max_bytes + 1);
  if (!text || !*text || (*text)->size() > link_file_max_bytes) return false;
  return strict_string_member(**text, "token") == token;
}

}  // namespace

LinkHandle::~LinkHandle() { close_link(*this); }

Result<std::unique_ptr<LinkHandle>> open_link(const std::filesystem::path& data_folder, std::span<const LinkTool> tools,
                                              std::function<void()> wake) {
  auto listener = listen_on_loopback();
  if (!listener) return std::unexpected(listener.error());
  auto port = local_port(*listener);
  if (!port) return std::unexpected(port.error());
  auto bytes = random_bytes(32);
  if (!bytes) return std::unexpected(bytes.error());

  auto state = std::make_shared<LinkState>();
  state->token = lower_hex(*bytes);
  state->tools = tools;
  state->wake = std::move(wake);
  state->snapshot = std::make_shared<const TankSnapshot>();

  auto handle = std::make_unique<LinkHandle>();
  handle->link_file = data_folder / link_file_name;
  handle->port = *port;
  handle->state = std::move(state);
  handle->listener = std::move(*listener);
  return handle;
}

std::shared_ptr<const TankSnapshot> current_snapshot(LinkState& state) {
  std::lock_guard lock(state.snapshot_lock);
  return state.snapshot;
}

std::optional<LinkFileWrite> publish_link_snapshot(LinkHandle& handle, TankSnapshot snapshot, LinkLevel level) {
  LinkState& state = *handle.state;
  state.level.store(level);
  auto fresh = std::make_shared<const TankSnapshot>(std::move(snapshot));
  {
    std::lock_guard lock(state.snapshot_lock);
    state.snapshot.swap(fresh);
  }
  state.snapshot_changed.notify_all();
  fresh.reset();  // the old one, freed outside the lock unless a reader still holds it

  if (!handle.listener) return std::nullopt;
  Socket listener = std::move(*handle.listener);
  handle.listener.reset();
  // Accepting before the file is there is harmless: no agent knows the token until it is.
  handle.accept_thread = std::jthread(accept_connections, std::move(listener), handle.state);
  return LinkFileWrite{handle.link_file, link_file_text(handle.port, state.token, process_id()), state.token};
}

Status LinkFileWrite::write() const { return save_file(path, text); }

void accept_connections(std::stop_token stop, Socket listener, std::shared_ptr<LinkState> state) {
  std::vector<LinkWorker> workers;
  while (!stop.stop_requested() && !state->stop.load()) {
    auto accepted = accept_within(listener, accept_slice);
    join_finished(workers);
    if (!accepted || !*accepted) continue;
    if (state->stop.load()) break;
    admit_connection(std::move(**accepted), state, workers);
  }
  listener.close();
  // close_link has shut every connection down, so each thread is on its way out.
  workers.clear();
}

void admit_connection(Accepted accepted, const std::shared_ptr<LinkState>& state, std::vector<LinkWorker>& workers) {
  const std::uint64_t id = state->next_connection_id.fetch_add(1);
  // Only this machine's loopback may reach the link, whatever the listener was bound to.
  if (!is_loopback(accepted.peer)) return;
  {
    std::lock_guard lock(state->connections_lock);
    if (state->stop.load()) return;
    auto second = duplicate_socket(accepted.socket);
    if (!second) return;
    const auto waiting = std::ranges::count_if(state->connections, [](const ConnectionEntry& e) { return !e.greeted; });
    if (std::size_t(waiting) >= most_waiting_hellos) {
      // A real agent sends its hello with the connection, so by the time it is pushed towards the
      // front its bytes are waiting, being read or its line is in; a flood's silent connections go
      // first, and only then one that began a line it never ends.
      const auto unheard = [](const ConnectionEntry& e) { return !e.greeted && !e.heard; };
      auto out = std::ranges::find_if(state->connections, [&](const ConnectionEntry& e) {
        return unheard(e) && !e.spoke && !has_bytes_waiting(e.socket);
      });
      if (out == state->connections.end()) out = std::ranges::find_if(state->connections, unheard);
      if (out == state->connections.end()) return;
      shut_down_both(out->socket);
      state->connections.erase(out);
    }
    state->connections.push_back({std::move(*second), id, false, false, false});
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers.push_back({done, std::jthread([socket = std::move(accepted.socket), context = ConnectionContext{state, id, false},
                                         done]() mutable {
                       serve_connection(std::move(socket), std::move(context));
                       done->store(true);
                     })});
}

void connection_closed(const ConnectionContext& context) {
  LinkState& state = *context.state;
  {
    std::lock_guard lock(state.connections_lock);
    const auto found = std::ranges::find(state.connections, context.id, &ConnectionEntry::id);
    if (found != state.connections.end()) {
      shut_down_both(found->socket);
      state.connections.erase(found);
    }
  }
  if (context.greeted) send_link_command(state, link_command::AgentLeft{context.id});
}

void hello_heard(const ConnectionContext& context) {
  LinkState& state = *context.state;
  std::lock_guard lock(state.connections_lock);
  const auto found = std::ranges::find(state.connections, context.id, &ConnectionEntry::id);
  if (found != state.connections.end()) found->heard = true;
}

void hello_started(const ConnectionContext& context) {
  LinkState& state = *context.state;
  std::lock_guard lock(state.connections_lock);
  const auto found = std::ranges::find(state.connections, context.id, &ConnectionEntry::id);
  if (found != state.connections.end()) found->spoke = true;
}

void send_link_command(LinkState& state, LinkCommand command) {
  {
    std::lock_guard lock(state.commands_lock);
    if (!state.receiver_gone) state.commands.push_back(std::move(command));
  }
  if (state.wake) state.wake();
}

std::vector<LinkCommand> take_link_commands(LinkHandle& handle) {
  LinkState& state = *handle.state;
  std::lock_guard lock(state.commands_lock);
  std::vector<LinkCommand> taken(std::make_move_iterator(state.commands.begin()),
                                 std::make_move_iterator(state.commands.end()));
  state.commands.clear();
  return taken;
}

void close_link(LinkHandle& handle) {
  if (std::exchange(handle.closed, true) || !handle.state) return;
  LinkState& state = *handle.state;
  state.stop.store(true);
  {
    std::lock_guard lock(state.connections_lock);
    for (const ConnectionEntry& entry : state.connections) shut_down_both(entry.socket);
  }
  state.snapshot_changed.notify_all();
  {
    std::lock_guard lock(state.commands_lock);
    state.receiver_gone = true;
    state.commands.clear();
  }
  if (handle.accept_thread.joinable()) {
    handle.accept_thread.request_stop();
    handle.accept_thread.join();
    std::error_code ignored;
    if (holds_token(handle.link_file, state.token)) std::filesystem::remove(handle.link_file, ignored);
  }
  handle.listener.reset();
}

}  // namespace kelvane
