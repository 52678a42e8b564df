#pragma once
// The reports a run left in the data folder's feedback outbox, read field by field. The reports are
// JSON, parsed in outbox_reports.cpp alone: a test reads them through OutboxReport and needs no
// nlohmann header of its own.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::test {

struct OutboxAttachment {
  std::string name;
  std::string type;
  std::string data;  // as the report holds it: base64
};

// A field that is absent is none; one of another type throws, as nlohmann's json reads it.
struct OutboxReport {
  std::optional<std::string> kind;
  std::optional<std::string> text;
  bool has_screenshot = false;
  bool has_attachments = false;
  std::vector<OutboxAttachment> attachments;
};

// Each report file in `data`/feedback/outbox, parsed (none when the folder is not there).
std::vector<OutboxReport> outbox_reports(const std::filesystem::path& data);

}  // namespace kelvane::test
