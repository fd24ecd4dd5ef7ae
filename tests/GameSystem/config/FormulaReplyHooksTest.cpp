/*
 * Applies server replies, given as cocos2d dictionaries, to g_FormulaConstants and checks which
 * fields each kind of reply writes, which values are refused and what stays at its default. The
 * fixture owns the reply dictionary and resets the constants and the autorelease pool around each
 * test, since the strings and integers put into a reply are autoreleased.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/CFormulaReplyHooks.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"

using cocos2d::CCDictionary;
using cocos2d::CCInteger;
using cocos2d::CCString;

namespace {

class FormulaReplyHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cocos2d::CCPoolManager::purgePoolManager();
    g_FormulaConstants = SFormulaConstants();
    m_reply = new CCDictionary();
  }
  void TearDown() override {
    // Balances the new in SetUp; the dictionary lets go of its entries with it.
    m_reply->release();
    cocos2d::CCPoolManager::purgePoolManager();
    g_FormulaConstants = SFormulaConstants();
  }
  void Set(const char* field, const char* text) { m_reply->setObject(CCString::create(text), field); }

  CCDictionary* m_reply = nullptr;
};

TEST_F(FormulaReplyHooksTest, ServerEnterWritesOnlyTheFieldsItCarries) {
  Set("exp_ratio", "2");
  Set("gold_pack_small_ratio", "3.7");  // ratios are whole numbers
  Set("fatigue_power_interval", "600");
  Set("mhp_a", "0.0005");  // too small: kept
  Set("mhp_b", "2.5");
  // Zero is refused, so f_RepairEquipmentParamB stays at its default 10.
  Set("re_b", "0");
  Set("bc_a", "0");  // below 1: kept
  Set("bc_b", "500");
  // Integer objects are accepted as well as text.
  m_reply->setObject(CCInteger::create(7), "ctbc_k");
  m_reply->setObject(new CCDictionary(), "ctbc_b");  // not a number: missing
  // The dictionary retains what it stores, so the reference from new is given up here and the
  // dictionary remains the only owner.
  m_reply->objectForKey("ctbc_b")->release();

  CFormulaReplyHooks::ApplyServerEnterReply(m_reply);
  const SFormulaConstants& c = g_FormulaConstants;
  EXPECT_FLOAT_EQ(c.m_fExpRatio, 2.0f);
  EXPECT_FLOAT_EQ(c.m_fGoldPackBigRatio, 1.0f);
  EXPECT_FLOAT_EQ(c.m_fGoldPackMiddleRatio, 1.0f);
  EXPECT_FLOAT_EQ(c.m_fGoldPackSmallRatio, 3.0f);
  EXPECT_EQ(c.n_UserReviveStaminaInterval, 600);
  EXPECT_EQ(c.n_UserPerReviveStaminaValue, 10);
  EXPECT_FLOAT_EQ(c.f_HP_A, 0.083f);
  EXPECT_FLOAT_EQ(c.f_HP_B, 2.5f);
  EXPECT_FLOAT_EQ(c.f_RepairEquipmentParamA, 0.5f);
  EXPECT_FLOAT_EQ(c.f_RepairEquipmentParamB, 10.0f);
  EXPECT_EQ(c.n_BuyCoinsParamA, 20);
  EXPECT_EQ(c.n_BuyCoinsParamB, 500);
  EXPECT_EQ(c.n_CreditsToBuyCoinsParamK, 7);
  EXPECT_EQ(c.n_CreditsToBuyCoinsParamB, 10);
}

TEST_F(FormulaReplyHooksTest, FightStartWritesOnlyTheRatios) {
  // A ratio of 0 is accepted, unlike the zero parameters above.
  Set("exp_ratio", "0");
  Set("gold_pack_big_ratio", "4");
  Set("fatigue_power_interval", "600");
  CFormulaReplyHooks::ApplyFightStartReply(m_reply);
  const SFormulaConstants& c = g_FormulaConstants;
  EXPECT_FLOAT_EQ(c.m_fExpRatio, 0.0f);
  EXPECT_FLOAT_EQ(c.m_fGoldPackBigRatio, 4.0f);
  EXPECT_FLOAT_EQ(c.m_fGoldPackMiddleRatio, 1.0f);
  // The reply carried 600, but this hook leaves the interval at its default.
  EXPECT_EQ(c.n_UserReviveStaminaInterval, 1200);

  // A null reply is ignored and the constants keep their values.
  CFormulaReplyHooks::ApplyFightStartReply(nullptr);
  CFormulaReplyHooks::ApplyServerEnterReply(nullptr);
  EXPECT_FLOAT_EQ(c.m_fGoldPackBigRatio, 4.0f);
}

}  // namespace
