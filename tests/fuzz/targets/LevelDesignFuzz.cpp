// Level designs as downloads bring them: the file is read, and when it
// reads, every string argument lies in the pool, every script runs (with
// the game's actions registered, on a game system that has not started) and
// the triggers take a few frames.
#include <cstring>

#include "FuzzTarget.h"
#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/design/ScriptActions.h"

namespace {

class CFuzzDesign : public CGameDesign {
 public:
  CFuzzDesign() { RegisterScriptActions(this); }
  CActorBase* GetDesignActor(int32_t id, int) override { return FindDesignActor(id); }
  void RemoveDesignActor(int32_t id) override { DesignActors().erase(id); }
};

bool InPool(const CGameDesign& design, const SDesignArg& arg) {
  if (arg.m_nType != SDesignArg::kString) return arg.m_szText == nullptr;
  const char* pool = design.GetPool();
  return pool != nullptr && arg.m_szText >= pool && arg.m_szText < pool + design.GetPoolSize() &&
         std::memchr(arg.m_szText, 0, static_cast<size_t>(pool + design.GetPoolSize() - arg.m_szText)) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(64u << 20);
  CFuzzDesign design;
  if (!design.LoadFromBytes(data, size)) {
    fuzz::FuzzCheck(!design.HasContent(), "a refused design kept content");
    return 0;
  }
  for (int i = 0; i < design.GetWaypointCount(); ++i) {
    for (const SDesignArg& arg : design.GetWaypointByIndex(i)->m_Args) {
      fuzz::FuzzCheck(InPool(design, arg), "a waypoint string outside the pool");
    }
  }
  for (int i = 0; i < design.GetScriptCount() && i < 64; ++i) {
    const int32_t result = design.ExecuteScript(design.GetScriptByIndex(i), nullptr);
    fuzz::FuzzCheck(result == 0 || result == 1 || result == SCRIPT_NO_VALUE, "a script result out of range");
  }
  for (int frame = 0; frame < 3; ++frame) design.Update(0.5f);
  return 0;
}
