/*
 * Checks that a block obtained through plain, array or int-tagged new raises the live block count
 * by one and that its release brings the count back. The counts are read into locals first and
 * compared at the end, so allocations made by the EXPECT macros cannot shift a reading.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "VoEngine/src/VoMemory.h"

namespace {

struct Thrower {
  Thrower() { throw std::runtime_error("init failed"); }
};

// Keeps the compiler from eliding new/delete pairs.
void* volatile g_sink;

TEST(MemoryTest, NewAndDeleteAreCounted) {
  int32_t before = Engine::GetLiveBlockCount();
  int* one = new int(5);
  g_sink = one;
  char* many = new char[64];
  g_sink = many;
  int32_t during = Engine::GetLiveBlockCount();
  delete one;
  delete[] many;
  int* none = nullptr;
  g_sink = none;
  delete static_cast<int*>(g_sink);  // a null block changes nothing
  int32_t after = Engine::GetLiveBlockCount();
  EXPECT_EQ(during, before + 2);
  EXPECT_EQ(after, before);
}

TEST(MemoryTest, TaggedFormIsCountedAndFreedWhenTheConstructorThrows) {
  int32_t before = Engine::GetLiveBlockCount();
  int* tagged = new (7) int(3);
  g_sink = tagged;
  int32_t during = Engine::GetLiveBlockCount();
  delete tagged;
  int32_t afterDelete = Engine::GetLiveBlockCount();
  bool threw = false;
  try {
    // When the constructor throws, the language calls the operator delete matching the tagged new;
    // without that call the block would stay counted.
    g_sink = new (1) Thrower();
  } catch (const std::runtime_error&) {
    threw = true;
  }
  int32_t afterThrow = Engine::GetLiveBlockCount();
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(afterDelete, before);
  EXPECT_TRUE(threw);
  // The exception object itself is not allocated through operator new.
  EXPECT_EQ(afterThrow, before);
}

}  // namespace
