#pragma once
// Large blocks filled once from end to end (a whole file's bytes, a table's
// cells and texts) are faulted in 2 MB pages where the kernel offers them on
// request: a 60 MB table took a fault for every 4 KB page, and the faults
// cost more than the reading. Advice only: nothing changes where the kernel
// declines.
#include <cstddef>

namespace platform {

// Asks for large pages over the whole 2 MB pages inside the block, before it
// is touched; blocks under 4 MB are left as they are.
void AdviseLargeBlock(void* block, size_t size);

}  // namespace platform
