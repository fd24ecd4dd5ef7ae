#pragma once
// The battle report over the depot battle of a guest logged in to the real
// server in this process: the report screens and the store's buyer as the
// program registers them, every frame answering the requests. Destination
// screens are plain layers of known tags built through the registry, each
// noting whether the battle was still on when it was built.
#include <gtest/gtest.h>
#include <json-c/json.h>


#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/headless/CHeadlessBattle.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/wire/ApiNames.h"
#include "net_requests/CStoredRecord.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/ReportRandom.h"
#include "screens/report/ReportScreens.h"
#include "screens/stores/StoreScreens.h"
#include "support/TempFolder.h"
#include "tests/screens/support/NodeFinders.h"

namespace report_test {

using shell_test::CollectOfKind;
using shell_test::ShowsText;
using shell_test::ChildrenOfKind;
using shell_test::LabelText;

// Tags of the plain destination layers.
constexpr int kCampaignLobbyTag = 101;
constexpr int kArenaLobbyTag = 102;
constexpr int kRealTimeLobbyTag = 103;
constexpr int kCoverTag = 104;
constexpr int kOfflineLobbyTag = 105;
constexpr int kLotteryTag = 6;
constexpr int kWinnerTag = 8;
constexpr int kCoopChartTag = 4;

// Whether the battle was on when each destination was built.
inline std::vector<bool>& BuiltInBattle() {
  static std::vector<bool> built;
  return built;
}

template <int Tag>
cocos2d::CCScene* ReportBedLayerScene(const SScreenArgs&) {
  BuiltInBattle().push_back(IsInBattle());
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setTag(Tag);
  scene->addChild(layer);
  return scene;
}

// The real builders of the screens after the report (and of a lobby a test
// builds for real), and the registration in their place of one that notes
// the battle's state and builds the real.
inline ScreenBuilder g_ReportBedRealBuilders[4] = {};
template <int Index>
cocos2d::CCScene* ReportBedNotedScene(const SScreenArgs& args) {
  BuiltInBattle().push_back(IsInBattle());
  ScreenBuilder real = g_ReportBedRealBuilders[Index];
  return real != nullptr ? real(args) : nullptr;
}
template <int Index>
void ReportBedNoteBuilds(const char* name) {
  if (GetScreenBuilder(name) != &ReportBedNotedScene<Index>) g_ReportBedRealBuilders[Index] = GetScreenBuilder(name);
  RegisterScreenBuilder(name, &ReportBedNotedScene<Index>);
}

inline int g_ReportBedNetwork = 1;
inline int ReportBedNetworkStatus() { return g_ReportBedNetwork; }

// The report's random draws, the test's to set.
inline int32_t g_ReportBedDraw = 0;
inline int32_t ReportBedDraw() { return g_ReportBedDraw; }
// The draw that makes the report pick index `index` of `count`.
inline int32_t ReportBedDrawFor(int index, int count) {
  return static_cast<int32_t>((static_cast<int64_t>(index) << 31) / count + 1);
}

class CReportBattleBed : public ::testing::Test {
 protected:
  static constexpr int kZone = 1;

  // The battle's level (0: none yet, an empty scene until a loading scene
  // loads one) and its seed.
  explicit CReportBattleBed(int level = 1007, uint32_t seed = 3) : m_nBedLevel(level), m_nBedSeed(seed) {}

  void SetUp() override {
    m_Server.Start(ZORVO_CONTENT_DIR);
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = m_Save.path();
    options.onePixel = true;  // no frame is read back
    options.level = m_nBedLevel;
    options.seed = m_nBedSeed;
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    ASSERT_TRUE(m_pBattle->Start(&error)) << error;
    g_GameNeighbours.serverRequests = &m_Requests;
    LogInGuest("device-report-1", &GameServerBed::SendAndDeliver);
    ASSERT_FALSE(HasFailure());
    Enter();
    m_pStored = std::make_unique<CStoredRecord>(m_Server.Server(), g_AccountInfo.m_nUid, kZone);
    RegisterReportScreens();
    InstallStoreBuyer();
    RegisterScreenBuilder(kScreenLobbyCampaign, &ReportBedLayerScene<kCampaignLobbyTag>);
    RegisterScreenBuilder(kScreenLobbyArena, &ReportBedLayerScene<kArenaLobbyTag>);
    RegisterScreenBuilder(kScreenLobbyRealTime, &ReportBedLayerScene<kRealTimeLobbyTag>);
    RegisterScreenBuilder(kScreenCover, &ReportBedLayerScene<kCoverTag>);
    RegisterScreenBuilder(kScreenLobbyOffline, &ReportBedLayerScene<kOfflineLobbyTag>);
    // The screens after the report are the real ones, noted as they are built.
    ReportBedNoteBuilds<0>(kScreenBattleReportLottery);
    ReportBedNoteBuilds<1>(kScreenBattleReportWinner);
    ReportBedNoteBuilds<2>(kScreenBattleReportChartCoop);
    g_ReportBedNetwork = 1;
    GameUI_normalScene::SetNetworkStatusSource(&ReportBedNetworkStatus);
    g_ReportBedDraw = 0;
    SetReportRandomSource(&ReportBedDraw);
    BuiltInBattle().clear();
    m_pBattle->SetScript([this](CHeadlessBattle&) {
      m_Server.Server().Clock().Advance(static_cast<int64_t>(CHeadlessBattle::kStep * 1000.0f));
      DispatchAllHttpResponses();
    });
  }

  void TearDown() override {
    GameServerBed::Settle();
    m_pBattle.reset();
    GameUI_playerBar::PurgeSharedPlayerBar();
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    SetReportRandomSource(nullptr);
    for (const char* name : {kScreenBattleReport, kScreenLobbyCampaign, kScreenLobbyArena, kScreenLobbyRealTime,
                             kScreenCover, kScreenLobbyOffline, kScreenBattleReportLottery, kScreenBattleReportWinner,
                             kScreenBattleReportChartCoop}) {
      RegisterScreenBuilder(name, nullptr);
    }
    CMSvrInfoMng::GetSharedInstance()->Clear();
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    g_GameNeighbours.serverRequests = nullptr;
    GameServerBed::ForgetAccount();
    m_Server.Stop();
  }

  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
  }
  // My stored record edited, then entered again.
  void EnterEdited(const std::function<void(json_object*)>& edit) {
    m_pStored->Edit(edit);
    Enter();
  }
  static SWebSavePlayerData* Mine() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }

  // The report on the director, or null.
  static CGameUI_Scene_BattleReport_Result* RunningReport() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr) return nullptr;
    std::vector<CGameUI_Scene_BattleReport_Result*> found;
    CollectOfKind(scene, &found);
    return found.empty() ? nullptr : found.front();
  }
  // The tag of the running scene's first layer, -1 for none.
  static int RunningTag() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildren() == nullptr || scene->getChildren()->count() == 0) return -1;
    return static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0))->getTag();
  }
  bool RunUntil(const std::function<bool()>& done, int frames = 2400) { return m_pBattle->RunUntil(done, frames); }
  // The battle on and running again under no report, in the mode.
  void ResetToBattle(int mode) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 1) director->popScene();
    m_pBattle->Step();
    std::string error;
    if (!IsInBattle()) {
      ASSERT_TRUE(m_pBattle->Restart(&error)) << error;
    }
    ResumeGame();
    m_pBattle->RunUntil([] { return RunningReport() == nullptr && RunningTag() == -1; }, 60);
    m_pBattle->System().SetGameMode(mode);
    BuiltInBattle().clear();
  }

  // My experience where the last `earned` of it crossed no rank: the count
  // into the bar then shows no rank-up.
  static void SetMidRankExperience(int64_t earned) {
    const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
    int64_t exp = 1000;
    while (exp < 10000000 && GetRankByExp(RecordTables(), exp - earned, maxRank) != GetRankByExp(RecordTables(), exp, maxRank)) {
      exp += earned;
    }
    Mine()->m_Role.SetExp(exp);
  }
  // The report of the mode and result over the battle, run to its buttons.
  CGameUI_Scene_BattleReport_Result* OpenReport(int mode, int result) {
    if (CActorPlayer* fighter = m_pBattle->Fighter()) {
      const SBattleStatistics& st = fighter->GetStatistics();
      SetMidRankExperience(std::max<int64_t>(1, int64_t{st.m_nTimeExp} + st.m_nKillExp + st.m_nExpSkillBonus +
                                                    st.m_nExpBalanceBonus + st.m_nExpAimBonus + st.m_nExpTeamBonus));
    }
    OpenBattleReport(mode, result);
    CGameUI_Scene_BattleReport_Result* report = nullptr;
    RunUntil([&] {
      report = RunningReport();
      return report != nullptr && report->GetStep() == CGameUI_Scene_BattleReport_Result::kStepFinal &&
             !CGameHttpBase::Registered().empty() && NoneInFlight();
    });
    return report;
  }
  static bool NoneInFlight() {
    for (CGameHttpBase* request : CGameHttpBase::Registered()) {
      if (request->IsPending()) return false;
    }
    return true;
  }
  // A tap in the middle of a node, in window points.
  void Tap(cocos2d::CCNode* node) {
    ASSERT_NE(node, nullptr);
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    const float y = static_cast<float>(m_pBattle->GetHeight()) - at.y;
    m_pBattle->TouchDown(1, at.x, y);
    m_pBattle->Step();
    m_pBattle->TouchUp(1, at.x, y);
    m_pBattle->Step();
  }

  int m_nBedLevel;
  uint32_t m_nBedSeed;
  InProcessGameServer m_Server;
  CGameServerRequests m_Requests;
  TempFolder m_Save{"save"};
  std::unique_ptr<CHeadlessBattle> m_pBattle;
  std::unique_ptr<CStoredRecord> m_pStored;
};

}  // namespace report_test
