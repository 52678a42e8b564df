/*
 * Reads a whole Tune from TOML text, and holds the built-in one as a single constant. The built-in
 * text goes through the same parse_tune as any other, so it must satisfy the same rules.
 */
#include "tuning/tune.h"

#include "base/assets.h"
#include "tuning/members.h"

namespace kelvane {

using namespace tuning_detail;

namespace {

constexpr std::string_view builtin_tune_path = "tools/catch-tune.toml";

Tune load_builtin_tune() {
  auto tune = parse_tune(builtin_asset(builtin_tune_path));
  // No fallback tuning exists, so a failed read ends here, naming the path and the reason.
  if (!tune) fatal(fmt::format("{}: {}", builtin_tune_path, tune.error().message));
  return *tune;
}

}  // namespace

TomlResult<Tune> read_tune_toml(const TomlValue& value) { return read_toml_record<Tune>(value); }

Result<Tune> parse_tune(std::string_view text) {
  auto document = parse_toml(text);
  if (!document) return std::unexpected(std::move(document.error()));
  auto tune = read_tune_toml(*document);
  if (!tune) return std::unexpected(frame_toml_error(text, tune.error()));
  return *tune;
}

const Tune& shipped_tune() {
  // A function-local static runs the read exactly once, other threads waiting for it.
  static const Tune tune = load_builtin_tune();
  return tune;
}

}  // namespace kelvane
