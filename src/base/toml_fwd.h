#pragma once
// The names of a TOML record reader's signature (base/toml_record.h), for a header that only
// declares a reader: its value, its refusal and its result.

#include <expected>

namespace kelvane {

struct TomlValue;
struct TomlError;

template <class T>
using TomlResult = std::expected<T, TomlError>;
using TomlStatus = std::expected<void, TomlError>;

}  // namespace kelvane
