#pragma once
// Memory accounting shared by every allocation of the program.
//
// The global operator new/delete family (plain, array, nothrow, sized and
// over-aligned forms) is replaced in VoMemory.cpp so that every block handed
// out is counted (GetLiveBlockCount). Every library of the process allocates
// through it as well (the GL driver among them), so that figure is the
// process's, not the engine's. Where a sanitizer's runtime brings its own
// (ZORVO_SANITIZER_OWNS_NEW: clang's ThreadSanitizer), the engine's forms
// hand out plain malloc blocks and the counts stay 0.
//
// The engine's own allocations are accounted apart, by count and size:
// EngineMalloc, AllocTable2D, the tagged form `new (tag) T(...)`, and every
// engine class (Engine::CBase routes its plain new to the tagged form). The
// exit report names what of these is still held when the process ends.
// Plain new throws std::bad_alloc when memory runs out (a null result there
// is undefined behaviour); the nothrow forms return null.
#include <cstddef>
#include <cstdint>

void* operator new(std::size_t size, int tag);
void* operator new[](std::size_t size, int tag);
// Matching forms for a constructor that throws during a tagged new.
void operator delete(void* block, int tag) noexcept;
void operator delete[](void* block, int tag) noexcept;

namespace Engine {

// Blocks obtained through any counted allocation function (the whole
// process's) and not yet freed.
int32_t GetLiveBlockCount();
// Blocks obtained since the program started, freed or not: the difference
// across a call is the number of allocations it made.
int64_t GetAllocationCount();

// The engine's own blocks (EngineMalloc, AllocTable2D, tagged new, engine
// classes) not yet freed, and the bytes they were asked for.
int32_t GetEngineBlockCount();
int64_t GetEngineBlockBytes();

// Raw data (stream contents, names, reference counts, vertex data): counted,
// null when the allocation fails. A size of 0 still yields a unique block.
void* EngineMalloc(std::size_t size, int tag = 0);
// Only for blocks from EngineMalloc; null does nothing.
void EngineFree(void* block);

// One counted block holding `rows` row pointers followed by the rows, each
// a × b bytes; the result is the row-pointer table. Null (nothing counted)
// when an argument is 0 or negative, when the size overflows, or when the
// allocation fails: the sizes come from file data.
void** AllocTable2D(int rows, int a, int b);
// Only for tables from AllocTable2D; null does nothing.
void FreeTable2D(void** table);

}  // namespace Engine
