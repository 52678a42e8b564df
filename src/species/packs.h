#pragma once
// Packs: named, fixed lists of species that every player has from the start (the built-in
// manifest assets/packs); and the line form that the built-in species lists share.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

// One line of a built-in list text (packs, themed sets): trimmed, split at its first space into
// a key and the trimmed rest. Blank lines and "#" comments are skipped but counted.
struct ListLine {
  std::uint32_t number = 0;
  std::string_view key;
  std::string_view value;
};

// Takes the next line that is neither blank nor a comment off the front of `rest`.
std::optional<ListLine> next_list_line(std::string_view& rest, std::uint32_t& number);

// A key that may stand once in a list text, and the field of the reader's raw record it fills.
template <class Raw>
struct ListKey {
  std::string_view key;
  std::optional<std::string_view> Raw::*field;
};

// Stores the line's value under its key: "line {n}: unknown key {key}" for a key of no entry,
// "line {n}: {key} given twice" for one already stored.
template <class Raw>
Status store_list_value(Raw& raw, std::span<const ListKey<Raw>> keys, const ListLine& line) {
  for (const ListKey<Raw>& entry : keys) {
    if (entry.key != line.key) continue;
    std::optional<std::string_view>& field = raw.*(entry.field);
    if (field) return fail("line {}: {} given twice", line.number, line.key);
    field = line.value;
    return {};
  }
  return fail("line {}: unknown key {}", line.number, line.key);
}

struct Pack {
  std::string id;
  std::string name;
  std::vector<std::uint64_t> species;  // 0 to 106, in manifest order, each once
  friend bool operator==(const Pack&, const Pack&) = default;
};

// One manifest: the keys `pack`, `name` and `species`, each once.
Result<Pack> read_pack(std::string_view text);

// Every manifest's pack, in order; a manifest that does not read is broken built-in data and
// stops the program.
std::vector<Pack> read_packs(std::span<const std::string_view> manifests);

// The built-in packs, read once on first use.
const std::vector<Pack>& load_builtin_packs();

}  // namespace kelvane
