/*
 * Decides whether a link or a record folder may be opened, and words the failures; the refusal
 * functions only answer and open nothing themselves.
 */
#include "window/openers.h"

#include <fmt/format.h>

#include <algorithm>

namespace kelvane {

std::optional<std::string> link_refusal(std::string_view link) {
  if (!link.starts_with("https://") || link.size() == 8) return "only https:// links are opened";
  // A control character would reach the opener's own argument parsing unseen.
  if (std::ranges::any_of(link, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return "the link holds a control character";
  return std::nullopt;
}

std::optional<std::string> record_folder_refusal(const std::filesystem::path& folder,
                                                 const std::optional<std::filesystem::path>& sessions) {
  if (!sessions) return "this run keeps no session records";
  std::error_code error;
  const std::filesystem::path base = std::filesystem::weakly_canonical(*sessions, error);
  if (error) return error.message();
  const std::filesystem::path wanted = std::filesystem::weakly_canonical(folder, error);
  if (error) return error.message();
  // Compares whole path components, not characters: with base /d/sessions, /d/sessions/a passes
  // while /d/sessions2 fails at its last component. The sessions folder itself passes as well.
  auto [base_end, wanted_at] = std::ranges::mismatch(base, wanted);
  if (base_end != base.end()) return "it is not inside the sessions folder";
  return std::nullopt;
}

std::string link_failure(std::string_view link, std::string_view reason) {
  return fmt::format("could not open {}: {}", link, reason);
}

std::string record_folder_failure(std::string_view reason) {
  return fmt::format("could not open a record folder: {}", reason);
}

}  // namespace kelvane
