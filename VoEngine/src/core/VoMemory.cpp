#include "VoEngine/src/core/VoMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "VoEngine/src/core/VoLog.h"

namespace {

// Worker threads (HTTP, sockets) allocate too, so the counter is atomic.
std::atomic<int32_t> g_liveBlocks{0};
std::atomic<int64_t> g_allocations{0};

void CountBlock() {
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* TryAlloc(std::size_t size) noexcept {
  // malloc(0) may legally return null; every new-expression needs a unique block.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) CountBlock();
  return block;
}

void* CountedAlloc(std::size_t size) {
  void* block = TryAlloc(size);
  // A null result from a throwing operator new is undefined behaviour.
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* TryAllocAligned(std::size_t size, std::align_val_t alignment) noexcept {
  std::size_t align = static_cast<std::size_t>(alignment);
  if (align < sizeof(void*)) align = sizeof(void*);
  void* block = nullptr;
  if (posix_memalign(&block, align, size == 0 ? 1 : size) != 0) return nullptr;
  CountBlock();
  return block;
}

void* CountedAllocAligned(std::size_t size, std::align_val_t alignment) {
  void* block = TryAllocAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

// Runs after the program's static objects are destroyed (they are torn down
// by exit handlers registered after this one's), so their blocks are returned.
__attribute__((destructor)) void ReportLiveBlocksAtExit() {
  Engine::LogMessage("\n");
  Engine::LogMessage("================= Memory Information =================\n");
  Engine::LogMessage("\tLeak pointer number = %d\n", Engine::GetLiveBlockCount());
  Engine::LogMessage("======================================================\n");
  std::fflush(stdout);
}

}  // namespace

namespace Engine {

int32_t GetLiveBlockCount() { return g_liveBlocks.load(std::memory_order_relaxed); }

int64_t GetAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void* EngineMalloc(std::size_t size, int) { return TryAlloc(size); }

void EngineFree(void* block) { CountedFree(block); }

void** AllocTable2D(int rows, int a, int b) {
  if (rows <= 0 || a <= 0 || b <= 0) return nullptr;
  // Three positive 31-bit factors can overflow 64 bits, so check each step.
  uint64_t rowBytes = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);  // < 2^62
  uint64_t tableBytes = static_cast<uint64_t>(rows) * sizeof(void*);
  if (rowBytes != 0 && static_cast<uint64_t>(rows) > (SIZE_MAX - tableBytes) / rowBytes) return nullptr;
  uint64_t total = tableBytes + static_cast<uint64_t>(rows) * rowBytes;
  void** table = static_cast<void**>(TryAlloc(static_cast<std::size_t>(total)));
  if (table == nullptr) return nullptr;
  unsigned char* row = reinterpret_cast<unsigned char*>(table) + tableBytes;
  for (int i = 0; i < rows; ++i, row += rowBytes) table[i] = row;
  return table;
}

void FreeTable2D(void** table) { CountedFree(table); }

}  // namespace Engine

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, int) { return CountedAlloc(size); }
void* operator new[](std::size_t size, int) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAlloc(size); }

void* operator new(std::size_t size, std::align_val_t alignment) { return CountedAllocAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return CountedAllocAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TryAllocAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return TryAllocAligned(size, alignment);
}

void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete(void* block, std::align_val_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::align_val_t) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { CountedFree(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(block); }

// Only called when a constructor throws inside a tagged new; the block is
// released so the failure does not leak.
void operator delete(void* block, int) noexcept { CountedFree(block); }
void operator delete[](void* block, int) noexcept { CountedFree(block); }
