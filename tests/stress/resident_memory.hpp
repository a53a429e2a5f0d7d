// The process's resident memory, as the kernel counts it.
#pragma once

#include <cstdint>

namespace quarnix::stress {

// Bytes of this process resident in memory now; 0 where /proc cannot tell.
std::int64_t residentbytes();

} // namespace quarnix::stress
