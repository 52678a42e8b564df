/*
 * Parses the JSON lines a game run writes into shared, read-only records, then searches them for
 * tests. Session lines come from every .jsonl file under sessions, perf lines from one given file,
 * and both end up as RecordLine. The waiting functions keep no position of their own: each try
 * reads the files again from the start and applies the same search.
 */
#include "window/record_lines.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "temp_folder.h"
#include "window/perf_lines.h"
#include "window/x_display.h"

namespace kelvane::test {

struct RecordLine::Parsed {
  nlohmann::json json;
};

bool RecordLine::is_object() const { return parsed_->json.is_object(); }
std::string RecordLine::value(const std::string& key, const char* fallback) const {
  return parsed_->json.value(key, fallback);
}
std::string RecordLine::value(const std::string& key, const std::string& fallback) const {
  return parsed_->json.value(key, fallback);
}
int RecordLine::value(const std::string& key, int fallback) const { return parsed_->json.value(key, fallback); }
bool RecordLine::value(const std::string& key, bool fallback) const { return parsed_->json.value(key, fallback); }
std::string RecordLine::dump() const { return parsed_->json.dump(); }

namespace {

// The JSON type counts in the comparison: true does not equal 1, though the whole number 2 equals
// 2.0.
nlohmann::json as_json(const RecordValue& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value.value);
}

RecordLine record_line(nlohmann::json json) {
  return RecordLine(std::make_shared<const RecordLine::Parsed>(RecordLine::Parsed{std::move(json)}));
}

// The order of the checks matters: value() throws on a line that is no object, such as a torn one,
// and [] on a const object needs the key to be there.
bool holds(const RecordLine& record, const std::string& kind, const std::string& field, const nlohmann::json& value) {
  const nlohmann::json& line = record.parsed().json;
  return line.is_object() && line.value("k", "") == kind && line.contains(field) && line[field] == value;
}

}  // namespace

// Lines keep their order within a file, but the files come in whatever order the directory gives
// them. Torn lines stay in the list, so callers check is_object() before reading a field.
std::vector<RecordLine> record_lines(const std::filesystem::path& data) {
  std::vector<RecordLine> lines;
  if (!std::filesystem::exists(data / "sessions")) return lines;
  for (const auto& entry : std::filesystem::directory_iterator(data / "sessions")) {
    if (entry.path().extension() != ".jsonl") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(record_line(nlohmann::json::parse(line, nullptr, false)));
  }
  return lines;
}

std::vector<std::string> clicks_did_at(const std::filesystem::path& data, int x, int y) {
  std::vector<std::string> did;
  for (const auto& line : record_lines(data))
    if (line.is_object() && line.value("k", "") == "click" && line.value("x", -1) == x && line.value("y", -1) == y)
      did.push_back(line.value("did", ""));
  return did;
}

bool has_event(const std::vector<RecordLine>& lines, const std::string& kind, const std::string& field,
               const RecordValue& value) {
  const nlohmann::json wanted = as_json(value);
  for (const auto& line : lines)
    if (holds(line, kind, field, wanted)) return true;
  return false;
}

int count_events(const std::vector<RecordLine>& lines, const std::string& kind, const std::string& field,
                 const RecordValue& value) {
  const nlohmann::json wanted = as_json(value);
  int n = 0;
  for (const auto& line : lines)
    if (holds(line, kind, field, wanted)) ++n;
  return n;
}

// The count covers the whole record, earlier events included: to wait for one more after 2
// matches, pass 3 as times.
bool record_comes(const std::filesystem::path& data, const std::string& kind, const std::string& field,
                  const RecordValue& value, int times, std::chrono::milliseconds limit) {
  return comes_within([&] { return count_events(record_lines(data), kind, field, value) >= times; }, limit);
}

std::vector<RecordLine> perf_lines(const std::filesystem::path& file) {
  std::vector<RecordLine> lines;
  const std::string text = file_bytes(file);
  std::size_t at = 0;
  // Only text ended by a newline is parsed, so a last line still being written waits for a later
  // read.
  for (std::size_t end = text.find('\n'); end != std::string::npos; at = end + 1, end = text.find('\n', at)) {
    nlohmann::json line = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
    if (line.is_object()) lines.push_back(record_line(std::move(line)));
  }
  return lines;
}

// A line without frames counts as 0 frames. With after 2 and a match at index 3, seen becomes 4,
// ready to pass as the next after; without a match it is left alone.
bool perf_line_comes(const std::filesystem::path& file, std::size_t after, bool with_frames, std::size_t* seen,
                     std::chrono::milliseconds limit) {
  return comes_within(
      [&] {
        const std::vector<RecordLine> lines = perf_lines(file);
        for (std::size_t i = after; i < lines.size(); ++i) {
          if ((lines[i].value("frames", 0) > 0) == with_frames) {
            if (seen) *seen = i + 1;
            return true;
          }
        }
        return false;
      },
      limit, std::chrono::milliseconds(200));
}

}  // namespace kelvane::test
