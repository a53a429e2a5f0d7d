// The process's memory as the kernel counts it (resident pages) and as the allocator counts it
// (blocks in use).
#pragma once

#include <cstdint>

namespace quarnix::stress {

// Bytes of this process resident in memory now; 0 where /proc cannot tell.
std::int64_t resident_bytes();

// Bytes in heap blocks allocated and not yet freed. Under AddressSanitizer this is its
// allocator's own count, in which a freed block waiting in the quarantine no longer counts;
// otherwise glibc's. Unlike the resident set it does not follow the allocator's caches.
std::int64_t live_heap_bytes();

} // namespace quarnix::stress
