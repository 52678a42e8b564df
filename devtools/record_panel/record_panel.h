#pragma once
// devtools/record_panel: a recording's scene built as --record builds it and run to frame N, whose
// menu panel is printed, one JSON object a line (the draw list in painter's order, then the hit
// regions), and drawn to a PNG when asked. A collection page can stand in for the menu, drawn alone
// from the scene into the tank less 24 points a side.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"
#include "record/record_run.h"
#include "ui/panel_frame.h"

namespace kelvane {

// A collection page drawn alone from the scene into `area` in place of the menu.
using DrawCollectionPage = PanelFrame (*)(Scene& scene, const PanelRect& area);

struct CollectionPageKind {
  std::string_view name;  // what --collection-page takes
  DrawCollectionPage draw = nullptr;
};

// The pages that can be drawn alone; each collection page adds its row.
std::span<const CollectionPageKind> collection_page_kinds();

// The kind of that name, or the refusal naming the kinds there are.
Result<const CollectionPageKind*> find_collection_page(std::string_view name);

// The tank less 24 points a side, where a page drawn alone lies.
PanelRect collection_page_area(float width, float height);

struct RecordPanelArgs {
  std::uint32_t frame = 0;                 // --frame N: 0 to --frames - 1
  std::optional<std::filesystem::path> png;  // --png FILE
  const CollectionPageKind* page = nullptr;  // --collection-page KIND
};

// The draw list then the hit regions, one JSON object a line, numbers with two decimals and colours
// from 0 to 1 as the frame holds them.
std::string panel_json_lines(const PanelFrame& frame);

// Builds the scene as --record does, runs frames 0 to N as the recording runs them, and answers frame
// N's panel (the page's in place of the menu's, with a page); with a PNG file, also draws frame N into
// it as the recording would write it.
Result<PanelFrame> record_panel(const RecordArgs& args, SchoolSource source, const RecordPanelArgs& panel);

}  // namespace kelvane
