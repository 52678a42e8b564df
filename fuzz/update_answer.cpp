// The update check's answer (`read_latest`) and the version reader under it: a newer version only,
// its note one drawable line of at most 80 characters, its link an https:// address within the
// rules; a body that is not JSON (a NUL byte in it, say) is never read as an answer.
#include <cstdint>

#include <fmt/format.h>

#include "base/utf8.h"
#include "base/version_number.h"
#include "feedback/latest_answer.h"
#include "fuzz/fuzz_check.h"

using namespace kelvane;

namespace {

// A face that lacks every character from U+0100 up, as the pixel face lacks most of them.
bool drawn(char32_t c) { return c < 0x100; }

void check_version_text(std::string_view text) {
  const std::optional<VersionNumber> version = parse_version(text);
  if (!version) return;
  const std::string written = fmt::format("{}.{}.{}", version->major, version->minor, version->patch);
  fuzz::check(parse_version(written) == version, "a version reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::as_text(data, size);
  check_version_text(body);
  const VersionNumber running{0, 5, 7};
  const std::optional<LatestVersion> latest = read_latest(body, running, "linux", drawn);
  if (!latest) return 0;
  fuzz::check(body.find('\0') == std::string_view::npos, "a body holding NUL is read as an answer");
  fuzz::check(running < latest->version, "an answer that is not newer is kept");
  const std::string_view note = latest->note;
  fuzz::check(is_valid_utf8(note), "the note is not UTF-8");
  fuzz::check(utf8_length(note) <= latest_note_characters, "the note is over 80 characters");
  fuzz::check(note.find("  ") == std::string_view::npos, "the note holds two spaces in a row");
  fuzz::check(note.empty() || (note.front() != ' ' && note.back() != ' '), "the note starts or ends with a space");
  for (std::size_t at = 0; at < note.size();) {
    const std::optional<char32_t> c = decode_utf8(note, at);
    fuzz::check(c && (*c == U' ' || (!is_unicode_space(*c) && drawn(*c))), "the note holds what is not drawn");
  }
  if (latest->link) {
    const std::string& link = *latest->link;
    fuzz::check(link.starts_with("https://") && link.size() > 8, "the link is no https:// address");
    fuzz::check(link.size() <= latest_link_bytes, "the link is over 300 bytes");
    for (const char c : link)
      fuzz::check(c >= 33 && c <= 126 && c != '"' && c != ',' && c != '@' && c != '\\', "the link holds a bad byte");
  }
  return 0;
}
