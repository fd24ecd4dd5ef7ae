#pragma once
// The battle HUD and input as the game system drives them (IHudInput): the
// virtual touch keys for the game's whole run and, between BeginBattleHud and
// EndBattleHud, the HUD registry, the controller poll, the render-text
// system's texts and the battle scene's kill hint. Device motion, and the
// texts while no render-text system lives, go to the forwarding target when
// one is set, else stay undone.
//
// Installed in g_GameNeighbours.hud by the shell; while it lives the look
// control fires through the aim system and the local player's tap fire.
// Main thread only.
#include <cstdint>
#include <memory>

#include "GameSystem/src/system/hooks/IHudInput.h"
#include "UI/src/input/CLookFireHooks.h"
#include "UI/src/hud/CVirtualInput.h"

class CUIManagerSystem;

class CBattleHud : public IHudInput {
 public:
  explicit CBattleHud(CVirtualInput::Clock clock = nullptr);
  ~CBattleHud() override;
  CBattleHud(const CBattleHud&) = delete;
  CBattleHud& operator=(const CBattleHud&) = delete;

  // Not owned; null leaves those calls undone.
  void SetForwarding(IHudInput* others) { m_pOthers = others; }

  // Input starts afresh and a new registry is made (an old one goes).
  void BeginBattleHud() override;
  // The registry and its elements go; their keys with them.
  void EndBattleHud() override;

  CVirtualInput& GetInput() { return m_Input; }
  CUIManagerSystem* GetRegistry() const { return m_pRegistry.get(); }

  // IHudInput: the touch keys.
  void UpdateVirtualInput(float step) override { m_Input.Update(step); }
  void TouchBegan(float x, float y, int touchId) override;
  void TouchMoved(float x, float y, int touchId) override;
  void TouchEnded(float x, float y, int touchId) override;
  // Both also release the digital stick directions, whose key-ups may never
  // come.
  void ResetTouches() override;
  void ReleaseTouchKeys() override;
  void DrawVirtualInput() override;
  void RemoveVirtualKey(const char* name) override { m_Input.RemoveKey(name); }
  void RemoveAllVirtualKeys() override { m_Input.RemoveAllKeys(); }
  bool IsRadarKeyClicked() override;

  // IHudInput: the registry.
  bool GetCustomiseMode(int* customising) override;
  bool SetCustomiseMode(int customising) override;
  void UpdateHudRegistry(float dt) override;
  bool CreateHudElement(const char* name) override;
  void DrawHudRegistry(uint32_t drawGroup, int arg) override;
  IHudElement* FindHudElement(const char* name) override;
  void ReloadHudLayouts(bool left) override;
  void AddBloodSoakRequest(const SBloodSoakRequest& request) override;

  // The controller's per-frame read (UIKeyInput.h).
  void PollGamepad(float dt) override;
  // IHudInput: forwarded.
  void OnDeviceMotion(float roll, float yaw, float pitch) override;
  void ShowDebugText(const char* text) override;
  void ShowHeadshotText(float seconds, int32_t coins, bool doubled) override;
  void ShowComboText(float seconds, int32_t coins, int combo, bool doubled) override;
  // Without forwarding: the battle scene alive now, whose sliding notice
  // shows the kill hint (as plain text).
  bool HasBattleScene() override;
  void ShowKillHint(const char* text) override;
  void SetComboCountdown(float seconds) override;
  // The hint texts (CRenderTextSystem).
  IBattleSubsystem* CreateBattleSubsystem(int slot) override;
  void DrawHudIcon(int kind, int index, float x, float y) override;

 private:
  CVirtualInput m_Input;
  CLookFireHooks m_LookFire;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  IHudInput* m_pOthers = nullptr;
};
