// Reading the resident set from /proc/self/statm.
#include "resident_memory.hpp"

#include <unistd.h>

#include <fstream>

namespace quarnix::stress {

std::int64_t residentbytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0;
  std::int64_t resident = 0;
  if (!(statm >> size >> resident)) {
    return 0;
  }
  return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace quarnix::stress
