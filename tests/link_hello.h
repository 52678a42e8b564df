#pragma once
// The hello an agent opens the game's link with, written as text so a test needs no JSON library.

#include <optional>
#include <string>
#include <string_view>

#include "base/json_text.h"

namespace kelvane::test {

// The hello line (without its line feed): protocol 1, the token and, when given, the client's name.
inline std::string link_hello(std::string_view token, std::optional<std::string_view> client = std::nullopt) {
  std::string hello = R"({"quorl":1,"token":)";
  json_escape(hello, token);
  if (client) {
    hello += R"(,"client":)";
    json_escape(hello, *client);
  }
  return hello + "}";
}

}  // namespace kelvane::test
