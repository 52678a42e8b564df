/*
 * Runs https_exchange against a local server whose answers are scripted as JSON, a list of answers
 * for each path. An HTTP answer counts as success whatever the tested status (200, 302 or 503),
 * while a timeout, a certificate that does not verify, an address without https or a raised stop
 * flag gives an error. The client accepts the server through the file from ca(), and requests()
 * tells what actually reached the server.
 */
#include "platform/https.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "feedback/https_test_server.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

using namespace std::chrono_literals;

// The path is appended as it is, so it needs its leading slash. Tests about time replace the 10
// second limit afterwards.
HttpsRequest get(const HttpsTestServer& server, std::string path) {
  HttpsRequest request;
  request.address = server.base() + path;
  request.time_limit = 10s;
  return request;
}

TEST(Https, EveryStatusComesBackWithItsHeadersAndACappedBody) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/busy":[{"status":503,"headers":{"Retry-After":"7200"},"body":"later"}],)"
                                        R"("/long":[{"status":200,"body":")" + std::string(100, 'x') + R"("}]})");
  ASSERT_TRUE(server.started());
  const HttpsClient client{server.ca().string()};
  const auto busy = https_exchange(client, get(server, "/busy"));
  ASSERT_TRUE(busy) << busy.error().message;
  EXPECT_EQ(busy->status, 503);
  // Header names do not depend on case: the script sends "Retry-After" and the lookup asks in
  // lower case.
  EXPECT_EQ(answer_header(*busy, "retry-after"), "7200");
  EXPECT_EQ(busy->body, "later");
  EXPECT_FALSE(busy->cut);

  HttpsRequest capped = get(server, "/long");
  // The body has 100 bytes and the cap is 64: the exchange still succeeds, keeps the first 64 and
  // reports the loss in `cut`.
  capped.body_cap = 64;
  const auto longer = https_exchange(client, capped);
  ASSERT_TRUE(longer) << longer.error().message;
  EXPECT_TRUE(longer->cut);
  EXPECT_EQ(longer->body, std::string(64, 'x'));
}

TEST(Https, PostsTheBodyWithItsHeaders) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/v1/report":[{"status":200,"body":"{}"}]})");
  ASSERT_TRUE(server.started());
  HttpsRequest post = get(server, "/v1/report");
  post.method = "POST";
  post.headers = {{"Content-Type", "application/json"}, {"User-Agent", "kelvane-test/1"}};
  // More than 64 KiB, so a sender that stopped after one buffer of that size would show in the
  // length below.
  post.body = std::string(70000, 'r');
  const auto answer = https_exchange(HttpsClient{server.ca().string()}, post);
  ASSERT_TRUE(answer) << answer.error().message;
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].length, 70000u);
  EXPECT_EQ(requests[0].content_type, "application/json");
  EXPECT_EQ(requests[0].user_agent, "kelvane-test/1");
}

TEST(Https, ARedirectIsNotFollowed) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/old":[{"status":302,"headers":{"Location":"/new"}}],"/new":[{"status":200}]})");
  ASSERT_TRUE(server.started());
  const auto answer = https_exchange(HttpsClient{server.ca().string()}, get(server, "/old"));
  ASSERT_TRUE(answer) << answer.error().message;
  EXPECT_EQ(answer->status, 302);
  // "/new" would answer 200, so following the redirect would change both the status and this
  // count.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST(Https, ASilentServerFailsAtTheTimeLimit) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/slow":[{"status":200,"delay":4}]})");
  ASSERT_TRUE(server.started());
  HttpsRequest request = get(server, "/slow");
  // Shorter than the scripted delay, so the limit runs out before the answer is due.
  request.time_limit = 1s;
  EXPECT_FALSE(https_exchange(HttpsClient{server.ca().string()}, request));
}

TEST(Https, AnUntrustedCertificateFails) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/":[{"status":200}]})");
  ASSERT_TRUE(server.started());
  // The system's roots, then a certificate of another server.
  EXPECT_FALSE(https_exchange(HttpsClient{}, get(server, "/")));
  TempFolder other;
  ASSERT_TRUE(write_test_certificate(other.path()));
  EXPECT_FALSE(https_exchange(HttpsClient{(other.path() / "cert.pem").string()}, get(server, "/")));
  // Both attempts ended in the TLS handshake, before a request was sent.
  EXPECT_TRUE(server.requests().empty());
}

TEST(Https, OnlyHttpsAddressesAreAsked) {
  HttpsRequest request;
  // The last address has no scheme at all and must be refused, not completed with a default one.
  for (const char* address : {"http://127.0.0.1:1/", "ftp://127.0.0.1/", "127.0.0.1"}) {
    request.address = address;
    EXPECT_FALSE(https_exchange(HttpsClient{}, request)) << address;
  }
}

TEST(Https, AStopFlagEndsATransferAtOnce) {
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/slow":[{"status":200,"delay":30}]})");
  ASSERT_TRUE(server.started());
  // The flag is up before the exchange starts, so a stop asked for earlier must count too. The
  // request keeps only a pointer, so the flag has to outlive the exchange.
  std::atomic<bool> stop{true};
  HttpsRequest request = get(server, "/slow");
  // Longer than the scripted delay: if the flag were ignored, the answer would arrive and the test
  // would fail.
  request.time_limit = 60s;
  request.stop = &stop;
  EXPECT_FALSE(https_exchange(HttpsClient{server.ca().string()}, request));
}

}  // namespace
}  // namespace kelvane
