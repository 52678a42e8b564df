/*
 * Decides which fish swim and turns them into the School handed to the tank. For the aquarium, the
 * choice becomes rows of species and counts, the rows become members with serials, and the members
 * become fish whose keys are made from those serials. Stepping moves the clocks and does not
 * rebuild the members, so a changed choice, cast or custom list reaches the fish only through
 * refresh_aquarium_members. A demo school takes the same route through step_school_feed but keeps
 * its own state.
 */
#include "school/school_source.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "base/error.h"
#include "base/hash.h"
#include "base/numeric.h"
#include "species/home_palette.h"
#include "species/theme_sets.h"

namespace kelvane {

namespace {

constexpr std::uint64_t aquarium_seed_salt = 0x7363686F6F6C;
constexpr double cycle_least = 240.0;   // seconds between swaps of a demo aquarium fish, at least
constexpr double cycle_spread = 360.0;  // and at most this much more

// Each call takes one draw from `rng` and so moves the generator on. With a draw of 0.5 at time
// 100, the next swap is due at 100 + 240 + 180 = 520 seconds.
double next_cycle_after(double time, std::uint64_t& rng) {
  return time + cycle_least + cycle_spread * static_cast<double>(splitmix_draw(rng));
}

std::vector<SchoolRow> demo_aquarium_rows() {
  std::vector<SchoolRow> rows;
  for (const DemoAquariumRow& row : demo_aquarium) {
    const std::optional<std::size_t> species = find_species(row.slug);
    // The rows are looked up by slug on each call, and a slug missing from the species table is
    // fatal rather than skipped, which would quietly shrink the fixed aquarium.
    if (!species) fatal(fmt::format("the demo aquarium names no species {}", row.slug));
    rows.push_back(SchoolRow{*species, Variant::Normal, false, row.count});
  }
  return rows;
}

// The (species, count) list behind a theme, curated, own or saved choice, as rows; nothing for an
// index past the end of its list.
template <class Member>
std::vector<SchoolRow> member_rows(std::span<const Member> members) {
  std::vector<SchoolRow> rows;
  // These lists hold only a species and a count, so their fish swim plain and untinted.
  for (const Member& m : members) rows.push_back(SchoolRow{m.species, Variant::Normal, false, m.count});
  return rows;
}

// The pointer to member lets one function serve entry types that name their fish list differently
// (`members`, `fish`).
template <class Entry, class Member>
std::vector<SchoolRow> entry_rows(std::span<const Entry> entries, std::uint64_t index,
                                  std::vector<Member> Entry::*members) {
  if (index >= entries.size()) return {};
  return member_rows<Member>(entries[index].*members);
}

// Gives the rows before any test of ownership. Caught and Demo come out empty because
// aquarium_rows answers them before it calls here.
std::vector<SchoolRow> chosen_rows(const AquariumSource& source) {
  switch (source.choice.member) {
    case AquariumMember::Theme: return entry_rows(theme_sets(), source.choice.value, &ThemeSet::members);
    case AquariumMember::Preset: return entry_rows(curated_schools(), source.choice.value, &CuratedSchool::fish);
    case AquariumMember::Mine: return member_rows<SchoolMember>(source.mine);
    case AquariumMember::Saved:
      return entry_rows(std::span<const SavedSchool>(source.saved), source.choice.value, &SavedSchool::fish);
    case AquariumMember::Caught:
    case AquariumMember::Demo: break;
  }
  return {};
}

using KindKey = std::tuple<std::uint64_t, Variant, bool>;

// FishChoice as an ordered tuple, so that it can be the key of a std::map.
KindKey kind_key(const FishChoice& kind) { return {kind.species, kind.variant, kind.tinted}; }

}  // namespace

SchoolSource make_school_source(std::optional<std::uint64_t> demo, std::uint64_t seed, const Cast& cast,
                                const AquariumKind& choice) {
  // Tests whether a count was given, not its value: a demo count of 0 still picks the demo school
  // over the aquarium.
  if (demo) return SchoolSource{new_demo_school(std::min(*demo, most_demo_fish), seed, cast)};
  return SchoolSource{new_aquarium_source(choice, seed, cast)};
}

std::optional<School> step_school_feed(SchoolSource& source, double dt) {
  auto* demo = std::get_if<DemoSchool>(&source.state);
  if (demo) {
    step_demo_school(*demo, dt);
  } else {
    step_aquarium_source(std::get<AquariumSource>(source.state), dt);
  }
  source.since_read += dt;
  if (source.since_read < school_read_interval) return std::nullopt;
  // Starts again from zero instead of subtracting the interval, so one long frame hands out one
  // school and leaves no backlog. Steps of 0.2 hand out on the third, at 0.6, and the extra 0.1 is
  // dropped.
  source.since_read = 0.0;
  if (demo) return demo_school_fish(*demo);
  return aquarium_school_fish(std::get<AquariumSource>(source.state));
}

// The caught rows and owned species must be set before the refresh, which reads both. The own and
// saved schools are still empty here, so a choice of either starts on the caught school until
// set_custom_schools brings them.
AquariumSource new_aquarium_source(const AquariumKind& choice, std::uint64_t seed, const Cast& cast) {
  AquariumSource source;
  source.choice = choice;
  source.caught_rows = caught_school_rows(cast);
  source.owned = cast.owned;
  source.rng = seed ^ aquarium_seed_salt;
  source.next_cycle = next_cycle_after(0.0, source.rng);
  refresh_aquarium_members(source);
  return source;
}

void set_aquarium_cast(AquariumSource& source, const Cast& cast) {
  source.caught_rows = caught_school_rows(cast);
  source.owned = cast.owned;
  refresh_aquarium_members(source);
}

void follow_cast(SchoolSource& source, const Cast& cast) {
  if (auto* aquarium = std::get_if<AquariumSource>(&source.state)) set_aquarium_cast(*aquarium, cast);
  if (auto* demo = std::get_if<DemoSchool>(&source.state)) set_demo_species(*demo, cast);
  source.since_read = school_read_interval;
}

// Leaves `since_read` alone, as that belongs to the SchoolSource around this one: unless the
// caller fills it, the new fish wait for the next regular read.
void set_custom_schools(AquariumSource& source, std::span<const SchoolMember> mine,
                        std::span<const SavedSchool> saved) {
  source.mine.assign(mine.begin(), mine.end());
  source.saved.assign(saved.begin(), saved.end());
  refresh_aquarium_members(source);
}

std::vector<SchoolRow> aquarium_rows(const AquariumSource& source) {
  switch (source.choice.member) {
    case AquariumMember::Caught: return source.caught_rows;
    case AquariumMember::Demo: return demo_aquarium_rows();
    default: break;
  }
  std::vector<SchoolRow> rows = chosen_rows(source);
  // The binary search relies on `owned` being ascending. The caught and demo rows returned above
  // and are not filtered.
  std::erase_if(rows, [&](const SchoolRow& row) { return !std::ranges::binary_search(source.owned, row.species); });
  // Only an empty result falls back: a theme with one owned species left swims that species alone.
  return rows.empty() ? source.caught_rows : rows;
}

// If three tuna hold serials 4, 5 and 6 and the row drops to 2, then 4 and 5 stay and 6 is gone
// for good; a later rise to 3 takes a new serial from `next_serial`.
void refresh_aquarium_members(AquariumSource& source) {
  // The old members of each kind, in their old order; each is carried over at most once.
  std::map<KindKey, std::vector<std::uint64_t>> old_serials;
  for (const SourceMember& member : source.members) old_serials[kind_key(member.kind)].push_back(member.serial);
  std::map<KindKey, std::size_t> taken;

  std::vector<SourceMember> members;
  for (const SchoolRow& row : aquarium_rows(source)) {
    const FishChoice kind{row.species, row.variant, row.tinted};
    const KindKey key = kind_key(kind);
    const std::vector<std::uint64_t>& old = old_serials[key];
    // Kept per kind across all rows, so two rows of the same kind go on through the old serials
    // instead of handing one out twice.
    std::size_t& next_old = taken[key];
    for (std::uint64_t n = 0; n < row.count; ++n) {
      if (next_old < old.size()) {
        members.push_back(SourceMember{old[next_old++], kind});
      } else {
        members.push_back(SourceMember{source.next_serial++, kind});
      }
    }
  }
  source.members = std::move(members);
}

void step_aquarium_source(AquariumSource& source, double dt) {
  source.time += dt;
  if (source.time < source.next_cycle) return;
  if (source.choice.member == AquariumMember::Demo && !source.members.empty()) {
    const std::size_t n = source.members.size();
    const float u = splitmix_draw(source.rng);
    // With 16 members a draw of 0.5 picks index 8. The bound of n - 1 keeps the index valid even
    // if the float product rounds up to n.
    const std::size_t i = std::min(saturate_cast<std::size_t>(static_cast<float>(n) * u), n - 1);
    SourceMember member = source.members[i];
    source.members.erase(source.members.begin() + static_cast<std::ptrdiff_t>(i));
    // The new serial gives the fish a new key, so the tank sees one fish leave and another come
    // in, while the count of each kind stays the same.
    member.serial = source.next_serial++;
    source.members.push_back(member);
  }
  // Set again whatever the choice is, so turning to the demo aquarium later does not meet a long
  // overdue swap. Counting from the current time also limits a very long step to one swap.
  source.next_cycle = next_cycle_after(source.time, source.rng);
}

School aquarium_school_fish(const AquariumSource& source) {
  std::vector<std::string> slugs;
  for (const SchoolRow& row : aquarium_rows(source)) slugs.emplace_back(species(row.species).slug);
  School school;
  school.home_palettes = assign_colour_schemes(slugs);
  // Keeps only palettes named after a species in the rows, since the roster makes one group for
  // each home palette of the feed.
  std::erase_if(school.home_palettes,
                [&](const NamedPalette& p) { return std::ranges::find(slugs, p.name) == slugs.end(); });
  for (const SourceMember& member : source.members) {
    std::string slug(species(member.kind.species).slug);
    // Must come before the slug is moved into the fish below. A slug without a palette gets 0.
    const auto palette = std::ranges::find(school.home_palettes, slug, &NamedPalette::name);
    CastFish fish = new_cast_fish(std::move(slug), fmt::format("fish-{}", member.serial), std::nullopt,
                                  palette == school.home_palettes.end() ? 0 : palette->palette, false);
    fish.species = member.kind.species;
    fish.variant = member.kind.variant;
    fish.tinted = member.kind.tinted;
    fish.fixed = true;
    school.fish.push_back(std::move(fish));
  }
  school.from_aquarium = true;
  return school;
}

// Only joins the path; it neither creates the folder nor checks that it exists.
std::optional<std::filesystem::path> schools_folder(const std::optional<std::filesystem::path>& data_folder) {
  if (!data_folder) return std::nullopt;
  return *data_folder / "schools";
}

}  // namespace kelvane
