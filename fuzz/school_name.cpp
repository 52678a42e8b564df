// School names as the player types them in the editor: each line of the input is a name typed when
// saving the own school, cleaned as the editor cleans it (or the next free "School n"), kept in the
// settings through `write_school_lines` and read back: the same schools under the same names, and a
// cleaned name only letters, digits, "-" and inner spaces, at most 24.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "school/schools.h"
#include "settings/settings.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AquariumIds ids = settings_aquarium_ids();
  static const std::vector<SchoolMember> fish = read_member_list("blue-tang:2,sergeant-major:3");
  fuzz::check(!fish.empty(), "the fixed school names no species");
  Settings settings;
  settings.school_mine = fish;
  std::string_view rest = fuzz::as_text(data, size);
  while (!rest.empty() && settings.school_saved.size() < max_saved_schools) {
    const std::size_t feed = rest.find('\n');
    const std::string_view typed = rest.substr(0, feed);
    rest = feed == std::string_view::npos ? std::string_view{} : rest.substr(feed + 1);
    std::string name = clean_school_name(typed);
    fuzz::check(name.size() <= max_saved_name, "a cleaned name is over 24 characters");
    fuzz::check(clean_school_name(name) == name, "a cleaned name cleans again to another");
    for (const char c : name)
      fuzz::check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == ' ',
                  "a cleaned name holds another character");
    fuzz::check(name.empty() || (name.front() != ' ' && name.back() != ' '), "a cleaned name keeps an outer space");
    if (name.empty()) name = next_school_name(settings.school_saved);
    settings.school_saved.push_back({name, fish});
  }
  const std::string lines = write_school_lines(settings.school_mine, settings.school_saved);
  for (const SavedSchool& school : settings.school_saved)
    fuzz::check(lines.find("school_saved=" + school.name + "|") != std::string::npos, "a school's line is missing");
  const Settings back = parse_settings(settings_text(settings, ids), ids);
  fuzz::check(back.school_saved == settings.school_saved, "saved schools read back different");
  fuzz::check(back.school_mine == settings.school_mine, "the own school reads back different");
  return 0;
}
