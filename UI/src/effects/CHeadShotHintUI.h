#pragma once
// The head-shot picture ("HeadShotHintUI"), shown while the hint text
// renderer's head-shot reward runs; its coin marker is where the reward
// number is drawn.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"

class CHeadShotHintUI : public CBaseUI {
 public:
  const char* GetName() const override { return "HeadShotHintUI"; }
  void Step(float step) override;
  CHeadShotHintUI* AsHeadShotHintUI() override { return this; }
  void SetShown(int32_t on) { m_bShown = on; }
  int32_t IsShown() const { return m_bShown; }
  // The element's position plus its "HeadShotHintUI_CoinPos" marker's.
  void GetCoinPosition(float* x, float* y) const;

 private:
  int32_t m_bShown = 0;
};

// The element's position plus the marker control's (none when missing).
void GetMarkedPosition(const CBaseUI& ui, const char* marker, float* x, float* y);
