/*
 * Holds the fixed table that ties a tool's name to the text agents read, its argument schema, the
 * function that runs it and the tier it needs, and finds a row by name. The names stand in an
 * array of their own and the rows pick them by position, so the two must keep the same order. The
 * eleven rows up to wait_for are Watch and the last four, which steer the game, are Admin. A row
 * only states its tier and schema: neither function here checks a caller's level or arguments, so
 * that falls to whoever looks the row up and to the handler.
 */
#include "remote/link_tools.h"

#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "remote/fish_tools.h"
#include "remote/get_tank.h"
#include "remote/link_steering.h"
#include "remote/settings_tools.h"
#include "remote/visitor_tools.h"
#include "remote/wait_for.h"
#include "remote/where_they_gather.h"

namespace kelvane {

namespace {

// The schema shared by the rows whose tools take no arguments. It lists no properties but does not
// forbid extra ones. The ~ in the raw string's delimiter matters in the longer schemas of the
// table: list_fish's has a bracket followed by a quote inside a description, which would end a
// plain raw string early.
constexpr std::string_view no_properties = R"~({"type":"object","properties":{}})~";

// Position is what links a name to its row: swapping two names here without swapping their rows
// would run one tool under the other's name. A sixteenth name does not compile until the size is
// raised, but a missing one does, and leaves an empty name at the end. Some names are also written
// out elsewhere: the MCP server compares with wait_for and calls get_tank, an error of
// arrange_fish points to list_fish, and several descriptions below send the agent to another tool.
// A rename has to reach those too.
constexpr std::array<std::string_view, 15> tool_names{
    "get_tank",      "list_fish",       "get_fish", "count_fish",    "where_they_gather",
    "get_visitors",  "get_collection",  "get_settings", "list_species", "get_frame_stats",
    "wait_for",      "visitor_clock",   "visitor_stay", "clear_visitors", "arrange_fish"};

}  // namespace

// The static array is built on the first call, which the language makes safe when several threads
// arrive at once. A row gives name, description, schema, handler and tier in that order; a row
// with its tier left out would be Watch, so an Admin tool must say so. Limits in the text are
// repeated from the code that enforces them: visitor_clock itself checks 5 to 3600 and
// visitor_stay 30 to 3600, so a new limit goes into the handler, the description and the schema.
// In the raw strings a backslash stays as typed, so \"real\" reaches the JSON parser escaped.
std::span<const LinkTool> link_tool_table() {
  static const std::array<LinkTool, 15> table{{
      {tool_names[0],
       "The overview to call first: the window's size in points (origin top left, y down), whether it is on screen, "
       "paused or idle (the player away), the frame, how many fish swim, the pace, sizes and how wild the school "
       "swims now, the aquarium and catch level, the visitors and the bank, the catches, whether clicks pass through "
       "and the window floats, the agents connected and this connection's level.",
       no_properties, get_tank, ToolTier::Watch},
      {tool_names[1],
       "One row per fish, sorted by key: its species, kind (zazirav, school, visitor or agent), school, place (x, y "
       "in points), heading in degrees (0 swims right, 90 down), speed in points a second, opacity, whether it leads "
       "its school and whether it is leaving. Pages of up to `limit` rows; pass the answer's `next` as `cursor` for "
       "the next page.",
       R"~({"type":"object","properties":{"species":{"type":"string","description":"only this species, by slug (list_species)"},"kind":{"type":"string","enum":["zazirav","school","visitor","agent"]},"limit":{"type":"integer","minimum":1,"maximum":250,"default":100},"cursor":{"type":"string","description":"the previous page's next"}}})~",
       list_fish, ToolTier::Watch},
      {tool_names[2],
       "One fish by its key, as list_fish gives it, with the size it is drawn at and how frozen it is (0 to 1).",
       R"~({"type":"object","properties":{"key":{"type":"string"}},"required":["key"]})~", get_fish,
       ToolTier::Watch},
      {tool_names[3], "How many fish swim, by kind and by species, and how many are leaving.", no_properties,
       count_fish, ToolTier::Watch},
      {tool_names[4],
       R"~(Where the fish gather: each cluster's centre, radius, count, species and a place name such as "lower right", the biggest first; and each school's centre and spread.)~",
       no_properties, where_they_gather, ToolTier::Watch},
      {tool_names[5],
       "Each wild visitor swimming: its key, species, rarity tier, variant (albino), place, how frozen it is, "
       "seconds left of its stay, breakouts used of its limit, and whether it was brought rather than drawn. The "
       "visitor clock: seconds to the next visitor, and whether it is paused because the player is idle or the bank "
       "is full. And the bank: on or off, and the species waiting off screen.",
       no_properties, get_visitors, ToolTier::Watch},
      {tool_names[6],
       "The collection (version 2): how many wild species are caught of how many, every catch, the legends seen "
       "this cycle, the prestige, and each species seen or caught with how many times seen, how many times caught, "
       "its colour variants caught, its first catch (Unix seconds) and whether it swims in the school. Unavailable "
       "in the demo build, which has nothing to collect.",
       no_properties, get_collection, ToolTier::Watch},
      {tool_names[7],
       "Every saved setting as the settings file names it, with its value and its allowed values. Read only: no "
       "agent can set one yet.",
       no_properties, get_settings, ToolTier::Watch},
      {tool_names[8],
       "Every species this build can swim, with whether it is owned, wild (and its rarity tier), seen, caught, and "
       "in the school.",
       no_properties, list_species, ToolTier::Watch},
      {tool_names[9],
       "What frames cost over the last two seconds: frames a second, the median and 95th percentile time between "
       "frames in milliseconds, the share of it the sim takes, the process's CPU as a share of one core, and its "
       "memory in bytes. Null where Kelvane cannot measure it.",
       no_properties, get_frame_stats, ToolTier::Watch},
      {tool_names[10],
       "Wait up to `timeout` seconds (at most 60) for an event: a visitor comes, a breakout, a catch, the live count "
       "changes, a setting changes, or the frame reaches `frame`. Answers the event, or timeout. It waits on a "
       "connection of its own, so other calls are not held up.",
       R"~({"type":"object","properties":{"event":{"type":"string","enum":["visitor","breakout","catch","count","setting","frame"]},"frame":{"type":"integer","minimum":0,"description":"for event frame: the frame to reach"},"timeout":{"type":"number","minimum":0,"maximum":60,"default":30}},"required":["event"]})~",
       wait_for, ToolTier::Watch},
      {tool_names[11],
       R"~(The wait for the next wild visitor. With no arguments, reads it: the mode (`real`, or `every N s`) and seconds to the next visitor. With `every` (5 to 3600 seconds) one visitor comes every that many seconds, still one at a time: the wait starts when the visitor is caught or leaves. `every: "real"` goes back to the real timer. For this session only: a relaunch is real timing. Visitors brought this way count as normal ones.)~",
       R"~({"type":"object","properties":{"every":{"description":"seconds between visitors (5 to 3600), or \"real\"","oneOf":[{"type":"integer","minimum":5,"maximum":3600},{"type":"string","enum":["real"]}]}}})~",
       visitor_clock, ToolTier::Admin},
      {tool_names[12],
       R"~(How long an uncaught wild visitor stays. With no arguments, reads the base stay in seconds (600 in the real game). With `base` (30 to 3600 seconds) visitors that come after this call stay that long; an epic or a legend stays until the next visitor is due, never less than the base. `base: "real"` goes back to 600. For this session only: a relaunch is real timing. The clock only counts while the player is at the computer and not chasing the visitor.)~",
       R"~({"type":"object","properties":{"base":{"description":"base stay in seconds (30 to 3600), or \"real\"","oneOf":[{"type":"integer","minimum":30,"maximum":3600},{"type":"string","enum":["real"]}]}}})~",
       visitor_stay, ToolTier::Admin},
      {tool_names[13],
       "Remove the wild visitors swimming now: no catch or breakout is recorded and the collection is untouched. The "
       "wait for the next visitor then starts. The school stays.",
       no_properties, clear_visitors, ToolTier::Admin},
      {tool_names[14],
       R"~(Draw the school into a figure and hold it: words, the time, a ring, any shape. Every fish but Zazirav and the visitors is dealt the nearest place and swims there as a fish swims, never jumping; at a place that stands still it settles, holds still and faces right. Give exactly one of `points` ([[x, y], ...] in window points, get_tank gives the size), `rows` (strings, `#` a fish and `.` none) or `text` (A to Z, 0 to 9, space and : . ! ? -, `\n` for a new line, each character 3 by 5 cells: `HELLO` takes 43 cells, `12:45` 41). Rows and text are centred on the window's middle, `gap` points between cells (by default as wide as fits, at most 44), each cell `layers` fish stacked a little apart and at different depths so strokes read solid (default 3, 1 to 4); points keep their places, one fish each. `at` moves the figure's middle to a point, or `around` (a fish's key) makes it follow that fish. `spin` turns it about its middle, degrees a second (a ring of points spun round a visitor is what a legend's arrival does). It holds `hold` seconds, the swim there counted (default 20), then the fish swim free; a new figure replaces the last, and `release: true`, given alone, lets go now. With more places than school fish, display fish of the school's looks rise from the depth to fill them (swim in from the edges for a figure `around` a fish; 240 at most), never caught or saved, and sink back or swim off when it lets go; with more fish than places, the farthest keep clear of the figure. In focus mode no figure forms and one held lets go; the fish a figure is around takes no place in it, and a figure round a fish lets go when that fish leaves or is chased. Answers the places, how many fish will take one (the school's and the display fish brought) and the figure's middle as it starts.)~",
       R"~({"type":"object","properties":{"points":{"type":"array","maxItems":500,"items":{"type":"array","items":{"type":"number"},"minItems":2,"maxItems":2},"description":"[x, y] in window points"},"rows":{"type":"array","items":{"type":"string"},"description":"a bitmap, top row first: # a fish, . none"},"text":{"type":"string","description":"A to Z, 0 to 9, space and : . ! ? -"},"gap":{"type":"number","minimum":1,"maximum":200,"description":"points between cells of rows or text"},"layers":{"type":"integer","minimum":1,"maximum":4,"default":3,"description":"fish stacked in each cell of rows or text"},"at":{"type":"array","items":{"type":"number"},"minItems":2,"maxItems":2,"description":"the figure's middle, [x, y] in window points"},"around":{"type":"string","description":"a fish's key: the figure's middle follows it"},"spin":{"type":"number","minimum":-360,"maximum":360,"default":0,"description":"degrees a second, positive clockwise"},"hold":{"type":"number","minimum":1,"maximum":600,"default":20,"description":"seconds"},"release":{"type":"boolean","description":"true alone: let go of the figure now"}}})~",
       arrange_fish, ToolTier::Admin},
  }};
  // The span points into the static array, so it and the row pointers taken from it stay good
  // until the program ends. That is why LinkState can keep the span without owning the rows.
  return table;
}

// Walks the rows from the first. The pointer it gives back leads into the caller's own rows and
// lasts as long as they do; an empty table finds nothing.
const LinkTool* find_link_tool(std::span<const LinkTool> tools, std::string_view name) {
  // The loop takes references because the address of the match is returned: a copy of the row
  // would be gone once the loop ends.
  for (const LinkTool& tool : tools) {
    // The whole name has to match, with no folding of case and no prefixes: neither "get" nor
    // "Get_fish" finds get_fish. If two rows shared a name, the earlier would hide the later.
    if (tool.name == name) return &tool;
  }
  // An unknown name is an ordinary outcome, so a caller tests for null before it reads the handler
  // or the tier.
  return nullptr;
}

}  // namespace kelvane
