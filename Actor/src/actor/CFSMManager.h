#pragma once
// An actor's state machine: a table of named states (by the hash of the
// name; owned) and the current list, most recent first, chained through the
// states. No part of the game registers states yet, so SetCurrentState finds
// none; AddState is there for whoever brings them.
#include <cstdint>
#include <map>
#include <memory>

#include "Actor/src/actor/CFSMState.h"

class CFSMManager {
 public:
  CFSMManager() = default;
  CFSMManager(const CFSMManager&) = delete;
  CFSMManager& operator=(const CFSMManager&) = delete;

  // 0 for a null name or state, or a name taken (the state is then deleted).
  int AddState(const char* name, CFSMState* state);
  // 0 for a null name or one not in the table. Otherwise the state heads the
  // current list (alone when replace), its OnEnter runs: 1.
  int SetCurrentState(const char* name, bool replace);
  CFSMState* GetCurrentState() const { return m_pCurrent; }
  int GetStateCount() const { return static_cast<int>(m_States.size()); }

 private:
  CFSMState* m_pCurrent = nullptr;
  std::map<uint32_t, std::unique_ptr<CFSMState>> m_States;
};
