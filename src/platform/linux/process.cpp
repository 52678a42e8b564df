#include "platform/process.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace kelvane {

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

ProcessUsage process_usage() {
  ProcessUsage usage;
  rusage times{};
  if (::getrusage(RUSAGE_SELF, &times) == 0) {
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    usage.cpu_ms = ms(times.ru_utime) + ms(times.ru_stime);
  }
  // The resident set: the memory the process really holds, as the committed figure is on Windows.
  if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
    unsigned long long size = 0, resident = 0;
    if (std::fscanf(statm, "%llu %llu", &size, &resident) == 2) {
      const long page = ::sysconf(_SC_PAGESIZE);
      if (page > 0) usage.footprint_bytes = resident * static_cast<unsigned long long>(page);
    }
    std::fclose(statm);
  }
  return usage;
}

void set_thread_name(std::string_view name) {
  const std::string kept(name.substr(0, 15));
  ::pthread_setname_np(::pthread_self(), kept.c_str());
}

}  // namespace kelvane
