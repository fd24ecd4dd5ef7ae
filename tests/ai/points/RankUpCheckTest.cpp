/*
 * Checks that held achievement rewards are paid into the player's role and that a rise in rank is
 * announced once. CheckRankUp empties the reward source it is given, adds the amounts to the role
 * and reaches the popup through g_GameNeighbours.ui. The fixture supplies a small rank table, one
 * player, and doubles for the rewards and the UI.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderTest.h"
#include "ai/points/IAchievementRewards.h"
#include "ai/points/RankUpCheck.h"

namespace {

class CToastUI : public CRecordingUI {
 public:
  using CRecordingUI::CRecordingUI;
  void ShowLevelUpPopup(int32_t rank) override { m_Toasts.push_back(rank); }
  std::vector<int32_t> m_Toasts;
};

class CHeldRewards : public IAchievementRewards {
 public:
  std::vector<SAchievementReward> TakePendingRewards() override {
    std::vector<SAchievementReward> taken;
    // The swap empties the source as it hands the rewards over, so a second check cannot pay them
    // again.
    taken.swap(m_Held);
    return taken;
  }
  std::vector<SAchievementReward> m_Held;
};

class RankUp : public TableReaderTest {
 protected:
  void SetUp() override {
    g_GameNeighbours = SGameNeighbours();
    g_GameSettings = SGameSettings();
    g_GameNeighbours.ui = &m_ui;
    // Exp is the step from the rank before, not a total: the ranks begin at 0, 100, 300 and 600.
    LoadTable<CExcelRankExp>("RankExp.txt", {{"Rank", "", "", "", "Exp"},
                                             {"1", "", "", "", "0"},
                                             {"2", "", "", "", "100"},
                                             {"3", "", "", "", "200"},
                                             {"4", "", "", "", "300"}});
    SetRecordTables(&m_mng);
    m_store.Init();
    m_store.AddPlayerData(77, true);
    m_pMine = m_store.GetMyPlayerDataPtr();
    ASSERT_NE(m_pMine, nullptr);
    m_pMine->m_Role.m_nUid = 77;
    m_pMine->m_Role.SetExp(50);
  }
  void TearDown() override {
    // Both globals refer to members of this fixture, so they are reset before those members go.
    SetRecordTables(nullptr);
    g_GameNeighbours = SGameNeighbours();
  }

  CallList m_calls;
  CToastUI m_ui{&m_calls};
  CWebSaveSystem m_store;
  SWebSavePlayerData* m_pMine = nullptr;
  CHeldRewards m_rewards;
};

TEST_F(RankUp, TwoRanksAtOnceShowOneToastForTheLast) {
  SAchievementReward first;
  first.m_nExp = 100;
  first.m_nCoins = 5;
  first.m_nCredits = 2;
  SAchievementReward second;
  second.m_nExp = 220;
  second.m_nPop = 7;
  m_rewards.m_Held = {first, second};
  // 50 + 100 + 220 = 370 lies between 300 and 600, so rank 3; passing rank 2 brings no popup of
  // its own.
  EXPECT_EQ(CheckRankUp(&m_rewards), 1);
  // Ranks 2 and 3 begin at 100 and 300 in all.
  EXPECT_EQ(m_ui.m_Toasts, std::vector<int32_t>{3});
  EXPECT_EQ(m_pMine->m_Role.GetExp(), 370);
  EXPECT_EQ(m_pMine->m_Role.GetCoins(), 5);
  EXPECT_EQ(m_pMine->m_Role.GetCredits(), 2);
  EXPECT_EQ(m_pMine->m_Role.GetPop(), 7);
  EXPECT_TRUE(m_rewards.m_Held.empty());
  // The popup override writes to m_Toasts instead, leaving one refresh here for both rewards.
  EXPECT_EQ(m_calls, CallList{"ui RefreshPlayerBar"});
  // Nothing more held: no second toast.
  EXPECT_EQ(CheckRankUp(&m_rewards), 0);
  EXPECT_EQ(m_ui.m_Toasts.size(), 1u);
}

TEST_F(RankUp, ExperienceWithinTheRankShowsNothing) {
  SAchievementReward small;
  small.m_nExp = 40;
  m_rewards.m_Held = {small};
  // 50 + 40 = 90 is short of the 100 for rank 2, yet the experience is still paid.
  EXPECT_EQ(CheckRankUp(&m_rewards), 0);
  EXPECT_EQ(m_pMine->m_Role.GetExp(), 90);
  EXPECT_TRUE(m_ui.m_Toasts.empty());
  EXPECT_EQ(CheckRankUp(nullptr), 0);
}

}  // namespace
