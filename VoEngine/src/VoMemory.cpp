#include "VoEngine/src/VoMemory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Worker threads (HTTP, sockets) allocate too, so the counter is atomic.
std::atomic<int32_t> g_liveBlocks{0};

void* CountedAlloc(std::size_t size) {
  // malloc(0) may legally return null; every new-expression needs a unique block.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    // A null result from a throwing operator new is undefined behaviour.
    throw std::bad_alloc();
  }
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

namespace Engine {
int32_t GetLiveBlockCount() { return g_liveBlocks.load(std::memory_order_relaxed); }
}  // namespace Engine

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, int) { return CountedAlloc(size); }
void* operator new[](std::size_t size, int) { return CountedAlloc(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAlloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}

void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CountedFree(block); }

// Only called when a constructor throws inside a tagged new; the block is
// released so the failure does not leak.
void operator delete(void* block, int) noexcept { CountedFree(block); }
void operator delete[](void* block, int) noexcept { CountedFree(block); }
