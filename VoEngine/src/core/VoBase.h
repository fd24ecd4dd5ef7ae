#pragma once
// Root of the engine classes and the engine's own run-time class records.
// Each class has one constant record {hash of its name, parent record}, so
// IsKindOf works from program load on, before the engine is initialised.
#include <cstddef>
#include <cstdint>
#include <new>

#include "VoEngine/src/core/VoHashName.h"

namespace Engine {

struct SClassInfo {
  uint32_t m_uNameHash;          // HashName of the class name without namespace
  const SClassInfo* m_pParent;   // null only for the root record
};

class CBase {
 public:
  // The root record {0, null} stands for CBase itself.
  static const SClassInfo s_ClassInfo;

  CBase() = default;
  virtual ~CBase();
  // Every derived class overrides it to return its own record.
  virtual const SClassInfo* GetClassInfo() const;

  // An engine object is one of the engine's own blocks however it is
  // created: a plain new takes the tagged form, so the exit report counts it.
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void* operator new(std::size_t size, int tag);
  static void* operator new[](std::size_t size, int tag);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* block) noexcept;
  static void operator delete[](void* block) noexcept;
  static void operator delete(void* block, int tag) noexcept;
  static void operator delete[](void* block, int tag) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;
  static void operator delete(void*, void*) noexcept {}
};

// 1 when the record is the object's class record or one of its ancestors
// (compared by identity); 0 for a null record or a null object.
int IsKindOf(const CBase* object, const SClassInfo* record);

}  // namespace Engine

// In a class derived from Engine::CBase: declares its record and the override.
// Leaves the class in its public section.
#define VO_DECLARE_CLASS()                                   \
 public:                                                     \
  static const ::Engine::SClassInfo s_ClassInfo;             \
  const ::Engine::SClassInfo* GetClassInfo() const override;

// In the class's source file, inside its namespace: the record is a constant
// expression, so it is filled at load time whatever the initialisation order.
#define VO_IMPLEMENT_CLASS(cls, parent)                                                   \
  const ::Engine::SClassInfo cls::s_ClassInfo = {::Engine::HashName(#cls), &parent::s_ClassInfo}; \
  const ::Engine::SClassInfo* cls::GetClassInfo() const { return &cls::s_ClassInfo; }
