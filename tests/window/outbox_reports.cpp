#include "outbox_reports.h"

#include <nlohmann/json.hpp>

#include "temp_folder.h"

namespace kelvane::test {

namespace {

std::optional<std::string> text_field(const nlohmann::json& report, const char* key) {
  if (!report.contains(key)) return std::nullopt;
  return report.at(key).get<std::string>();
}

}  // namespace

std::vector<OutboxReport> outbox_reports(const std::filesystem::path& data) {
  std::vector<OutboxReport> reports;
  const std::filesystem::path outbox = data / "feedback" / "outbox";
  if (!std::filesystem::exists(outbox)) return reports;
  for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
    if (!entry.is_regular_file()) continue;
    const nlohmann::json json = nlohmann::json::parse(file_bytes(entry.path()));
    OutboxReport& report = reports.emplace_back();
    report.kind = text_field(json, "kind");
    report.text = text_field(json, "text");
    report.has_screenshot = json.contains("screenshot");
    report.has_attachments = json.contains("attachments");
    if (report.has_attachments)
      for (const nlohmann::json& a : json.at("attachments"))
        report.attachments.push_back({a.at("name").get<std::string>(), a.at("type").get<std::string>(),
                                      a.at("data").get<std::string>()});
  }
  return reports;
}

}  // namespace kelvane::test
