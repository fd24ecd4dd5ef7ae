#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/core/VoMemory.h"

// These tests ask for impossible sizes on purpose: under AddressSanitizer
// the allocator must then return null as the C library does, not abort.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

struct Thrower {
  Thrower() { throw std::runtime_error("init failed"); }
};

struct alignas(64) Wide {
  char bytes[64];
};

// Keeps the compiler from eliding new/delete pairs.
void* volatile g_sink;

TEST(MemoryTest, NewAndDeleteAreCounted) {
  int32_t before = Engine::GetLiveBlockCount();
  int* one = new int(5);
  g_sink = one;
  char* many = new char[64];
  g_sink = many;
  Wide* wide = new Wide;
  g_sink = wide;
  bool aligned = reinterpret_cast<uintptr_t>(wide) % 64 == 0;
  int32_t during = Engine::GetLiveBlockCount();
  delete one;
  delete[] many;
  delete wide;
  int* none = nullptr;
  g_sink = none;
  delete static_cast<int*>(g_sink);  // a null block changes nothing
  int32_t after = Engine::GetLiveBlockCount();
  EXPECT_EQ(during, before + 3);
  EXPECT_TRUE(aligned);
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

// What the engine's own calls hold, by count and size; the process's plain
// new is counted only among all blocks.
TEST(MemoryTest, EngineBlocksAreAccountedApartWithTheirSizes) {
  struct SEngineObject : Engine::CBase {
    char bytes[40];
  };
  const int32_t blocks = Engine::GetEngineBlockCount();
  const int64_t bytes = Engine::GetEngineBlockBytes();
  const int32_t all = Engine::GetLiveBlockCount();

  int* plain = new int(1);
  g_sink = plain;
  EXPECT_EQ(Engine::GetEngineBlockCount(), blocks);

  void* raw = Engine::EngineMalloc(100);
  void** table = Engine::AllocTable2D(2, 3, 4);
  double* tagged = new (5) double(2.0);
  g_sink = tagged;
  SEngineObject* object = new SEngineObject();
  g_sink = object;
  Engine::CBase* asBase = object;
  const int64_t tableBytes = 2 * sizeof(void*) + 2 * 12;
  EXPECT_EQ(Engine::GetEngineBlockCount(), blocks + 4);
  EXPECT_EQ(Engine::GetEngineBlockBytes(),
            bytes + 100 + tableBytes + int64_t(sizeof(double)) + int64_t(sizeof(SEngineObject)));
  EXPECT_EQ(Engine::GetLiveBlockCount(), all + 5);

  delete asBase;  // through the base: the engine's delete
  delete tagged;  // a plain delete of a tagged block
  Engine::FreeTable2D(table);
  Engine::EngineFree(raw);
  delete plain;
  EXPECT_EQ(Engine::GetEngineBlockCount(), blocks);
  EXPECT_EQ(Engine::GetEngineBlockBytes(), bytes);
  EXPECT_EQ(Engine::GetLiveBlockCount(), all);
}

// An impossible size: plain new throws, the nothrow forms and EngineMalloc
// give null, and none of them counts a block.
TEST(MemoryTest, ExhaustionThrowsOrReturnsNullWithoutCounting) {
  const size_t huge = SIZE_MAX / 2;
  int32_t before = Engine::GetLiveBlockCount();
  EXPECT_THROW(g_sink = ::operator new(huge), std::bad_alloc);
  EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
  EXPECT_EQ(::operator new[](huge, std::nothrow), nullptr);
  EXPECT_EQ(Engine::EngineMalloc(huge), nullptr);
  EXPECT_EQ(Engine::GetLiveBlockCount(), before);
}

TEST(MemoryTest, EngineMallocIsCounted) {
  int32_t before = Engine::GetLiveBlockCount();
  void* block = Engine::EngineMalloc(40, 3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Engine::GetLiveBlockCount(), before + 1);
  Engine::EngineFree(block);
  Engine::EngineFree(nullptr);
  EXPECT_EQ(Engine::GetLiveBlockCount(), before);
}

TEST(MemoryTest, TableRowsPointIntoOneCountedBlock) {
  int32_t before = Engine::GetLiveBlockCount();
  void** table = Engine::AllocTable2D(3, 4, 5);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Engine::GetLiveBlockCount(), before + 1);
  unsigned char* first = reinterpret_cast<unsigned char*>(table) + 3 * sizeof(void*);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(table[row], first + row * 20);
    std::fill_n(static_cast<unsigned char*>(table[row]), 20, static_cast<unsigned char>(row));  // rows are writable
  }
  Engine::FreeTable2D(table);
  EXPECT_EQ(Engine::GetLiveBlockCount(), before);
}

// The sizes come from file data: zero, negative and overflowing sizes give
// null and count nothing.
TEST(MemoryTest, TableWithBadSizesIsRefused) {
  struct {
    int rows, a, b;
  } cases[] = {
      {0, 4, 5}, {3, 0, 5}, {3, 4, 0}, {-1, 4, 5}, {3, -4, 5}, {INT_MAX, INT_MAX, INT_MAX}, {1 << 20, 1 << 20, 1 << 20},
  };
  int32_t before = Engine::GetLiveBlockCount();
  for (const auto& c : cases) {
    EXPECT_EQ(Engine::AllocTable2D(c.rows, c.a, c.b), nullptr) << c.rows << " " << c.a << " " << c.b;
  }
  EXPECT_EQ(Engine::GetLiveBlockCount(), before);
}

}  // namespace
