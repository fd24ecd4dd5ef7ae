#pragma once
// Stands in for a resource kind whose loader is not built yet: it registers
// and is handed out like any resource, but never loads (IsValid 0) and says
// so once per kind in the log. It carries its kind's type id, so managers
// and the registry treat it as that kind; typed pointers of the real class
// stay empty for it.
#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

class CPendingResource : public CResource {
  VO_DECLARE_CLASS()

  CPendingResource(uint32_t type, CResourceManager* manager);

  int IsValid() const override { return 0; }
  // Nothing of its own to reset; the stream is kept as kinds keep it.
  void Reset() override {}
  void Unload() override { Reset(); }
  uint32_t GetType() const override { return m_uType; }
  // Always 0, after the one-time "not loadable yet" notice for the kind.
  int LoadFromStream() override;
  // Nothing to write.
  int Save(FILE* file) override;

 private:
  uint32_t m_uType;
};

}  // namespace Engine
