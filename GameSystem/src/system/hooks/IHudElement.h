#pragma once
// A battle HUD element as the game logic reaches it through the HUD
// registry (IHudInput::FindHudElement). The element classes of the
// registry's typed lookups derive from it (HudElements.h); the HUD itself,
// with its element base, layouts and drawing, is built elsewhere.
#include <cstdint>

class CAimUI;
class CComboHintUI;
class CFinishLevelHintUI;
class CFireUI;
class CHeadShotHintUI;
class CItemUI;
class CKnifeUI;
class CLevelConditionUI;
class CLevelCountDownUI;
class CMilitarySupportUI;
class CRadMapUI;
class IRadarMap;
class CPickWeaponUI;
class CSoldierStanceUI;
class CSprintUI;
class CWaveNumHintUI;
class CWeaponInfoUI;
class IComboTimer;
class IStoryHint;

class IHudElement {
 public:
  virtual ~IHudElement() = default;
  // Shows or hides every button of the element.
  virtual void SetButtonsVisible(bool visible) = 0;
  // The element's position on the screen.
  virtual void GetScreenPosition(float* x, float* y) = 0;
  // The element's width and height on the screen; false (nothing written)
  // for an element that does not tell them.
  virtual bool GetScreenSize(float* /*width*/, float* /*height*/) { return false; }
  // The element's frame step, the switch of all its buttons and its hint
  // text (shown with the text id, or hidden); an element without them leaves
  // them undone.
  virtual void Step(float) {}
  virtual void SetButtonsEnabled(bool) {}
  virtual void SetHint(bool, int32_t) {}
  // The HUD's own element classes (UI/src) answer their typed lookups
  // themselves, so the game's side needs no more than their names.
  virtual CFireUI* AsFireUI() { return nullptr; }
  virtual CWaveNumHintUI* AsWaveNumHintUI() { return nullptr; }
  virtual CLevelConditionUI* AsLevelConditionUI() { return nullptr; }
  virtual CLevelCountDownUI* AsLevelCountDownUI() { return nullptr; }
  virtual CHeadShotHintUI* AsHeadShotHintUI() { return nullptr; }
  virtual CComboHintUI* AsComboHintUI() { return nullptr; }
  virtual CFinishLevelHintUI* AsFinishLevelHintUI() { return nullptr; }
  virtual CAimUI* AsAimUI() { return nullptr; }
  virtual CItemUI* AsItemUI() { return nullptr; }
  virtual CKnifeUI* AsKnifeUI() { return nullptr; }
  virtual CSprintUI* AsSprintUI() { return nullptr; }
  virtual CWeaponInfoUI* AsWeaponInfoUI() { return nullptr; }
  virtual CSoldierStanceUI* AsSoldierStanceUI() { return nullptr; }
  virtual CMilitarySupportUI* AsMilitarySupportUI() { return nullptr; }
  virtual CRadMapUI* AsRadMapUI() { return nullptr; }
  virtual IRadarMap* AsRadarMap() { return nullptr; }
  virtual CPickWeaponUI* AsPickWeaponUI() { return nullptr; }
  // A kill-streak support was granted (the support button shows its hint).
  virtual void OnSupportGranted() {}
  // The story hint as level scripts drive it.
  virtual IStoryHint* AsStoryHint() { return nullptr; }
  // The combo timer as the kill accounting drives it.
  virtual IComboTimer* AsComboTimer() { return nullptr; }
};
