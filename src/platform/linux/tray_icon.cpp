/*
 * Puts a tray icon and its menu on the user's session bus through sd-bus, as two objects: the icon
 * itself and a menu tree that the tray host reads and clicks. make_tray_icon opens the bus, takes
 * a name for this process, builds the icon and attaches both objects before a BusThread gets the
 * connection. Setters on the caller's thread edit the rows or the status under a mutex, note what
 * changed and wake that thread, which sends the signals. Calls from the host are answered on the
 * bus thread from the same rows, and a chosen item is reported through the handler given at
 * creation.
 */
#include "platform/tray_icon.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/linux/bus_thread.h"
#include "platform/tray_menu.h"

namespace kelvane {

namespace {

constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* item_interface = "org.kde.StatusNotifierItem";
constexpr const char* menu_path = "/MenuBar";
constexpr const char* menu_interface = "com.canonical.dbusmenu";
constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";

// The names a host asks for, none meaning every one.
std::vector<std::string_view> names_of(char** names) {
  // The views point into the strings of `names`, so they hold only as long as that array does. A
  // null array and an empty one both give an empty list.
  std::vector<std::string_view> out;
  for (char** n = names; n && *n; ++n) out.emplace_back(*n);
  return out;
}

// Writes one value as a variant: for "v", sd-bus takes the next argument as the type inside it and
// then the value, so true goes out as "v", "b", 1.
int append_value(sd_bus_message* m, const char* container, const TrayValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    // A string_view need not end in a zero byte, which sd-bus relies on, so the text is copied
    // first.
    const std::string owned(*text);
    return sd_bus_message_append(m, container, "s", owned.c_str());
  }
  if (const auto* flag = std::get_if<bool>(&value)) return sd_bus_message_append(m, container, "b", int(*flag));
  return sd_bus_message_append(m, container, "i", std::get<std::int32_t>(value));
}

// Writes the a{sv} dictionary of one row, limited to `names` when there are any. `r` carries the
// first failure: once it is negative the later steps are skipped, and the half-built message is
// left for the caller to drop.
int append_props(sd_bus_message* m, const TrayRow* row, char** names) {
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  const std::vector<std::string_view> wanted = names_of(names);
  for (const auto& [name, value] : tray_properties(row, wanted)) {
    if (r < 0) break;
    r = sd_bus_message_open_container(m, 'e', "sv");
    const std::string key(name);
    if (r >= 0) r = sd_bus_message_append(m, "s", key.c_str());
    if (r >= 0) r = append_value(m, "v", value);
    if (r >= 0) r = sd_bus_message_close_container(m);
  }
  if (r < 0) return r;
  return sd_bus_message_close_container(m);
}

// Menu ids are row indexes plus one and 0 is the menu's root, so row 0 is id 1. The object's
// address is handed to sd-bus and to the thread as callback data, so it must stay put while they
// can still call it.
class BusTrayIcon final : public TrayIcon {
 public:
  BusTrayIcon(const TrayIconAsk& ask, TrayChosen chosen, std::string name)
      : id_(ask.id),
        tooltip_(ask.tooltip),
        pictures_(ask.pictures),
        chosen_(std::move(chosen)),
        name_(std::move(name)) {
    TrayRows made = tray_rows(ask.items);
    // Both lists are filled once, here. Later calls edit rows in place but never add, remove or
    // reorder them, so a menu id or an item index keeps its meaning.
    rows_ = std::move(made.rows);
    item_rows_ = std::move(made.item_rows);
  }
  // Callbacks on the bus thread reach the fields through `this`, so the thread goes first, while
  // all of them are still alive.
  ~BusTrayIcon() override { thread_.reset(); }

  // Done on the caller's thread, so a failure is the caller's to say.
  int attach(sd_bus* bus) {
    // No slot is asked for, so sd-bus ties the registration to the life of the bus. `this` comes
    // back as `self` in the static callbacks.
    int r = sd_bus_add_object_vtable(bus, nullptr, item_path, item_interface, item_vtable, this);
    if (r < 0) return r;
    r = sd_bus_add_object_vtable(bus, nullptr, menu_path, menu_interface, menu_vtable, this);
    if (r < 0) return r;
    // The thread comes last: an sd-bus connection must not be used by two threads at once, so both
    // objects are added before another thread starts on it.
    thread_ = std::make_unique<BusThread>(
        bus, "kelvane-tray", [this](sd_bus* b) { start(b); }, [this](sd_bus* b) { send_changes(b); });
    return 0;
  }

  void set_enabled(std::size_t item, bool enabled) override {
    change(item, [&](TrayRow& row) { row.enabled = enabled; });
  }
  void set_label(std::size_t item, std::string_view label) override {
    change(item, [&](TrayRow& row) { row.label = std::string(label); });
  }
  void set_checked(std::size_t item, bool checked) override {
    change(item, [&](TrayRow& row) { row.checked = checked; });
  }
  void set_passive(bool passive) override {
    {
      std::lock_guard lock(mutex_);
      // Setting the present state again is no change: no signal is sent and the thread is not
      // woken.
      if (passive_ == passive) return;
      passive_ = passive;
      status_changed_ = true;
    }
    // Woken after the lock is released, so the bus thread does not start only to block on the
    // mutex.
    if (thread_) thread_->wake();
  }

 private:
  template <class F>
  void change(std::size_t item, F&& edit) {
    // `item` counts the items as they were asked for, and an index past the end is ignored.
    // item_rows_ is fixed after construction, so it can be read before the lock is taken.
    if (item >= item_rows_.size()) return;
    {
      std::lock_guard lock(mutex_);
      edit(rows_[item_rows_[item]]);
      // Kept as a menu id: an item sitting in row 3 adds id 4. The set holds one entry however
      // often a row is edited before the thread sends.
      changed_.insert(std::int32_t(item_rows_[item] + 1));
    }
    if (thread_) thread_->wake();
  }

  const TrayRow* row_of(std::int32_t menu_id) const { return tray_row(rows_, menu_id); }

  void start(sd_bus* bus) {
    // arg0 narrows the rule to the watcher's name; without it, every client joining or leaving the
    // bus would reach the callback. The rule goes in before the first registration, so a watcher
    // that starts in between is not missed.
    const std::string rule = fmt::format(
        "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='{}'",
        watcher_name);
    (void)sd_bus_add_match(bus, nullptr, rule.c_str(), on_watcher_owner, this);
    register_with_watcher(bus);
  }

  // Asynchronous, so the bus thread can go on answering the host's questions about the icon while
  // the watcher's reply is on its way to on_registered.
  void register_with_watcher(sd_bus* bus) {
    (void)sd_bus_call_method_async(bus, nullptr, watcher_name, "/StatusNotifierWatcher", watcher_name,
                                   "RegisterStatusNotifierItem", on_registered, this, "s", name_.c_str());
  }

  static int on_registered(sd_bus_message* reply, void* self, sd_bus_error*) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    // Success needs nothing more. Only the first failure is printed, since registration is tried
    // again whenever a watcher appears and the same line could otherwise repeat.
    if (!sd_bus_message_is_method_error(reply, nullptr) || icon->told_no_host_) return 0;
    icon->told_no_host_ = true;
    const sd_bus_error* error = sd_bus_message_get_error(reply);
    write_program_line(fmt::format("no tray icon: no tray host on the session bus ({})",
                                   error && error->message ? error->message : "no answer"));
    return 0;
  }

  static int on_watcher_owner(sd_bus_message* m, void* self, sd_bus_error*) {
    const char* name = nullptr;
    const char* old_owner = nullptr;
    const char* new_owner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    // The new owner is an empty string when the watcher leaves the bus, and then there is nobody
    // to register with. A watcher that has just started knows nothing of this icon, so it is told
    // again.
    if (new_owner && *new_owner) static_cast<BusTrayIcon*>(self)->register_with_watcher(sd_bus_message_get_bus(m));
    return 0;
  }

  // Sends the latest state, not each step to it: passive set and unset again before this runs
  // gives one NewStatus saying "Active". The lock is held throughout because the rows are read
  // while the message is built.
  void send_changes(sd_bus* bus) {
    std::lock_guard lock(mutex_);
    if (status_changed_) {
      status_changed_ = false;
      (void)sd_bus_emit_signal(bus, item_path, item_interface, "NewStatus", "s", status());
    }
    if (changed_.empty()) return;
    sd_bus_message* m = nullptr;
    if (sd_bus_message_new_signal(bus, &m, menu_path, menu_interface, "ItemsPropertiesUpdated") >= 0) {
      int r = sd_bus_message_open_container(m, 'a', "(ia{sv})");
      for (const std::int32_t id : changed_) {
        if (r >= 0) r = sd_bus_message_open_container(m, 'r', "ia{sv}");
        if (r >= 0) r = sd_bus_message_append(m, "i", id);
        // No names are passed, so the whole row is written and the setters need not record which
        // property they touched.
        if (r >= 0) r = append_props(m, row_of(id), nullptr);
        if (r >= 0) r = sd_bus_message_close_container(m);
      }
      if (r >= 0) r = sd_bus_message_close_container(m);
      // The signal's second array is for removed properties. None are ever removed, but the
      // signature needs the array, so it goes out empty.
      if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(ias)");
      if (r >= 0) r = sd_bus_message_close_container(m);
      if (r >= 0) (void)sd_bus_send(bus, m, nullptr);
    }
    sd_bus_message_unref(m);
    // Cleared even when the signal could not be built or sent, so a failed update is not tried
    // again.
    changed_.clear();
  }

  // Reads passive_, so the caller must hold the mutex.
  const char* status() const { return passive_ ? "Passive" : "Active"; }

  // --- the item
  static int get_text(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void* self,
                      sd_bus_error*) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    // Needed for Status, which set_passive can change; id_ and tooltip_ stay as they were made.
    std::lock_guard lock(icon->mutex_);
    if (std::strcmp(property, "Id") == 0) return sd_bus_message_append(reply, "s", icon->id_.c_str());
    if (std::strcmp(property, "Title") == 0) return sd_bus_message_append(reply, "s", icon->tooltip_.c_str());
    if (std::strcmp(property, "Status") == 0) return sd_bus_message_append(reply, "s", icon->status());
    if (std::strcmp(property, "Category") == 0) return sd_bus_message_append(reply, "s", "ApplicationStatus");
    // IconName, OverlayIconName and AttentionIconName end here. With no theme name to go by, the
    // host is left with the picture from IconPixmap.
    return sd_bus_message_append(reply, "s", "");
  }

  // Writes an a(iiay) array of width, height and pixel bytes. An empty list gives an empty array,
  // which get_tooltip uses for its picture field.
  static int append_pixmaps(sd_bus_message* m, const std::vector<IconPicture>& pictures) {
    int r = sd_bus_message_open_container(m, 'a', "(iiay)");
    for (const IconPicture& picture : pictures) {
      // Each pixel ARGB in network byte order.
      std::vector<std::uint8_t> bytes;
      bytes.reserve(picture.argb.size() * 4);
      // The shifts take the high byte first whatever the machine's own byte order: 0xFF102030
      // becomes FF 10 20 30.
      for (const std::uint32_t p : picture.argb)
        for (const int shift : {24, 16, 8, 0}) bytes.push_back(std::uint8_t(p >> shift));
      if (r >= 0) r = sd_bus_message_open_container(m, 'r', "iiay");
      if (r >= 0) r = sd_bus_message_append(m, "ii", std::int32_t(picture.width), std::int32_t(picture.height));
      if (r >= 0) r = sd_bus_message_append_array(m, 'y', bytes.data(), bytes.size());
      if (r >= 0) r = sd_bus_message_close_container(m);
    }
    if (r < 0) return r;
    return sd_bus_message_close_container(m);
  }

  static int get_pixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* self,
                        sd_bus_error*) {
    // Read without the lock, as the pictures never change after construction.
    return append_pixmaps(reply, static_cast<BusTrayIcon*>(self)->pictures_);
  }

  static int get_tooltip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* self,
                         sd_bus_error*) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    // The four fields are icon name, pictures, title and text; only the title is filled, from
    // tooltip_.
    int r = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
    if (r >= 0) r = sd_bus_message_append(reply, "s", "");
    if (r >= 0) r = append_pixmaps(reply, {});
    if (r >= 0) r = sd_bus_message_append(reply, "ss", icon->tooltip_.c_str(), "");
    if (r < 0) return r;
    return sd_bus_message_close_container(reply);
  }

  static int get_menu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "o", menu_path);
  }

  static int get_true(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 1);
  }

  static int get_window_id(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                           sd_bus_error*) {
    return sd_bus_message_append(reply, "i", std::int32_t(0));
  }

  // The menu opens from the icon itself (ItemIsMenu); clicks on the icon ask nothing more.
  static int ignore_call(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }

  // --- the menu
  static int get_version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                         sd_bus_error*) {
    return sd_bus_message_append(reply, "u", std::uint32_t(3));
  }
  static int get_menu_text(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply, void*,
                           sd_bus_error*) {
    if (std::strcmp(property, "TextDirection") == 0) return sd_bus_message_append(reply, "s", "ltr");
    return sd_bus_message_append(reply, "s", "normal");
  }
  static int get_theme_path(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                            sd_bus_error*) {
    // Only the end marker, so the reply is an empty array.
    char* none[] = {nullptr};
    return sd_bus_message_append_strv(reply, none);
  }

  // Writes one (ia{sv}av) node. The menu is one level deep: the recursion passes false, so a row's
  // own child array is empty. With three rows, the root lists ids 1, 2 and 3.
  int append_node(sd_bus_message* m, std::int32_t id, bool with_children, char** names) const {
    int r = sd_bus_message_open_container(m, 'r', "ia{sv}av");
    if (r >= 0) r = sd_bus_message_append(m, "i", id);
    if (r >= 0) r = append_props(m, row_of(id), names);
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "v");
    if (with_children) {
      for (std::size_t i = 0; i < rows_.size() && r >= 0; ++i) {
        // The child array holds variants, so each node is wrapped in one that names its signature.
        r = sd_bus_message_open_container(m, 'v', "(ia{sv}av)");
        if (r >= 0) r = append_node(m, std::int32_t(i + 1), false, names);
        if (r >= 0) r = sd_bus_message_close_container(m);
      }
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r < 0) return r;
    return sd_bus_message_close_container(m);
  }

  // sd_bus_error_set returns a negative errno, so a handler can return this result directly and
  // sd-bus answers the caller with the error.
  static int unknown_id(sd_bus_error* error) {
    return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "No such menu item");
  }

  static int get_layout(sd_bus_message* m, void* self, sd_bus_error* error) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    std::int32_t parent = 0;
    std::int32_t depth = 0;
    char** names = nullptr;
    int r = sd_bus_message_read(m, "ii", &parent, &depth);
    if (r >= 0) r = sd_bus_message_read_strv(m, &names);
    if (r < 0) return r;
    std::lock_guard lock(icon->mutex_);
    sd_bus_message* reply = nullptr;
    if (parent != 0 && !icon->row_of(parent)) r = unknown_id(error);
    if (r >= 0) r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_append(reply, "u", icon->revision_);
    // Any depth but 0, -1 included, gives the root its rows, as there is no deeper level to cut
    // off. A row asked for as the parent comes back alone.
    if (r >= 0) r = icon->append_node(reply, parent, parent == 0 && depth != 0, names);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    // sd_bus_message_read_strv allocated the array and each string, and both are the handler's to
    // free. An unknown parent passes through here too, since it only sets `r` instead of
    // returning.
    for (char** n = names; n && *n; ++n) std::free(*n);
    std::free(names);
    return r;
  }

  static int get_group_properties(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    const void* data = nullptr;
    std::size_t size = 0;
    char** names = nullptr;
    int r = sd_bus_message_read_array(m, 'i', &data, &size);
    if (r >= 0) r = sd_bus_message_read_strv(m, &names);
    if (r < 0) return r;
    // `size` counts bytes, so 12 bytes are three ids. They are copied out of the message because
    // the list may be filled in below.
    std::vector<std::int32_t> ids(size / sizeof(std::int32_t));
    if (!ids.empty()) std::memcpy(ids.data(), data, ids.size() * sizeof(std::int32_t));
    std::lock_guard lock(icon->mutex_);
    // An empty list asks for all rows; the root is not added.
    if (ids.empty())
      for (std::size_t i = 0; i < icon->rows_.size(); ++i) ids.push_back(std::int32_t(i + 1));
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
    for (const std::int32_t id : ids) {
      // An unknown id is left out instead of failing the whole call. Id 0 is the root and is let
      // through.
      if (id != 0 && !icon->row_of(id)) continue;
      if (r >= 0) r = sd_bus_message_open_container(reply, 'r', "ia{sv}");
      if (r >= 0) r = sd_bus_message_append(reply, "i", id);
      if (r >= 0) r = append_props(reply, icon->row_of(id), names);
      if (r >= 0) r = sd_bus_message_close_container(reply);
    }
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    for (char** n = names; n && *n; ++n) std::free(*n);
    std::free(names);
    return r;
  }

  static int get_property(sd_bus_message* m, void* self, sd_bus_error* error) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    std::int32_t id = 0;
    const char* name = nullptr;
    int r = sd_bus_message_read(m, "is", &id, &name);
    if (r < 0) return r;
    std::lock_guard lock(icon->mutex_);
    if (id != 0 && !icon->row_of(id)) return unknown_id(error);
    // A text value is a view that does not own its characters, so the lock stays held until
    // append_value has copied them into the reply.
    const std::optional<TrayValue> value = tray_property(icon->row_of(id), name);
    if (!value) return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "No such property");
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = append_value(reply, "v", *value);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
  }

  // The chosen item's id, or none; the handler runs without the lock.
  std::optional<std::string> clicked(std::int32_t id, const char* event) {
    // The handler may call a setter such as set_checked, which takes this same non-recursive
    // mutex; calling it with the lock held would deadlock. The id is returned as a copy, so it
    // outlives the lock.
    std::lock_guard lock(mutex_);
    return tray_chosen(rows_, id, event);
  }

  static int on_event(sd_bus_message* m, void* self, sd_bus_error* error) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    std::int32_t id = 0;
    const char* event = nullptr;
    const int r = sd_bus_message_read(m, "is", &id, &event);
    if (r < 0) return r;
    if (id != 0 && !icon->row_of(id)) return unknown_id(error);
    // The handler runs on the bus thread before the reply goes out, so a slow one holds up the
    // other answers on this connection.
    if (std::optional<std::string> chosen = icon->clicked(id, event)) icon->chosen_(*chosen);
    return sd_bus_reply_method_return(m, "");
  }

  static int on_event_group(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* icon = static_cast<BusTrayIcon*>(self);
    std::vector<std::int32_t> unknown;
    std::vector<std::string> chosen;
    int r = sd_bus_message_enter_container(m, 'a', "(isvu)");
    // Entering gives a positive number for each event and 0 at the end of the array, so a full
    // read leaves the loop with `r` at 0 and a failed one leaves it negative.
    while (r >= 0 && (r = sd_bus_message_enter_container(m, 'r', "isvu")) > 0) {
      std::int32_t id = 0;
      const char* event = nullptr;
      r = sd_bus_message_read(m, "is", &id, &event);
      // A container can only be left once it is read to its end, so the unused data and timestamp
      // are skipped.
      if (r >= 0) r = sd_bus_message_skip(m, "vu");
      if (r >= 0) r = sd_bus_message_exit_container(m);
      if (r < 0) break;
      if (id != 0 && !icon->row_of(id)) {
        unknown.push_back(id);
      } else if (std::optional<std::string> one = icon->clicked(id, event)) {
        chosen.push_back(std::move(*one));
      }
    }
    if (r < 0) return r;
    // Run only after the whole message has been read, so a malformed group fails before any choice
    // takes effect.
    for (const std::string& id : chosen) icon->chosen_(id);
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    // Only the ids that were not found go back: with rows 1 to 3 and events for 2 and 9, the reply
    // is [9].
    if (r >= 0) r = sd_bus_message_append_array(reply, 'i', unknown.data(), unknown.size() * sizeof(std::int32_t));
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
  }

  static int about_to_show(sd_bus_message* m, void*, sd_bus_error*) {
    // False tells the host that it need not fetch the layout again before showing the menu.
    return sd_bus_reply_method_return(m, "b", 0);
  }
  static int about_to_show_group(sd_bus_message* m, void*, sd_bus_error*) {
    // The zeros are array lengths, so both arrays go out empty.
    return sd_bus_reply_method_return(m, "aiai", 0, 0);
  }

  // sd-bus keeps a pointer to this table, so it must outlive the bus. Each signature has to match
  // what its callback reads and appends. CONST lets a host cache a value; Status goes without it
  // because set_passive changes it, and NewStatus announces that.
  static constexpr sd_bus_vtable item_vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("Category", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Id", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Title", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Status", "s", get_text, 0, 0),
      SD_BUS_PROPERTY("WindowId", "i", get_window_id, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconName", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconPixmap", "a(iiay)", get_pixmap, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("OverlayIconName", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("AttentionIconName", "s", get_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", get_tooltip, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("ItemIsMenu", "b", get_true, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Menu", "o", get_menu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_METHOD("ContextMenu", "ii", "", ignore_call, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Activate", "ii", "", ignore_call, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("SecondaryActivate", "ii", "", ignore_call, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Scroll", "is", "", ignore_call, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("NewTitle", "", 0),
      SD_BUS_SIGNAL("NewIcon", "", 0),
      SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
      SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
      SD_BUS_SIGNAL("NewToolTip", "", 0),
      SD_BUS_SIGNAL("NewStatus", "s", 0),
      SD_BUS_VTABLE_END,
  };

  static constexpr sd_bus_vtable menu_vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("Version", "u", get_version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("TextDirection", "s", get_menu_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("Status", "s", get_menu_text, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_PROPERTY("IconThemePath", "as", get_theme_path, 0, SD_BUS_VTABLE_PROPERTY_CONST),
      SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", get_layout, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", get_group_properties, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetProperty", "is", "v", get_property, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Event", "isvu", "", on_event, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", on_event_group, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("AboutToShow", "i", "b", about_to_show, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", about_to_show_group, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
      SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
      SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
      SD_BUS_VTABLE_END,
  };

  std::string id_;
  std::string tooltip_;
  std::vector<IconPicture> pictures_;
  TrayChosen chosen_;
  std::string name_;
  std::mutex mutex_;  // the rows and the status: read on the bus thread, changed on the caller's
  std::vector<TrayRow> rows_;
  std::vector<std::size_t> item_rows_;  // each asked item's row
  // Menu ids, not row indexes, waiting for send_changes. The mutex guards this set and the two
  // flags below.
  std::set<std::int32_t> changed_;
  bool passive_ = false;
  bool status_changed_ = false;
  std::uint32_t revision_ = 1;  // the layout never changes after it is made
  bool told_no_host_ = false;   // bus thread only
  // Declared last, so it is also the first field to be destroyed.
  std::unique_ptr<BusThread> thread_;
};

}  // namespace

Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& ask, TrayChosen chosen) {
  sd_bus* bus = nullptr;
  if (const int r = sd_bus_open_user(&bus); r < 0) {
    // sd-bus says "No medium found" when neither DBUS_SESSION_BUS_ADDRESS nor XDG_RUNTIME_DIR names one.
    if (r == -ENOMEDIUM) return fail("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    return fail("the session bus could not be reached ({})", std::strerror(-r));
  }
  // The process id keeps two running copies from asking for the same name.
  const std::string name = fmt::format("org.kde.StatusNotifierItem-{}-1", ::getpid());
  // With no flags, a name that another connection owns is an error, not a place in a queue. sd-bus
  // returns negative errno values, hence strerror(-r).
  if (const int r = sd_bus_request_name(bus, name.c_str(), 0); r < 0) {
    sd_bus_flush_close_unref(bus);
    return fail("the name {} could not be had on the session bus ({})", name, std::strerror(-r));
  }
  auto icon = std::make_unique<BusTrayIcon>(ask, std::move(chosen), name);
  // A failed attach has started no thread, so the connection is still this function's to close.
  if (const int r = icon->attach(bus); r < 0) {
    sd_bus_flush_close_unref(bus);
    return fail("the icon could not be put on the session bus ({})", std::strerror(-r));
  }
  return std::unique_ptr<TrayIcon>(std::move(icon));
}

}  // namespace kelvane
