#include "VoEngine/src/core/VoBase.h"

namespace Engine {

const SClassInfo CBase::s_ClassInfo = {0, nullptr};

CBase::~CBase() = default;

const SClassInfo* CBase::GetClassInfo() const { return &s_ClassInfo; }

int IsKindOf(const CBase* object, const SClassInfo* record) {
  if (object == nullptr || record == nullptr) return 0;
  for (const SClassInfo* info = object->GetClassInfo(); info != nullptr; info = info->m_pParent) {
    if (info == record) return 1;
  }
  return 0;
}

}  // namespace Engine
