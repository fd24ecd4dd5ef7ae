#include "VoEngine/src/core/VoMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "VoEngine/src/core/VoLog.h"

namespace {

// Every block handed out by the non-aligned forms starts with this record,
// so a release knows whose block it was and how large, whichever delete
// form frees it. 16 bytes keep the block at malloc's alignment.
struct alignas(16) SBlockHeader {
  std::size_t m_uSize;
  uint32_t m_uOwner;
  uint32_t m_uReserved;
};
static_assert(sizeof(SBlockHeader) == 16, "the header keeps the 16-byte alignment of new");

// Owners: any library's new, or the engine's own allocation calls.
// Not used where the sanitizer owns the global forms.
[[maybe_unused]] constexpr uint32_t kOwnerProcess = 0x50524F43u;
constexpr uint32_t kOwnerEngine = 0x454E4749u;

// Worker threads (HTTP, sockets) allocate too, so the counters are atomic.
std::atomic<int32_t> g_liveBlocks{0};
std::atomic<int32_t> g_engineBlocks{0};
std::atomic<int64_t> g_engineBytes{0};
// Every block ever handed out, for allocation counts per frame.
std::atomic<int64_t> g_allocations{0};

#ifdef ZORVO_SANITIZER_OWNS_NEW
// The sanitizer's runtime defines the global operator new and delete (clang's
// ThreadSanitizer links them whole): every block is then a plain malloc block
// that its delete can free, and nothing is counted.
void* TryAlloc(std::size_t size, uint32_t) noexcept { return std::malloc(size == 0 ? 1 : size); }
#else
void* TryAlloc(std::size_t size, uint32_t owner) noexcept {
  if (size > SIZE_MAX - sizeof(SBlockHeader)) return nullptr;
  // A size of 0 still gets its header, so every new-expression has a unique block.
  SBlockHeader* header = static_cast<SBlockHeader*>(std::malloc(sizeof(SBlockHeader) + size));
  if (header == nullptr) return nullptr;
  header->m_uSize = size;
  header->m_uOwner = owner;
  header->m_uReserved = 0;
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (owner == kOwnerEngine) {
    g_engineBlocks.fetch_add(1, std::memory_order_relaxed);
    g_engineBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
  }
  return header + 1;
}
#endif

void* CountedAlloc(std::size_t size, uint32_t owner) {
  void* block = TryAlloc(size, owner);
  // A null result from a throwing operator new is undefined behaviour.
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

#ifdef ZORVO_SANITIZER_OWNS_NEW
void CountedFree(void* block) noexcept { std::free(block); }
#else
void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  SBlockHeader* header = static_cast<SBlockHeader*>(block) - 1;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  if (header->m_uOwner == kOwnerEngine) {
    g_engineBlocks.fetch_sub(1, std::memory_order_relaxed);
    g_engineBytes.fetch_sub(static_cast<int64_t>(header->m_uSize), std::memory_order_relaxed);
  }
  std::free(header);
}
#endif

#ifndef ZORVO_SANITIZER_OWNS_NEW
// Over-aligned blocks are always released by the aligned delete forms, so
// they need no header; they come only from other code than the engine's.
void* TryAllocAligned(std::size_t size, std::align_val_t alignment) noexcept {
  std::size_t align = static_cast<std::size_t>(alignment);
  if (align < sizeof(void*)) align = sizeof(void*);
  void* block = nullptr;
  if (posix_memalign(&block, align, size == 0 ? 1 : size) != 0) return nullptr;
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* CountedAllocAligned(std::size_t size, std::align_val_t alignment) {
  void* block = TryAllocAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void CountedFreeAligned(void* block) noexcept {
  if (block == nullptr) return;
  g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

// Runs after the program's static objects are destroyed (they are torn down
// by exit handlers registered after this one's), so their blocks are returned.
// Only the engine's own blocks are reported: the GL driver and the other
// libraries keep theirs until they unload, after this report.
__attribute__((destructor)) void ReportLiveBlocksAtExit() {
  const int32_t blocks = Engine::GetEngineBlockCount();
  Engine::LogMessage("\n");
  Engine::LogMessage("================= Memory Information =================\n");
  Engine::LogMessage("\tLeak pointer number = %d\n", blocks);
  if (blocks != 0) {
    Engine::LogMessage("\tLeak memory size = %lld bytes\n", static_cast<long long>(Engine::GetEngineBlockBytes()));
  }
  Engine::LogMessage("======================================================\n");
  std::fflush(stdout);
}
#endif

}  // namespace

namespace Engine {

int32_t GetLiveBlockCount() { return g_liveBlocks.load(std::memory_order_relaxed); }
int32_t GetEngineBlockCount() { return g_engineBlocks.load(std::memory_order_relaxed); }
int64_t GetEngineBlockBytes() { return g_engineBytes.load(std::memory_order_relaxed); }

int64_t GetAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void* EngineMalloc(std::size_t size, int) { return TryAlloc(size, kOwnerEngine); }

void EngineFree(void* block) { CountedFree(block); }

void** AllocTable2D(int rows, int a, int b) {
  if (rows <= 0 || a <= 0 || b <= 0) return nullptr;
  // Three positive 31-bit factors can overflow 64 bits, so check each step.
  uint64_t rowBytes = static_cast<uint64_t>(a) * static_cast<uint64_t>(b);  // < 2^62
  uint64_t tableBytes = static_cast<uint64_t>(rows) * sizeof(void*);
  if (rowBytes != 0 && static_cast<uint64_t>(rows) > (SIZE_MAX - tableBytes) / rowBytes) return nullptr;
  uint64_t total = tableBytes + static_cast<uint64_t>(rows) * rowBytes;
  void** table = static_cast<void**>(TryAlloc(static_cast<std::size_t>(total), kOwnerEngine));
  if (table == nullptr) return nullptr;
  unsigned char* row = reinterpret_cast<unsigned char*>(table) + tableBytes;
  for (int i = 0; i < rows; ++i, row += rowBytes) table[i] = row;
  return table;
}

void FreeTable2D(void** table) { CountedFree(table); }

}  // namespace Engine

#ifndef ZORVO_SANITIZER_OWNS_NEW
void* operator new(std::size_t size) { return CountedAlloc(size, kOwnerProcess); }
void* operator new[](std::size_t size) { return CountedAlloc(size, kOwnerProcess); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TryAlloc(size, kOwnerProcess); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TryAlloc(size, kOwnerProcess); }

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
void operator delete(void* block, std::align_val_t) noexcept { CountedFreeAligned(block); }
void operator delete[](void* block, std::align_val_t) noexcept { CountedFreeAligned(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { CountedFreeAligned(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { CountedFreeAligned(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { CountedFreeAligned(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { CountedFreeAligned(block); }
#endif

// The engine's tagged forms.
void* operator new(std::size_t size, int) { return CountedAlloc(size, kOwnerEngine); }
void* operator new[](std::size_t size, int) { return CountedAlloc(size, kOwnerEngine); }

// Only called when a constructor throws inside a tagged new; the block is
// released so the failure does not leak.
void operator delete(void* block, int) noexcept { CountedFree(block); }
void operator delete[](void* block, int) noexcept { CountedFree(block); }
