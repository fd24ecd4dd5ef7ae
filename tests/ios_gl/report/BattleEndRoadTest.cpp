// The whole road of a campaign battle's end, headless through the real
// director against zorvo-server in this process: a guest signed in starts
// level 1007 through the loading scene as the campaign lobby starts it, the
// scripted fighter fights to the settlement, the report counts the rewards
// to its buttons, the lottery draws the fight's free card into both records
// and turns the others, and close runs the real campaign lobby before the
// battle is left.
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios/EAGLView.h"
#include "ios/headless/CHeadlessView.h"
#include "ios/headless/CScriptedFighter.h"
#include "ios_gl/report/CReportBattleBed.h"
#include "net/http/COnlineClock.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/gamepad/LobbyAssistantPage.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/report/CGameUI_Scene_BattleReport_Lottery.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/ShellScreens.h"
#include "server/store/CFightStore.h"

namespace report_test {

namespace {

using Report = CGameUI_Scene_BattleReport_Result;
using Lottery = CGameUI_Scene_BattleReport_Lottery;
using Lobby = CGameUI_Scene_Lobby_Campaign;
using shell_test::Shown;

constexpr int32_t kRoadLevel = 1007;
// A seed whose scripted fighter meets the mission within the fight's frames.
constexpr uint32_t kRoadSeed = 7;
constexpr int kRoadFightFrames = 4500;
// The free row's card the player taps (the second).
constexpr int kRoadFreeCard = 1;
// The slot of the lobby's noted builder among the bed's.
constexpr int kRoadLobbySlot = 3;

// The running scene's layer of the class, found by its tag; null while a
// transition runs or another layer shows.
template <class T>
T* RoadRunningLayer() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  return running == nullptr ? nullptr : dynamic_cast<T*>(running->getChildByTag(T::kNodeTag));
}

class BattleEndRoadTest : public CReportBattleBed {
 protected:
  BattleEndRoadTest() : CReportBattleBed(0, kRoadSeed) {}

  void SetUp() override {
    CReportBattleBed::SetUp();
    if (HasFatalFailure()) return;
    // As the program registers them: the loading scene, the menus' bar and
    // the real lobbies; the campaign lobby's builder noted as it builds.
    RegisterShellScreens();
    CLobbyMenuNeighbours::Install();
    CLobbyMenuNeighbours::SetToolsBarFactory(&CGameUI_toolsBar::CreateForMenu);
    RegisterLobbyScreens();
    InstallAchievementPop();
    ReportBedNoteBuilds<kRoadLobbySlot>(kScreenLobbyCampaign);
    // The lobby's first-visit hint and the new player's guide are behind.
    m_nKeptFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = 1;
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    Lobby::ResetProcessState();
    m_pBattle->SetScript([this](CHeadlessBattle& running) {
      if (m_bFighting) m_Fighter(running);
      m_Server.Server().Clock().Advance(static_cast<int64_t>(CHeadlessBattle::kStep * 1000.0f));
      DispatchAllHttpResponses();
    });
  }
  void TearDown() override {
    CReportBattleBed::TearDown();
    SetAchievementPopShower(nullptr);
    CLobbyMenuNeighbours::SetToolsBarFactory(nullptr);
    SetMenuNeighbours(nullptr);
    ClearScreenBuilders();
    SetLobbyAssistantPageFactory(nullptr);
    Lobby::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = m_nKeptFirstVisit;
    g_RoomInfo.Reset();
    COnlineClock::Stop();
  }

  // The level opened as the campaign lobby opens it, through the loading
  // scene, whose continue is tapped once the fight start is answered; the
  // server's fight id.
  int64_t StartLevelThroughLoading() {
    g_RoomInfo.Reset();
    g_RoomInfo.SetLevelAndPrepare(kRoadLevel);
    g_RoomInfo.m_nOwner = static_cast<int32_t>(GetLocalPSID());
    SScreenArgs args;
    args.values[0] = kRoadLevel;
    EXPECT_TRUE(ReplaceScreen(kScreenLoading, args, 0));
    CGameUI_Scene_Loading* loading = nullptr;
    EXPECT_TRUE(RunUntil([&] {
      loading = CGameUI_Scene_Loading::Showing();
      return loading != nullptr && loading->IsLevelLoaded();
    }, 300));
    EXPECT_TRUE(GameServerBed::OffTheWire(CGameHttp_SingleFightStart::GetSharedInstance()));
    EXPECT_TRUE(RunUntil([&] {
      loading = CGameUI_Scene_Loading::Showing();
      return loading != nullptr && loading->IsReplyArrived() && IsControlUsable(loading->GetContinueButton());
    }, 60)) << m_Server.Log();
    if (loading == nullptr) return 0;
    EXPECT_EQ(m_pBattle->System().GetGameMode(), CGameSystem::kModeCampaign);
    EXPECT_EQ(loading->GetReplyCode(), 0);
    EXPECT_TRUE(m_pBattle->System().IsPaused()) << "the level waits for continue";
    TapWhenClear(loading->GetContinueButton());
    EXPECT_TRUE(RunUntil([] {
      cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
      return running != nullptr && running->getTag() == GameUI_fightScene::kSceneTag &&
             CGameUI_Scene_Loading::Showing() == nullptr && GameUI_fightScene::Current() != nullptr;
    }, 120));
    return CGameHttp_SingleFightStart::GetSharedInstance()->GetUserFightId();
  }

  // The scripted fighter through the battle until the rules leave play;
  // then his thumbs leave the screen.
  void FightToTheSettlement() {
    m_bFighting = true;
    const bool over = RunUntil(
        [&] { return m_pBattle->Rules() != nullptr && m_pBattle->Rules()->GetState() > kCompetitionPlaying; },
        kRoadFightFrames);
    m_bFighting = false;
    EAGLView::cancelAllTouches(m_pBattle->View());
    EXPECT_TRUE(over) << "kills " << (m_pBattle->Rules() != nullptr ? m_pBattle->Rules()->GetTotalKills() : -1);
  }

  // A tap once no toast shows: a toast (an achievement's) takes every
  // touch while it shows, and a player waits for it to go.
  void TapWhenClear(cocos2d::CCNode* node) {
    EXPECT_TRUE(RunUntil([] {
      std::vector<CGameUI_popMessage*> toasts;
      CollectOfKind(cocos2d::CCDirector::sharedDirector()->getRunningScene(), &toasts);
      return toasts.empty();
    }, 600));
    Tap(node);
  }
  // The server's record of my fight.
  CFightStore::SFight StoredFight(int64_t id) {
    CFightStore::SFight fight;
    EXPECT_TRUE(CFightStore(m_Server.Server().Store().Connection()).Find(id, g_AccountInfo.m_nUid, kZone, fight));
    return fight;
  }

  CScriptedFighter m_Fighter{3.0f};
  bool m_bFighting = false;
  int m_nKeptFirstVisit = 0;
};

TEST_F(BattleEndRoadTest, AWonCampaignGoesFromTheLoadingSceneThroughReportAndLotteryToTheLobby) {
  ASSERT_NE(Mine(), nullptr);
  const int64_t fightId = StartLevelThroughLoading();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(fightId, 0) << m_Server.Log();
  EXPECT_EQ(m_Server.LogCount(std::string(ApiNames::Path::kStageFightStart) +
                              " uid=" + std::to_string(g_AccountInfo.m_nUid) + " code=0"),
            1u);
  ASSERT_FALSE(StoredFight(fightId).closed);

  ASSERT_NO_FATAL_FAILURE(FightToTheSettlement());
  CCompetitionRulesBase* rules = m_pBattle->Rules();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetResultCode(), kResultMet);
  const int32_t kills = rules->GetTotalKills();

  // The report, its sequence played to the buttons, the settlement answered.
  Report* report = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    report = RunningReport();
    return report != nullptr && report->GetStep() == Report::kStepFinal && NoneInFlight();
  })) << m_Server.Log();
  EXPECT_EQ(RunningTag(), Report::kLayerTag);
  EXPECT_EQ(report->GetMode(), CGameSystem::kModeCampaign);
  EXPECT_FALSE(report->IsDead());
  EXPECT_EQ(LabelText(report->GetTitleLabel()), GetUITextByKey("GAME_UI_REPORT_TITLE_WIN"));
  const cocos2d::ccColor3B title = report->GetTitleLabel()->getColor();
  EXPECT_EQ(title.r, 100);
  EXPECT_EQ(title.g, 255);
  EXPECT_EQ(title.b, 100);
  EXPECT_EQ(LabelText(report->GetKillsLabel()), std::to_string(kills));
  ASSERT_TRUE(Shown(report->GetContinueButton()));
  ASSERT_TRUE(IsControlUsable(report->GetContinueButton()));
  const CFightStore::SFight settled = StoredFight(fightId);
  EXPECT_TRUE(settled.closed && settled.won);

  // Continue: the lottery over the battle, still on.
  TapWhenClear(report->GetContinueButton());
  Lottery* lottery = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (lottery = RoadRunningLayer<Lottery>()) != nullptr; }, 120)) << RunningTag();
  EXPECT_EQ(RunningTag(), Lottery::kNodeTag);
  EXPECT_TRUE(IsInBattle());
  EXPECT_EQ(BuiltInBattle(), std::vector<bool>{true});

  // A free card: the fight's own id, its row, nothing paid.
  const CWireReader::JsonPtr storedBefore = m_pStored->Parsed();
  const int64_t credits = m_pStored->RoleInt(ApiNames::Record::kPoint);
  ASSERT_GE(credits, g_FormulaConstants.n_PveGreenBoxPrice) << "a priced row would show";
  ASSERT_TRUE(IsControlUsable(lottery->GetCardButton(kRoadFreeCard)));
  TapWhenClear(lottery->GetCardButton(kRoadFreeCard));
  CGameHttp_fight_gift* gift = CGameHttp_fight_gift::GetSharedInstance();
  EXPECT_EQ(gift->GetFightType(), CGameSystem::kModeCampaign);
  EXPECT_EQ(gift->GetUserFightId(), fightId);
  EXPECT_EQ(gift->GetDrawType(), 1);
  ASSERT_TRUE(GameServerBed::OffTheWire(gift));
  ASSERT_TRUE(RunUntil([&] { return !gift->IsPending(); }, 60));
  ASSERT_EQ(gift->GetCode(), 0) << gift->GetMsg() << m_Server.Log();
  EXPECT_TRUE(StoredFight(fightId).giftDrawn) << "the server drew for this fight";
  EXPECT_EQ(m_pStored->RoleInt(ApiNames::Record::kPoint), credits);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits);
  const int32_t won = gift->GetResId();
  EXPECT_EQ(lottery->GetWonMerchandise(), won);
  EXPECT_GT(m_pStored->ItemCount(won), CStoredRecord::ItemCountIn(storedBefore.get(), won));
  EXPECT_EQ(Mine()->GetItemCount(won), m_pStored->ItemCount(won));

  // OK on the result box: every card turned over, close offered.
  CGameUI_messagebox* box = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    std::vector<CGameUI_messagebox*> boxes;
    CollectOfKind(lottery, &boxes);
    box = boxes.empty() ? nullptr : boxes.back();
    return box != nullptr && box->GetTag() == Lottery::kResultBoxTag;
  }, 300));
  TapWhenClear(box->GetButton(1));
  ASSERT_TRUE(RunUntil([&] { return lottery->GetState() == Lottery::kRevealed; }, 120)) << lottery->GetState();
  int pictures = 0;
  for (int i = 0; i < Lottery::kCardCount; ++i) {
    cocos2d::CCNode* picture = lottery->GetContentLayer()->getChildByTag(Lottery::kFirstRevealTag + i);
    pictures += picture != nullptr && Shown(picture);
  }
  EXPECT_EQ(pictures, 9);
  ASSERT_TRUE(RunUntil([&] { return IsControlUsable(lottery->GetCloseButton()); }, 120));
  EXPECT_TRUE(IsInBattle());

  // Close: the real campaign lobby, built while the battle was on, then
  // the battle left with nothing of it under the lobby.
  TapWhenClear(lottery->GetCloseButton());
  ASSERT_TRUE(RunUntil([] { return RoadRunningLayer<Lobby>() != nullptr; }, 240)) << RunningTag();
  EXPECT_EQ(BuiltInBattle(), (std::vector<bool>{true, true}));
  EXPECT_FALSE(IsInBattle());
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 1u);
}

}  // namespace
}  // namespace report_test
