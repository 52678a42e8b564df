#pragma once
// The collection file's format (reading and writing it on disk is the app's):
//
//   quorl collection 2
//   caught KEY COUNT FIRST      one line per caught entry, in list order
//   seen SLUG COUNT             one line per seen entry, in list order
//
// The reader takes a little more than the writer makes (a byte-order mark, blank lines, white space
// around and between words, version 1 files, numbers with a "+"); it never repairs a file.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "base/record_file.h"
#include "collection/collection.h"

namespace kelvane {

inline constexpr std::string_view collection_file_name = "collection";
inline constexpr std::size_t collection_max_bytes = 65536;
inline constexpr std::uint32_t collection_version = 2;

// The collection of a file's bytes, lists in file order; the first fault ends the reading. `path`
// only names the file in the refusal.
std::expected<Collection, RecordRefusal> parse_collection(std::string_view bytes, std::string_view path);

// The whole file as the writer makes it.
std::string collection_text(const Collection& collection);

}  // namespace kelvane
