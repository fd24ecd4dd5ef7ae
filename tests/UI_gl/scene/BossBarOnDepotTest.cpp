// The boss bar over a boss level on the depot map: the level's target is
// the content's demo melee monster (the "Depot Brute" with its own name
// and icon), made by the battle's AI manager; its health notices come from
// the monsters' battle, and the bar is drawn by a headless director.
#include <gtest/gtest.h>

#include <string>

#include "Actor/src/damage/SDamagePara.h"
#include "UI/src/widgets/CGameUI_BossBloodInfo.h"
#include "UI/src/widgets/GameUI_BossReduceBloodInfo.h"
#include "UI_gl/scene/ScoreBattleTest.h"
#include "ai/manager/CAIManager.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"

namespace {

// The content's demo melee row (120 hit points), its sub-level 0.
constexpr int32_t kBossCompound = 3010;

class BossBarOnDepotTest : public ScoreBattleTest {
 protected:
  void SetUp() override {
    ScoreBattleTest::SetUp();
    if (HasFatalFailure()) return;
    StartRules(kModeBoss, kBossCompound, 0);
    m_widget = GameUI_BossReduceBloodInfo::create();
    ASSERT_NE(m_widget, nullptr);
    m_scene->addChild(m_widget, 6);
    m_bar = m_widget->GetBar();
  }
  CLivingObj* Boss(float metresAhead) {
    const float* at = m_pFighter->GetPositionRef();
    const float point[3] = {at[0] + metresAhead * kMetre, at[1], at[2]};
    CLivingObj* boss = CAIManager::GetSingleton()->CreateMonster(point, 0.0f, kBossCompound, GetLocalPSID(), 0, -1);
    EXPECT_NE(boss, nullptr);
    return boss;
  }
  void Hit(CLivingObj* boss, float damage) {
    SDamagePara record;
    record.m_fDamage = damage;
    record.m_AttackerCRID = m_pFighter->GetObjectId();
    record.m_OwnerCRID = record.m_AttackerCRID;
    boss->ApplyDamage(record);
  }
  static int32_t Id(CLivingObj* object) { return static_cast<int32_t>(object->GetCRID()); }
  float Layer1() const { return m_bar->GetLayer(1)->getContentSize().width; }

  GameUI_BossReduceBloodInfo* m_widget = nullptr;
  CGameUI_BossBloodInfo* m_bar = nullptr;
};

TEST_F(BossBarOnDepotTest, TheBarFollowsALivingBossItsHitsAndItsDeathThenTheNextBoss) {
  ASSERT_NE(CAIManager::GetSingleton(), nullptr);
  DirectorFrame();
  EXPECT_FALSE(m_bar->isVisible());
  EXPECT_EQ(m_widget->GetFollowedBossId(), -1);

  CLivingObj* first = Boss(4.0f);
  ASSERT_NE(first, nullptr);
  DirectorFrame();  // chosen
  DirectorFrame();  // shown
  EXPECT_EQ(m_widget->GetFollowedBossId(), Id(first));
  EXPECT_TRUE(m_bar->isVisible());
  EXPECT_EQ(std::string(m_bar->GetNameLabel()->getString()), "Depot Brute");
  EXPECT_EQ(m_bar->GetCapacity(1), 120);
  EXPECT_EQ(m_bar->GetCapacity(2), -1);
  const float full = m_bar->GetBarSize().width;
  EXPECT_FLOAT_EQ(Layer1(), full);
  EXPECT_FALSE(m_bar->GetDamagePicture()->isVisible()) << "a new boss at full health does not blink";

  Hit(first, 30.0f);
  DirectorFrame();
  EXPECT_NEAR(Layer1(), full * 90 / 120, 1e-3f);
  EXPECT_GT(m_bar->GetDamagePicture()->numberOfRunningActions(), 0u);

  // A second boss's health notice takes the bar at once.
  CLivingObj* second = Boss(6.0f);
  ASSERT_NE(second, nullptr);
  m_monsters.PostBossBloodChange(second->GetCRID());
  EXPECT_EQ(m_widget->GetFollowedBossId(), Id(second));
  Hit(second, 1000.0f);
  ASSERT_TRUE(second->IsDead());
  DirectorFrame();
  EXPECT_TRUE(m_widget->IsKilledAnimationRunning());
  EXPECT_TRUE(m_bar->GetKilledMark()->numberOfRunningActions() > 0);
  EXPECT_FALSE(m_bar->GetPortrait()->isVisible());
  // After the killed mark's blink the living boss is followed again, never
  // the dead one.
  for (int i = 0; i < 25; ++i) DirectorFrame();
  EXPECT_FALSE(m_widget->IsKilledAnimationRunning());
  EXPECT_EQ(m_widget->GetFollowedBossId(), Id(first));
  EXPECT_TRUE(m_bar->GetPortrait()->isVisible());
  EXPECT_FALSE(m_bar->GetKilledMark()->isVisible());

  Hit(first, 1000.0f);
  for (int i = 0; i < 25; ++i) DirectorFrame();
  EXPECT_EQ(m_widget->GetFollowedBossId(), -1);
  EXPECT_FALSE(m_bar->isVisible());
}

}  // namespace
