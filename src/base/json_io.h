#pragma once
// nlohmann's parser and writer, built once here. Each unit that calls json::parse or dump itself
// instantiates the lexer, the parser or the serializer, seconds of compiling apiece; the units that
// read and write JSON values call these instead and keep only the value's own templates.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kelvane {

// json::parse(text, nullptr, false): the value, or a discarded one when the text is not one JSON
// value.
nlohmann::json json_or_discarded(std::string_view text);

// json::parse(text): the value; nlohmann's parse_error when the text is not one JSON value.
nlohmann::json parse_json(std::string_view text);

// json::parse(text) with a watch on keys: the value, or nlohmann's parse_error. `duplicate` is set
// to the first key written twice within one object, which nlohmann would otherwise keep the last
// of silently.
nlohmann::json parse_json_watching_keys(std::string_view text, std::optional<std::string>& duplicate);

// value.dump(): compact; nlohmann's type_error when a string is not UTF-8.
std::string json_dump(const nlohmann::json& value);

// value.dump(indent): one member or element a line, `indent` spaces a level.
std::string json_dump_indented(const nlohmann::json& value, int indent);

// Compact, with bytes that are not UTF-8 in a string written as U+FFFD rather than failing.
std::string json_dump_replacing(const nlohmann::json& value);

}  // namespace kelvane
