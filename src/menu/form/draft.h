#pragma once
// The report draft the feedback form fills and the files it carries, as plain records; what checks and
// reads a file is in menu/form/attachment.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/words.h"

namespace kelvane {

inline constexpr std::size_t max_attachments = 3;
inline constexpr std::uint64_t max_attachment_bytes = 8388608;     // 8 MiB a file
inline constexpr std::uint64_t max_attachments_bytes = 12582912;   // 12 MiB for the files of a draft
inline constexpr std::size_t max_attachment_name_characters = 80;

// The path is held as the picker's bytes rather than a std::filesystem::path: the menu's state holds a
// draft, and <filesystem> costs each unit that includes it about a second of compiling.
struct Attachment {
  std::string path;        // as the picker gave it
  std::string name;        // cleaned and at most 80 characters: shown and sent
  std::uint64_t size = 0;  // when it was added
  // Paths compare as std::filesystem::path does, element by element ("a//b" is "a/b").
  friend bool operator==(const Attachment&, const Attachment&);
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

}  // namespace kelvane
