#pragma once
// Memory accounting shared by every allocation of the program.
//
// The global operator new/delete family is replaced in VoMemory.cpp so that
// every block handed out by the C library is counted; the count is the
// number of blocks obtained and not yet returned. Engine classes are created
// through the tagged form `new (tag) T(...)`; the tag is ignored.
#include <cstddef>
#include <cstdint>

void* operator new(std::size_t size, int tag);
void* operator new[](std::size_t size, int tag);
// Matching forms for a constructor that throws during a tagged new.
void operator delete(void* block, int tag) noexcept;
void operator delete[](void* block, int tag) noexcept;

namespace Engine {

// Blocks obtained through the counted allocation functions and not yet freed.
int32_t GetLiveBlockCount();

}  // namespace Engine
