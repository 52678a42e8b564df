#pragma once
// The agent link's shared state and its life: opened on 127.0.0.1 with a fresh token, serving once
// the first snapshot has written the link file, closed with every thread it started joined and the
// link file it wrote removed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/error.h"
#include "platform/socket.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"
#include "school/figure_request.h"
#include "settings/words.h"

namespace kelvane {

inline constexpr std::string_view link_file_name = "mcp.json";
// The game's own link file is about a hundred bytes; a bigger one is not the game's and is never
// read whole.
inline constexpr std::size_t link_file_max_bytes = 4096;
inline constexpr std::uint32_t link_protocol = 1;
// Connections waiting for their hello have a cap of their own, well above the agents': a flood of
// connections that never say hello must not keep a real agent's hello from being read.
inline constexpr std::size_t most_waiting_hellos = 64;
inline constexpr std::size_t most_agents = 4;

namespace link_command {
struct VisitorClock {
  std::optional<std::uint32_t> every;  // none: the real clock
  friend bool operator==(const VisitorClock&, const VisitorClock&) = default;
};
struct ClearVisitors {
  friend bool operator==(const ClearVisitors&, const ClearVisitors&) = default;
};
struct VisitorStay {
  std::uint32_t base = 0;
  friend bool operator==(const VisitorStay&, const VisitorStay&) = default;
};
struct Arrange {
  FigureRequest figure;
  friend bool operator==(const Arrange&, const Arrange&) = default;
};
struct Release {
  friend bool operator==(const Release&, const Release&) = default;
};
struct AgentHello {
  std::uint64_t id = 0;
  std::string name;
  friend bool operator==(const AgentHello&, const AgentHello&) = default;
};
struct AgentLeft {
  std::uint64_t id = 0;
  friend bool operator==(const AgentLeft&, const AgentLeft&) = default;
};
}  // namespace link_command

// From a link thread to the game's thread, which applies it between frames.
using LinkCommand = std::variant<link_command::VisitorClock, link_command::ClearVisitors, link_command::VisitorStay,
                                 link_command::Arrange, link_command::Release, link_command::AgentHello,
                                 link_command::AgentLeft>;

struct ConnectionEntry {
  Socket socket;  // a second handle, for shutting the connection down from another thread
  std::uint64_t id = 0;
  bool greeted = false;
  bool heard = false;  // a whole hello line has come and is being checked
  bool spoke = false;  // bytes of its hello came, marked before they were read
};

struct ConnectionContext {
  std::shared_ptr<struct LinkState> state;
  std::uint64_t id = 0;
  bool greeted = false;
};

// Shared by the handle, the accept thread and every connection thread. Three locks, never held
// together: the snapshot cell's, the connection list's and the command sender's.
struct LinkState {
  std::string token;  // 64 lower-case hex digits
  std::span<const LinkTool> tools;
  std::function<void()> wake;

  std::mutex snapshot_lock;
  std::shared_ptr<const TankSnapshot> snapshot;
  std::condition_variable snapshot_changed;

  std::mutex connections_lock;
  std::vector<ConnectionEntry> connections;  // oldest first

  std::atomic<std::uint64_t> next_connection_id{1};

  std::mutex commands_lock;
  std::deque<LinkCommand> commands;
  bool receiver_gone = false;

  std::atomic<LinkLevel> level{LinkLevel::Off};
  std::atomic<bool> stop{false};
};

// The App's hold on an open link; dropping it closes the link (joining its threads and removing its
// file), so the App drops it away from its frame.
class LinkHandle {
 public:
  LinkHandle() = default;
  LinkHandle(LinkHandle&&) = default;
  LinkHandle& operator=(LinkHandle&&) = delete;
  ~LinkHandle();

  std::filesystem::path link_file;
  std::uint16_t port = 0;  // on 127.0.0.1
  std::shared_ptr<LinkState> state;
  std::optional<Socket> listener;  // until the first publish hands it to the accept thread
  std::jthread accept_thread;
  bool closed = false;
};

// Binds the listener and draws the token; writes nothing and starts no thread.
Result<std::unique_ptr<LinkHandle>> open_link(const std::filesystem::path& data_folder, std::span<const LinkTool> tools,
                                              std::function<void()> wake);

// The link file as an opening's first snapshot asks for it: written by whoever can wait on a disk.
struct LinkFileWrite {
  std::filesystem::path path;
  std::string text;
  std::string token;  // the opening's, to know whether the link it names still runs
  Status write() const;
};

// Makes the snapshot current and wakes its waiters; the first call starts the accept thread and
// gives the link file to write (an agent finds the link once it is written).
std::optional<LinkFileWrite> publish_link_snapshot(LinkHandle& handle, TankSnapshot snapshot, LinkLevel level);

// The snapshot current now, shared.
std::shared_ptr<const TankSnapshot> current_snapshot(LinkState& state);

// The accept thread's body: admits connections until the link stops, then joins every connection
// thread it started.
void accept_connections(std::stop_token stop, Socket listener, std::shared_ptr<LinkState> state);

// A connection thread the accept thread owns; `done` is set as its body ends, so it can be joined.
struct LinkWorker {
  std::shared_ptr<std::atomic<bool>> done;
  std::jthread thread;
};

// One accepted connection: closed unread unless from 127.0.0.0/8. At most most_waiting_hellos wait
// for their hello: one more pushes out the one waiting longest that has sent nothing yet (then the
// longest waiting whose hello line is not in), and is itself closed when every one waiting has its
// hello in. The connection thread goes into `workers`.
void admit_connection(Accepted accepted, const std::shared_ptr<LinkState>& state, std::vector<LinkWorker>& workers);

void connection_closed(const ConnectionContext& context);

// The connection's hello line has come whole: it is no longer pushed out for newer arrivals.
void hello_heard(const ConnectionContext& context);
// Its first bytes have come and are about to be read.
void hello_started(const ConnectionContext& context);

// Queues the command (dropped once the game has let go) and wakes the game.
void send_link_command(LinkState& state, LinkCommand command);

// Every command waiting, oldest first, without blocking.
std::vector<LinkCommand> take_link_commands(LinkHandle& handle);

// Stops the link: connections shut, waiters woken, threads joined, and the link file removed while
// it still holds this opening's token. Once however often it is called.
void close_link(LinkHandle& handle);

// The link file's text: {"pid":…,"port":…,"quorl":1,"token":…} and a line feed.
std::string link_file_text(std::uint16_t port, std::string_view token, std::uint32_t pid);

}  // namespace kelvane
