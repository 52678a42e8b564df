#include "feedback/latest_answer.h"

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

// The note as one line of drawable characters: undrawn ones become spaces, white space folds to
// single spaces, 80 characters at most, none trailing.
std::string fold_note(std::string_view text, const GlyphTest& drawn) {
  std::string folded;
  std::size_t count = 0;
  bool space = false;
  std::size_t pos = 0;
  while (pos < text.size() && count < latest_note_characters) {
    // A byte that starts no character counts as one undrawn character; the walk always moves on.
    const std::size_t from = pos;
    std::optional<char32_t> decoded = decode_utf8(text, pos);
    if (!decoded) pos = from + 1;
    char32_t c = decoded.value_or(U' ');
    if (!is_unicode_space(c) && !drawn(c)) c = U' ';
    if (is_unicode_space(c)) {
      space = !folded.empty();
      continue;
    }
    if (space) {
      // A space in the last place would only be trimmed.
      if (count + 1 == latest_note_characters) break;
      folded += ' ';
      space = false;
      ++count;
    }
    append_utf8(folded, c);
    ++count;
  }
  return folded;
}

bool link_byte(char c) {
  return c >= 33 && c <= 126 && c != '"' && c != ',' && c != '@' && c != '\\';
}

std::optional<std::string> read_link(const nlohmann::json& member) {
  if (!member.is_string()) return std::nullopt;
  const std::string& link = member.get_ref<const std::string&>();
  constexpr std::string_view scheme = "https://";
  if (!link.starts_with(scheme) || link.size() > latest_link_bytes) return std::nullopt;
  const std::size_t host_end = link.find_first_of("#/?", scheme.size());
  if ((host_end == std::string::npos ? link.size() : host_end) == scheme.size()) return std::nullopt;
  for (const char c : link)
    if (!link_byte(c)) return std::nullopt;
  return link;
}

// The answer as JSON; a discarded value when it is none.
nlohmann::json answer_json(std::string_view body) {
  // nlohmann's reader takes a NUL byte for the end of the text: an answer holding one is not JSON.
  if (body.find('\0') != std::string_view::npos) return nlohmann::json::value_t::discarded;
  return json_or_discarded(body);
}

}  // namespace

std::optional<LatestVersion> read_latest(std::string_view body, const VersionNumber& running, std::string_view platform,
                                         const GlyphTest& drawn) {
  const nlohmann::json json = answer_json(body);
  if (!json.is_object()) return std::nullopt;
  const auto version_member = json.find("version");
  if (version_member == json.end() || !version_member->is_string()) return std::nullopt;
  const auto version = parse_version(version_member->get_ref<const std::string&>());
  if (!version || *version <= running) return std::nullopt;
  LatestVersion latest;
  latest.version = *version;
  if (const auto note = json.find("note"); note != json.end() && note->is_string())
    latest.note = fold_note(note->get_ref<const std::string&>(), drawn);
  if (const auto link = json.find(std::string(platform)); link != json.end()) latest.link = read_link(*link);
  return latest;
}

bool answer_confirms(std::string_view body, std::string_view id) {
  const nlohmann::json json = answer_json(body);
  if (!json.is_object()) return false;
  const auto ok = json.find("ok");
  const auto got = json.find("id");
  return ok != json.end() && ok->is_boolean() && ok->get<bool>() && got != json.end() && got->is_string() &&
         got->get_ref<const std::string&>() == id;
}

}  // namespace kelvane
