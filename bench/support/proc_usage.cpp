// Reading a process's CPU clock and /proc/PID/stat and status.
#include "proc_usage.hpp"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quarnix::bench {

ProcUsage proc_usage(pid_t pid) {
  const std::string dir = pid == 0 ? "/proc/self/" : "/proc/" + std::to_string(pid) + "/";
  ProcUsage u;
  {
    // /proc/PID/schedstat would count the main thread alone; this clock counts every thread,
    // the renderers' worker threads too, and those that have already ended.
    clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
    timespec t{};
    if ((pid == 0 || clock_getcpuclockid(pid, &clock) == 0) && clock_gettime(clock, &t) == 0) {
      u.run_seconds = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
  }
  {
    std::ifstream in(dir + "stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis start with the third, the state;
    // utime and stime are the 14th and 15th.
    const auto close = text.rfind(')');
    if (close != std::string::npos) {
      std::istringstream fields(text.substr(close + 1));
      std::string field;
      long utime = 0, stime = 0;
      for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
          utime = std::stol(field);
        } else if (i == 15) {
          stime = std::stol(field);
        }
      }
      u.cpu_seconds =
          static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  }
  {
    std::ifstream in(dir + "status");
    std::string key;
    while (in >> key) {
      if (key == "VmRSS:") {
        in >> u.rss_kb;
      } else if (key == "VmHWM:") {
        in >> u.peak_rss_kb;
      } else if (key == "Threads:") {
        in >> u.threads;
      }
      in.ignore(1 << 12, '\n');
    }
  }
  return u;
}

double percent_of_core(double before, double after, double wall_seconds) {
  return wall_seconds > 0 ? 100.0 * (after - before) / wall_seconds : 0.0;
}

void print_usage(const char* label, const char* stat, const ProcUsage& first, const ProcUsage& last,
                 double wall_seconds) {
  std::printf("%s: %.3f %% of one core (the process's CPU-time clock), %.3f %% (utime+stime "
              "from %s)\n",
              label, percent_of_core(first.run_seconds, last.run_seconds, wall_seconds),
              percent_of_core(first.cpu_seconds, last.cpu_seconds, wall_seconds), stat);
  std::printf("memory: VmRSS %.1f MB, VmHWM %.1f MB, %d thread(s)\n", last.rss_kb / 1024.0,
              last.peak_rss_kb / 1024.0, last.threads);
}

} // namespace quarnix::bench
