#pragma once
// The battle HUD's element classes that the game's typed lookups
// (HudFunctions.h) answer, with the few operations the game logic calls on
// them. A lookup gives an element only when its dynamic type is the class
// named. The elements built are the HUD's own classes (CBaseUI's family in
// UI/src), found through IHudElement's typed answers; the others are still
// declared here, the seam their classes will replace.
#include <cstdint>

#include "GameSystem/src/system/hooks/IHudElement.h"

// The HUD's own element classes of UI/src.
class CAimUI;
class CFireUI;
class CItemUI;
class CKnifeUI;
class CMilitarySupportUI;
class CSoldierStanceUI;
class CSprintUI;
class CWeaponInfoUI;
class CWaveNumHintUI;
class CLevelConditionUI;
class CLevelCountDownUI;
class CHeadShotHintUI;
class CComboHintUI;
class CFinishLevelHintUI;
class CRadMapUI;
class CPickWeaponUI;

// The story hint's operations the level scripts call (UI/src/effects/CStoryHintUI).
class IStoryHint {
 public:
  virtual ~IStoryHint() = default;
  // Each component below 0.0001 becomes 0, above 1 becomes 1; alpha 1.
  virtual void SetTextColor(float red, float green, float blue) = 0;
  // Takes the text id and the three times and is shown.
  virtual void SetHintInfo(int32_t textId, float first, float second, float third) = 0;
  // The element's text id is this one and it is no longer shown.
  virtual bool IsHintDone(int32_t textId) = 0;
  virtual void HideHint() = 0;
};

// The objective counter, the start count-down and the wave number as the
// rules and the waves show them (UI/src/effects/CLevelConditionUI,
// CLevelCountDownUI, CWaveNumHintUI).
class ILevelConditionHint {
 public:
  virtual ~ILevelConditionHint() = default;
  // Kind 1 a count of the target, 2 a time limit in seconds; red blinks.
  virtual void SetCondition(int32_t shown, int32_t red, int32_t kind, int32_t current, int32_t target) = 0;
};
class ICountDownHint {
 public:
  virtual ~ICountDownHint() = default;
  virtual void SetCountDown(int32_t shown, int32_t count) = 0;
};
class IWaveNumberHint {
 public:
  virtual ~IWaveNumberHint() = default;
  virtual void SetWave(int32_t shown, int32_t wave) = 0;
};

// The combo timer's operations the kill accounting, the waves and the
// rules call (UI/src/effects/CComboTimerUI).
class IComboTimer {
 public:
  virtual ~IComboTimer() = default;
  // The time left, cut to the combo window; 0 below 0.001.
  virtual void SetComboTime(float seconds) = 0;
  virtual void Clear() = 0;
};

// The radar's operations the game calls (UI/src/hud/CRadMapUI).
class IRadarMap {
 public:
  virtual ~IRadarMap() = default;
  // Sets the removal mark of the object's entry; false when the radar
  // tracks none for it.
  virtual bool MarkEntryRemoved(uint32_t objectId) = 0;
  // The attacker hit the local player: his direction indicator shows
  // (again) for the hit time.
  virtual void OnBeAttacked(uint32_t attackerId) = 0;
};
