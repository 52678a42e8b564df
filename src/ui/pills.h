#pragma once
// Small glass labels on and around the panel: the pill (fully rounded, centred text, pressable
// when it carries an action), the tooltip (a pill hung under a button and kept inside the
// window) and the chip (a 24-point label with a highlight along its top); and the agent pill's
// text, which names the assistant clients connected through the agent link.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/canvas.h"
#include "settings/words.h"

namespace kelvane {

// A pill over `rect`; with an action it glows on hover and answers to the pointer. `accent` draws
// its rim and text in the accent colour.
void draw_pill(Canvas& canvas, const PanelRect& rect, std::string_view text, const std::optional<PanelAction>& action,
               bool accent);

// A 32-point pill 8 under the button, centred on it but held 16 points inside a window
// `window_width` wide (the left edge wins when the window is too narrow).
void draw_tooltip(Canvas& canvas, const PanelRect& button, std::string_view text, float window_width);

// A chip with its top left corner at (left, top).
void draw_chip(Canvas& canvas, float left, float top, std::string_view text);

// "name is watching", "name is admin" or "name +N are admin" for the agents connected through the
// link (in the order they connected; one name counted once); nothing when the link is off or no
// agent is connected.
std::optional<std::string> agent_pill_text(LinkLevel level, std::span<const std::string> agents);

// "claude mcp add kelvane -- {program} --mcp": the line that adds this program to Claude Code as an
// MCP server. The program's own path, in double quotes when it holds a space; "kelvane" when the
// path is not known (and always in a recording).
std::string add_client_line(std::optional<std::string_view> program);

}  // namespace kelvane
