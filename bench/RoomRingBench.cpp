// The room connection's ring: 100,000 frames written and read back under
// the ring's lock, as the main thread queues them and the sender takes them,
// against the same bytes copied in and out of a flat buffer. Every global
// operator new of the program is counted: the ring's pairs must take none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "net/CCacheBuffer.h"

namespace {

std::atomic<uint64_t> g_RoomRingNews{0};

void* RoomRingAllocate(std::size_t size) {
  g_RoomRingNews.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size != 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return RoomRingAllocate(size); }
void* operator new[](std::size_t size) { return RoomRingAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_RoomRingNews.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr int kRoomRingPairs = 100000;
constexpr uint32_t kRoomRingSize = 131072;
// A typical game message: frame header, message header and a small body.
constexpr uint32_t kRoomRingFrame = 46;

void BM_RoomRingPairs(benchmark::State& state) {
  static uint8_t storage[kRoomRingSize];
  CCacheBuffer ring(kRoomRingSize, storage);
  uint8_t frame[kRoomRingFrame];
  uint8_t out[kRoomRingFrame];
  std::memset(frame, 0x5A, sizeof(frame));
  // Off the start, so that the pairs wrap around the end of the storage.
  uint8_t skew[1000];
  ring.Write(skew, sizeof(skew));
  const uint64_t before = g_RoomRingNews.load();
  for (auto _ : state) {
    for (int i = 0; i < kRoomRingPairs; ++i) {
      ring.Lock();
      ring.Write(frame, sizeof(frame));
      ring.Unlock();
      ring.Lock();
      ring.Read(out, sizeof(out));
      ring.Unlock();
      benchmark::DoNotOptimize(out);
    }
  }
  const uint64_t news = g_RoomRingNews.load() - before;
  state.counters["allocations"] = static_cast<double>(news);
  state.SetItemsProcessed(state.iterations() * kRoomRingPairs);
  if (news != 0) state.SkipWithError("the ring allocated");
}
BENCHMARK(BM_RoomRingPairs);

// The baseline: the same bytes in and out of a flat buffer, no lock.
void BM_RoomRingFlatCopy(benchmark::State& state) {
  static uint8_t storage[kRoomRingSize];
  uint8_t frame[kRoomRingFrame];
  uint8_t out[kRoomRingFrame];
  std::memset(frame, 0x5A, sizeof(frame));
  uint32_t at = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kRoomRingPairs; ++i) {
      if (at + kRoomRingFrame > kRoomRingSize) at = 0;
      std::memcpy(storage + at, frame, sizeof(frame));
      benchmark::ClobberMemory();
      std::memcpy(out, storage + at, sizeof(out));
      at += kRoomRingFrame;
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRoomRingPairs);
}
BENCHMARK(BM_RoomRingFlatCopy);

}  // namespace
