/*
 * Fills the menu's school book from the options, appending the saved schools in the order they
 * were given.
 */
#include "scene/scene_schools.h"

#include "menu/pages/school_editor.h"

namespace kelvane {

void set_up_scene_schools(MenuState& menu, const SceneDescription& options) {
  SchoolBook& book = menu.school.book;
  for (const std::string& line : options.saved) append_saved_school_line(book.saved_schools, line);
  book.own_school = options.own;
}

}  // namespace kelvane
