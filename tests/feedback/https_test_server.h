#pragma once
// Starts tests/feedback/https_server.py on 127.0.0.1 with a throwaway certificate for that address,
// answering from a script; stopped with the object.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "temp_folder.h"

namespace kelvane {

// Writes cert.pem and key.pem for 127.0.0.1 into the folder; false when openssl fails.
inline bool write_test_certificate(const std::filesystem::path& folder, const std::string& stem = "") {
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                              "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              (folder / (stem + "key.pem")).string() + "' -out '" +
                              (folder / (stem + "cert.pem")).string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class HttpsTestServer {
 public:
  HttpsTestServer(const std::filesystem::path& folder, const nlohmann::json& script) : folder_(folder) {
    if (!write_test_certificate(folder)) return;
    write_file_bytes(folder / "script.json", script.dump());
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
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port_ = std::atoi(line.c_str());
  }
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;
  ~HttpsTestServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  bool started() const { return port_ > 0; }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path ca() const { return folder_ / "cert.pem"; }
  std::filesystem::path log_path() const { return folder_ / "requests.jsonl"; }
  // The requests so far, oldest first.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(file_bytes(log_path()));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kelvane
