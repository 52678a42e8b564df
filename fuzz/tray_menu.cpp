// What the tray host's calls on the session bus read of the tray menu: the menu ids, property names
// and events of GetLayout, GetGroupProperties, GetProperty, Event and EventGroup, between changes
// the game makes to labels, enabled states and check marks. Only a click on an enabled item chooses
// it, and a row shows only its kind's properties, only those asked for. Input: a script of calls,
// each a byte saying which, then its numbers (4 bytes each) and texts (a length byte, then the text,
// cut at a NUL as the bus's strings are).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/tray_menu.h"

using namespace kelvane;

namespace {

class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t number() {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = n << 8 | byte();
    // Mostly the menu's own ids, now and then any number.
    return (n & 0x80000000u) ? std::int32_t(n) : std::int32_t(n % 20);
  }
  std::string text() {
    const std::size_t length = std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    out.resize(std::strlen(out.c_str()));
    return out;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out(byte() % 5);
    for (std::string& t : out) t = text();
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::vector<TrayItemSpec> menu_items() {
  std::vector<TrayItemSpec> items;
  for (const char* id : {"open", "aquarium", "collection", "settings"}) items.push_back({id, id});
  for (const char* id : {"through", "above", "transparent"}) items.push_back({id, id, std::string(id) == "through", true});
  items.push_back({"focus25", "Focus 25 min", true});
  items.push_back({"focus50", "Focus 50 min"});
  items.push_back({"focusstop", "Stop timer", false, false, false});
  items.push_back({"release", "Let visitors in", false, false, false});
  items.push_back({"front", "Bring aquarium to front", true});
  items.push_back({"quit", "Exit Kelvane", true});
  return items;
}

void check_properties(const TrayRow* row, const std::vector<std::string>& asked) {
  const std::vector<std::string_view> names(asked.begin(), asked.end());
  for (const auto& [name, value] : tray_properties(row, names)) {
    if (!names.empty()) fuzz::check(std::ranges::find(names, name) != names.end(), "a property not asked for");
    if (name == "label") fuzz::check(row && !row->separator, "a label on a separator or the root");
    if (name == "toggle-state") {
      fuzz::check(row && row->check, "a check state on a row that is not a check item");
      fuzz::check(std::get<std::int32_t>(value) == (row->checked ? 1 : 0), "a check state other than the row's");
    }
    if (row) fuzz::check(tray_property(row, name) == value, "a property read alone differs");
  }
}

void check_chosen(const TrayRows& menu, std::int32_t id, const std::string& event) {
  const std::optional<std::string> chosen = tray_chosen(menu.rows, id, event);
  if (!chosen) return;
  const TrayRow* row = tray_row(menu.rows, id);
  fuzz::check(event == "clicked" && row && !row->separator && row->enabled && *chosen == row->id,
              "an event chose what was not clicked or is not enabled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<TrayItemSpec> items = menu_items();
  TrayRows menu = tray_rows(items);
  fuzz::check(menu.item_rows.size() == items.size(), "an item without its row");
  Script script(data, size);
  for (int calls = 0; !script.done() && calls < 64; ++calls) {
    switch (script.byte() % 8) {
      case 0: {  // GetLayout: the parent and, from the root, its children
        const std::int32_t parent = script.number();
        const bool children = script.number() != 0;
        const std::vector<std::string> names = script.texts();
        if (parent != 0 && !tray_row(menu.rows, parent)) break;
        check_properties(tray_row(menu.rows, parent), names);
        if (parent == 0 && children)
          for (const TrayRow& row : menu.rows) check_properties(&row, names);
        break;
      }
      case 1: {  // GetGroupProperties
        std::vector<std::int32_t> ids(script.byte() % 6);
        for (std::int32_t& id : ids) id = script.number();
        const std::vector<std::string> names = script.texts();
        for (const std::int32_t id : ids)
          if (id == 0 || tray_row(menu.rows, id)) check_properties(tray_row(menu.rows, id), names);
        break;
      }
      case 2: {  // GetProperty
        const std::int32_t id = script.number();
        const std::string name = script.text();
        const std::optional<TrayValue> value = tray_property(tray_row(menu.rows, id), name);
        if (value && name != "visible") fuzz::check(tray_row(menu.rows, id) != nullptr, "the root has a property");
        break;
      }
      case 3: {  // Event
        const std::int32_t id = script.number();
        check_chosen(menu, id, script.text());
        break;
      }
      case 4: {  // EventGroup
        for (int n = script.byte() % 4; n > 0; --n) {
          const std::int32_t id = script.number();
          check_chosen(menu, id, script.text());
        }
        break;
      }
      default: {  // the game changes an item: enabled, label or check mark
        const std::size_t item = script.byte();
        const std::uint8_t what = script.byte();
        const std::string label = script.text();
        if (item >= menu.item_rows.size()) break;
        TrayRow& row = menu.rows[menu.item_rows[item]];
        if (what % 3 == 0) row.enabled = !row.enabled;
        else if (what % 3 == 1) row.label = label;
        else row.checked = !row.checked;
        break;
      }
    }
  }
  return 0;
}
