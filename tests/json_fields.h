#pragma once
// A JSON text a test reads field by field through JSON pointers ("/system/os", "/attachments/0"). The
// text is parsed in json_fields.cpp alone, in the tests' support library: a test that only reads what
// a program wrote needs no nlohmann header of its own, whose templates cost a unit seconds to compile.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::test {

class JsonFields {
 public:
  // A text that is not one JSON value gives none at every pointer.
  explicit JsonFields(std::string_view text);

  // The value at the pointer ("" is the whole), written compactly with keys in byte order; none
  // where nothing is.
  std::optional<std::string> at(const std::string& pointer) const;
  // The same written as nlohmann's pretty printer writes it: two-space indents, keys in byte order.
  std::optional<std::string> indented(const std::string& pointer) const;
  // The string at the pointer; none where nothing is or the value is no string.
  std::optional<std::string> text(const std::string& pointer) const;
  // The number at the pointer; none where nothing is or the value is no number.
  std::optional<double> number(const std::string& pointer) const;
  // The boolean at the pointer; none where nothing is or the value is no boolean.
  std::optional<bool> flag(const std::string& pointer) const;
  // The elements of the array, or the members of the object, at the pointer; 0 where nothing is.
  std::size_t size(const std::string& pointer) const;
  // The keys of the object at the pointer in byte order; none where nothing is or it is no object.
  std::vector<std::string> keys(const std::string& pointer) const;

 private:
  struct Parsed;
  std::shared_ptr<const Parsed> parsed_;
};

}  // namespace kelvane::test
