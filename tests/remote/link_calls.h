#pragma once
// The link client's calls with their JSON as text, compiled once in link_calls.cpp, so a test unit
// needs no JSON library: the arguments are parsed, the answer object written compactly.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "remote/json_rpc.h"
#include "remote/link_client.h"

namespace kelvane::fake_game {

std::expected<std::string, std::string> forward_call(LinkConnection& link, std::string_view tool,
                                                     std::string_view args = "{}");
std::optional<std::string> request_size_refusal(std::uint64_t max_line, std::string_view tool, std::string_view args);
ToolResult answer_result(std::string_view answer);

}  // namespace kelvane::fake_game
