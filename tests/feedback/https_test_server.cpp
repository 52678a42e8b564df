/*
 * Runs a Python HTTPS server as a child process for the tests and reads back what it logged. The
 * constructor writes a certificate and the script into the folder, forks the server and waits
 * until it has printed its port; the destructor ends the child. After that first line the two
 * sides share only the files in the folder, so requests() parses the log afresh on each call.
 */
#include "feedback/https_test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "temp_folder.h"

namespace kelvane {

// The stem goes in front of both names: "x" gives xkey.pem and xcert.pem. The certificate signs
// itself, so a client can take the same file as its authority.
bool write_test_certificate(const std::filesystem::path& folder, const std::string& stem) {
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                              "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              (folder / (stem + "key.pem")).string() + "' -out '" +
                              (folder / (stem + "cert.pem")).string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The text from dump() is a temporary, but it lives until the delegated constructor has returned,
// so the view stays valid throughout.
HttpsTestServer::HttpsTestServer(const std::filesystem::path& folder, const nlohmann::json& script)
    : HttpsTestServer(folder, std::string_view(script.dump())) {}

HttpsTestServer::HttpsTestServer(const std::filesystem::path& folder, std::string_view script) : folder_(folder) {
  if (!write_test_certificate(folder)) return;
  write_file_bytes(folder / "script.json", std::string(script));
  int out[2];
  if (::pipe(out) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    const std::string server = std::string(kelvane::test::source_dir()) + "/tests/feedback/https_server.py";
    const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    const std::string script_file = (folder / "script.json").string(), log = log_path().string();
    ::execlp("python3", "python3", server.c_str(), cert.c_str(), key.c_str(), script_file.c_str(), log.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  // Blocks until the child has printed a whole line. A child that dies first closes the last write
  // end, so read gives 0, the line stays empty and the port becomes 0: started() is then false.
  std::string line;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  port_ = std::atoi(line.c_str());
}

HttpsTestServer::~HttpsTestServer() {
  // The guard matters: kill with -1, the value when no child was forked, would signal every
  // process of this user. The wait reaps the child, so none is left as a zombie.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::vector<LoggedRequest> HttpsTestServer::requests() const {
  std::vector<LoggedRequest> requests;
  std::istringstream in(file_bytes(log_path()));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const nlohmann::json logged = nlohmann::json::parse(line);
    // A value that is not a string, such as null, becomes empty; a key that is not there at all
    // throws.
    const auto text = [&](const char* key) {
      const auto& value = logged.at(key);
      return value.is_string() ? value.get<std::string>() : std::string();
    };
    requests.push_back({text("method"), text("path"), text("user_agent"), text("content_type"),
                        logged.at("length").get<std::size_t>(), text("sha256")});
  }
  return requests;
}

}  // namespace kelvane
