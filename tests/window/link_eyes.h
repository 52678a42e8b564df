#pragma once
// Where the fish are, as the game itself says it over its agent link: a test that must put the
// pointer on a swimming fish asks the link (at the watch level) for the fish's place each turn
// instead of guessing it from the screen, which a loaded machine draws late.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "socket_lines.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

// A fish as list_fish names it: its key, species slug, kind word and place in window points.
struct SeenFish {
  std::string key;
  std::string species;
  std::string kind;
  float x = 0.0f;
  float y = 0.0f;
  float frozen = 0.0f;  // a visitor's frost under a catch (get_fish)
  float scale = 1.0f;   // its drawn size (get_fish)
};

// The settings lines and the environment that open the link at the watch level for the game a test
// starts (Admin unlocked with the developers' passcode).
inline constexpr const char* link_settings = "admin=true\nagent_link=watch\n";
inline constexpr const char* link_passcode = "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin";

class LinkEyes {
 public:
  // Connects once the game has written `mcp.json` into the data folder and says hello.
  explicit LinkEyes(const std::filesystem::path& data) {
    const std::filesystem::path file = data / "mcp.json";
    if (!comes_within([&] { return file_bytes(file).find('\n') != std::string::npos; })) return;
    const nlohmann::json found = nlohmann::json::parse(file_bytes(file), nullptr, false);
    if (!found.is_object() || !found.contains("port")) return;
    auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
    if (!socket) return;
    socket_.emplace(std::move(*socket));
    const nlohmann::json hello{{"client", "test eyes"}, {"quorl", 1}, {"token", found["token"]}};
    if (!write_all(*socket_, hello.dump() + "\n")) return;
    ok_ = read_socket_line(*socket_, pending_, SocketClock::now() + std::chrono::seconds(60)).has_value();
  }

  bool ok() const { return ok_; }

  // The number of the frame the link's picture is of; none when the link did not answer.
  std::optional<std::uint64_t> frame() {
    const std::optional<nlohmann::json> answer = call("get_tank", nlohmann::json::object());
    if (!answer || !answer->contains("frame")) return std::nullopt;
    return (*answer)["frame"].get<std::uint64_t>();
  }

  // Every fish of the latest frame; none when the link did not answer.
  std::optional<std::vector<SeenFish>> fish() {
    const std::optional<nlohmann::json> answer = call("list_fish", {{"limit", 250}});
    if (!answer) return std::nullopt;
    std::vector<SeenFish> out;
    for (const nlohmann::json& row : (*answer)["fish"]) {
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

  // One fish by its key, with a visitor's frost; none when it is gone or the link did not answer.
  std::optional<SeenFish> one(const std::string& key) {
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

 private:
  // A tool's "ok" answer; none on an error, a refusal or no answer. The link takes 30 requests a
  // second: a turn asks once.
  std::optional<nlohmann::json> call(const std::string& tool, nlohmann::json args) {
    if (!ok_) return std::nullopt;
    const nlohmann::json request{{"args", std::move(args)}, {"id", ++id_}, {"tool", tool}};
    if (!write_all(*socket_, request.dump() + "\n")) return std::nullopt;
    const std::optional<std::string> line =
        read_socket_line(*socket_, pending_, SocketClock::now() + std::chrono::seconds(30));
    if (!line) return std::nullopt;
    nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
    if (!answer.is_object() || !answer.contains("ok")) return std::nullopt;
    return answer["ok"];
  }

  std::optional<Socket> socket_;
  std::string pending_;
  std::uint64_t id_ = 0;
  bool ok_ = false;
};

}  // namespace kelvane::test
