#pragma once
// The combo counter ("ComboHintUI"): up to three digit pictures and a
// caption, shown while a combo of more than one kill is rewarded.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"

class CComboHintUI : public CBaseUI {
 public:
  const char* GetName() const override { return "ComboHintUI"; }
  void Step(float step) override;
  CComboHintUI* AsComboHintUI() override { return this; }
  // Counts above 999 show 999.
  void SetCombo(int32_t shown, int32_t count) {
    m_bShown = shown;
    m_nCount = count < 0 ? 0 : (count > 999 ? 999 : count);
  }
  int32_t IsShown() const { return m_bShown; }
  int32_t GetCombo() const { return m_nCount; }
  // The element's position plus its "ComboHintUI_CoinPos" marker's.
  void GetCoinPosition(float* x, float* y) const;

 private:
  int32_t m_bShown = 0;
  int32_t m_nCount = 0;
};
