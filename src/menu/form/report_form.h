#pragma once
// The bug and idea form's handler: what each of its controls does to the draft, and what the
// window must do next (capture the frame, pick files, or send).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "menu/command.h"
#include "menu/menu_state.h"

namespace kelvane {

// `FeedbackAction::value` of a `Drop`: 0 the screenshot, i + 1 the draft's file i.
inline constexpr std::uint64_t report_item_shot = 0;
inline constexpr std::uint64_t report_item_file(std::size_t index) { return index + 1; }

inline constexpr std::string_view crashed_text = "Kelvane crashed last time.";
inline constexpr std::string_view no_shot_notice = "The screenshot could not be taken.";
inline constexpr std::string_view no_room_notice = "There is no room left in the report for the glass settings.";

// Whether the play log goes with the report: unset reads as yes for a bug report.
bool report_log_on(const MenuState& menu);

// Applies one control of the form; `Open` asks for a capture, `File` for the picker and `Send`
// (with a text that is not blank) for the report. The window's current glass gives `Glass` its line.
MaybeCommand apply_report_action(MenuState& menu, const FeedbackAction& action);

// The text with its glass settings line put last, replacing one already there; none when it would
// pass the text's limit.
std::optional<std::string> with_glass_line(std::string_view text, std::string_view glass_line);

// Fills the form's attachments as a recording's --attach asks: "shot" puts the made-up picture in as
// the capture and adds it, "frame" puts it in without adding it, and anything else is a made-up file
// NAME:BYTES (cut at the first ":"; a count that is missing or not a plain decimal reads as 0).
void attach_from_list(MenuState& menu, std::span<const std::string> list);

// The files the open-file dialog gave, each through add_attachment in turn: an accepted one joins the
// draft, a refusal becomes the notice (the last one stays) and the later paths are still tried.
void add_picked_files(MenuState& menu, std::span<const std::filesystem::path> paths);

// A file's size as its row shows it: "1 KB" to "1024 KB", then megabytes with at most one decimal.
std::string report_size_text(std::uint64_t bytes);

}  // namespace kelvane
