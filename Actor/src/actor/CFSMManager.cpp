/*
 * Keeps owned states in a table keyed by the hash of their name, and puts a state found there at
 * the head of the current list.
 */
#include "Actor/src/actor/CFSMManager.h"

#include "VoEngine/src/core/VoHashName.h"

int CFSMManager::AddState(const char* name, CFSMState* state) {
  // Ownership is taken before the checks, so every refused state is deleted on return.
  std::unique_ptr<CFSMState> owned(state);
  if (name == nullptr || state == nullptr) return 0;
  auto inserted = m_States.emplace(Engine::HashName(name), std::move(owned));
  return inserted.second ? 1 : 0;
}

int CFSMManager::SetCurrentState(const char* name, bool replace) {
  if (name == nullptr) return 0;
  auto found = m_States.find(Engine::HashName(name));
  if (found == m_States.end()) return 0;
  CFSMState* state = found->second.get();
  // A state already in the list must not point at itself.
  state->SetNext(replace || m_pCurrent == state ? nullptr : m_pCurrent);
  m_pCurrent = state;
  state->OnEnter();
  return 1;
}
