#pragma once
// The combo timer bar ("ComboTimerUI"): after each kill that counts for a
// combo it shows the time left to make the next one, shrinking from the
// right. Versus modes never draw it, though its time still runs.
#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/SHudFillBar.h"

class CComboTimerUI : public CBaseUI, public IComboTimer {
 public:
  IComboTimer* AsComboTimer() override { return this; }
  const char* GetName() const override { return "ComboTimerUI"; }
  void BuildKeys() override;
  // The gauge from the time left, then the time runs down by the step.
  void Step(float step) override;
  void Draw(uint32_t renderId, float time) override;

  // IComboTimer.
  void SetComboTime(float seconds) override;
  void Clear() override { m_fTimeLeft = 0.0f; }

  float GetTimeLeft() const { return m_fTimeLeft; }
  const SHudFillBar& GetGauge() const { return m_Gauge; }
  // Whether Draw draws the bar now (not in versus modes, time left).
  bool IsBarDrawn() const;

 private:
  SHudFillBar m_Gauge;
  float m_fTimeLeft = 0.0f;
};
