// The report saver's heavy parts, measured on data of the largest size a report takes.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "feedback/courier.h"
#include "feedback/https_test_server.h"
#include "feedback/report.h"
#include "session/identity.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

constexpr std::size_t MiB = 1048576;

// The fixed seed gives the same bytes on every run, so timings compare like with like.
std::string noise(std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(bytes, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// Measures report_body on a screenshot and three attachments of 4 MiB each, 16 MiB before they are
// turned into text. Seeds 1 to 4 make the four differ.
void BM_ReportBody(benchmark::State& state) {
  Report report;
  report.id = std::string(32, 'a');
  report.install = std::string(32, 'b');
  report.text = std::string(4000, 't');
  report.log = std::string(65536, 'l');
  report.system = SystemInfo{"Debian GNU/Linux 12 (bookworm)", "x86_64", "llvmpipe (LLVM 15.0.6, 256 bits) (OpenGL)", "1920x1080", 1.0f};
  const std::string shot = noise(4 * MiB, 1);
  report.screenshot = std::vector<std::uint8_t>(shot.begin(), shot.end());
  for (int i = 0; i < 3; ++i)
    report.attachments.push_back({"clip" + std::to_string(i) + ".mp4", "video/mp4", noise(4 * MiB, 2 + i)});
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = report_body(report);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["text_MiB"] = double(bytes) / MiB;
}
BENCHMARK(BM_ReportBody)->Unit(benchmark::kMillisecond);

void BM_ScrubText(benchmark::State& state) {
  std::string log;
  // Each line holds the home folder, the machine's name and the user's name, so the scrubber finds
  // work throughout.
  for (int i = 0; log.size() < 65536; ++i)
    log += "kelvane: could not read /home/kit/.local/share/kelvane/school" + std::to_string(i) + " on aquabox as kit\n";
  // The loop stops at or past 65536 bytes; this cuts the last line to reach the exact size.
  log.resize(65536);
  const IdentityWords words{{"/home/kit"}, {"kit"}, {"aquabox"}};
  for (auto _ : state) benchmark::DoNotOptimize(scrub_text(log, words));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(log.size()));
}
BENCHMARK(BM_ScrubText)->Unit(benchmark::kMicrosecond);

// One post of a 26 MiB report to the tests' loopback HTTPS server, as the courier sends it.
void BM_PostReport(benchmark::State& state) {
  // Declared before the server so that it is destroyed after it, and the folder outlasts the
  // server using it.
  TempFolder folder;
  HttpsTestServer server(folder.path(), R"({"/v1/report":[{"echo_id":true}]})");
  if (!server.started()) {
    state.SkipWithError("the test server did not start");
    return;
  }
  // The JSON around the padding takes 22 bytes, so the body ends 10 bytes under max_report_bytes.
  const std::string body = R"({"id":"5eed","pad":")" + std::string(max_report_bytes - 32, 'x') + "\"}";
  HttpsRequest request;
  request.method = "POST";
  request.address = server.base() + "/v1/report";
  request.headers = {{"Content-Type", "application/json"}, {"User-Agent", kelvane_user_agent()}};
  request.body = body;
  request.time_limit = post_time_limit(body.size());
  const HttpsClient client{server.ca().string()};
  for (auto _ : state) {
    // The id must match the one in the body, which the server is told to echo; otherwise the post
    // would not count as confirmed.
    const PostResult result = classify_post(https_exchange(client, request), "5eed");
    if (result.outcome != PostOutcome::Sent) state.SkipWithError("the post was not confirmed");
  }
  state.counters["body_MiB"] = double(body.size()) / MiB;
}
// Three posts are fixed here instead of letting the library choose a count for so large a body.
BENCHMARK(BM_PostReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelvane

BENCHMARK_MAIN();
