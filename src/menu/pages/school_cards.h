#pragma once
// The custom schools grid: one row of cards a call, "New school" or a saved school with its name,
// Swim button, member pictures, summary, "edit" and "delete" links and note.

#include <cstddef>
#include <optional>
#include <span>

#include "collection/collection_lists.h"
#include "ui/canvas.h"

namespace kelvane {

// A card: a saved school's editor row, or none for the "New school" card.
using SchoolCardEntry = std::optional<SchoolEditorRow>;

inline constexpr float school_card_height = 152.0f;

// 1 to 3 cards side by side in the width.
std::size_t school_card_columns(float width);
float school_card_width(float width);
// 2 points a cell when the members fit side by side at 2 and none is over 24 cells high, else 1.
float school_member_scale(const Canvas& canvas, const SchoolEditorRow& row, float inner_width);

void build_custom_schools_page(Canvas& canvas, float left, float top, float width,
                               std::span<const SchoolCardEntry> entries);

}  // namespace kelvane
