#include "platform/app/LargeBlockAdvice.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void AdviseLargeBlock(void* block, size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
  if (block == nullptr || size < 2 * kLargePage) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block);
  // The start rounds up and the end rounds down to 2 MB: a 6 MB block at address 3 MB gives 4 MB
  // to 8 MB.
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (start + size) & ~(kLargePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace platform
