#pragma once
// Curated schools, read from the built-in assets/schools.toml and tested against the species
// table and the fish facts; and the text of member lists and of the "school_mine=" and
// "school_saved=" lines that the settings file keeps.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "species/facts.h"

namespace kelvane {

// One member of a school: a species and how many of it swim.
struct SchoolMember {
  std::uint64_t species = 0;  // species index
  std::uint64_t count = 0;
  friend bool operator==(const SchoolMember&, const SchoolMember&) = default;
};

inline constexpr std::uint64_t max_member_count = 80;   // fish of one species in a school
inline constexpr std::uint64_t min_school_fish = 40;    // a curated school's total, at least
inline constexpr std::uint64_t max_school_fish = 80;    // and at most
inline constexpr std::size_t max_saved_schools = 12;
inline constexpr std::size_t max_saved_name = 24;        // characters of a saved school's name

struct CuratedSchool {
  std::string id;      // named by the settings file and the command line
  std::string name;    // on its card and in the menu
  std::string region;  // where in the world, in the card's words
  std::vector<SchoolMember> fish;  // in file order; species 0 to 106, counts 1 to 80
};

struct SavedSchool {
  std::string name;                // 1 to 24 of A-Z, a-z, 0-9, "-" and space, no space at the ends
  std::vector<SchoolMember> fish;  // ascending by species, each once, counts 1 to 80
  friend bool operator==(const SavedSchool&, const SavedSchool&) = default;
};

// Reads a schools file; every member must be a public species with a fish card, of the school's
// water, in one of its zones and living in its box. The fish cards are the built-in facts, or the
// given ones.
Result<std::vector<CuratedSchool>> read_schools(std::string_view text);
Result<std::vector<CuratedSchool>> read_schools(std::string_view text, std::span<const Fact> facts);

// The built-in curated schools in file order (the position is the aquarium preset's index), read
// once on first use; a fault in them stops the program.
std::span<const CuratedSchool> curated_schools();

// "slug:count" for each member, in order. A species index above 107 stops the program.
std::vector<std::string> school_member_texts(std::span<const SchoolMember> members);
// The member list text: the member texts joined by "," ("koi:30,goldfish:20"; empty for none).
std::string school_list_text(std::span<const SchoolMember> members);

// Reads a member list leniently: items that do not fit are skipped, never refused. Counts above 80
// count as 80, a repeated species keeps its first count, and the result is sorted by species.
std::vector<SchoolMember> read_member_list(std::string_view text);

// A saved school's name from typed text: only A-Z, a-z, 0-9, "-" and space kept, at most 24 of them
// (the walk stops there), spaces trimmed from both ends. Possibly empty.
std::string clean_school_name(std::string_view text);

// The name a school saved without one takes: the first "School {n}", n from 1, that no saved
// school has.
std::string next_school_name(std::span<const SavedSchool> saved);

// Reads a saved school line "name|member list"; nothing when there is no "|" or when the name or
// the member list comes out empty.
std::optional<SavedSchool> read_saved_school_line(std::string_view text);
// Reads the line and appends its school, unless 12 are already held; tells whether it did.
bool append_saved_school_line(std::vector<SavedSchool>& saved, std::string_view text);

// The settings lines: "school_mine=" and the own school's member list, then one "school_saved="
// line (name, "|", member list) for each saved school; every line ends with a line feed.
std::string write_school_lines(std::span<const SchoolMember> own, std::span<const SavedSchool> saved);

}  // namespace kelvane
