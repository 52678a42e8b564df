#pragma once
// Where the fish are, as the game itself says it over its agent link: a test that must put the
// pointer on a swimming fish asks the link (at the watch level) for the fish's place each turn
// instead of guessing it from the screen, which a loaded machine draws late.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
  explicit LinkEyes(const std::filesystem::path& data);

  bool ok() const { return ok_; }

  // The number of the frame the link's picture is of; none when the link did not answer.
  std::optional<std::uint64_t> frame();

  // Every fish of the latest frame; none when the link did not answer.
  std::optional<std::vector<SeenFish>> fish();

  // One fish by its key, with a visitor's frost; none when it is gone or the link did not answer.
  std::optional<SeenFish> one(const std::string& key);

  // The collection as get_collection gives it, as JSON text; none when the link did not answer.
  std::optional<std::string> collection();

 private:
  // A tool's "ok" answer; none on an error, a refusal or no answer. The link takes 30 requests a
  // second: a turn asks once.
  std::optional<nlohmann::json> call(const std::string& tool, nlohmann::json args);

  std::optional<Socket> socket_;
  std::string pending_;
  std::uint64_t id_ = 0;
  bool ok_ = false;
};

}  // namespace kelvane::test
