#include "platform/process.h"

#include <malloc.h>
#include <pthread.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvane {

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

bool stderr_is_read() {
  struct stat st;
  if (::fstat(STDERR_FILENO, &st) != 0) return false;
  if (S_ISCHR(st.st_mode)) return ::isatty(STDERR_FILENO) != 0;
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

std::optional<double> load_average() {
  double loads[1];
  if (::getloadavg(loads, 1) != 1) return std::nullopt;
  return loads[0];
}

unsigned processor_count() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1u;
}

ProcessUsage process_usage() {
  ProcessUsage usage;
  rusage times{};
  if (::getrusage(RUSAGE_SELF, &times) == 0) {
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    usage.cpu_ms = ms(times.ru_utime) + ms(times.ru_stime);
  }
  // VmRSS of /proc/self/status, the resident set: the memory the process really holds, as the
  // committed figure is on Windows (the virtual size counts the driver's reserved but untouched ranges).
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "VmRSS: %llu kB", &kib) == 1) {
        usage.footprint_bytes = kib * 1024;
        break;
      }
    }
    std::fclose(status);
  }
  return usage;
}

void set_thread_name(std::string_view name) {
  const std::string kept(name.substr(0, 15));
  ::pthread_setname_np(::pthread_self(), kept.c_str());
}

void ignore_broken_pipes() { (void)std::signal(SIGPIPE, SIG_IGN); }

void return_large_blocks_when_freed() {
  // The C library raises its threshold for a block of its own to the size of each such block
  // freed, so after the first 32 MB texture is dropped every later one lands in the heap and its
  // pages stay with the process. A fixed threshold turns that off.
  constexpr int own_block_from = 1 << 20;
  (void)::mallopt(M_MMAP_THRESHOLD, own_block_from);
  // The heap's free top is given back only past a few such blocks: the software rasteriser frees a
  // frame's bins as it allocates them, and each trim of the heap's last 64 kB made the kernel flush
  // the address space's TLB on every processor the rasteriser's threads ran on, many times a frame.
  constexpr int trim_from = 4 * own_block_from;
  (void)::mallopt(M_TRIM_THRESHOLD, trim_from);
}

void fewer_rasteriser_threads() {
  if (std::getenv("LP_NUM_THREADS") != nullptr) return;
  (void)::setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace kelvane
