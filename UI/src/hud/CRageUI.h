#pragma once
// The rage meter ("RageUI"): a gauge of the battle's rage and the rage
// button, which starts or ends bullet time. While the meter is full the
// element offers its anchor, where the battle scene draws the rage pointer.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/SHudFillBar.h"

class IRageSystem;

class CRageUI : public CBaseUI {
 public:
  // Where the battle scene's rage pointer goes.
  struct SRageAnchor {
    int32_t m_bShow = 0;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_bHint = 0;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
  };

  const char* GetName() const override { return "RageUI"; }
  void BuildKeys() override;
  void Step(float step) override;
  void Draw(uint32_t renderId, float time) override;
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;
  int IsCustomisable() const override { return 1; }

  // The step's rage part for the meter (null: none).
  void StepWith(IRageSystem* rage);
  const SRageAnchor& GetRageAnchor() const { return m_Anchor; }
  const SHudFillBar& GetGauge() const { return m_Gauge; }

 private:
  SHudFillBar m_Gauge;
  SRageAnchor m_Anchor;
};

// The rage button's action: bullet time starts or ends when the rage system
// takes it, with its analytics event.
void RageUI_BulletTime();
