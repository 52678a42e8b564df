/*
 * Answers three questions about the fish in a call's snapshot: a page of them, one by its key, and
 * counts by kind and species. Arguments are checked before any row is read, and a bad one comes
 * back as an error. Paging relies on the snapshot's rows being sorted by key, since the last key
 * of a page is the cursor for the next one. The page and the single fish share one row builder, so
 * their common fields agree.
 */
#include "remote/fish_tools.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "remote/get_tank.h"
#include "remote/tank_snapshot.h"
#include "remote/tool_args.h"
#include "species/species_table.h"

namespace kelvane {

namespace {

using json = nlohmann::json;

LinkError bad_args(std::string message) { return LinkError{std::move(message), ErrorCode::BadArgs}; }

// A number past the species table gives an empty slug, and count_fish gathers such fish under that
// empty name.
std::string_view slug_of(std::uint64_t species_number) {
  return species_number < species_table().size() ? species(std::size_t(species_number)).slug : std::string_view{};
}

}  // namespace

json fish_row(const FishRow& row) {
  // Kinds 1 and 3 are "school" and "agent" in fish_kind_word; the other kinds get a null school.
  const bool schooled = row.kind == 1 || row.kind == 3;
  json out = json::object();
  out["alpha"] = rounded(row.alpha, 2);
  // The factor is 180 divided by pi, turning radians into degrees: 1.5708 becomes 90.0.
  out["heading"] = rounded(row.heading * 57.29578f, 1);
  out["key"] = row.key;
  out["kind"] = fish_kind_word(row.kind);
  out["leads"] = row.leads;
  out["leaving"] = row.leaving;
  out["name"] = row.species < species_table().size() ? species(std::size_t(row.species)).display_name : "";
  out["school"] = schooled ? json(row.school) : json(nullptr);
  out["species"] = slug_of(row.species);
  out["speed"] = rounded(row.speed, 1);
  out["x"] = rounded(row.x, 1);
  out["y"] = rounded(row.y, 1);
  return out;
}

ToolAnswer list_fish(const ToolCall& call) {
  // Two layers come back: the outer one fails on a bad argument, the inner one is empty when the
  // filter was not given. Hence the double star below.
  const auto species_filter = string_arg(call.args, "species");
  if (!species_filter) return std::unexpected(species_filter.error());
  std::optional<std::uint64_t> species_number;
  if (*species_filter) {
    const auto found = find_species(**species_filter);
    if (!found) {
      return std::unexpected(bad_args(fmt::format("no species {}: list_species names them", **species_filter)));
    }
    species_number = *found;
  }
  const auto kind_filter = string_arg(call.args, "kind");
  if (!kind_filter) return std::unexpected(kind_filter.error());
  std::optional<std::uint8_t> kind;
  if (*kind_filter) {
    // The search stops at 3 because fish_kind_word answers "school" for larger numbers as well. A
    // word that matches none leaves kind empty and is refused.
    for (std::uint8_t k = 0; k < 4; ++k) {
      if (fish_kind_word(k) == **kind_filter) kind = k;
    }
    if (!kind) return std::unexpected(bad_args("kind is zazirav, school, visitor or agent"));
  }
  const auto limit_arg = whole_arg(call.args, "limit");
  if (!limit_arg) return std::unexpected(limit_arg.error());
  const std::uint64_t limit = limit_arg->value_or(100);
  // Values outside the range are refused, not clamped: 0 and 251 are both errors.
  if (limit < 1 || limit > 250) return std::unexpected(bad_args("limit is 1 to 250"));
  const auto cursor = string_arg(call.args, "cursor");
  if (!cursor) return std::unexpected(cursor.error());

  const auto matches = [&](const FishRow& row) {
    return (!species_number || row.species == *species_number) && (!kind || row.kind == *kind);
  };
  const std::vector<FishRow>& rows = call.snapshot->fish;
  // Counted over the whole snapshot and not from the cursor, so the total is not what remains
  // after this page. Fish that are leaving are included.
  const auto total = std::count_if(rows.begin(), rows.end(), matches);

  // Rows are sorted by key bytes, which std::string's comparison is.
  auto from = rows.begin();
  if (*cursor) {
    // Finds the first key greater than the cursor, so the cursor's own fish may be gone by now.
    // With keys a, c and e, the cursors "c" and "d" both go on at e.
    from = std::upper_bound(rows.begin(), rows.end(), **cursor,
                            [](const std::string& c, const FishRow& row) { return c < row.key; });
  }
  json page = json::array();
  json next = nullptr;
  std::size_t bytes = 0;
  for (auto it = from; it != rows.end(); ++it) {
    if (!matches(*it)) continue;
    json object = fish_row(*it);
    const std::size_t length = json_dump(object).size();
    // Tested before the row is added: with 61,400 bytes held, a row of 50 would make 61,451, over
    // the limit of 61,440, so it is left for the next page. As a matching row must be waiting to
    // get here, a page that ends with the last match keeps a null next.
    if (page.size() >= limit || bytes + length + 1 > fish_page_max_bytes) {
      next = page.empty() ? json(nullptr) : page.back()["key"];
      break;
    }
    bytes += length + 1;
    page.push_back(std::move(object));
  }
  return json{{"fish", std::move(page)}, {"next", std::move(next)}, {"total", total}};
}

ToolAnswer get_fish(const ToolCall& call) {
  const auto found = call.args.find("key");
  // An explicit null is treated like a missing key.
  if (found == call.args.end() || found->is_null()) {
    return std::unexpected(bad_args("key names the fish (list_fish)"));
  }
  if (!found->is_string()) return std::unexpected(bad_args("key is a string"));
  const std::string& key = found->get_ref<const std::string&>();
  for (const FishRow& row : call.snapshot->fish) {
    if (row.key != key) continue;
    json object = fish_row(row);
    object["freeze"] = rounded(row.frozen, 2);
    object["scale"] = rounded(row.size, 2);
    return object;
  }
  return std::unexpected(LinkError{fmt::format("no fish {} swims now", key), ErrorCode::NoSuchFish});
}

ToolAnswer count_fish(const ToolCall& call) {
  std::map<std::string, std::uint64_t> by_kind, by_species;
  std::uint64_t leaving = 0, total = 0;
  for (const FishRow& row : call.snapshot->fish) {
    // Leaving fish are kept out of the total and of both groupings, so total plus leaving is the
    // number of rows.
    if (row.leaving) {
      ++leaving;
      continue;
    }
    ++total;
    ++by_kind[std::string(fish_kind_word(row.kind))];
    ++by_species[std::string(slug_of(row.species))];
  }
  return json{{"by_kind", by_kind}, {"by_species", by_species}, {"leaving", leaving}, {"total", total}};
}

}  // namespace kelvane
