/*
 * Checks how a device model becomes a quality preset and what applying a preset changes. The first
 * test is a plain table over ChooseQualityPreset. The others apply settings through the entry glue
 * and read the results from its getters, from the fake game system and from the shared director,
 * whose scale TearDown has to put back.
 */
#include <gtest/gtest.h>

#include "cocos2d/scene/CCDirector.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

struct SModelCase {
  const char* model;
  int clientType;
  const char* tier;
  int level, firstBudget, secondBudget;
  const char* passedModel;
};

TEST(QualityPresetTest, TierFromTheDeviceModel) {
  // The client type matters as well as the name: "iPad 4G" is Medium for type 0 and High for type
  // 2, with the same level and budgets. An unknown name gets Medium at level 1 and an empty model.
  // The two budgets are separate values, as 250 and 256 for "iPhone 4" show.
  const SModelCase cases[] = {
      {"iPhone 4S", 0, "Medium", 1, 500, 500, "iPhone 4S"},
      {"iPhone 4", 0, "Low", 1, 250, 256, "iPhone 4"},
      {"iPad 4G", 0, "Medium", 2, 1000, 1000, "iPad 4G"},
      {"iPad 4G", 2, "High", 2, 1000, 1000, "iPad 4G"},
      {"iPod touch 10G", 0, "Medium", 2, 1000, 1000, "iPod touch 10G"},
      {"Linux x86_64", 0, "Medium", 1, 500, 500, ""},
      {"iphone 4s", 0, "Medium", 1, 500, 500, ""},  // names compare exactly
  };
  for (const SModelCase& c : cases) {
    SCOPED_TRACE(c.model);
    SQualityPreset preset = ChooseQualityPreset(c.model, c.clientType);
    EXPECT_STREQ(preset.tierName, c.tier);
    EXPECT_EQ(preset.level, c.level);
    EXPECT_EQ(preset.firstBudget, c.firstBudget);
    EXPECT_EQ(preset.secondBudget, c.secondBudget);
    EXPECT_EQ(preset.deviceModel, c.passedModel);
  }
}

class QualityPresetGlueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The glue keeps its state between tests, so it is reset before the fake is installed and
    // again at the end.
    ResetGameEntryGlue();
    InstallGameEntry(&m_game, nullptr);
  }
  void TearDown() override {
    InstallGameEntry(nullptr, nullptr);
    ResetGameEntryGlue();
    cocos2d::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
  }
  FakeGameSystem m_game;
};

TEST_F(QualityPresetGlueTest, LowTierIsALowMemoryDeviceWithLowQuality) {
  // The edges are inclusive: 479 and 319 mean 480 x 320 points.
  ApplyQualityPreset("Low", 1, 250, 256, "iPhone 4", 0, 0, 479, 319, 2.0f);
  EXPECT_STREQ(GetQualityName(), "Low");
  EXPECT_EQ(IsLowMemoryDevice(), 1);
  EXPECT_EQ(GetDetailSwitch(), 0);
  EXPECT_EQ(m_game.detailLevel, 0);
  EXPECT_EQ(m_game.qualitySwitch, 0);
  EXPECT_EQ(m_game.screenRight, 479);
  // 960 x 640 pixels on a surface with two pixels per point.
  EXPECT_EQ(GetUIContentScale(), 2.0f);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getContentScaleFactor(), 2.0f);
  EXPECT_EQ(GetPostProcessingScale(), 0.5f);
}

TEST_F(QualityPresetGlueTest, AWindowWithOnePixelPerPointKeepsContentScaleOne) {
  // A null tier name reads back as "Medium". The edges 959 and 639 at one pixel per point give the
  // same 960 x 640 pixels as the low tier's surface, and the post-processing scale is 0.5 in both
  // tests.
  ApplyQualityPreset(nullptr, 2, 1000, 1000, "", 0, 0, 959, 639, 1.0f);
  EXPECT_STREQ(GetQualityName(), "Medium");
  EXPECT_EQ(IsLowMemoryDevice(), 0);
  EXPECT_EQ(GetDetailSwitch(), 1);
  EXPECT_EQ(m_game.detailLevel, 3);
  EXPECT_EQ(m_game.qualitySwitch, 1);
  EXPECT_EQ(GetUIContentScale(), 1.0f);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getContentScaleFactor(), 1.0f);
  EXPECT_EQ(GetPostProcessingScale(), 0.5f);
}

TEST_F(QualityPresetGlueTest, RenderQualityOutsideThePresetFollowsTheConfiguration) {
  // With no preset applied, the game's configured value decides alone: low quality gives detail
  // level 0, otherwise 3.
  m_game.configuredLowQuality = 1;
  ApplyRenderQuality(false);
  EXPECT_EQ(m_game.detailLevel, 0);
  m_game.configuredLowQuality = 0;
  ApplyRenderQuality(false);
  EXPECT_EQ(m_game.detailLevel, 3);
}

}  // namespace
