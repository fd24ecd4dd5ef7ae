#pragma once
// The wave number ("WaveNumHintUI"): a picture and up to three digits
// centred on three places.
#include <cstdint>

#include "GameSystem/src/system/functions/HudElements.h"
#include "UI/src/hud/CBaseUI.h"

class CWaveNumHintUI : public CBaseUI, public IWaveNumberHint {
 public:
  const char* GetName() const override { return "WaveNumHintUI"; }
  void Step(float step) override;
  CWaveNumHintUI* AsWaveNumHintUI() override { return this; }
  // Waves above 999 show 999.
  void SetWave(int32_t shown, int32_t wave) override {
    m_bShown = shown;
    m_nWave = wave < 0 ? 0 : (wave > 999 ? 999 : wave);
  }

 private:
  int32_t m_bShown = 0;
  int32_t m_nWave = 0;
};
