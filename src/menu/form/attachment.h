#pragma once
// The checks a file passes before it joins the report draft, and its reading when the report is saved.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/form/draft.h"

namespace kelvane {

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
