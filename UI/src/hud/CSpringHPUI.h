#pragma once
// The sprint stamina bar ("SprintHPUI"): shown while the local player
// sprints or has little stamina left, red at a quarter or less, with a
// double-width background for the longer-sprint skill and an icon for the
// moving-stealthily skill.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"
#include "UI/src/hud/SHudFillBar.h"

class CActorPlayer;

class CSpringHPUI : public CBaseUI {
 public:
  // Passive skills with a mark of their own here.
  static constexpr int32_t kSkillLongSprint = 3;
  static constexpr int32_t kSkillStealth = 13;

  const char* GetName() const override { return "SprintHPUI"; }
  void BuildKeys() override;
  void Step(float step) override;
  void Draw(uint32_t renderId, float time) override;

  // The step for the player (null: none).
  void StepFor(CActorPlayer* player);
  const SHudFillBar& GetGauge() const { return m_Gauge; }
  int32_t IsBarShown() const { return m_bBarShown; }
  // The process-wide double-width mark, for tests.
  static void ResetDoubleWidth();

 private:
  SHudFillBar m_Gauge;
  int32_t m_bBarShown = 0;
};
