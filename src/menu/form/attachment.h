#pragma once
// The report draft the feedback form fills, and the files it carries: the checks a file passes before
// it joins the draft, and its reading when the report is saved.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_values.h"

namespace kelvane {

inline constexpr std::size_t max_attachments = 3;
inline constexpr std::uint64_t max_attachment_bytes = 8388608;     // 8 MiB a file
inline constexpr std::uint64_t max_attachments_bytes = 12582912;   // 12 MiB for the files of a draft
inline constexpr std::size_t max_attachment_name_characters = 80;

struct Attachment {
  std::filesystem::path path;  // as the picker gave it
  std::string name;            // cleaned and at most 80 characters: shown and sent
  std::uint64_t size = 0;      // when it was added
  friend bool operator==(const Attachment&, const Attachment&) = default;
};

// What the player is writing; the text never holds more than 4,000 characters.
struct Draft {
  ReportKind kind = ReportKind::Bug;
  std::string text;
  bool shot = false;
  std::optional<bool> log;  // unset: yes for a bug report, no for an idea
  std::vector<Attachment> files;
  friend bool operator==(const Draft&, const Draft&) = default;
};

// The report form's state: the draft (its text is the form's text box, kept while the form closes),
// the last capture's thumbnail (22 x 14 red-green-blue cells, row by row) and the last message for
// the player. Whether the last run crashed is the menu's `bug_prompt`.
struct ReportForm {
  Draft draft;
  std::optional<std::vector<std::uint8_t>> thumbnail;
  std::optional<std::string> notice;
};

// One file inside a report.
struct ReportAttachment {
  std::string name;
  std::string type;  // MIME type
  std::string data;
  friend bool operator==(const ReportAttachment&, const ReportAttachment&) = default;
};

// In the order add_attachment tests them.
enum class AttachmentRefusal : std::uint8_t { TooMany, AlreadyAdded, WrongKind, Unreadable, TooBig, TooMuch };

struct AttachmentKind {
  std::string extension;  // as the name spells it
  std::string_view type;  // MIME type
};

// The file's extension and MIME type when it is one of the twelve kinds (ASCII case ignored); a name
// that is nothing but dots before its extension has none.
std::optional<AttachmentKind> attachment_kind(std::string_view name);

// The new attachment, or the first refusal; the draft's files are not changed.
std::expected<Attachment, AttachmentRefusal> add_attachment(const std::filesystem::path& path,
                                                            const std::vector<Attachment>& files);

std::string attachment_message(AttachmentRefusal refusal);

// The file as the report carries it; nothing when it cannot be read, is no longer a plain file or has
// grown past 8 MiB since it was added.
std::optional<ReportAttachment> open_attachment(const Attachment& attachment);

}  // namespace kelvane
