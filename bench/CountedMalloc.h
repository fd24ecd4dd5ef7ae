#pragma once
// Counts heap blocks in a bench program linked with -Wl,--wrap=malloc: every
// block the engine, the game or the library code linked in asks for passes
// here (the engine's operator new takes its blocks from malloc). Include it
// in one source file of the program only.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __wrap_malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __real_malloc(size);
}
