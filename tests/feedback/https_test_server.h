#pragma once
// Starts tests/feedback/https_server.py on 127.0.0.1 with a throwaway certificate for that address,
// answering from a script; stopped with the object. The bodies are compiled once, in the tests'
// support library (https_test_server.cpp): a test that writes its script as text needs no nlohmann
// header of its own.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kelvane {

// Writes cert.pem and key.pem for 127.0.0.1 into the folder; false when openssl fails.
bool write_test_certificate(const std::filesystem::path& folder, const std::string& stem = "");

// One request as the server logged it; a header not sent is empty.
struct LoggedRequest {
  std::string method;
  std::string path;
  std::string user_agent;
  std::string content_type;
  std::size_t length = 0;  // the body's bytes
  std::string sha256;      // the body's, in lower-case hexadecimal
};

class HttpsTestServer {
 public:
  // `script` maps a request path to its answers, as https_server.py describes; given as JSON text
  // or as a value.
  HttpsTestServer(const std::filesystem::path& folder, std::string_view script);
  HttpsTestServer(const std::filesystem::path& folder, const nlohmann::json& script);
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;
  ~HttpsTestServer();
  bool started() const { return port_ > 0; }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path ca() const { return folder_ / "cert.pem"; }
  std::filesystem::path log_path() const { return folder_ / "requests.jsonl"; }
  // The requests so far, oldest first.
  std::vector<LoggedRequest> requests() const;

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kelvane
