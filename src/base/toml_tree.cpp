/*
 * Runs toml++'s parser over the text and passes the table to `tree_of`, turning a standard
 * exception from either step into an error value.
 */
#include "base/toml_tree.h"

#include <toml++/toml.h>

namespace kelvane::toml_detail {

std::expected<TomlValue, std::variant<TomlStop, TomlFailure>> toml_tree(std::string_view text,
                                                                       std::span<const AboveI64> above) {
  try {
    toml::table table = toml::parse(text);
    return tree_of(table, above);
  } catch (const toml::parse_error& error) {
    // Caught ahead of std::exception, its base, or the position would be lost.
    return std::unexpected(TomlStop{std::string(error.description()), error.source().begin.line,
                                    error.source().begin.column});
  } catch (const std::exception& error) {
    return std::unexpected(TomlFailure{error.what()});
  }
}

}  // namespace kelvane::toml_detail
