/*
 * Rates a run by taking penalties off a base score and sorting what is left into bands. Only
 * falling short costs points; beating a target earns nothing back.
 */
#include "GameSystem/src/tables/levels/LevelAppraisal.h"

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"

int32_t AppraiseMetLevel(const SLevelInfoDesc& level, const SFormulaConstants& c, const SLevelRun& run) {
  constexpr int32_t kBestRating = 5;
  int32_t score = c.n_BaseScore;
  const int32_t extraRevives = run.revives - level.m_nReviveAllowance;
  const int32_t extraTime = run.seconds - level.m_nParTime;
  const int32_t comboShort = level.m_nComboTarget - run.bestCombo;
  // Without kills the ratio is 0, which avoids a division by zero and counts as the full
  // shortfall.
  const float ratio = run.kills > 0 ? static_cast<float>(run.headshots) / static_cast<float>(run.kills) : 0.0f;
  const float headShotShort = level.m_fHeadshotRatioTarget - ratio;
  if (extraRevives > 0) score -= c.n_ReviveScore * extraRevives;
  // Each minute begun counts: 1 second over costs one step, 61 seconds cost two.
  if (extraTime > 0) score -= c.n_PassTimeScore * ((extraTime + 59) / 60);
  if (comboShort > 0) score -= c.n_ComboKillScore * comboShort;
  if (headShotShort > 0.0f) {
    // A ratio 0.25 short costs 2.5 times n_HeadshotScore, rounded to the nearest point.
    score -= static_cast<int32_t>(headShotShort * 10.0f * static_cast<float>(c.n_HeadshotScore) + 0.5f);
  }
  if (score == c.n_BaseScore) return kBestRating;
  if (score >= c.n_Param_A) return 4;
  if (score >= c.n_Param_B) return 3;
  if (score >= c.n_Param_C) return 2;
  return 1;
}
