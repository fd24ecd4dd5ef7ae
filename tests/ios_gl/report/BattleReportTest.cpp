// The battle report through the real director over the depot battle of a
// logged-in guest: the death screen's revive with a held or a bought
// revive kit, the way out by mode (scene change before the battle is
// left), and a won campaign's sequence of toasts, stamp and count into the
// player bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/save/SWebSaveItemInfo.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios_gl/report/CReportBattleBed.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/ReportSharedFunctions.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

namespace report_test {

namespace {

using Report = CGameUI_Scene_BattleReport_Result;

json_object* ReportTestInt(int64_t value) { return json_object_new_int64(value); }

// My record holding `kits` revive kits and `credits` credits.
void ReportTestHolding(json_object* record, int kits, int credits) {
  json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
  json_object_object_add(role, ApiNames::Record::kPoint, ReportTestInt(credits));
  if (kits == 0) return;
  json_object* item = json_object_new_object();
  json_object_object_add(item, ApiNames::Record::kUpid, ReportTestInt(9100));
  json_object_object_add(item, ApiNames::Record::kRid, ReportTestInt(g_GameSettings.n_FAD_MerchID));
  json_object_object_add(item, ApiNames::Record::kCnt, ReportTestInt(kits));
  json_object_array_add(json_object_object_get(record, ApiNames::Record::kItemList), item);
}

class BattleReportTest : public CReportBattleBed {
 protected:
  // The fighter dies where he stands; the death screen comes up.
  Report* DieAndWaitForDeathScreen() {
    CActorPlayer* fighter = m_pBattle->Fighter();
    EXPECT_NE(fighter, nullptr);
    if (fighter == nullptr) return nullptr;
    m_afDiedAt[0] = fighter->GetPositionRef()[0];
    m_afDiedAt[1] = fighter->GetPositionRef()[2];
    SDamagePara hit;
    hit.m_fDamage = 1.0e4f;
    hit.m_dwFlags = 0;
    hit.m_nHitPart = SDamagePara::kHitTrunk;
    hit.m_nAttackerLevel = 1;
    fighter->TakeDamage(hit);
    Report* report = nullptr;
    RunUntil([&] {
      report = RunningReport();
      return report != nullptr && report->GetStep() == Report::kStepFinal && NoneInFlight();
    });
    return report;
  }
  float m_afDiedAt[2] = {};
};

TEST_F(BattleReportTest, TheDeathScreenRevivesInPlaceWithAHeldKit) {
  EnterEdited([](json_object* record) { ReportTestHolding(record, 1, 0); });
  ASSERT_EQ(Mine()->GetItemCount(g_GameSettings.n_FAD_MerchID), 1);
  Report* report = DieAndWaitForDeathScreen();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->getTag(), Report::kLayerTag);
  EXPECT_EQ(report->GetMode(), CGameSystem::kModeCampaign);
  EXPECT_TRUE(report->IsDead());
  ASSERT_NE(report->GetExitButton(), nullptr);
  EXPECT_TRUE(report->GetExitButton()->isVisible());
  EXPECT_TRUE(ShowsText(report->GetContinueButton(), GetUITextByKey("GAME_UI_REPORT_BTN_REVIVE")));
  EXPECT_TRUE(m_pBattle->System().IsPaused());

  Tap(report->GetContinueButton());
  ASSERT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 120));
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_NE(fighter, nullptr);
  EXPECT_FALSE(fighter->IsDead());
  EXPECT_EQ(fighter->GetStatistics().m_nRevives, 1);
  // Where he fell, on the ground plane.
  EXPECT_NEAR(fighter->GetPositionRef()[0], m_afDiedAt[0], 1.0f);
  EXPECT_NEAR(fighter->GetPositionRef()[2], m_afDiedAt[1], 1.0f);
  const SWebSaveItemInfo* kit = nullptr;
  for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
    if (prop.m_nMerchandiseId == g_GameSettings.n_FAD_MerchID) kit = &prop;
  }
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->GetAvailable(), 0) << "the kit counts as used";
  EXPECT_FALSE(m_pBattle->System().IsPaused());
  EXPECT_TRUE(IsInBattle());
}

TEST_F(BattleReportTest, WithoutAKitTheBuyBoxBuysOneAndRevives) {
  EnterEdited([](json_object* record) { ReportTestHolding(record, 0, 500); });
  Report* report = DieAndWaitForDeathScreen();
  ASSERT_NE(report, nullptr);
  Tap(report->GetContinueButton());
  std::vector<CGameUI_messagebox*> boxes;
  CollectOfKind(report, &boxes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front()->GetTag(), Report::kBuyReviveBoxTag);
  Tap(boxes.front()->GetButton(1));
  ASSERT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 600));
  EXPECT_FALSE(m_pBattle->Fighter()->IsDead());
  // My record's balance is the server's after the purchase.
  RunUntil(&CReportBattleBed::NoneInFlight, 600);
  EXPECT_LT(Mine()->m_Role.GetCredits(), 500);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(ApiNames::Record::kPoint));
}

struct SReportRoutingRow {
  int mode;
  int result;
  int currentMode;
  int network;
  int tag;
  bool leavesBattle;
};

TEST_F(BattleReportTest, ContinueOpensTheNextScreenByModeBeforeTheBattleIsLeft) {
  const SReportRoutingRow rows[] = {
      {101, 2, 101, 1, kCampaignLobbyTag, true}, {101, 1, 101, 1, kLotteryTag, false},
      {101, 1, 0, 1, kCampaignLobbyTag, true},   {201, 1, 201, 1, kWinnerTag, false},
      {202, 2, 202, 1, kWinnerTag, false},       {301, 3, 301, 1, kWinnerTag, false},
      {203, 1, 203, 1, kArenaLobbyTag, true},    {302, 1, 302, 1, kCoopChartTag, false},
      {0, 1, 0, 0, kOfflineLobbyTag, true},      {0, 1, 0, 1, kCoverTag, true}};
  for (const SReportRoutingRow& row : rows) {
    SCOPED_TRACE("mode " + std::to_string(row.mode) + " result " + std::to_string(row.result) + " current " +
                 std::to_string(row.currentMode) + " network " + std::to_string(row.network));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 1) director->popScene();
    m_pBattle->Step();
    std::string error;
    if (!IsInBattle()) {
      ASSERT_TRUE(m_pBattle->Restart(&error)) << error;
    }
    ResumeGame();
    m_pBattle->RunUntil([] { return RunningReport() == nullptr && RunningTag() == -1; }, 60);
    m_pBattle->System().SetGameMode(row.mode);
    g_ReportBedNetwork = row.network;
    BuiltInBattle().clear();
    Report* report = OpenReport(row.mode, row.result);
    ASSERT_NE(report, nullptr);
    m_pBattle->System().SetGameMode(row.currentMode);
    ASSERT_TRUE(IsControlUsable(report->GetContinueButton()));
    Tap(report->GetContinueButton());
    EXPECT_TRUE(RunUntil([&] { return RunningTag() == row.tag; }, 120)) << RunningTag();
    ASSERT_EQ(BuiltInBattle().size(), 1u);
    EXPECT_TRUE(BuiltInBattle().front()) << "the scene is built before the battle is left";
    EXPECT_EQ(IsInBattle(), !row.leavesBattle);
  }
}

TEST_F(BattleReportTest, KeyMainDoesNothingOnACampaignDeathScreenAndAContinues) {
  EnterEdited([](json_object* record) { ReportTestHolding(record, 1, 0); });
  Report* report = OpenReport(CGameSystem::kModeCampaign, 0);
  ASSERT_NE(report, nullptr);
  report->OnKeyDown(CUIKeyEvent::create(Report::kKeyMain));
  m_pBattle->Step();
  EXPECT_EQ(RunningReport(), report);
  report->OnKeyDown(CUIKeyEvent::create(Report::kKeyContinue));
  EXPECT_TRUE(RunUntil([] { return RunningReport() == nullptr; }, 120));
}

TEST_F(BattleReportTest, AWonCampaignTostsItsBonusesStampsTheRatingAndCountsIntoTheBar) {
  CActorPlayer* fighter = m_pBattle->Fighter();
  ASSERT_NE(fighter, nullptr);
  SBattleStatistics& st = fighter->GetStatistics();
  st.m_nTimeExp = 30;
  st.m_nKillExp = 10;
  st.m_nExpSkillValue = 20;
  st.m_nExpSkillBonus = 10;
  st.m_nRewardCoins = 5;
  st.m_nPop = 2;
  st.m_nCoins = 7;
  st.m_nGrade = 5;
  SetMidRankExperience(50);
  const int64_t expAfter = Mine()->m_Role.GetExp();
  const int32_t coinsAfter = Mine()->m_Role.GetCoins();
  OpenBattleReport(CGameSystem::kModeCampaign, 1);
  std::vector<int> toastTags;
  cocos2d::CCSprite* stamp = nullptr;
  int transferFrames = 0;
  Report* report = nullptr;
  RunUntil([&] {
    report = RunningReport();
    if (report == nullptr) return false;
    std::vector<CGameUI_popMessage*> toasts;
    CollectOfKind(report, &toasts);
    // A toast of the sequence carries its step as its tag.
    if (!toasts.empty() && !report->IsReady() && (toastTags.empty() || toastTags.back() != report->GetStep())) {
      toastTags.push_back(report->GetStep());
    }
    if (report->GetStep() == Report::kStepTransfer) {
      ++transferFrames;
    }
    if (stamp == nullptr && report->GetStep() == Report::kStepRatingStamp) {
      std::vector<cocos2d::CCSprite*> sprites = ChildrenOfKind<cocos2d::CCSprite>(report);
      for (cocos2d::CCSprite* sprite : sprites) {
        if (sprite->getZOrder() == Report::kStampZOrder) stamp = sprite;
      }
    }
    return report->GetStep() == Report::kStepFinal;
  });
  ASSERT_NE(report, nullptr);
  ASSERT_GE(toastTags.size(), 2u);
  const auto three = std::find(toastTags.begin(), toastTags.end(), 3);
  ASSERT_NE(three, toastTags.end());
  ASSERT_NE(three + 1, toastTags.end());
  EXPECT_EQ(*(three + 1), 4);
  EXPECT_NE(stamp, nullptr);
  EXPECT_TRUE(report->GetRatingIcon() != nullptr && report->GetRatingIcon()->isVisible());
  // 50 experience: one second of frames.
  EXPECT_NEAR(transferFrames, 60, 2);
  EXPECT_FALSE(IsCountingSoundPlaying());
  EXPECT_EQ(report->GetTransfer().GetShownExp(), expAfter);
  EXPECT_EQ(report->GetTransfer().GetShownCoins(), coinsAfter);
  EXPECT_EQ(std::string(report->GetTitleLabel()->getString()), GetUITextByKey("GAME_UI_REPORT_TITLE_WIN"));
  const cocos2d::ccColor3B green = report->GetTitleLabel()->getColor();
  EXPECT_EQ(green.r, 100);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.b, 100);
}

}  // namespace
}  // namespace report_test
