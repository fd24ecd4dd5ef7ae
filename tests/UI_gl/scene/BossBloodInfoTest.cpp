// The boss's health bar over a headless director: layers and capacities by
// maximum, the top layer's width and the damage mark's blink, and the
// layers' colours read back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UI/src/widgets/CGameUI_BossBloodInfo.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

constexpr float kWb = 370.0f;  // the bar's width at scale 1
const SPixel kLayer2Green{100, 200, 0, 255};
const SPixel kLayer3Amber{200, 150, 0, 255};

class BossBloodInfoTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    const unsigned char dark[3] = {20, 20, 30};
    const unsigned char white[3] = {255, 255, 255};
    WriteSolid("GameUI_frame_boss_bar.png", dark);
    WriteSolid("GameUI_frame_boss_killed.png", dark);
    WriteSolid("GameUI_icon_portrait_default.png", dark);
    WriteSolid("GameUI_frame_boss_damage.png", white);
  }
  // A bar of the design size at scale 1 at the window's origin.
  CGameUI_BossBloodInfo* AddBar(int32_t maxHealth) {
    CGameUI_BossBloodInfo* bar = CGameUI_BossBloodInfo::create(cocos2d::CCSize(378, 68), 1.0f, 1.0f, maxHealth);
    EXPECT_NE(bar, nullptr);
    if (bar != nullptr) m_menu->addChild(bar, 1);
    return bar;
  }
  static float Width(CGameUI_BossBloodInfo* bar, int layer) {
    return bar->GetLayer(layer)->getContentSize().width;
  }
  static bool Shown(CGameUI_BossBloodInfo* bar, int layer) { return bar->GetLayer(layer)->isVisible(); }
  static bool Blinking(CGameUI_BossBloodInfo* bar) { return bar->GetDamagePicture()->numberOfRunningActions() > 0; }
};

struct SLayerCase {
  int32_t maxHealth;
  int layers;
  int32_t capacities[3];
};

TEST_F(BossBloodInfoTest, TheMaximumDecidesTheLayersAndTheirCapacities) {
  const std::vector<SLayerCase> cases = {{300, 1, {300, -1, -1}},  {301, 2, {150, 150, -1}},
                                         {600, 2, {300, 300, -1}}, {601, 3, {200, 200, 200}},
                                         {900, 3, {300, 300, 300}}, {0, 1, {0, -1, -1}}};
  CGameUI_BossBloodInfo* bar = AddBar(0);
  ASSERT_NE(bar, nullptr);
  for (const SLayerCase& c : cases) {
    bar->SetMaxHP(c.maxHealth);
    for (int layer = 1; layer <= 3; ++layer) {
      EXPECT_EQ(Shown(bar, layer), layer <= c.layers) << c.maxHealth << " layer " << layer;
      EXPECT_EQ(bar->GetCapacity(layer), c.capacities[layer - 1]) << c.maxHealth << " layer " << layer;
    }
  }
  // A negative maximum changes nothing.
  bar->SetMaxHP(-5);
  EXPECT_EQ(bar->GetCapacity(1), 0);
  EXPECT_TRUE(Shown(bar, 1));
}

TEST_F(BossBloodInfoTest, LosingTheTopLayerHidesItAndBlinksTheMarkOverWhatWasLost) {
  DrawWholeFrames();
  CGameUI_BossBloodInfo* bar = AddBar(900);
  ASSERT_NE(bar, nullptr);
  bar->SetBoss("Brute", 900, 700, -1, false, true);
  EXPECT_EQ(bar->GetTopLayer(), CGameUI_BossBloodInfo::kTopLayer3);
  EXPECT_NEAR(Width(bar, 3), kWb * 100 / 300, 1e-3f);
  EXPECT_FLOAT_EQ(Width(bar, 2), kWb);
  EXPECT_FLOAT_EQ(Width(bar, 1), kWb);
  EXPECT_FALSE(Blinking(bar));
  Frame(1.0 / 60);
  // The layers as drawn, one row inside the bar: amber up to a third,
  // green after it.
  const int row = 68 - 10 + 3;
  EXPECT_EQ(Pixel(5 + 60, row), kLayer3Amber);
  EXPECT_EQ(Pixel(5 + 300, row), kLayer2Green);

  bar->SetBoss("Brute", 900, 599, -1, false, false);
  EXPECT_EQ(bar->GetTopLayer(), CGameUI_BossBloodInfo::kTopLayer2);
  EXPECT_FALSE(Shown(bar, 3));
  const float x = kWb * 299 / 300;
  EXPECT_NEAR(Width(bar, 2), x, 1e-3f);
  // The new top layer blinks from its full width down to its new one.
  ASSERT_TRUE(Blinking(bar));
  const cocos2d::CCRect mark = bar->GetDamagePicture()->boundingBox();
  EXPECT_NEAR(mark.getMinX(), x + 5, 1e-3f);
  EXPECT_NEAR(mark.size.width, kWb - x, 1e-3f);
  Frame(1.0 / 60);
  EXPECT_EQ(Pixel(5 + 60, row), kLayer2Green);
  Run(0.6);
  EXPECT_FALSE(Blinking(bar));
  EXPECT_FALSE(bar->GetDamagePicture()->isVisible());
}

TEST_F(BossBloodInfoTest, AFullHealthBossAboveTheLayersTotalShowsAFullBarWithoutABlink) {
  // 301 points in two layers of 150: one point above their total.
  CGameUI_BossBloodInfo* bar = AddBar(0);
  ASSERT_NE(bar, nullptr);
  bar->SetBoss("Brute", 301, 301, -1, false, true);
  EXPECT_EQ(bar->GetLayerTotal(), 300);
  EXPECT_EQ(bar->GetTopLayer(), CGameUI_BossBloodInfo::kTopLayer2);
  EXPECT_FLOAT_EQ(Width(bar, 1), kWb);
  EXPECT_FLOAT_EQ(Width(bar, 2), kWb);
  EXPECT_FALSE(Blinking(bar));
  for (int i = 0; i < 3; ++i) {
    bar->SetBoss("Brute", 301, 301, -1, false, false);
    EXPECT_FALSE(Blinking(bar)) << "frame " << i;
    EXPECT_FLOAT_EQ(bar->GetLastWidth(), kWb);
  }
  // The first point lost still leaves the layers full.
  bar->SetBoss("Brute", 301, 300, -1, false, false);
  EXPECT_FALSE(Blinking(bar));
  bar->SetBoss("Brute", 301, 225, -1, false, false);
  EXPECT_NEAR(Width(bar, 2), kWb / 2, 1e-3f);
  EXPECT_TRUE(Blinking(bar));
}

TEST_F(BossBloodInfoTest, HealthRegainedMarksThePartBetweenTheWidthsAndAHitRestartsTheBlink) {
  CGameUI_BossBloodInfo* bar = AddBar(0);
  ASSERT_NE(bar, nullptr);
  bar->SetBoss("Brute", 200, 100, -1, false, true);
  bar->SetBoss("Brute", 200, 150, -1, false, false);
  const cocos2d::CCRect mark = bar->GetDamagePicture()->boundingBox();
  EXPECT_NEAR(mark.getMinX(), kWb / 2 + 5, 1e-3f);
  EXPECT_NEAR(mark.size.width, kWb / 4, 1e-3f);
  bar->SetBoss("Brute", 200, 120, -1, false, false);
  EXPECT_EQ(bar->GetDamagePicture()->numberOfRunningActions(), 1u);
}

}  // namespace
