#pragma once
// A report's text: the player's draft, the machine and the settings as one JSON object. Apart from its
// saving (report.h), so that nlohmann's writer is compiled in report_body.cpp alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/form/attachment.h"

namespace kelvane {

inline constexpr std::size_t max_report_log_bytes = 65536;
inline constexpr std::size_t max_report_text_characters = 4000;
inline constexpr std::size_t max_setting_characters = 200;

struct SystemInfo {
  std::string os;             // the system's name and version
  std::string arch = "x86_64";
  std::string gpu;            // the adapter's name, then the graphics interface in parentheses
  std::string window;         // "{width}x{height}"
  float scale = 1.0f;
};

using SettingsSummary = std::vector<std::pair<std::string, std::string>>;

struct Report {
  std::string id;       // 32 lower-case hexadecimal digits
  std::string install;  // likewise
  ReportKind kind = ReportKind::Bug;
  std::string text;
  std::uint64_t made = 0;  // seconds since 1970
  SystemInfo system;
  SettingsSummary settings;
  std::optional<std::string> log;
  std::optional<std::vector<std::uint8_t>> screenshot;  // PNG
  std::vector<ReportAttachment> attachments;            // the session record first, then the draft's files
};

// Standard base64 (RFC 4648) with "=" padding and no line breaks.
std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);

// The report as one compact JSON object, keys in byte order, no final line feed. The screenshot, then
// the attachments, are left out when adding them would take the text past 26 MiB.
std::string report_body(const Report& report);

// Whether a stored text reads as a report of the id `id`: one JSON object whose "id" is that string.
// The courier posts nothing else from the outbox.
bool reads_as_report(std::string_view text, std::string_view id);

}  // namespace kelvane
