/*
 * Pure calculations on the values passed in, with tuning factors read from g_FormulaConstants at
 * each call. They stand alone and need no order among themselves; ArmorAbsorb and ClearRange write
 * to their arguments, and RandomInRange also advances the engine's random source. Results going
 * from float to integer pass through TruncateToInt32, so extreme tuning values cannot cause an
 * undefined cast.
 */
#include "Actor/src/damage/DamageFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr int64_t kRandomMax = 2147483647;

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncated toward zero; non-finite values give 0, others beyond the
// range its ends.
int32_t TruncateToInt32(float value) {
  if (!std::isfinite(value)) return 0;
  // The float constant rounds up to 2^31, which no int32_t can hold, hence >= and not >.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

float DamageAfterDefence(float amount, int attackerLevel, int defence) {
  const float a = g_FormulaConstants.f_DefenceModifierA;
  const float b = g_FormulaConstants.f_DefenceModifierB;
  const float d = static_cast<float>(defence);
  // With B 400, A 10, level 10 and defence 500 the fraction is 500 / 1000, so 100 becomes 50.
  // Higher attacker levels weaken the same defence.
  return amount * (1.0f - d / (b + d + static_cast<float>(attackerLevel) * a));
}

void ArmorAbsorb(int32_t* armour, SDamagePara* record, bool armourOnly) {
  if (armour == nullptr || record == nullptr) return;
  const float m = (record->m_dwFlags & SDamagePara::kFlagBlast) != 0 ? g_FormulaConstants.f_DefaultBlastDamageModifier
                                                                     : g_FormulaConstants.f_DefaultBulletDamageModifier;
  // The share is taken from the amount before it changes. With 100 damage and a modifier of 0.75,
  // armour absorbs 25: armour 30 drops to 5 and 75 passes; armour 10 is used up and 90 passes.
  const int32_t absorbed = TruncateToInt32(record->m_fDamage * (1.0f - m));
  if (*armour >= absorbed) {
    *armour -= absorbed;
    if (!armourOnly) record->m_fDamage *= m;
  } else {
    if (!armourOnly) record->m_fDamage -= static_cast<float>(*armour);
    *armour = 0;
  }
}

int32_t MaterialFalloff(int32_t damage, int32_t layers, float factor) {
  // With a combined factor of 0.5, two layers turn 100 into 25. Zero or negative layers give a
  // power of 0, so the damage stays whole.
  const float kept =
      std::pow(g_FormulaConstants.f_MetrialDamageModifier * factor, static_cast<float>(std::max(layers, 0)));
  return TruncateToInt32(static_cast<float>(damage) * kept);
}

int32_t RandomInRange(const SDamageRange& range, int32_t bonus) {
  const int64_t lo = std::min<int64_t>(range.m_nSpread, 0);
  const int64_t hi = std::max<int64_t>(range.m_nSpread, 0);
  // A draw of 0..2^31-1 (taken as unsigned, as rand gives it).
  const int64_t r = static_cast<int64_t>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu);
  int64_t v = lo + r * (hi - lo + 1) / kRandomMax;
  // Only the very top draw lands one past hi, and it is folded back to lo. With a spread of 4 the
  // width is 5, and a draw of 2147483647 would give 5, so it becomes 0.
  if (v > hi) v = lo;
  return ClampToInt32(int64_t{range.m_nBase} + bonus + v);
}

void ClearRange(SDamageRange* range) {
  if (range == nullptr) return;
  range->m_nBase = 0;
  range->m_nSpread = 0;
}
