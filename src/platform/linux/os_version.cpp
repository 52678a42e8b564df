#include "platform/os_version.h"

#include <sys/utsname.h>

#include <filesystem>

#include "platform/files.h"

namespace kelvane {

namespace {

constexpr std::uint64_t os_release_cap = 64 * 1024;

// A shell-style value: double quotes keep backslash escapes of " \ $ ` and newline, single quotes
// keep everything as written, a bare value drops the backslash before any character.
std::string unquote(std::string_view value) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quote == '\'') {
      if (c == '\'') {
        quote = 0;
      } else {
        out += c;
      }
    } else if (c == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (quote == '"' && next != '"' && next != '\\' && next != '$' && next != '`') {
        out += c;
      } else {
        out += next;
        ++i;
      }
    } else if (c == '"' || c == '\'') {
      if (quote == c) {
        quote = 0;
      } else if (quote == 0) {
        quote = c;
      } else {
        out += c;
      }
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<std::string> read_text(const char* path) {
  auto text = read_file_capped(path, os_release_cap);
  if (!text || !*text) return std::nullopt;
  return std::move(**text);
}

}  // namespace

std::optional<std::string> os_release_pretty_name(std::string_view text) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    constexpr std::string_view key = "PRETTY_NAME=";
    if (!line.starts_with(key)) continue;
    // The last assignment wins, as a shell reading the file would have it.
    found = unquote(trimmed(line.substr(key.size())));
  }
  if (!found || trimmed(*found).empty()) return std::nullopt;
  return found;
}

std::string os_version_line(const std::optional<std::string>& etc_text, const std::optional<std::string>& lib_text,
                            std::string_view kernel_release) {
  // /usr/lib/os-release is the fallback only when /etc/os-release cannot be read at all.
  const std::optional<std::string>& text = etc_text ? etc_text : lib_text;
  if (text) {
    if (auto name = os_release_pretty_name(*text)) return *name;
  }
  if (kernel_release.empty()) return "Linux";
  return "Linux " + std::string(kernel_release);
}

std::string os_version_text() {
  utsname names{};
  const std::string release = ::uname(&names) == 0 ? names.release : "";
  return os_version_line(read_text("/etc/os-release"), read_text("/usr/lib/os-release"), release);
}

}  // namespace kelvane
