#pragma once
// What the game hands the desktop's opener (`xdg-open`): an https:// link, or the folder of a
// session record inside the data folder's "sessions". Anything else is refused with its line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// None: the link may be opened; else the line's reason.
std::optional<std::string> link_refusal(std::string_view link);

// None: the folder lies inside `sessions` (after resolving "..", links and the like); else the
// reason. Without a sessions folder every folder is refused.
std::optional<std::string> record_folder_refusal(const std::filesystem::path& folder,
                                                 const std::optional<std::filesystem::path>& sessions);

// The failure lines, without the "kelvane: " the line writer adds.
std::string link_failure(std::string_view link, std::string_view reason);
std::string record_folder_failure(std::string_view reason);

}  // namespace kelvane
