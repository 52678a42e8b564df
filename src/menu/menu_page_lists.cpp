/*
 * Turns text and data into flat lists of page items, in the order they stand on the page, without
 * drawing anything. Text that may run long is wrapped to the page width first, so a paragraph
 * becomes several line items. Pages with buttons or links put their actions into the caller's
 * `actions` while the items are built, so the two belong together. For the schools, the world's
 * fish are first reduced to named cast fish, which are then gathered under a head for each school.
 */
#include "menu/menu_page.h"

#include <algorithm>

#include "base/version.h"
#include "species/art.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "ui/panel_text.h"
#include "school/world.h"
#include "menu/panel_action.h"

// The item lists of the pages without tabs: About, Credits, Prestige, Agents and Lab. Apart from
// menu_page.cpp so that neither unit is slow to compile.

namespace kelvane {

namespace {

using K = PageItemKind;

// The flag sets a line apart: the About page's opening text, a species name in the credits and
// what a prestige resets carry it.
PageItem line_item(std::string text, bool flag) {
  PageItem item;
  item.kind = K::Line;
  item.text = std::move(text);
  item.flag = flag;
  return item;
}

// Wraps by the measured width of the body style, whereas the credits and prestige lists cut by
// character cells.
void push_words(std::vector<PageItem>& items, const Canvas& canvas, std::string_view text, float width, bool flag) {
  for (std::string& line : wrap_text(canvas.fonts, canvas.look, text, BODY, width, no_line_limit))
    items.push_back(line_item(std::move(line), flag));
}

}  // namespace

std::vector<PageItem> about_items(PageActions& actions, const Canvas& canvas, float width) {
  std::vector<PageItem> items;
  items.push_back(page_text_item(K::PageTitle, "Kelvane"));
  push_words(items, canvas,
             "Real fish on your desktop. Visitors swim through now and then: hover over one until it freezes to "
             "catch it.",
             width, true);
  items.push_back(button_item(actions, "the guide", "ask Zazirav", act::AskZazirav{}));
  // No fish here is traced from a photo: each is drawn by hand, as the credits say.
  push_words(items, canvas, "Every fish is Kelvane's own pixel art.", width, false);
  PageItem link = page_text_item(K::Link, "fish credits");
  link.action = add_action(actions, act::Credits{});
  items.push_back(std::move(link));
  items.push_back(line_item("version " + std::string(kelvane_version), false));
  return items;
}

std::vector<PageItem> credits_items(const Canvas& canvas, std::string_view credits, float width) {
  std::vector<PageItem> items;
  const std::span<const Species> table = species_table();
  const float cell = text_width(canvas.fonts, canvas.look, "0", BODY);
  std::size_t start = 0;
  while (start < credits.size()) {
    std::size_t end = credits.find('\n', start);
    // Taken before `end` is replaced: `npos` + 1 would wrap to 0 and the loop would start again at
    // the first line.
    const std::size_t next = end == std::string_view::npos ? credits.size() : end + 1;
    if (end == std::string_view::npos) end = credits.size();
    std::string_view line = credits.substr(start, end - start);
    start = next;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only a whole unindented line equal to a display name counts, so the carriage return has to
    // be gone by now. A name that wraps keeps the flag on every piece.
    const bool flag = !line.empty() && line.front() != ' ' &&
                      std::ranges::any_of(table, [&](const Species& s) { return s.display_name == line; });
    // A tab counts as one column, like a space, and comes back as a space below.
    std::size_t indent = 0;
    while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
    const std::string_view rest = line.substr(indent);
    // Two cells are held back for the deeper indent of continuation lines. With 40 cells and an
    // indent of 2, pieces get 36: the first ends by column 38, the others start at 4 and end by
    // column 40.
    const float room = width - cell * static_cast<float>(indent + 2);
    // An empty line still gives one piece, so blank lines keep their place. A deep indent can make
    // the room negative, and `cells_in` then still gives 1.
    const std::vector<std::string> pieces = wrap_row_text(rest, cells_in(canvas, room));
    for (std::size_t i = 0; i < pieces.size(); ++i)
      items.push_back(line_item(std::string(i == 0 ? indent : indent + 2, ' ') + pieces[i], flag));
  }
  return items;
}

std::vector<PageItem> prestige_items(PageActions& actions, const Canvas& canvas, std::optional<std::uint32_t> count,
                                     float width) {
  std::vector<PageItem> items;
  const std::size_t n = cells_in(canvas, width);
  auto list = [&](std::string heading, std::initializer_list<std::string_view> texts, bool flag) {
    items.push_back(page_text_item(K::Heading, std::move(heading)));
    for (std::string_view text : texts) {
      for (std::string& line : wrap_row_text(text, n)) items.push_back(line_item(std::move(line), flag));
    }
  };
  list("RESETS",
       {"your collection", "your themes", "the legend cycle", "first visitors, Zazirav's tour",
        "the quiet after ten catches"},
       true);
  list("STAYS", {"your settings", "your prestige count and record", "a backup of the collection"}, false);
  // The count saturates at its 32-bit top: the run about to begin is counted in 64 bits.
  const std::uint64_t next = count ? std::uint64_t{*count} + 1 : 1;
  // No record gives PRESTIGE 1, a count of 4 gives PRESTIGE 5.
  items.push_back(page_text_item(K::Heading, "PRESTIGE " + std::to_string(next)));
  items.push_back(button_item(actions, "begin again", "confirm", act::PrestigeConfirm{}));
  return items;
}

std::vector<CastFish> named_cast_fish(const World& world) {
  std::vector<CastFish> named;
  for (const Fish& fish : world.fish) {
    // A key starting with either control character marks a fish outside the cast, so a cast fish's
    // key must not begin with one.
    if (fish.species == zazirav_species || fish.key.starts_with('\x1F') || fish.key.starts_with('\x1D')) continue;
    CastFish cast;
    cast.key = fish.key;
    // The name is what follows the last slash: `a/b/c` gives `c`, and a key without a slash is its
    // own name.
    const std::size_t slash = fish.key.rfind('/');
    cast.name = slash == std::string::npos ? fish.key : fish.key.substr(slash + 1);
    // A group index past the world's groups leaves the default group, and the fish is still
    // listed.
    if (fish.group < world.groups.size()) cast.group = world.groups[fish.group];
    cast.species = fish.species;
    cast.variant = fish.variant;
    cast.palette = fish.palette;
    named.push_back(std::move(cast));
  }
  return named;
}

namespace {

void fill_fish(PageItem& item, const CastFish& fish) {
  item.species = fish.species;
  item.colour_variant = fish.variant;
  item.tinted = fish.tinted;
  // A palette past the last home palette is held at the last. The comparison comes before the
  // narrowing to 8 bits, so a large value can't wrap round to a small one.
  item.palette = static_cast<std::uint8_t>(std::min<std::uint64_t>(fish.palette, home_palette_count - 1));
}

}  // namespace

std::vector<PageItem> agents_items(std::span<const CastFish> named) {
  const std::size_t species_count = species_table().size();
  // Filtered before any counting, so the heading and the schools' numbers match the rows. The
  // pointers lead into the caller's `named`, and the items copy what they need.
  std::vector<const CastFish*> shown;
  for (const CastFish& fish : named) {
    if (fish.species < species_count) shown.push_back(&fish);
  }
  std::vector<PageItem> items;
  items.push_back(page_text_item(K::Heading, shown.empty() ? std::string("SCHOOLS · Zazirav alone")
                                                      : "SCHOOLS · " + std::to_string(shown.size()) + " fish"));
  // Schools stand in the order their first fish is met, even when their fish are scattered: groups
  // B, A, B give B with 2 fish, then A with 1.
  std::vector<std::string> groups;
  for (const CastFish* fish : shown) {
    if (std::ranges::find(groups, fish->group) == groups.end()) groups.push_back(fish->group);
  }
  for (const std::string& group : groups) {
    std::vector<const CastFish*> members;
    for (const CastFish* fish : shown) {
      if (fish->group == group) members.push_back(fish);
    }
    PageItem head = page_text_item(K::SchoolGroup, group.empty() ? std::string("school") : group);
    head.word = std::to_string(members.size());
    // There is always a first member, since the group was taken from a shown fish; it lends the
    // head its species and colours.
    fill_fish(head, *members.front());
    items.push_back(std::move(head));
    for (const CastFish* fish : members) {
      PageItem row = page_text_item(K::FishRow, fish->name);
      fill_fish(row, *fish);
      // The full key goes along because two fish may share the part after the slash.
      row.key = fish->key;
      row.diamond = true;
      items.push_back(std::move(row));
    }
  }
  return items;
}

std::vector<PageItem> lab_items(const LabState& lab) {
  std::vector<PageItem> items;
  for (const LabPageRow& row : lab_page_rows(lab)) {
    if (const std::string* heading = std::get_if<std::string>(&row)) {
      items.push_back(page_text_item(K::Heading, *heading));
    } else {
      PageItem item;
      item.kind = K::LabTool;
      // `std::get` throws on any other alternative, so a new kind of row needs its own branch
      // before this one.
      item.lab = std::get<LabToolRow>(row);
      items.push_back(std::move(item));
    }
  }
  return items;
}

}  // namespace kelvane
