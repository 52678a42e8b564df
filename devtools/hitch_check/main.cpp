// hitch_check: plays every action that writes a file or hashes a passcode in the real window, as a
// player does, and reads the session record's hitch lines against the times of those actions. See
// README.md.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include "catch/wild_pool.h"
#include "settings/settings.h"
#include "settings/settings_record.h"
#include "species/species_table.h"
#include "temp_folder.h"
#include "window/outbox_reports.h"
#include "window/record_lines.h"
#include "window/link_eyes.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvane;
using namespace kelvane::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long after an action a hitch is laid at its door: the game takes the input at its next turn
// (a frame, 33 ms at 30 fps, later on a quiet machine; several on a loaded one), a worker's answer
// is taken at the turn after it is done, and the file or line that says an action is done is seen
// by polling, up to 50 ms and a tool's start late. A frame that waited for the action began no
// later than this after it.
constexpr int blame_ms = 300;
// How far an action's stamp may fall after the frame that carried it out: a click's line is written
// in the turn that took it, not at its start.
constexpr int stamp_slack_ms = 50;
// With perf: how long a frame's thread must have slept or waited on the disk outside its own drawing
// for a hitch in an action's window to count against the action.
constexpr double waited_ms = 20;
// How long the open menu is left alone before the rounds.
constexpr std::chrono::seconds quiet{10};

// Where the 800 x 1000 tank's menu puts what the check presses, in window points: the locked
// Admin page's "remember on this computer" switch; on the unlocked page, the agent link stepper's
// arrows (off < watch) and the "show agent pill" switch under it; the corner's bug button and the
// report form's "+ Screenshot".
constexpr int remember_x = 733, remember_y = 371;
constexpr int link_down_x = 613, link_up_x = 736, link_y = 299;
constexpr int pill_x = 733, pill_y = 347;
constexpr int bug_x = 703, bug_y = 68;
constexpr int shot_x = 511, shot_y = 543;

struct Action {
  std::string what;
  bool checked = false;  // one of the actions whose hitches fail the check; else the player's other input
  double t = 0;          // on the record's clock, in milliseconds
};

std::string load() {
  std::string line;
  std::getline(std::ifstream("/proc/loadavg"), line);
  return line;
}

class Session {
 public:
  static constexpr int screen_width = 1280, screen_height = 1100;
  XDisplay display{false, "1280x1100x24"};
  Viewer viewer{display};
  TempFolder home;
  fs::path data = home.path() / ".local/share/kelvane";
  std::optional<GameRun> game;
  std::string id;
  Geometry place;
  std::vector<Action> actions;
  std::string shots;  // a folder for a picture after each step, when given

  // Outside test mode, in a home of its own: the remembered unlock is sealed and saved for real.
  bool start(const Settings& settings, const std::vector<std::string>& args) {
    if (!display.ok()) return said("no display of its own (Xvfb did not start)");
    fs::create_directories(data);
    write_file_bytes(data / "settings", settings_text(settings));
    game.emplace(display, args, home.path());
    const std::optional<std::string> window = display.wait_for_window();
    if (!window) return said("the game's window never showed\n" + game->err());
    id = *window;
    place = geometry_of(display, id);
    display.tool({"xdotool", "windowfocus", "--sync", id});
    if (!comes_within([&] { return !record_lines(data).empty(); })) return said("the game opened no session record");
    find_record_birth();
    return true;
  }

  bool said(const std::string& why) const {
    std::fprintf(stderr, "hitch_check: %s\n", why.c_str());
    return false;
  }

  double mine() const { return std::chrono::duration<double, std::milli>(Clock::now() - epoch_).count(); }

  // The record's clock less this program's. The record's clock starts as its header is written, so
  // its file's birth gives it to the file system's precision; where that is not kept, the smallest gap
  // between a click sent and the record's line of it (the game takes a click at its next turn,
  // never before it is sent).
  double record_offset() const {
    if (began_) return (std::chrono::duration<double>(epoch_.time_since_epoch()).count() - *began_) * 1000.0;
    double offset = 0;
    bool any = false;
    for (const auto& [sent, taken] : anchors_) {
      offset = any ? std::min(offset, taken - sent) : taken - sent;
      any = true;
    }
    return offset;
  }
  double on_record(double my_ms) const { return my_ms + record_offset(); }
  // A time of the record as the system's monotonic clock (perf's, in seconds).
  double monotonic(double record_ms) const {
    return std::chrono::duration<double>(epoch_.time_since_epoch()).count() + (record_ms - record_offset()) / 1000.0;
  }

  // A monotonic time (seconds) on the record's clock.
  double on_record_clock(double monotonic_s) const {
    return (monotonic_s - std::chrono::duration<double>(epoch_.time_since_epoch()).count()) * 1000.0 + record_offset();
  }

  bool timed_by_birth() const { return began_.has_value(); }

  // When the record's file was born, on the monotonic clock; none where the file system keeps no
  // birth time.
  void find_record_birth() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "sessions", error)) {
      struct statx sx {};
      if (entry.path().extension() != ".jsonl" ||
          ::statx(AT_FDCWD, entry.path().c_str(), 0, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
        continue;
      timespec wall{}, steady{};
      ::clock_gettime(CLOCK_REALTIME, &wall);
      ::clock_gettime(CLOCK_MONOTONIC, &steady);
      const double born = double(sx.stx_btime.tv_sec) + double(sx.stx_btime.tv_nsec) * 1e-9;
      began_ = born - ((double(wall.tv_sec) + double(wall.tv_nsec) * 1e-9) -
                       (double(steady.tv_sec) + double(steady.tv_nsec) * 1e-9));
    }
  }

  // A click at a point of the window, held until the record has it; then the pointer off the
  // window. Its time is the record's line of it.
  bool click(int x, int y, const std::string& what, bool checked) {
    const std::size_t seen = clicks_did_at(data, x, y).size();
    display.tool({"xdotool", "mousemove", "--window", id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    const double sent = mine();
    std::optional<int> t;
    const bool taken = comes_within([&] {
      t = click_time(x, y, seen);
      return t.has_value();
    });
    rest();
    if (!taken) return said("the game never took the click for " + what);
    anchors_.emplace_back(sent, *t);
    actions.push_back({what, checked, double(*t)});
    keep(what);
    return true;
  }

  // Keys on the game's window; their time is this program's, on the record's clock.
  void key(const std::string& keys, const std::string& what, bool checked) {
    display.tool({"xdotool", "windowfocus", "--sync", id});
    display.tool({"xdotool", "key", keys});
    pending_.push_back({what, checked, mine()});
  }
  void type(const std::string& text) {
    display.tool({"xdotool", "windowfocus", "--sync", id});
    display.tool({"xdotool", "type", "--delay", "20", text});
  }

  // An action's end as the player's files or the game's lines show it, once `done` holds; its time
  // is when this program saw it.
  bool done_when(const std::function<bool()>& done, const std::string& what, bool checked = true) {
    if (!comes_within(done, 90s, 20ms)) return said("never saw: " + what + "\n" + game->err());
    pending_.push_back({what, checked, mine()});
    keep(what);
    return true;
  }

  // An action the record itself stamps (a "caught" line).
  void at_record(double t, const std::string& what, bool checked) { actions.push_back({what, checked, t}); }

  bool record_has(const std::string& kind, const std::string& field, const RecordValue& value, int times = 1) const {
    return count_events(record_lines(data), kind, field, value) >= times;
  }

  void rest() const { viewer.move_on_screen(screen_width - 4, screen_height - 4); }

  // Every time this program took is put on the record's clock once the clicks have set it.
  void settle_times() {
    for (Action& a : pending_) actions.push_back({a.what, a.checked, on_record(a.t)});
    pending_.clear();
    std::ranges::sort(actions, {}, &Action::t);
  }

 private:
  std::optional<int> click_time(int x, int y, std::size_t seen) const {
    std::size_t n = 0;
    for (const RecordLine& line : record_lines(data))
      if (line.is_object() && line.value("k", "") == "click" && line.value("x", -1) == x && line.value("y", -1) == y &&
          ++n > seen)
        return line.value("t", 0);
    return std::nullopt;
  }

  void keep(const std::string& what) {
    if (shots.empty()) return;
    std::string name = fmt::format("{:02}-", ++shot_);
    for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    display.tool({"import", "-window", "root", (fs::path(shots) / (name + ".png")).string()});
  }

  Clock::time_point epoch_ = Clock::now();
  std::optional<double> began_;  // the record's start on the monotonic clock, in seconds
  std::vector<std::pair<double, int>> anchors_;
  std::vector<Action> pending_;  // on this program's clock until settled
  int shot_ = 0;
};

// perf watching the game's frame thread (its main thread): when it ran on a CPU, when it was off one
// and why, and what it ran. Each hitch is then told by what its frame's thread did in it.
class PerfWatch {
 public:
  bool start(pid_t game, const fs::path& folder) {
    folder_ = folder;
    const std::string pid = std::to_string(game);
    const std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=" + folder.string()};
    switches_ = spawn_with({"perf", "record", "-q", "--no-buildid", "-k", "CLOCK_MONOTONIC", "--call-graph", "dwarf,16384", "-a", "-e",
                            "sched:sched_switch", "--filter", "prev_pid == " + pid + " || next_pid == " + pid, "-o",
                            (folder / "switches.data").string()},
                           env, folder / "switches.out", folder / "switches.err");
    samples_ = spawn_with({"perf", "record", "-q", "--no-buildid", "-k", "CLOCK_MONOTONIC", "-e", "cpu-clock", "-F",
                           "997", "-t", pid, "-o", (folder / "samples.data").string()},
                          env, folder / "samples.out", folder / "samples.err");
    game_ = game;
    // perf says nothing until it ends: its data file shows it is recording.
    return comes_within([&] { return fs::exists(folder / "switches.data") && fs::exists(folder / "samples.data"); },
                        30s);
  }

  // Both stopped as perf stops at a Ctrl+C, their data written; then read.
  void stop() {
    for (pid_t pid : {switches_, samples_}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGINT);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    switches_ = samples_ = -1;
    read_switches();
    read_samples();
  }

  // Where the frame's thread slept or waited on the disk from `from` to `to` (monotonic seconds):
  // over a stretch of plain frames, the frame's own waits (for the software rasteriser's passes and
  // read-back, the X server, the loop's next turn).
  std::set<std::string> sleep_sites(double from, double to) const {
    std::set<std::string> sites;
    for (const Switch& sw : switches_seen_)
      if (sw.out && sw.state != 'R' && sw.time >= from && sw.time <= to) sites.insert(sw.why);
    return sites;
  }

  // Where the frame's thread ran the shader compiler (a software rasteriser compiles a program for
  // each new combination of states at the first draw with it, on the drawing thread): runs of its
  // samples there less than 30 ms apart, each from its first sample to its last (monotonic seconds)
  // with the number of samples, about a millisecond each.
  struct Compile {
    double from, to;
    int samples;
  };
  std::vector<Compile> compiles() const {
    std::vector<Compile> runs;
    for (const Sample& sample : samples_seen_) {
      if (!sample.compiling) continue;
      if (!runs.empty() && sample.time - runs.back().to < 0.030) {
        runs.back().to = sample.time;
        ++runs.back().samples;
      } else {
        runs.push_back({sample.time, sample.time, 1});
      }
    }
    return runs;
  }

  // What the frame's thread did from `from` to `to` (monotonic seconds), in a few lines; `other` gets
  // the milliseconds it spent off the CPU (asleep or on the disk) anywhere but the frame's own
  // waits (`own`), and its running beyond 60 ms.
  std::string told(double from, double to, const std::set<std::string>& own, double& other) const {
    std::map<char, double> off;  // off a CPU by state: R waiting for one, S asleep, D on the disk
    std::map<std::string, double> asleep_in;  // asleep or on the disk, by where it left the CPU
    double ran = 0;
    const auto add = [&](double a, double b, const Switch* out) {
      a = std::max(a, from), b = std::min(b, to);
      if (b <= a) return;
      if (!out) {
        ran += b - a;
        return;
      }
      off[out->state] += b - a;
      if (out->state != 'R') asleep_in[out->why] += b - a;
    };
    double last = from;
    const Switch* last_out = nullptr;  // none: running
    bool known = false;
    for (const Switch& sw : switches_seen_) {
      if (sw.time > to) break;
      if (known) add(last, sw.time, last_out);
      last = sw.time;
      last_out = sw.out ? &sw : nullptr;
      known = true;
    }
    if (known) add(last, to, last_out);
    std::vector<std::pair<double, std::string>> sleeps;
    other = 0;
    for (const auto& [why, seconds] : asleep_in) {
      sleeps.emplace_back(seconds, why);
      if (!own.contains(why)) other += seconds * 1000;
    }
    std::ranges::sort(sleeps, std::greater{});
    // A frame's own work runs well under this on a loaded machine; a hash or a save run on the
    // frame's thread would run longer.
    other += std::max(0.0, ran * 1000 - 60);
    std::string slept;
    for (std::size_t i = 0; i < std::min<std::size_t>(sleeps.size(), 4) && sleeps[i].first >= 0.001; ++i)
      slept += fmt::format("\n        asleep {:.0f} ms in {}{}", sleeps[i].first * 1000, sleeps[i].second,
                           own.contains(sleeps[i].second) ? "" : "  (not a plain frame's wait)");
    std::map<std::string, int> where;
    for (const Sample& sample : samples_seen_)
      if (sample.time >= from && sample.time <= to) ++where[sample.symbol];
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [symbol, n] : where) top.emplace_back(n, symbol);
    std::ranges::sort(top, std::greater{});
    std::string most;
    for (std::size_t i = 0; i < std::min<std::size_t>(top.size(), 4); ++i)
      most += fmt::format("{}{} ({})", i ? ", " : "", top[i].second.substr(0, 60), top[i].first);
    return fmt::format(
        "ran {:.0f} ms, waited for a CPU {:.0f} ms, asleep {:.0f} ms, on the disk {:.0f} ms\n        ran in: {}{}",
        ran * 1000, off['R'] * 1000, off['S'] * 1000, off['D'] * 1000, most.empty() ? "-" : most, slept);
  }

 private:
  struct Switch {
    double time;
    bool out;    // the frame's thread left the CPU
    char state;  // how it left: R, S, D
    std::string why;  // where in the program it left: the first calls of its stack outside the kernel
  };
  struct Sample {
    double time;
    std::string symbol;
    bool compiling;  // in the shader compiler a software rasteriser runs (LLVM)
  };

  static std::vector<std::string> lines_of(const std::string& command) {
    std::vector<std::string> out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        out.push_back(std::move(line));
      }
      ::pclose(pipe);
    }
    return out;
  }

  // Each event's line, then its stack a call a line (address, symbol, library in brackets), then a
  // blank line.
  void read_switches() {
    const std::string me = "_pid=" + std::to_string(game_) + " ";
    Switch* open = nullptr;  // the switch whose stack is being read
    int calls = 0;
    for (const std::string& line : lines_of("perf script -i '" + (folder_ / "switches.data").string() +
                                            "' -F time,trace,ip,sym,dso 2>/dev/null")) {
      const std::size_t arrow = line.find("==>");
      if (arrow == std::string::npos) {
        // The leaf outside the kernel, then the game's own call that waited in it.
        if (!open || line.empty() || line.find("[kernel.kallsyms]") != std::string::npos || calls >= 2) continue;
        std::istringstream in(line);
        std::string ip, rest;
        in >> ip;
        std::getline(in, rest);
        const std::size_t paren = rest.rfind(" (");
        const std::string dso = paren == std::string::npos ? std::string() : rest.substr(paren + 2, rest.size() - paren - 3);
        std::string symbol = rest.substr(0, paren);
        symbol.erase(0, symbol.find_first_not_of(' '));
        if (symbol.empty() || symbol == "[unknown]") symbol = "[" + fs::path(dso).filename().string() + "]";
        const bool own = fs::path(dso).filename() == "kelvane";
        if (calls == 0 || own) {
          open->why += (calls ? " < " : "") + symbol.substr(0, 60);
          calls = own ? 2 : 1;
        }
        continue;
      }
      open = nullptr;
      calls = 0;
      const double time = std::atof(line.c_str());
      const std::string before = line.substr(0, arrow) + " ", after = line.substr(arrow) + " ";
      if (before.find("prev" + me) != std::string::npos) {
        const std::size_t at = before.find("prev_state=");
        const char state = at == std::string::npos ? 'S' : before[at + 11];
        switches_seen_.push_back({time, true, state == 'R' ? 'R' : state == 'D' ? 'D' : 'S', {}});
        open = &switches_seen_.back();
      } else if (after.find("next" + me) != std::string::npos) {
        switches_seen_.push_back({time, false, 0, {}});
      }
    }
  }

  void read_samples() {
    for (const std::string& line : lines_of("perf script -i '" + (folder_ / "samples.data").string() +
                                            "' -F time,ip,sym,dso 2>/dev/null")) {
      std::istringstream in(line);
      std::string time, ip;
      if (!(in >> time >> ip)) continue;
      std::string rest;
      std::getline(in, rest);
      const std::size_t open = rest.rfind(" (");
      std::string symbol = rest.substr(0, open);
      symbol.erase(0, symbol.find_first_not_of(' '));
      if (symbol.empty() || symbol == "[unknown]") {
        const std::string dso = open == std::string::npos ? rest : rest.substr(open + 2);
        symbol = "[" + fs::path(dso.substr(0, dso.size() - 1)).filename().string() + "]";
      }
      const bool compiling = rest.find("/libLLVM") != std::string::npos;
      samples_seen_.push_back({std::atof(time.c_str()), symbol, compiling});
    }
  }

  fs::path folder_;
  pid_t game_ = -1, switches_ = -1, samples_ = -1;
  std::vector<Switch> switches_seen_;
  std::vector<Sample> samples_seen_;
};

// The first common wild species: a visitor an easy catch lands soon.
std::string common_visitor() {
  std::vector<std::string> slugs;
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Common) slugs.emplace_back(species(wild.species).slug);
  std::ranges::sort(slugs);
  return slugs.empty() ? std::string() : slugs.front();
}

bool mcp_file(const Session& s) { return fs::exists(s.data / "mcp.json"); }

// The link off and on again from its stepper, a setting saved and a report sent with its screenshot,
// each waited for until the player's files show it done.
bool round_of(Session& s, int round) {
  if (!s.click(link_down_x, link_y, fmt::format("link off (round {})", round), true)) return false;
  if (!s.done_when([&] { return !mcp_file(s); }, "link off: mcp.json removed")) return false;
  if (!s.click(link_up_x, link_y, fmt::format("link on (round {})", round), true)) return false;
  if (!s.done_when([&] { return mcp_file(s); }, "link on: mcp.json written")) return false;
  const std::string before = file_bytes(s.data / "settings");
  if (!s.click(pill_x, pill_y, fmt::format("setting switched (round {})", round), true)) return false;
  if (!s.done_when([&] { return file_bytes(s.data / "settings") != before; }, "setting saved: settings written"))
    return false;

  const std::size_t reports = outbox_reports(s.data).size();
  if (!s.click(bug_x, bug_y, fmt::format("report form opened, its picture taken (round {})", round), true)) return false;
  if (!s.done_when([&] { return s.record_has("form", "state", "opened", round); }, "report form: opened line"))
    return false;
  if (!s.click(shot_x, shot_y, "report: screenshot attached", true)) return false;
  s.type(fmt::format("hitch check round {}", round));
  s.key("ctrl+Return", fmt::format("report sent (round {})", round), true);
  if (!s.done_when([&] { return s.record_has("form", "state", "sent", round); }, "report sent: sent line")) return false;
  return s.done_when([&] { return outbox_reports(s.data).size() > reports; }, "report sent: outbox file written");
}

// The pointer kept on a swimming visitor until `landed` holds, as a hand follows it. The link says
// where it was at the game's last frame; between its answers the pointer goes on at the speed the
// last two answers gave, a little ahead, since slow-motion focus takes the fish whose place and
// speed the pointer matches, and a loaded machine answers late. `seen` is called once the visitor
// is first seen.
bool ride_visitor(Session& s, LinkEyes& eyes, const std::function<bool(const SeenFish&)>& pick,
                  const std::function<void()>& seen, const std::function<bool()>& landed) {
  constexpr double lead = 0.06;  // seconds ahead of the link's picture
  std::optional<std::string> key;
  std::optional<SeenFish> last;
  Clock::time_point last_at;
  double vx = 0, vy = 0;
  Clock::time_point asked = Clock::now();
  const auto end = Clock::now() + 300s;
  while (Clock::now() < end) {
    if (Clock::now() - asked > 1s) {
      asked = Clock::now();
      if (landed()) return true;
    }
    if (!key) {
      for (const SeenFish& f : eyes.fish().value_or(std::vector<SeenFish>{}))
        if (pick(f) && f.x > 60 && f.y > 80 && f.x < s.place.width - 60 && f.y < s.place.height - 60) key = f.key;
      if (!key) {
        std::this_thread::sleep_for(100ms);
        continue;
      }
      seen();
      last.reset();
    }
    const std::optional<SeenFish> f = eyes.one(*key);
    if (!f) {
      key.reset();
      continue;
    }
    const Clock::time_point now = Clock::now();
    if (!last || f->x != last->x || f->y != last->y) {
      if (last) {
        const double dt = std::chrono::duration<double>(now - last_at).count();
        if (dt > 0.01 && dt < 0.5) vx = (f->x - last->x) / dt, vy = (f->y - last->y) / dt;
      }
      last = f, last_at = now;
    }
    for (int step = 0; step < 3; ++step) {
      const double ahead = lead + std::chrono::duration<double>(Clock::now() - last_at).count();
      s.viewer.move(s.id, int(std::lround(last->x + vx * ahead)), int(std::lround(last->y + vy * ahead)));
      std::this_thread::sleep_for(12ms);
    }
  }
  return landed();
}

bool play(Session& s, int rounds) {
  // The menu opened on the locked Admin page; the unlock asked to be remembered.
  s.key("a", "menu opened", false);
  if (!s.done_when([&] { return s.record_has("panel", "open", true); }, "menu: open line", false)) return false;
  if (!s.click(remember_x, remember_y, "remember on this computer ticked", false)) return false;

  // The passcode typed and checked: the answer unlocks, and the unlock is sealed and saved.
  s.type("kelvane-dev-admin");
  s.key("Return", "passcode checked", true);
  if (!s.done_when([&] { return s.game->err().find("Admin unlocked") != std::string::npos; },
                   "passcode answered: Admin unlocked"))
    return false;
  if (!s.done_when([&] { return fs::exists(s.data / "admin-remembered"); }, "remembered unlock saved")) return false;

  // The link on from its stepper: the link opens and writes mcp.json.
  if (!s.click(link_up_x, link_y, "link on", true)) return false;
  if (!s.done_when([&] { return mcp_file(s); }, "link on: mcp.json written")) return false;

  // A catch: the menu closed, the banked visitor ridden by the pointer until it lands and is saved.
  LinkEyes eyes(s.data);
  if (!eyes.ok()) return s.said("the link did not answer");
  s.key("a", "menu closed", false);
  if (!s.done_when([&] { return s.record_has("panel", "open", false); }, "menu: closed line", false)) return false;
  const std::string visitor = common_visitor();
  const auto is_visitor = [&](const SeenFish& f) { return f.kind == "visitor" && f.species == visitor; };
  std::optional<int> caught;
  bool seen = false;
  const auto landed_line = [&] {
    for (const RecordLine& line : record_lines(s.data))
      if (line.is_object() && line.value("k", "") == "caught" && line.value("sp", "") == visitor)
        caught = line.value("t", 0);
    return caught.has_value();
  };
  const bool landed = ride_visitor(s, eyes, is_visitor, [&] {
    if (!seen) seen = s.done_when([] { return true; }, "the visitor seen", false);
  }, landed_line);
  s.rest();
  if (!landed) {
    std::string seen;
    for (const SeenFish& f : eyes.fish().value_or(std::vector<SeenFish>{}))
      if (f.kind != "fish") seen += fmt::format(" {} {} ({:.0f}, {:.0f}) frozen {:.2f};", f.kind, f.species, f.x, f.y, f.frozen);
    return s.said(fmt::format("the ridden visitor ({}) never landed; besides the school the link sees:{}\n{}", visitor,
                              seen, s.game->err()));
  }
  s.at_record(*caught, "catch landed", true);
  if (!s.done_when([&] { return file_bytes(s.data / "collection").find(visitor) != std::string::npos; },
                   "catch saved: collection written"))
    return false;

  s.key("a", "menu opened", false);
  if (!s.done_when([&] { return s.record_has("panel", "open", true, 2); }, "menu: open line", false)) return false;
  // The open menu left alone for a while: how often it hitches with nothing pressed, to set the
  // actions' hitches against.
  std::this_thread::sleep_for(quiet);
  s.done_when([] { return true; }, fmt::format("menu open, nothing pressed for {} s", quiet.count()), false);
  for (int round = 1; round <= rounds; ++round)
    if (!round_of(s, round)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  std::string shots;
  bool perf = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--shots" && i + 1 < argc)
      shots = argv[++i];
    else if (arg == "--perf")
      perf = true;
    else if (std::atoi(arg.c_str()) > 0)
      rounds = std::atoi(arg.c_str());
    else {
      std::fprintf(stderr, "usage: hitch_check [rounds] [--perf] [--shots FOLDER]\n");
      return 2;
    }
  }
  const std::string load_before = load();
  Session s;
  s.shots = shots;
  Settings settings;
  settings.admin = true;
  settings.agent_link = LinkLevel::Off;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Admin;
  settings.tips = Tips::Off;
  settings.zazirav_away = true;
  settings.pace = Pace::Calm;
  settings.catch_level = CatchLevel::Easy;
  settings.visitors = 3;
  settings.banked = {common_visitor()};
  if (!s.start(settings, {"--size", "800x1000", "--demo", "0"})) return 2;
  TempFolder perf_folder;
  std::optional<PerfWatch> watch;
  if (perf) {
    watch.emplace();
    if (!watch->start(s.game->pid(), perf_folder.path())) {
      s.said("perf did not start recording\n" + file_bytes(perf_folder.path() / "switches.err") +
             file_bytes(perf_folder.path() / "samples.err"));
      return 2;
    }
  }
  const bool played = play(s, rounds);
  // A little longer, so a hitch the last action caused is in the record too.
  const std::size_t lines = record_lines(s.data).size();
  (void)comes_within([&] { return record_lines(s.data).size() > lines + 2; }, 5s);
  if (watch) watch->stop();
  const int code = s.game->finish(SIGTERM);
  s.settle_times();
  if (!played) return 2;
  if (code != 0) s.said(fmt::format("the game ended with {}\n{}", code, s.game->err()));

  std::vector<RecordLine> record = record_lines(s.data);
  double end_t = 0;
  struct Hitch {
    int t, ms;
  };
  std::vector<Hitch> hitches;
  for (const RecordLine& line : record) {
    if (!line.is_object() || line.value("k", "") == "session") continue;
    end_t = std::max(end_t, double(line.value("t", 0)));
    if (line.value("k", "") == "hitch") hitches.push_back({line.value("t", 0), line.value("ms", 0)});
  }

  std::printf("load before: %s\nload after:  %s\n\nactions (record time, ms; %s):\n", load_before.c_str(),
              load().c_str(), s.timed_by_birth() ? "this program's clock set by the record file's birth"
                                                 : "this program's clock set by the clicks' lines");
  for (const Action& a : s.actions) std::printf("  %8.0f  %s%s\n", a.t, a.what.c_str(), a.checked ? "" : "  (not checked)");

  // A hitch line is stamped at its frame's end: the frame (from t - ms to t) waited for an action when
  // it ended after the action (less the stamps' slack) and began no later than the window after it.
  // The frame's own waits: wherever its thread slept through the stretch of the open menu left alone.
  std::set<std::string> own;
  if (watch)
    for (const Action& a : s.actions)
      if (a.what.starts_with("menu open, nothing pressed"))
        own = watch->sleep_sites(s.monotonic(a.t - double(std::chrono::milliseconds(quiet).count())),
                                 s.monotonic(a.t));
  if (watch) {
    std::printf("\na plain frame's waits (the open menu left alone):\n");
    for (const std::string& site : own) std::printf("  %s\n", site.c_str());
  }
  int blamed = 0, waited = 0;
  std::printf("\nhitches (a frame over 100 ms and twice its budget), with the action nearest before each:\n");
  for (const Hitch& h : hitches) {
    const Action* nearest = nullptr;
    for (const Action& a : s.actions)
      if (a.t <= h.t) nearest = &a;
    const Action* culprit = nullptr;
    for (const Action& a : s.actions)
      if (a.checked && h.t >= a.t - stamp_slack_ms && h.t - h.ms <= a.t + blame_ms) culprit = &a;
    if (culprit) ++blamed;
    std::printf("  t %6d  %4d ms  nearest before: %s%s\n", h.t, h.ms,
                nearest ? fmt::format("{} ({:+.0f} ms)", nearest->what, h.t - nearest->t).c_str() : "none",
                culprit ? fmt::format("  <- within {} ms after \"{}\"", blame_ms, culprit->what).c_str() : "");
    if (watch) {
      double other = 0;
      std::printf("      frame thread: %s\n", watch->told(s.monotonic(h.t - h.ms), s.monotonic(h.t), own, other).c_str());
      if (culprit && other >= waited_ms) {
        ++waited;
        std::printf("      ^ waited %.0f ms on something besides its drawing\n", other);
      }
    }
  }
  // How many such coincidences the machine's own hitches would give by chance: the share of the
  // session the checked actions' windows cover, times the hitches; and, at the rate of the open
  // menu left alone (its drawing is the dearest), the share of the time it was open.
  double covered = 0;
  for (const Action& a : s.actions)
    if (a.checked) covered += blame_ms;
  const double chance = end_t > 0 ? double(hitches.size()) * std::min(1.0, covered / end_t) : 0;
  std::printf("\n%zu hitches over %.1f s; %d within %d ms after a checked action (about %.1f by chance at the "
              "session's rate)\n",
              hitches.size(), end_t / 1000.0, blamed, blame_ms, chance);
  for (const Action& a : s.actions)
    if (a.what.starts_with("menu open, nothing pressed")) {
      const double quiet_ms = double(std::chrono::milliseconds(quiet).count());
      int alone = 0;
      for (const Hitch& h : hitches) alone += h.t > a.t - quiet_ms && h.t <= a.t ? 1 : 0;
      std::printf("the open menu alone, nothing pressed: %d hitches in %lld s (about %.1f in the windows at that "
                  "rate)\n",
                  alone, static_cast<long long>(quiet.count()), double(alone) * covered / quiet_ms);
    }
  if (watch)
    std::printf("of the %d, %d waited %.0f ms or more on something besides its drawing (perf)\n", blamed, waited,
                waited_ms);
  // A software rasteriser compiles a program for each new set of states at its first draw, on the
  // frame's thread: a compile in an action's window is a frame the action held.
  int compiled = 0;
  if (watch) {
    std::printf("\nshader compiles on the frame's thread (its perf samples in LLVM, about 1 ms each):\n");
    for (const PerfWatch::Compile& c : watch->compiles()) {
      const double t = s.on_record_clock(c.from);
      const Action* nearest = nullptr;
      const Action* culprit = nullptr;
      for (const Action& a : s.actions) {
        if (a.t <= t) nearest = &a;
        if (a.checked && t >= a.t - stamp_slack_ms && t <= a.t + blame_ms) culprit = &a;
      }
      if (culprit) ++compiled;
      std::printf("  t %6.0f  %3d ms over %4.0f ms  nearest before: %s%s\n", t, c.samples, (c.to - c.from) * 1000,
                  nearest ? fmt::format("{} ({:+.0f} ms)", nearest->what, t - nearest->t).c_str() : "none",
                  culprit ? fmt::format("  <- within {} ms after \"{}\"", blame_ms, culprit->what).c_str() : "");
    }
    std::printf("%d compiles within %d ms after a checked action\n", compiled, blame_ms);
  }
  return (watch ? waited + compiled : blamed) == 0 ? 0 : 1;
}
