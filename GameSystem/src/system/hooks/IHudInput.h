#pragma once
// The battle HUD and input the game system drives: the virtual input (touch
// keys), the HUD registry with its layout-editing mode, the controller poll
// and the debug text line: the battle HUD (CBattleHud), installed in
// g_GameNeighbours.hud by the program; while none is installed there is no
// virtual input.
#include <cstdint>

class IBattleSubsystem;
class IHudElement;
struct SBloodSoakRequest;

class IHudInput {
 public:
  virtual ~IHudInput() = default;

  virtual void PollGamepad(float dt) = 0;
  virtual void UpdateVirtualInput(float step) = 0;
  virtual void TouchBegan(float x, float y, int touchId) = 0;
  virtual void TouchMoved(float x, float y, int touchId) = 0;
  virtual void TouchEnded(float x, float y, int touchId) = 0;
  // Every key and touch slot back to its start.
  virtual void ResetTouches() = 0;
  // Releases every key a touch holds.
  virtual void ReleaseTouchKeys() = 0;
  virtual void OnDeviceMotion(float roll, float yaw, float pitch) = 0;

  // False when no HUD registry exists; else *customising is its
  // layout-editing flag.
  virtual bool GetCustomiseMode(int* customising) = 0;
  virtual void UpdateHudRegistry(float dt) = 0;

  // The battle HUD: elements made by name in the registry, its draw with
  // the draw group, and the virtual input's draw. False when the element
  // cannot be made.
  virtual bool CreateHudElement(const char* name) = 0;
  virtual void DrawHudRegistry(uint32_t drawGroup, int arg) = 0;
  virtual void DrawVirtualInput() = 0;
  // The debug text of the render-text system.
  virtual void ShowDebugText(const char* text) = 0;

  // The registry's element of the name, null without a registry or element.
  virtual IHudElement* FindHudElement(const char* name) = 0;
  // Sets the registry's layout-editing flag; false without a registry.
  virtual bool SetCustomiseMode(int customising) = 0;
  // The render-text system's rewards: the head shot's picture for the
  // seconds with its coins beside it, and the combo's count while it runs
  // (coins 0) or its coins once it ended; doubled shows them times two
  // (the fighter's passive skill 1).
  virtual void ShowHeadshotText(float seconds, int32_t coins, bool doubled) = 0;
  virtual void ShowComboText(float seconds, int32_t coins, int combo, bool doubled) = 0;
  // The battle scene and its kill hint (at most 1023 bytes are shown).
  virtual bool HasBattleScene() = 0;
  virtual void ShowKillHint(const char* text) = 0;
  // The virtual input's touch keys: one removed by name, or all.
  virtual void RemoveVirtualKey(const char* name) = 0;
  virtual void RemoveAllVirtualKeys() = 0;
  // The virtual input reports the radar's indicator key as clicked.
  virtual bool IsRadarKeyClicked() = 0;

  // The debug console's HUD operations; a HUD that does not take them
  // leaves them undone.
  // The combo timer's countdown, at most its configured maximum.
  virtual void SetComboCountdown(float) {}
  // Every element reloads its layout for the hand.
  virtual void ReloadHudLayouts(bool) {}

  // A battle state's HUD begins (input afresh, an empty registry) before its
  // elements are made, and ends with the state.
  virtual void BeginBattleHud() {}
  virtual void EndBattleHud() {}
  // The battle subsystem of the slot the HUD makes (IBattleSubsystem's
  // slots); null for the others.
  virtual IBattleSubsystem* CreateBattleSubsystem(int) { return nullptr; }
  // A monster's death for the blood splashes, kept by the registry until
  // the screen effect element's next step; without a registry it is dropped.
  virtual void AddBloodSoakRequest(const SBloodSoakRequest&) {}
  // An icon of the HUD's hint atlas (kind 1, the index) standing on the
  // screen point, in the HUD pass (a monster's overhead icon); nothing
  // without the battle's hint texts.
  virtual void DrawHudIcon(int /*kind*/, int /*index*/, float /*x*/, float /*y*/) {}
};
