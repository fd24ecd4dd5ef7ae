/*
 * Maps the hash of a state's name to a borrowed state pointer and forwards the frame's passes to
 * the current one. A state has to be registered before SetCurrentState can find it, and
 * unregistered before its owner deletes it.
 */
#include "GameSystem/src/system/CGameStateManager.h"

#include "GameSystem/src/system/CGameStateBase.h"
#include "VoEngine/src/core/VoHashName.h"

CGameStateManager::CGameStateManager() : CSingleton<CGameStateManager>(this) {}

CGameStateManager::~CGameStateManager() { m_States.clear(); }

int CGameStateManager::RegisterState(const char* name, CGameStateBase* state) {
  if (name == nullptr || state == nullptr) return 0;
  // emplace never overwrites, so a second state whose name gives the same hash is turned away.
  return m_States.emplace(Engine::HashName(name), state).second ? 1 : 0;
}

int CGameStateManager::UnregisterState(CGameStateBase* state) {
  if (state == nullptr) return 0;
  const auto found = m_States.find(Engine::HashName(state->GetName()));
  if (found == m_States.end()) return 0;
  // Cleared before the entry goes, because the owner may delete the state next and the frame
  // passes would then call through a dangling pointer.
  if (m_pCurrentState == found->second) m_pCurrentState = nullptr;
  m_States.erase(found);
  return 1;
}

int CGameStateManager::SetCurrentState(const char* name) {
  if (name == nullptr) return 0;
  const auto found = m_States.find(Engine::HashName(name));
  if (found == m_States.end()) {
    // An unknown name drops the current state, whereas a null name returned earlier and left it in
    // place.
    m_pCurrentState = nullptr;
    return 0;
  }
  // Set before Activate, so code that runs during activation already gets the new state from
  // GetCurrentState.
  m_pCurrentState = found->second;
  m_pCurrentState->Activate();
  return 1;
}

void CGameStateManager::Update(float dt) {
  if (m_pCurrentState != nullptr) m_pCurrentState->Update(dt);
}

void CGameStateManager::Render(float frameTime, int arg) {
  if (m_pCurrentState != nullptr) m_pCurrentState->Render(frameTime, arg);
}

void CGameStateManager::DrawOverlay(float frameTime, int arg) {
  if (m_pCurrentState != nullptr) m_pCurrentState->DrawOverlay(frameTime, arg);
}

void CGameStateManager::Render3D(float frameTime, int arg) {
  if (m_pCurrentState != nullptr) m_pCurrentState->Render3D(frameTime, arg);
}

void CGameStateManager::NotifyHUD() {
  if (m_pCurrentState != nullptr) m_pCurrentState->NotifyHUD();
}
