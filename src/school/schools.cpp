/*
 * Reads and writes schools as text, strictly for curated files and leniently for the player's own
 * lists. A curated file goes from TOML to raw entries to tested schools, and its first fault
 * refuses the whole file. In the player's text, items that do not fit are dropped and the rest is
 * kept. The writing half produces the same "slug:count" items that the lenient reader takes back,
 * so the two must change together.
 */
#include "school/schools.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/text_line.h"
#include "base/toml_record.h"
#include "base/utf8.h"
#include "species/facts.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

// One entry of the file as written, before its members are tested.
struct RawMember {
  std::string slug;
  std::uint64_t count = 0;
};

// A school as written in the file. The box, zones and water serve only to test the members and are
// not carried into CuratedSchool.
struct RawSchool {
  std::string id;
  std::string name;
  std::string region;
  Region box;
  std::vector<Zone> zones;
  // Starts as false, so an entry that leaves it unset counts as salt water.
  bool fresh = false;
  std::vector<RawMember> fish;
};

TomlResult<RawMember> read_member(const TomlValue& value) {
  static constexpr std::string_view kPair = "a tuple of size 2";
  static constexpr TomlMember<RawMember> kMembers[] = {
      {"slug", true, read_into<&RawMember::slug, read_string>},
      {"count", true, read_into<&RawMember::count, read_u64>},
  };
  // A member is exactly a pair; a third element is more likely a slip than something to ignore.
  if (value.is_array() && value.items.size() > 2) {
    return std::unexpected(invalid_length(value.items.size(), kPair, value.place));
  }
  return read_member_tuple<RawMember>(value, {kPair, kPair, kMembers});
}

constexpr TomlMember<RawSchool> kRawMembers[] = {
    {"id", true, read_into<&RawSchool::id, read_string>},
    {"name", true, read_into<&RawSchool::name, read_string>},
    {"region", true, read_into<&RawSchool::region, read_string>},
    {"box", true, read_into<&RawSchool::box, read_region>},
    {"zones", true, read_into<&RawSchool::zones, read_sequence<read_zone>>},
    {"fresh", false, read_into<&RawSchool::fresh, read_bool>},
    {"fish", true, read_into<&RawSchool::fish, read_sequence<read_member>>},
};

TomlResult<RawSchool> read_raw_school(const TomlValue& value) {
  // Counted from the member table so the text follows when a member is added, and static so it is
  // formatted only once.
  static const std::string positional = fmt::format("struct Raw with {} elements", std::size(kRawMembers));
  return read_member_record<RawSchool>(value, {"struct Raw", positional, kRawMembers});
}

TomlResult<std::vector<RawSchool>> read_raw_file(const TomlValue& root) {
  // Other top-level keys are left for whatever else the file may one day carry.
  const TomlValue* list = root.find("school");
  // A file without the key is an error, not an empty list of schools.
  if (list == nullptr) return std::unexpected(missing_field("school", root.place));
  return read_sequence<read_raw_school>(*list);
}

// The index of a species that may swim in a school: any row but Zazirav.
std::optional<std::size_t> public_species(std::string_view slug) {
  auto index = find_species(slug);
  // Zazirav has a row in the species table, so the lookup alone would let him in. Both the curated
  // files and the player's lists pass through here.
  if (!index || *index == zazirav_species) return std::nullopt;
  return index;
}

std::string_view water_word(bool fresh) { return fresh ? "fresh" : "salt"; }

// The zone as a place to live in: "the reef", "the open ocean", "the deep".
std::string zone_place_words(Zone zone) {
  std::string_view words = zone_card_words(zone);
  return words.starts_with("the ") ? std::string(words) : fmt::format("the {}", words);
}

struct Span {
  float low;
  float high;
};

// A box's longitudes as one span, or two when it runs over the 180th meridian.
std::vector<Span> longitude_spans(const Region& box) {
  // Equal west and east give a span of no width, not the whole globe.
  if (box.east >= box.west) return {{box.west, box.east}};
  // A box from 170 east to 170 west has west 170 and east -170, and becomes 170 to 180 and -180 to
  // -170. In each piece low stays at or below high, which the overlap test in `reaches` needs.
  return {{box.west, 180.0f}, {-180.0f, box.east}};
}

// Overlap in both directions with strict comparisons: boxes that only touch along an edge do not
// reach each other.
bool reaches(const Region& home, const Region& school) {
  // Any pair of longitude pieces may overlap, but latitudes never wrap and are compared directly.
  // A home of 100 to 120 and a school of 120 to 140 do not reach each other, because 120 > 120 is
  // false.
  bool longitude = false;
  for (const Span& a : longitude_spans(home)) {
    for (const Span& b : longitude_spans(school)) {
      if (b.high > a.low && a.high > b.low) longitude = true;
    }
  }
  return longitude && school.north > home.south && home.north > school.south;
}

// The pointer leads into the caller's facts, so it is good only as long as they are. The first
// card with the slug wins.
const Fact* fact_of(std::span<const Fact> facts, std::string_view slug) {
  for (const Fact& fact : facts) {
    if (fact.slug == slug) return &fact;
  }
  return nullptr;
}

// The order of the tests matters: the species and its card must be found before the water, zone
// and home tests read the card. Every message starts with the school's id, so a fault can be
// traced to its entry.
Result<CuratedSchool> test_school(const RawSchool& raw, std::span<const Fact> facts) {
  CuratedSchool school{raw.id, raw.name, raw.region, {}};
  for (const RawMember& member : raw.fish) {
    auto species = public_species(member.slug);
    if (!species) return fail("{}: {} is no public species", raw.id, member.slug);
    const Fact* fact = fact_of(facts, member.slug);
    if (fact == nullptr) return fail("{}: {} has no fish card", raw.id, member.slug);
    if (fact->fresh != raw.fresh) {
      return fail("{}: {} is {} water, the school is {}", raw.id, member.slug, water_word(fact->fresh),
                  water_word(raw.fresh));
    }
    if (std::find(raw.zones.begin(), raw.zones.end(), fact->zone) == raw.zones.end()) {
      return fail("{}: {} lives in {}, not among the school's zones", raw.id, member.slug,
                  zone_place_words(fact->zone));
    }
    // One home box that reaches the school's box is enough; a species with several homes need not
    // live in all of them there.
    bool lives_there = std::any_of(fact->home.begin(), fact->home.end(),
                                   [&](const Region& home) { return reaches(home, raw.box); });
    if (!lives_there) return fail("{}: {} does not live in {}", raw.id, member.slug, raw.region);
    bool repeated = std::any_of(school.fish.begin(), school.fish.end(),
                                [&](const SchoolMember& kept) { return kept.species == *species; });
    // A count out of range and a repeated species share one message. Passing this test also keeps
    // the total below small, since each species adds at most 80 and only once.
    if (member.count < 1 || member.count > max_member_count || repeated) {
      return fail("{}: {} twice or not 1 to {}", raw.id, member.slug, max_member_count);
    }
    school.fish.push_back(SchoolMember{*species, member.count});
  }
  std::uint64_t total = 0;
  for (const SchoolMember& member : school.fish) total += member.count;
  // The total is tested after all members: 30 and 20 make 50 and pass, while 30 alone falls short
  // of 40. An empty fish list totals 0 and is refused here too.
  if (total < min_school_fish || total > max_school_fish) {
    return fail("{}: {} fish, not {} to {}", raw.id, total, min_school_fish, max_school_fish);
  }
  return school;
}

// Plain ASCII ranges do not depend on the locale and turn away every byte of a multi-byte
// character. Leaving out "|" and line breaks matters as well, since either would break up a
// "school_saved=" line.
bool name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ' ';
}

}  // namespace

Result<std::vector<CuratedSchool>> read_schools(std::string_view text) {
  return read_schools(text, facts_table());
}

Result<std::vector<CuratedSchool>> read_schools(std::string_view text, std::span<const Fact> facts) {
  auto root = parse_toml(text);
  if (!root) return std::unexpected(std::move(root.error()));
  auto raws = read_raw_file(*root);
  // Errors from reading the entries carry a place in the file, so the text is passed along to
  // frame them.
  if (!raws) return std::unexpected(frame_toml_error(text, raws.error()));
  std::vector<CuratedSchool> schools;
  for (const RawSchool& raw : *raws) {
    // Comparing with the accepted schools alone is enough, because a refused one ends the whole
    // read.
    bool repeated = std::any_of(schools.begin(), schools.end(),
                                [&](const CuratedSchool& accepted) { return accepted.id == raw.id; });
    if (repeated) return fail("{}: named twice", raw.id);
    auto school = test_school(raw, facts);
    if (!school) return std::unexpected(std::move(school.error()));
    schools.push_back(std::move(*school));
  }
  return schools;
}

std::span<const CuratedSchool> curated_schools() {
  // The vector is built on the first call and never changed afterwards, so the returned span stays
  // valid between calls and can be kept.
  static const std::vector<CuratedSchool> schools = [] {
    constexpr std::string_view path = "assets/schools.toml";
    auto read = read_schools(builtin_asset(path));
    if (!read) fatal(fmt::format("{}: {}", path, read.error().message));
    return std::move(*read);
  }();
  return schools;
}

std::vector<std::string> school_member_texts(std::span<const SchoolMember> members) {
  std::vector<std::string> texts;
  texts.reserve(members.size());
  for (const SchoolMember& member : members) {
    // The bound is tested before the index is used to look up the species.
    if (member.species >= species_count) {
      fatal(fmt::format("school member species {} is not below {}", member.species, species_count));
    }
    texts.push_back(fmt::format("{}:{}", species(member.species).slug, member.count));
  }
  return texts;
}

std::string school_list_text(std::span<const SchoolMember> members) {
  return fmt::format("{}", fmt::join(school_member_texts(members), ","));
}

// "tuna:200,trout,koi:30,koi:5" gives tuna 80 and koi 30: trout has no count, and the second koi
// is a repeat. Empty text gives an empty list.
std::vector<SchoolMember> read_member_list(std::string_view text) {
  std::vector<SchoolMember> members;
  for (std::string_view item : split_at(text, ',')) {
    // Text that is not UTF-8 can name no species; skipping it keeps the trimming well defined.
    if (!is_valid_utf8(item)) continue;
    auto halves = cut_first(trim_unicode(item), ':');
    if (!halves) continue;
    auto species = public_species(trim_unicode(halves->first));
    auto count = read_whole_u64(trim_unicode(halves->second));
    // A skipped item does not claim its species, so "koi:0,koi:5" still gives koi 5.
    if (!species || !count || *count == 0) continue;
    bool repeated = std::any_of(members.begin(), members.end(),
                                [&](const SchoolMember& kept) { return kept.species == *species; });
    if (repeated) continue;
    members.push_back(SchoolMember{*species, std::min(*count, max_member_count)});
  }
  // No species is held twice by now, so the order is fully settled and the same fish listed in
  // another order compare equal.
  std::sort(members.begin(), members.end(),
            [](const SchoolMember& a, const SchoolMember& b) { return a.species < b.species; });
  return members;
}

// Trimming comes after the limit, so spaces at the front use up the 24 characters: text that opens
// with 24 spaces gives an empty name whatever follows. Characters that are not kept do not count
// towards the limit.
std::string clean_school_name(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (name.size() == max_saved_name) break;
    if (name_character(c)) name += c;
  }
  return std::string(trim_ascii(name));
}

// Fills gaps: with "School 1" and "School 3" saved the answer is "School 2". The loop ends because
// a finite list cannot hold every number.
std::string next_school_name(std::span<const SavedSchool> saved) {
  for (std::size_t n = 1;; ++n) {
    std::string name = fmt::format("School {}", n);
    if (std::none_of(saved.begin(), saved.end(), [&](const SavedSchool& school) { return school.name == name; }))
      return name;
  }
}

std::optional<SavedSchool> read_saved_school_line(std::string_view text) {
  auto halves = cut_first(text, '|');
  if (!halves) return std::nullopt;
  // Both halves go through the lenient readers, so a line edited by hand loses its unfit parts and
  // is refused only when a half comes out empty.
  SavedSchool school{clean_school_name(halves->first), read_member_list(halves->second)};
  if (school.name.empty() || school.fish.empty()) return std::nullopt;
  return school;
}

bool append_saved_school_line(std::vector<SavedSchool>& saved, std::string_view text) {
  // Tested before reading, so a full list is never touched. The false result does not tell a full
  // list from an unreadable line.
  if (saved.size() >= max_saved_schools) return false;
  auto school = read_saved_school_line(text);
  if (!school) return false;
  saved.push_back(std::move(*school));
  return true;
}

// The own school's line is written even when the list is empty. Names go out without escaping,
// which relies on them having passed clean_school_name: a "|" in a name would move the cut when
// the line is read back.
std::string write_school_lines(std::span<const SchoolMember> own, std::span<const SavedSchool> saved) {
  std::string out = fmt::format("school_mine={}\n", school_list_text(own));
  for (const SavedSchool& school : saved) {
    out += fmt::format("school_saved={}|{}\n", school.name, school_list_text(school.fish));
  }
  return out;
}

}  // namespace kelvane
