#include "scene/scene_schools.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "menu/pages/school_editor.h"
#include "menu/text_box.h"

namespace kelvane {

void set_up_scene_schools(MenuState& menu, const SceneDescription& options) {
  SchoolBook& book = menu.school.book;
  for (const std::string& line : options.saved) append_saved_school_line(book.saved_schools, line);
  book.own_school = options.own;
  book.roster_counts = options.counts;
  if (options.edit) {
    if (*options.edit >= book.saved_schools.size()) {
      write_program_line(fmt::format("--edit {}: only {} saved school(s) (--saved)", *options.edit + 1,
                                     book.saved_schools.size()));
    } else {
      edit_saved_school(menu, *options.edit);
      if (!options.own.empty()) menu.school.compose.fish = options.own;
    }
  }
  if (options.save_name) {
    menu.school.compose.name_focus = true;
    append_plain_chars(menu.school.compose.name, *options.save_name, name_box_limit);
  }
}

}  // namespace kelvane
