#pragma once
// The start count-down ("LevelCountDownUI"): one picture per count 0-5.
#include <cstdint>

#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"

class CLevelCountDownUI : public CBaseUI, public ICountDownHint {
 public:
  const char* GetName() const override { return "LevelCountDownUI"; }
  void Step(float step) override;
  CLevelCountDownUI* AsLevelCountDownUI() override { return this; }
  // Counts from 6 on show 0.
  void SetCountDown(int32_t shown, int32_t count) override {
    m_bShown = shown;
    m_nCount = count < 6 && count >= 0 ? count : 0;
  }

 private:
  int32_t m_bShown = 0;
  int32_t m_nCount = 0;
};
