/*
 * Runs a window test's programs as child processes: a private Xvfb, xcompmgr on it when asked for,
 * and the game. XDisplay starts the server, learns its number through a pipe and passes it on as
 * DISPLAY, both to the tools it runs and to GameRun. spawn_with starts the long-lived children
 * with their output in files, which is how the game's terminal lines are read back; stop_child or
 * finish then ends and reaps them.
 */
#include "window/x_display.h"

namespace kelvane::test {

bool comes_within(const std::function<bool()>& done, std::chrono::milliseconds limit,
                  std::chrono::milliseconds every) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(every);
  }
  // One last look after the limit catches a condition that came true during the final sleep, and
  // lets a limit of zero still ask once.
  return done();
}

pid_t spawn_with(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::filesystem::path& out, const std::filesystem::path& err, int keep_fd) {
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A test that ctest kills for its time must not leave the game or its display running on.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // process id shows that case.
    if (::getppid() != parent) ::_exit(127);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0), ::dup2(o, 1), ::dup2(e, 2);
    // Clearing the descriptor's flags drops close-on-exec, so the program started below still
    // holds it.
    if (keep_fd >= 0) ::fcntl(keep_fd, F_SETFD, 0);
    ::setpgid(0, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> copy = env;
    std::vector<char*> envp;
    for (auto& v : copy) envp.push_back(v.data());
    envp.push_back(nullptr);
    ::execvpe(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

void stop_child(pid_t pid) {
  // kill treats 0 and negative numbers as groups of processes, so a child that was never started
  // must not reach it.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // 200 waits of 10 ms give the child about two seconds to end on SIGTERM before SIGKILL.
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

XDisplay::XDisplay(bool compositor, const std::string& screen) {
  int ends[2];
  if (::pipe(ends) != 0) return;
  xvfb_ = spawn_with({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten", "tcp",
                      "+extension", "Composite"},
                     {"PATH=/usr/bin:/bin"}, folder_.path() / "xvfb.out", folder_.path() / "xvfb.err", ends[1]);
  ::close(ends[1]);
  // Xvfb writes its display number and a newline once it is ready, so the read below doubles as
  // the wait for it. The parent has closed its own write end, so a server that dies ends the read
  // instead of hanging it. "99" and a newline become ":99".
  std::string number;
  char c = 0;
  while (::read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ends[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  if (compositor) {
    xcompmgr_ = spawn_with({"xcompmgr"}, environment(), folder_.path() / "xcompmgr.out",
                           folder_.path() / "xcompmgr.err");
    // A loaded machine can take seconds to start it; a display without the compositor it asked
    // for is not ready.
    if (!wait_for_compositor()) name_.clear();
  }
}

XDisplay::~XDisplay() {
  // The compositor is a client of the server, so it goes first.
  stop_child(xcompmgr_);
  stop_child(xvfb_);
}

std::vector<std::string> XDisplay::environment() const { return {"DISPLAY=" + name_, "PATH=/usr/bin:/bin"}; }

std::string XDisplay::tool(const std::vector<std::string>& argv) const {
  TempFolder home;
  std::vector<std::string> rest(argv.begin() + 1, argv.end());
  const std::string binary = "/usr/bin/" + argv[0];
  return run_program(binary.c_str(), rest, home.path(), {"DISPLAY=" + name_}).out;
}

std::optional<std::string> XDisplay::wait_for_window(std::chrono::seconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::string ids = tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane$"});
    // Only the first match is used, and only once its line is complete.
    if (const auto at = ids.find('\n'); at != std::string::npos && at > 0) return ids.substr(0, at);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

bool XDisplay::wait_for_compositor() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    if (compositor_on_display(name_).value_or(false)) return true;
    // On a loaded machine xcompmgr can give up while the server is still settling: start it again.
    if (::waitpid(xcompmgr_, nullptr, WNOHANG) == xcompmgr_)
      xcompmgr_ = spawn_with({"xcompmgr"}, environment(), folder_.path() / "xcompmgr.out",
                             folder_.path() / "xcompmgr.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

GameRun::GameRun(const XDisplay& display, const std::vector<std::string>& args, const std::filesystem::path& home,
                 std::vector<std::string> env)
    : home_(home) {
  std::vector<std::string> argv{kelvane::test::kelvane_binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> environment = display.environment();
  environment.push_back("HOME=" + home.string());
  environment.push_back("LANG=C.UTF-8");
  environment.push_back("SDL_AUDIODRIVER=dummy");
  for (auto& e : sanitizer_environment()) environment.push_back(std::move(e));
  for (auto& e : env) environment.push_back(std::move(e));
  pid_ = spawn_with(argv, environment, home / ".game-out", home / ".game-err");
}

GameRun::~GameRun() {
  if (pid_ > 0) stop_child(pid_);
}

std::string GameRun::err() const { return file_bytes(home_ / ".game-err"); }

bool GameRun::running() const {
  if (pid_ <= 0) return false;
  siginfo_t info{};
  // WNOWAIT leaves an ended game unreaped, so finish can still collect its exit status. si_pid
  // stays 0 while the game has not ended.
  return ::waitid(P_PID, pid_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Signal 0 delivers nothing, so finish(0) just waits for the game to end by itself. A result of -1
// means the limit passed and the game was killed.
int GameRun::finish(int signal, std::chrono::seconds limit) {
  ::kill(pid_, signal);
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= end) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The child is reaped and its number may be reused, so the destructor must not signal it.
  pid_ = -1;
  // A game ended by a signal reports as a shell would: SIGSEGV, 11, gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool err_comes(const GameRun& game, const std::string& text, int times, std::chrono::milliseconds limit) {
  return comes_within(
      [&] {
        // The whole output is read again each time, so lines printed before the call count too;
        // waiting for a repeat needs a higher `times`.
        const std::string err = game.err();
        int n = 0;
        for (std::size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
        return n >= times;
      },
      limit);
}

}  // namespace kelvane::test
