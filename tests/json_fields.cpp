/*
 * Answers typed questions about a JSON text by JSON pointer. The constructor parses once into a
 * shared, constant Parsed; each reader then turns away a text that failed to parse, looks the
 * pointer up with find, and checks the type before it converts. Failures come back as an empty
 * result, not as an exception.
 */
#include "json_fields.h"

#include <nlohmann/json.hpp>

namespace kelvane::test {

using nlohmann::json;

struct JsonFields::Parsed {
  json value;
  // The value at the pointer; null where the pointer is not well formed or nothing is there.
  const json* find(const std::string& pointer) const {
    try {
      // nlohmann throws for a malformed pointer, such as one without its leading slash; the catch
      // turns that into null.
      const json::json_pointer at(pointer);
      return value.contains(at) ? &value.at(at) : nullptr;
    } catch (const json::exception&) {
      return nullptr;
    }
  }
};

// With exceptions off, a text that does not parse becomes a discarded value, which the readers
// test for first.
JsonFields::JsonFields(std::string_view text)
    : parsed_(std::make_shared<const Parsed>(Parsed{json::parse(text, nullptr, false)})) {}

std::optional<std::string> JsonFields::at(const std::string& pointer) const {
  // Needed because the pointer "" would find the discarded root itself, and dump would write it as
  // text.
  if (parsed_->value.is_discarded()) return std::nullopt;
  const json* found = parsed_->find(pointer);
  if (!found) return std::nullopt;
  return found->dump();
}

std::optional<std::string> JsonFields::indented(const std::string& pointer) const {
  if (parsed_->value.is_discarded()) return std::nullopt;
  const json* found = parsed_->find(pointer);
  if (!found) return std::nullopt;
  return found->dump(2);
}

std::optional<std::string> JsonFields::text(const std::string& pointer) const {
  if (parsed_->value.is_discarded()) return std::nullopt;
  const json* found = parsed_->find(pointer);
  if (!found || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<double> JsonFields::number(const std::string& pointer) const {
  if (parsed_->value.is_discarded()) return std::nullopt;
  const json* found = parsed_->find(pointer);
  if (!found || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::optional<bool> JsonFields::flag(const std::string& pointer) const {
  if (parsed_->value.is_discarded()) return std::nullopt;
  const json* found = parsed_->find(pointer);
  if (!found || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

std::size_t JsonFields::size(const std::string& pointer) const {
  if (parsed_->value.is_discarded()) return 0;
  const json* found = parsed_->find(pointer);
  // The type check matters: nlohmann gives a plain string or number the size 1, where 0 is wanted
  // here.
  return found && found->is_structured() ? found->size() : 0;
}

std::vector<std::string> JsonFields::keys(const std::string& pointer) const {
  std::vector<std::string> names;
  if (parsed_->value.is_discarded()) return names;
  const json* found = parsed_->find(pointer);
  if (!found || !found->is_object()) return names;
  for (const auto& [key, value] : found->items()) names.push_back(key);
  return names;
}

}  // namespace kelvane::test
