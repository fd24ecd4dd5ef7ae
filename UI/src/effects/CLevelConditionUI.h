#pragma once
// The level objective counter ("LevelConditionUI"): bosses, kills or waves
// as current over target, or a time objective as a minutes:seconds clock,
// drawn in digit pictures, red ones while the objective presses.
#include <cstdint>

#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"

class CLevelConditionUI : public CBaseUI, public ILevelConditionHint {
 public:
  enum EKind { kBoss = 0, kKills = 1, kTime = 2, kWaves = 3 };

  const char* GetName() const override { return "LevelConditionUI"; }
  void BuildKeys() override;
  void Step(float step) override;
  CLevelConditionUI* AsLevelConditionUI() override { return this; }

  // Current value and (but for the time kind) target cut to 0-999.
  void SetCondition(int32_t shown, int32_t red, int32_t kind, int32_t current, int32_t target) override;

 private:
  void ShowCounts();
  void ShowClock();

  int32_t m_nCurrent = 0;
  int32_t m_nTarget = 0;
  int32_t m_bShown = 0;
  int32_t m_nKind = 0;
  int32_t m_bRed = 0;
};
