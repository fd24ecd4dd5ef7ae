#pragma once
// Keeps the game states by the name hash of their names, at most one of them
// current, and hands the frame's update and render passes to the current
// state. It does not own the states: whoever registers one deletes it.
#include <cstdint>
#include <map>

#include "GameSystem/src/system/CSingleton.h"

class CGameStateBase;

class CGameStateManager : public CSingleton<CGameStateManager> {
 public:
  CGameStateManager();
  ~CGameStateManager() override;

  // 0 for a null name or state, or when a state is registered under the
  // name's hash already (the first one stays); 1 when stored.
  int RegisterState(const char* name, CGameStateBase* state);
  // 0 for a null state or one not registered under its name; clears the
  // current state when it was this one. The state is not deleted.
  int UnregisterState(CGameStateBase* state);
  // The registered state becomes current and is activated (again when it
  // was current already): 1. A name without a state leaves none current: 0.
  int SetCurrentState(const char* name);
  CGameStateBase* GetCurrentState() const { return m_pCurrentState; }
  int GetStateCount() const { return static_cast<int>(m_States.size()); }

  // The current state's operation; nothing without one.
  void Update(float dt);
  void Render(float frameTime, int arg);
  void DrawOverlay(float frameTime, int arg);
  void Render3D(float frameTime, int arg);
  virtual void NotifyHUD();

 private:
  std::map<uint32_t, CGameStateBase*> m_States;
  CGameStateBase* m_pCurrentState = nullptr;
};
