#pragma once
// The game's session record in a data folder, read line by line. The lines are JSON, parsed in
// record_lines.cpp alone: a window test reads their fields through RecordLine, and so needs no
// nlohmann header of its own unless it builds JSON itself.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kelvane::test {

// A value a record line's field is compared with: a text, a whole number or a yes/no, each
// compared as the JSON value it makes.
struct RecordValue {
  RecordValue(const char* text) : value(std::string(text)) {}
  RecordValue(std::string text) : value(std::move(text)) {}
  RecordValue(int number) : value(std::int64_t{number}) {}
  RecordValue(bool yes) : value(yes) {}
  std::variant<std::string, std::int64_t, bool> value;
};

// One record line: its fields read as nlohmann's json reads them (a field missing gives the
// fallback; one of another type, or a line that is no object, throws).
class RecordLine {
 public:
  struct Parsed;
  explicit RecordLine(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}

  bool is_object() const;
  std::string value(const std::string& key, const char* fallback) const;
  std::string value(const std::string& key, const std::string& fallback) const;
  int value(const std::string& key, int fallback) const;
  bool value(const std::string& key, bool fallback) const;
  // The line as compact JSON, for a failing test's message.
  std::string dump() const;
  const Parsed& parsed() const { return *parsed_; }

 private:
  std::shared_ptr<const Parsed> parsed_;
};

// The game's session record lines in the data folder's sessions, parsed (a torn line as a discarded value).
std::vector<RecordLine> record_lines(const std::filesystem::path& data);

// What the game made of each click the record holds at (x, y) of the window ("pick", "other",
// "nothing", ...), in the record's order.
std::vector<std::string> clicks_did_at(const std::filesystem::path& data, int x, int y);

// Whether a record line of kind `kind` has `field` equal to `value`.
bool has_event(const std::vector<RecordLine>& lines, const std::string& kind, const std::string& field,
               const RecordValue& value);

// How many record lines of kind `kind` have `field` equal to `value`.
int count_events(const std::vector<RecordLine>& lines, const std::string& kind, const std::string& field,
                 const RecordValue& value);

// Whether the game's record in the data folder comes to hold at least `times` such lines: the
// game has taken in what the test sent and drawn the frame that shows it.
bool record_comes(const std::filesystem::path& data, const std::string& kind, const std::string& field,
                  const RecordValue& value, int times = 1, std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace kelvane::test
