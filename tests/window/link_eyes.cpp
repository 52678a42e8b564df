/*
 * Asks the running game questions over a loopback socket and turns its JSON answers into plain
 * values for tests. The constructor finds the port and token in the data folder and greets the
 * game; each query then goes through call(), which writes one line and waits for one back. Queries
 * share the socket and its pending text, so they run one after another.
 */
#include "window/link_eyes.h"

#include <nlohmann/json.hpp>

namespace kelvane::test {

LinkEyes::LinkEyes(const std::filesystem::path& data) {
  const std::filesystem::path file = data / "mcp.json";
  // The newline marks the file as fully written; parsing sooner could meet half a JSON text.
  if (!comes_within([&] { return file_bytes(file).find('\n') != std::string::npos; })) return;
  const nlohmann::json found = nlohmann::json::parse(file_bytes(file), nullptr, false);
  if (!found.is_object() || !found.contains("port")) return;
  auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
  if (!socket) return;
  socket_.emplace(std::move(*socket));
  const nlohmann::json hello{{"client", "test eyes"}, {"quorl", 1}, {"token", found["token"]}};
  if (!write_all(*socket_, hello.dump() + "\n")) return;
  // Only this line can set ok_, so after any early return above, call() gives none before it would
  // touch an empty socket_.
  ok_ = read_socket_line(*socket_, pending_, SocketClock::now() + std::chrono::seconds(60)).has_value();
}

std::optional<std::uint64_t> LinkEyes::frame() {
  const std::optional<nlohmann::json> answer = call("get_tank", nlohmann::json::object());
  if (!answer || !answer->contains("frame")) return std::nullopt;
  return (*answer)["frame"].get<std::uint64_t>();
}

std::optional<std::vector<SeenFish>> LinkEyes::fish() {
  const std::optional<nlohmann::json> answer = call("list_fish", {{"limit", 250}});
  if (!answer) return std::nullopt;
  std::vector<SeenFish> out;
  for (const nlohmann::json& row : (*answer)["fish"]) {
    // frozen and scale are not read here and keep their defaults, 0 and 1; one() fills them.
    SeenFish f;
    f.key = row.value("key", "");
    f.species = row.value("species", "");
    f.kind = row.value("kind", "");
    f.x = row.value("x", 0.0f);
    f.y = row.value("y", 0.0f);
    out.push_back(std::move(f));
  }
  return out;
}

std::optional<SeenFish> LinkEyes::one(const std::string& key) {
  const std::optional<nlohmann::json> answer = call("get_fish", {{"key", key}});
  if (!answer) return std::nullopt;
  const nlohmann::json& row = *answer;
  SeenFish f;
  f.key = row.value("key", key);
  f.species = row.value("species", "");
  f.kind = row.value("kind", "");
  f.x = row.value("x", 0.0f);
  f.y = row.value("y", 0.0f);
  f.frozen = row.value("freeze", 0.0f);
  f.scale = row.value("scale", 1.0f);
  return f;
}

std::optional<std::string> LinkEyes::collection() {
  const std::optional<nlohmann::json> answer = call("get_collection", nlohmann::json::object());
  if (!answer) return std::nullopt;
  return answer->dump();
}

std::optional<nlohmann::json> LinkEyes::call(const std::string& tool, nlohmann::json args) {
  if (!ok_) return std::nullopt;
  const nlohmann::json request{{"args", std::move(args)}, {"id", ++id_}, {"tool", tool}};
  if (!write_all(*socket_, request.dump() + "\n")) return std::nullopt;
  const std::optional<std::string> line =
      read_socket_line(*socket_, pending_, SocketClock::now() + std::chrono::seconds(30));
  if (!line) return std::nullopt;
  // With exceptions off, bad JSON parses to a discarded value, which is_object() turns down.
  nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
  if (!answer.is_object() || !answer.contains("ok")) return std::nullopt;
  // From {"ok":{"frame":7}} this hands on {"frame":7}, and frame() returns 7.
  return answer["ok"];
}

}  // namespace kelvane::test
