/*
 * Decides which files a report may carry and later reads them. add_attachment checks a path
 * against the list so far and records path, name and size without reading the contents;
 * open_attachment reads them when wanted and checks kind and size again, since the file may have
 * changed in between. Both judge the kind through attachment_kind, which looks at the name alone.
 */
#include "menu/form/attachment.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <fmt/format.h>

#include "base/utf8.h"
#include "menu/form/attachment_name.h"
#include "platform/files.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

struct KindRow {
  std::string_view extension;
  std::string_view type;
};

// Extensions have to be in lower case here, because attachment_kind lowers the name's extension
// before comparing.
constexpr std::array<KindRow, 12> kinds{{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"mp4", "video/mp4"},
    {"mov", "video/quicktime"},
    {"webm", "video/webm"},
    {"txt", "text/plain"},
    {"log", "text/plain"},
    {"json", "application/json"},
    {"jsonl", "application/x-ndjson"},
}};

}  // namespace

// Paths are compared part by part, so a doubled separator makes no difference.
bool operator==(const Attachment& a, const Attachment& b) {
  return fs::path(a.path) == fs::path(b.path) && a.name == b.name && a.size == b.size;
}

std::optional<AttachmentKind> attachment_kind(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // With nothing but dots before the last dot there is no real extension, so ".png" has no kind.
  if (name.substr(0, dot).find_first_not_of('.') == std::string_view::npos) return std::nullopt;
  const std::string_view extension = name.substr(dot + 1);
  const std::string lowered = ascii_lower(extension);
  // "shot.PNG" matches the png row, and the result keeps the extension as written, "PNG".
  for (const KindRow& row : kinds)
    if (lowered == row.extension) return AttachmentKind{std::string(extension), row.type};
  return std::nullopt;
}

// Checks on the list and the name come before those that touch the disk, and the first to fail is
// the one reported.
std::expected<Attachment, AttachmentRefusal> add_attachment(const fs::path& path, const std::vector<Attachment>& files) {
  if (files.size() >= max_attachments) return std::unexpected(AttachmentRefusal::TooMany);
  if (std::ranges::any_of(files, [&](const Attachment& a) { return fs::path(a.path) == path; }))
    return std::unexpected(AttachmentRefusal::AlreadyAdded);
  const std::string name = attachment_name(path);
  if (!attachment_kind(name)) return std::unexpected(AttachmentRefusal::WrongKind);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::is_regular_file(status)) return std::unexpected(AttachmentRefusal::Unreadable);
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::unexpected(AttachmentRefusal::Unreadable);
  if (size > max_attachment_bytes) return std::unexpected(AttachmentRefusal::TooBig);
  // Counts the new file together with the earlier ones, using the sizes recorded when those were
  // added.
  std::uint64_t together = size;
  for (const Attachment& a : files) together += a.size;
  if (together > max_attachments_bytes) return std::unexpected(AttachmentRefusal::TooMuch);
  return Attachment{path.string(), name, size};
}

std::string attachment_message(AttachmentRefusal refusal) {
  switch (refusal) {
    case AttachmentRefusal::TooMany:
      return fmt::format("A report takes {} files and a screenshot.", max_attachments);
    case AttachmentRefusal::AlreadyAdded:
      return "That file is already added.";
    case AttachmentRefusal::WrongKind:
      return "Add a picture, a short video or a text file.";
    case AttachmentRefusal::Unreadable:
      return "That file could not be read.";
    case AttachmentRefusal::TooBig:
      // Shifting right by 20 divides by 1,048,576 and drops any fraction.
      return fmt::format("Files can be up to {}.", fmt::format("{} MB", max_attachment_bytes >> 20));
    case AttachmentRefusal::TooMuch:
      return fmt::format("Files can add up to {} in all.", fmt::format("{} MB", max_attachments_bytes >> 20));
  }
  return {};
}

std::optional<ReportAttachment> open_attachment(const Attachment& attachment) {
  const std::optional<AttachmentKind> kind = attachment_kind(attachment.name);
  if (!kind) return std::nullopt;
  // One byte past the limit tells a file that grew after it was added.
  Result<std::optional<std::string>> bytes = read_file_capped(fs::path(attachment.path), max_attachment_bytes + 1);
  // A failed read, an empty optional and contents over the limit give the same nullopt, so the
  // caller cannot tell them apart.
  if (!bytes || !*bytes || (*bytes)->size() > max_attachment_bytes) return std::nullopt;
  return ReportAttachment{attachment.name, std::string(kind->type), std::move(**bytes)};
}

}  // namespace kelvane
