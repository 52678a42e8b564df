#include "record/fish_lines.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json_text.h"
#include "catch/catch_step.h"
#include "school/fish_scale.h"
#include "school/focus.h"
#include "school/pose.h"
#include "school/show_starts.h"
#include "school/shows.h"
#include "school/world.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

void append_key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\":";
}

void append_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void append_pair(std::string& out, Vec2 value, int decimals) {
  out += '[';
  append_fixed(out, value.x, decimals);
  out += ',';
  append_fixed(out, value.y, decimals);
  out += ']';
}

// The catch of a wild visitor: its ice (frost), the darts it made free of the frost, whether it
// freezes (chase), braces or escapes (a dart, a final run, and its flash and landing), and its
// last struggle, final run, spent state and rattle.
void append_chase(std::string& out, const World& world, float rattle) {
  if (!world.catch_) return;
  const Catch& c = *world.catch_;
  const PhaseCode phase = c.phase.code;
  out += ",\"chase\":{\"ice\":";
  append_fixed(out, c.frost, 2);
  out += fmt::format(",\"escapes\":{},\"phase\":", c.darts_made);
  json_escape(out, phase == PhaseCode::Chase ? "freezing" : phase == PhaseCode::Brace ? "bracing" : "escaping");
  out += ",\"struggling\":";
  append_bool(out, in_last_struggle(c));
  out += ",\"run\":";
  append_bool(out, phase == PhaseCode::FinalRun);
  out += ",\"spent\":";
  append_bool(out, c.spent);
  out += ",\"rattle\":";
  append_fixed(out, rattle, 2);
  out += '}';
}

std::string_view shape_word(std::uint32_t kind) {
  switch (kind) {
    case 0: return "line";
    case 1: return "ball";
    default: return "vee";
  }
}

// The formations the school's groups hold, as far as the running shows let them show.
void append_shapes(std::string& out, const World& world) {
  const std::vector<FormationRow> rows = formation_rows(world);
  if (rows.empty()) return;
  out += ',';
  append_key(out, "shapes");
  out += '[';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    out += '{';
    append_key(out, "home");
    json_escape(out, rows[i].group);
    out += ',';
    append_key(out, "shape");
    json_escape(out, shape_word(rows[i].kind));
    out += ',';
    append_key(out, "w");
    append_fixed(out, rows[i].weight, 2);
    out += '}';
  }
  out += ']';
}

// How hard the school holds its figure: eased in over its first 1.5 s and out with its grip.
void append_figure(std::string& out, const World& world) {
  if (!world.arrangement) return;
  out += ',';
  append_key(out, "figure");
  append_fixed(out, show_envelopes(world).arrangement, 2);
}

void append_murmur(std::string& out, const World& world) {
  if (!world.murmuration) return;
  out += ',';
  append_key(out, "murmur");
  append_fixed(out, world.murmuration->elapsed, 2);
}

// The frost of the held fish: the chase's ice while it is the chase's fish, else its focus level.
void append_held(std::string& out, const World& world) {
  if (!world.held_key) return;
  const Fish* fish = find_fish(world, *world.held_key);
  const FocusEntry* entry = fish ? focus_entry(world.tracker, fish->id) : nullptr;
  const bool chased = world.catch_ && world.catch_->key == *world.held_key;
  out += ',';
  append_key(out, "held");
  out += '{';
  append_key(out, "key");
  json_escape(out, *world.held_key);
  out += ',';
  append_key(out, "frost");
  append_fixed(out, chased ? world.catch_->frost : entry ? entry->level : 0.0f, 2);
  out += '}';
}

void append_fish(std::string& out, const World& world, const Fish& fish) {
  const float scale = fish_display_scale(world, fish);
  const float pitch = fish_pose_at(fish.motion, scale, species_long_flags()[std::min<std::uint64_t>(fish.species, species_count - 1)]).pitch;
  out += '{';
  append_key(out, "key");
  json_escape(out, fish.key);
  out += ",\"x\":";
  append_fixed(out, fish.pos.x, 2);
  out += ",\"y\":";
  append_fixed(out, fish.pos.y, 2);
  out += ",\"h\":";
  append_fixed(out, fish.heading, 4);
  out += ",\"herder\":";
  append_bool(out, fish.herder);
  out += fmt::format(",\"palette\":{}", fish.palette);
  out += ",\"alpha\":";
  append_fixed(out, fish.presence, 2);
  out += ",\"yaw\":";
  append_fixed(out, fish.motion.yaw, 4);
  out += ",\"pitch\":";
  append_fixed(out, pitch, 4);
  out += ",\"scale\":";
  append_fixed(out, scale, 2);
  out += ",\"leaving\":";
  append_bool(out, fish.leaving);
  out += '}';
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
  // {fmt} prints the exact binary value correctly rounded, so an exact tie goes to the even digit,
  // and it keeps the sign of a value that rounds to zero.
  // fmt::format is the library's compiled formatter; format_to into a string would build all of it
  // into this unit.
  out += fmt::format("{:.{}f}", value, decimals);
}

void append_fish_line(std::string& out, const FishLine& line, const World& world) {
  out += fmt::format("{{\"f\":{},\"t\":", line.frame);
  append_fixed(out, line.seconds, 2);
  if (line.title) {
    out += ",\"title\":";
    json_escape(out, *line.title);
  }
  if (line.cursor) {
    out += ",\"cursor\":";
    append_pair(out, *line.cursor, 2);
  }
  append_chase(out, world, line.rattle);
  append_shapes(out, world);
  append_murmur(out, world);
  append_figure(out, world);
  append_held(out, world);
  out += ",\"fish\":[";
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    if (i > 0) out += ',';
    append_fish(out, world, world.fish[i]);
  }
  out += "],\"size\":";
  append_pair(out, {world.width, world.height}, 0);
  out += "}\n";
}

}  // namespace kelvane
