/*
 * Moves numbers from a reply dictionary straight into g_FormulaConstants. Both entry points check
 * for null and run ApplyRatios; the enter reply then walks two tables that pair a field name with
 * the constant it fills. FindNumber does each lookup and leaves its output untouched when it
 * fails, so a constant changes only after a successful read.
 */
#include "GameSystem/src/config/CFormulaReplyHooks.h"

#include <cstdint>
#include <type_traits>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"

namespace {

// The field's number, or false when the reply lacks it. Replies once wrote
// a missing field as 0 over the constant; now it leaves the constant alone.
template <typename TNumber>
bool FindNumber(const cocos2d::CCDictionary* reply, const char* field, TNumber* out) {
  // A missing key gives a null object, on which both casts below give null too, so the function
  // falls through to false.
  cocos2d::CCObject* object = reply->objectForKey(field);
  if (const auto* text = dynamic_cast<const cocos2d::CCString*>(object)) {
    if constexpr (std::is_floating_point_v<TNumber>) {
      *out = text->floatValue();
    } else {
      *out = text->intValue();
    }
    return true;
  }
  if (const auto* number = dynamic_cast<const cocos2d::CCInteger*>(object)) {
    *out = static_cast<TNumber>(number->getValue());
    return true;
  }
  return false;
}

// Ratios come as whole numbers and are kept as floats.
void ApplyRatio(const cocos2d::CCDictionary* reply, const char* field, float* constant) {
  int32_t value = 0;
  // Reading into an int first drops a fraction: the text "2.7" becomes 2 and is stored as 2.0.
  if (FindNumber(reply, field, &value)) *constant = static_cast<float>(value);
}

void ApplyRatios(const cocos2d::CCDictionary* reply) {
  SFormulaConstants& c = g_FormulaConstants;
  ApplyRatio(reply, "exp_ratio", &c.m_fExpRatio);
  ApplyRatio(reply, "gold_pack_big_ratio", &c.m_fGoldPackBigRatio);
  ApplyRatio(reply, "gold_pack_middle_ratio", &c.m_fGoldPackMiddleRatio);
  ApplyRatio(reply, "gold_pack_small_ratio", &c.m_fGoldPackSmallRatio);
}

}  // namespace

void CFormulaReplyHooks::ApplyServerEnterReply(const cocos2d::CCDictionary* reply) {
  if (reply == nullptr) return;
  ApplyRatios(reply);
  SFormulaConstants& c = g_FormulaConstants;
  struct SIntField {
    const char* name;
    int32_t* constant;
    // INT32_MIN lets through whatever number the reply holds; a minimum of 1 rejects zero and
    // negatives, so bc_a = 0 keeps the old value.
    int32_t minimum;
  };
  const SIntField ints[] = {
      {"fatigue_power_interval", &c.n_UserReviveStaminaInterval, INT32_MIN},
      {"fatigue_power_recover_val", &c.n_UserPerReviveStaminaValue, INT32_MIN},
      {"bc_a", &c.n_BuyCoinsParamA, 1},
      {"bc_b", &c.n_BuyCoinsParamB, 1},
      {"ctbc_k", &c.n_CreditsToBuyCoinsParamK, 1},
      {"ctbc_b", &c.n_CreditsToBuyCoinsParamB, 1},
  };
  for (const SIntField& field : ints) {
    int32_t value = 0;
    if (FindNumber(reply, field.name, &value) && value >= field.minimum) *field.constant = value;
  }
  // Prices the server leaves at zero keep the file's values.
  struct SFloatField {
    const char* name;
    float* constant;
  };
  const SFloatField floats[] = {
      {"mhp_a", &c.f_HP_A},
      {"mhp_b", &c.f_HP_B},
      {"re_a", &c.f_RepairEquipmentParamA},
      {"re_b", &c.f_RepairEquipmentParamB},
  };
  for (const SFloatField& field : floats) {
    float value = 0.0f;
    // The test is strict: 0.001 or less, negatives included, keeps the constant, while 0.5
    // replaces it.
    if (FindNumber(reply, field.name, &value) && value > 0.001f) *field.constant = value;
  }
}

void CFormulaReplyHooks::ApplyFightStartReply(const cocos2d::CCDictionary* reply) {
  if (reply != nullptr) ApplyRatios(reply);
}
