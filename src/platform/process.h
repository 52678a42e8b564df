#pragma once
// What the process knows about itself: whether standard error reaches a person at a terminal, and
// the CPU time and memory it has used so far (for the bench), and the names of its threads; and how
// busy the machine is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// True when standard error is a terminal (not a file, a pipe or nothing).
bool stderr_is_terminal();

// True when someone reads standard error: a terminal, a regular file, a pipe or a socket. Closed, or
// a device such as /dev/null, is not read.
bool stderr_is_read();

struct ProcessUsage {
  double cpu_ms = 0.0;                // user and kernel time of every thread so far
  std::uint64_t footprint_bytes = 0;  // memory the process holds now
};

// Both read as 0 when the system does not answer.
ProcessUsage process_usage();

// The machine's load average over the last minute (tasks running or waiting to run, on average);
// none when the system does not say.
std::optional<double> load_average();

// The number of processors the machine has online (at least 1).
unsigned processor_count();

// A write to a pipe whose reader has gone then fails with an error instead of ending the process.
void ignore_broken_pipes();

// Large blocks (a texture's pixels, a frame's read-back) go back to the system when freed, so a
// process that builds and drops a scene or a renderer more than once does not keep every freed
// block as its own; the heap's free top goes back only once it passes a few megabytes, not each
// time the rasteriser's frame data leaves it free. Called before any thread starts.
void return_large_blocks_when_freed();

// The window's software rasteriser (when the machine has no GPU) runs no thread of its own unless
// LP_NUM_THREADS says otherwise: it draws each pass on the thread that hands it over. It would wake
// every one of its threads for each pass of each frame, and with the fish's tiles worked out by the
// program a frame of the tank leaves it little to draw (a 100-fish window at 30 fps took 47-54 % of a
// core with one, 55-61 % with two and about 80 % with four, at the same rate; 300 fish kept theirs
// too, the program's tiles being the longer part). The frame waits for its picture before it
// presents it, so a thread of its own drew nothing sooner: Zazirav alone at 60 fps took a tenth less
// of a core without it, and 100 fish or the open menu the same. Called before any thread starts.
void fewer_rasteriser_threads();

// Names the calling thread as the system shows it (at most 15 bytes are kept).
void set_thread_name(std::string_view name);

}  // namespace kelvane
