/*
 * Builds the outbox's sortable file names and picks a well-formed install id out of a stored text.
 */
#include "feedback/outbox_files.h"

#include <fmt/format.h>

#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::size_t install_id_digits = 32;

}  // namespace

// Zero padding keeps byte order equal to age: 1700000000 becomes 001700000000.
std::string outbox_file_name(std::uint64_t made, std::string_view id) { return fmt::format("{:012}-{}.json", made, id); }

std::optional<std::string> install_id_in(std::string_view text) {
  const std::string_view id = trim_unicode(text);
  if (id.size() != install_id_digits || id.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  return std::string(id);
}

}  // namespace kelvane
