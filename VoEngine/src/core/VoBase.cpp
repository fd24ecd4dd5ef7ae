/*
 * Sends the root class's allocation operators on to the global ones, and answers class questions
 * by following the constant records from an object's own up to the root.
 */
#include "VoEngine/src/core/VoBase.h"

#include "VoEngine/src/core/VoMemory.h"

namespace Engine {

const SClassInfo CBase::s_ClassInfo = {0, nullptr};

CBase::~CBase() = default;

const SClassInfo* CBase::GetClassInfo() const { return &s_ClassInfo; }

void* CBase::operator new(std::size_t size) { return ::operator new(size, 0); }
void* CBase::operator new[](std::size_t size) { return ::operator new[](size, 0); }
void* CBase::operator new(std::size_t size, int tag) { return ::operator new(size, tag); }
void* CBase::operator new[](std::size_t size, int tag) { return ::operator new[](size, tag); }
// This form takes its block from EngineMalloc, yet the matching delete hands it to the global
// operator, which must therefore accept EngineMalloc blocks.
void* CBase::operator new(std::size_t size, const std::nothrow_t&) noexcept { return EngineMalloc(size); }
void CBase::operator delete(void* block) noexcept { ::operator delete(block); }
void CBase::operator delete[](void* block) noexcept { ::operator delete[](block); }
void CBase::operator delete(void* block, int tag) noexcept { ::operator delete(block, tag); }
void CBase::operator delete[](void* block, int tag) noexcept { ::operator delete[](block, tag); }
void CBase::operator delete(void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }

int IsKindOf(const CBase* object, const SClassInfo* record) {
  if (object == nullptr || record == nullptr) return 0;
  // The virtual call starts the walk at the object's own class; the root's null parent ends it.
  for (const SClassInfo* info = object->GetClassInfo(); info != nullptr; info = info->m_pParent) {
    if (info == record) return 1;
  }
  return 0;
}

}  // namespace Engine
