// What the kernel counts for a process: its CPU time and resident memory.
#pragma once

#include <sys/types.h>

namespace quarnix::bench {

struct ProcUsage {
  double cpu_seconds = 0; // utime + stime of all its threads, from /proc/PID/stat (clock ticks)
  double run_seconds = 0; // its CPU-time clock: all its threads, to the nanosecond
  long rss_kb = 0;        // VmRSS from /proc/PID/status
  long peak_rss_kb = 0;   // VmHWM
  int threads = 0;
};

// pid 0 reads the calling process. Zeroes where a figure cannot be read.
ProcUsage proc_usage(pid_t pid = 0);

// The CPU time between two readings as a percentage of one core over wall seconds.
double percent_of_core(double before, double after, double wall_seconds);

// Prints two lines: "LABEL: " and the CPU time from first to last by both clocks (stat names
// the file the second is read from), then the memory and threads at last.
void print_usage(const char* label, const char* stat, const ProcUsage& first, const ProcUsage& last,
                 double wall_seconds);

} // namespace quarnix::bench
