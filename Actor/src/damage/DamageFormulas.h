#pragma once
// The damage formulas the weapon, bullet and player code call, over the
// formula constants: defence, armour absorption, fall-off through
// materials and the random damage roll.
#include <cstdint>

struct SDamagePara;

// A base damage and the spread of its random part (either sign).
struct SDamageRange {
  int32_t m_nBase = 0;
  int32_t m_nSpread = 0;
};

// amount × (1 − defence / (B + defence + attackerLevel × A)), in float,
// with A "f_DefenceModifierA" and B "f_DefenceModifierB".
float DamageAfterDefence(float amount, int attackerLevel, int defence);
// One armour piece takes its share of the record's amount (the blast
// modifier with flag 0x40, else the bullet one, lets the rest through):
// the amount is changed in place unless armourOnly; *armour wears.
void ArmorAbsorb(int32_t* armour, SDamagePara* record, bool armourOnly);
// damage × ("f_MetrialDamageModifier" × factor) ^ max(layers, 0), truncated.
int32_t MaterialFalloff(int32_t damage, int32_t layers, float factor);
// base + bonus + a draw from min(spread, 0)..max(spread, 0), all in 64-bit
// arithmetic (the result is clamped to the 32-bit range); the draw comes
// from the engine's random source.
int32_t RandomInRange(const SDamageRange& range, int32_t bonus);
void ClearRange(SDamageRange* range);
