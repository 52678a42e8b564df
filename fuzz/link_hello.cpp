// The link's hello line, as the game judges it before counting agents: only the link's own token
// opens it, a line holding NUL never does, and an accepted name reads back as itself.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "remote/link_protocol.h"
#include "remote/strict_json.h"

using namespace kelvane;

namespace {

const std::string token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

LinkState& link_at(LinkLevel level) {
  static LinkState states[3];
  LinkState& state = states[std::size_t(level)];
  state.token = token;
  state.level = level;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = fuzz::as_text(data, size);
  nlohmann::json hello;
  const bool object = parse_strict_json(line, hello) && hello.is_object();
  const bool has_token = object && hello.contains("token") && hello["token"] == token;
  for (const LinkLevel level : {LinkLevel::Off, LinkLevel::Watch, LinkLevel::Admin}) {
    const HelloVerdict verdict = judge_hello(line, link_at(level));
    if (line.find('\0') != std::string_view::npos) {
      fuzz::check(verdict.kind == HelloVerdict::Kind::Close, "a hello holding NUL was not closed");
    }
    if (verdict.kind == HelloVerdict::Kind::Close) continue;
    fuzz::check(has_token, "a hello without the link's token was answered");
    if (verdict.kind == HelloVerdict::Kind::Refuse) {
      fuzz::check(!verdict.message.empty(), "a refusal without a message");
      continue;
    }
    fuzz::check(level != LinkLevel::Off && verdict.level == level, "accepted at the wrong level");
    fuzz::check(hello["quorl"] == 1, "accepted without protocol 1");
    fuzz::check(!verdict.name.empty() && is_valid_utf8(verdict.name) && utf8_length(verdict.name) <= 40,
                "an agent's name is not 1 to 40 characters of text");
    // The name the game keeps is already clean: a hello carrying it greets with the same name.
    const std::string again = compact_json(nlohmann::json{{"client", verdict.name}, {"quorl", 1}, {"token", token}});
    const HelloVerdict second = judge_hello(again, link_at(level));
    fuzz::check(second.kind == HelloVerdict::Kind::Accept && second.name == verdict.name,
                "a cleaned name does not read back as itself");
  }
  return 0;
}
