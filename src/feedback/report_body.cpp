/*
 * Turns a report into one JSON text and recognises such a text when it is read back. The object
 * with its capped strings and log is written first; the screenshot and then the attachments join
 * it only while the whole stays within the size cap. reads_as_report is the check for the way back
 * and looks at nothing but the object's id.
 */
#include "feedback/report_body.h"

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/utf8.h"
#include "base/version.h"
#include "feedback/outbox_files.h"

namespace kelvane {

namespace {

constexpr std::size_t max_os_characters = 128;
constexpr std::size_t max_arch_characters = 32;
constexpr std::size_t max_gpu_characters = 160;
constexpr std::size_t max_window_characters = 32;

std::string cut(std::string_view text, std::size_t characters) { return std::string(first_characters(text, characters)); }

// The last `limit` bytes of the text, starting at a character boundary.
std::string last_bytes(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the start moves forward past them.
  // If the cut falls after the first byte of a three-byte character, its other two are skipped and
  // the result is two bytes under the limit.
  std::size_t at = text.size() - limit;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return std::string(text.substr(at));
}

std::string written(const nlohmann::json& object) { return json_dump_replacing(object); }

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes takes four characters: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, read as four slices of six: 77, 97, 110 give the indexes 19, 22,
    // 5, 46, which is "TWFu".
    const std::uint32_t n = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += alphabet[n >> 18 & 63];
    out += alphabet[n >> 12 & 63];
    out += alphabet[n >> 6 & 63];
    out += alphabet[n & 63];
  }
  // One byte left over gives two letters and "==", two give three letters and "=". The missing low
  // bits count as zero: 77 alone becomes "TQ==".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    const std::uint32_t n = std::uint32_t(bytes[i]) << 16 | (rest == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
    out += alphabet[n >> 18 & 63];
    out += alphabet[n >> 12 & 63];
    out += rest == 2 ? alphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  return base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string report_body(const Report& report) {
  nlohmann::json settings = nlohmann::json::object();
  for (const auto& [key, value] : report.settings) settings[key] = cut(value, max_setting_characters);
  nlohmann::json object = {
      {"v", 1},
      {"id", report.id},
      {"install", report.install},
      {"kind", report.kind == ReportKind::Bug ? "bug" : "idea"},
      {"text", cut(report.text, max_report_text_characters)},
      {"made", report.made},
      {"app", {{"build", "game"}, {"version", kelvane_version}}},
      {"system",
       {{"arch", cut(report.system.arch, max_arch_characters)},
        {"gpu", cut(report.system.gpu, max_gpu_characters)},
        {"os", cut(report.system.os, max_os_characters)},
        {"scale", static_cast<double>(report.system.scale)},
        {"window", cut(report.system.window, max_window_characters)}}},
      {"settings", settings},
  };
  if (report.log) object["log"] = last_bytes(*report.log, max_report_log_bytes);
  // The version without a picture, kept as the result when the screenshot makes the text too long.
  std::string text = written(object);
  if (report.screenshot) {
    object["screenshot"] = base64_encode(*report.screenshot);
    std::string with_shot = written(object);
    if (with_shot.size() > max_report_bytes) {
      // The picture has to leave the object as well, or it would count against the attachments
      // tried next.
      object.erase("screenshot");
    } else {
      text = std::move(with_shot);
    }
  }
  if (!report.attachments.empty()) {
    nlohmann::json files = nlohmann::json::array();
    for (const ReportAttachment& a : report.attachments)
      files.push_back({{"data", base64_encode(a.data)}, {"name", a.name}, {"type", a.type}});
    object["attachments"] = std::move(files);
    std::string with_files = written(object);
    // The attachments go in together or not at all; when they do not fit, text stays as the step
    // before left it.
    if (with_files.size() <= max_report_bytes) text = std::move(with_files);
  }
  return text;
}

bool reads_as_report(std::string_view text, std::string_view id) {
  // A report's text escapes every control character; a NUL byte would end nlohmann's read early.
  if (text.find('\0') != std::string_view::npos) return false;
  const nlohmann::json report = json_or_discarded(text);
  if (!report.is_object()) return false;
  const auto named = report.find("id");
  // The type is tested before get_ref, which throws when the value is not a string.
  return named != report.end() && named->is_string() && named->get_ref<const std::string&>() == id;
}

}  // namespace kelvane
