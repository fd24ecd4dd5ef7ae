// A campaign battle of a logged-in player, headless, against the real server
// in this process: the level's start sends the fight start and the stamina
// use (whose answer comes through a later frame's dispatch), the battle's
// end its settlement, the settings, one quest sync for all the battle's
// counted events and the support units it used, in that order.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios/headless/CScriptedFighter.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"
#include "support/TempFolder.h"

namespace {

constexpr int kLevel = 1007;
constexpr int kZone = 1;
constexpr int kFrames = 4500;
// The support unit the player owns (a brute), and its kind.
constexpr const char* kUnits = R"([{"rid":100040,"c_cnt":2,"b_cnt":0,"b_s_t":0,"b_p_t":0}])";

// Sends the request and runs the frame's dispatch until its reply came.
bool Deliver(CGameHttpBase* request) {
  if (!request->Send()) return false;
  for (int i = 0; i < 20000 && request->IsInFlight(); ++i) usleep(1000);
  DispatchAllHttpResponses();
  return !request->IsInFlight();
}

class OnlineCampaignBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Server.Start(ZORVO_CONTENT_DIR);
    if (HasFatalFailure()) return;
    // An hour past a daily energy time on my day and the server's: no
    // supply refills the stamina during the battle.
    m_Server.Server().Clock().Set(1765803600000LL);
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
  }
  void TearDown() override {
    for (CGameHttpBase* request : CGameHttpBase::Registered()) {
      if (request->IsInFlight()) Deliver(request);
    }
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    g_GameNeighbours.serverRequests = nullptr;
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_bServerEntered = 0;
    m_Server.Stop();
  }

  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(Deliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
  }

  // The player owns a support unit: written into the stored record.
  void GiveUnits() {
    const int64_t uid = g_AccountInfo.m_nUid;
    CGameServer& server = m_Server.Server();
    std::string body;
    ASSERT_TRUE(CRecordStore(server.Store().Connection()).Find(uid, kZone, body));
    CWireReader::JsonPtr record = CWireReader::Parse(body);
    ASSERT_TRUE(record);
    json_object_object_add(record.get(), ApiNames::Record::kUavList, json_tokener_parse(kUnits));
    CRecordStore::SRow row;
    row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
    row.level = 1;
    std::string error;
    ASSERT_EQ(server.Store().Write(
                  [&](CDatabase& db) { return CRecordStore(db).Save(uid, kZone, row, server.Clock().NowSeconds()); },
                  error),
              CStore::COMMITTED)
        << error;
  }

  // The record requests the server answered, in order (the rolling line's
  // world chat and the online heart-beat run beside them).
  std::vector<std::string> RecordPaths() {
    std::vector<std::string> paths;
    const std::string log = m_Server.Log();
    const std::string zone = "/z/1/api/v1/";
    for (size_t at = log.find(zone); at != std::string::npos; at = log.find(zone, at + 1)) {
      const size_t start = at + zone.size();
      std::string path = log.substr(start, log.find(' ', start) - start);
      if (path == ApiNames::Path::kServerEnter || path == ApiNames::Path::kServerHeart || path.rfind("chat/", 0) == 0) {
        continue;
      }
      paths.push_back(path);
    }
    return paths;
  }

  InProcessGameServer m_Server;
  CGameServerRequests m_Requests;
};

TEST_F(OnlineCampaignBattleTest, TheLevelStartAndTheBattleEndSendTheirRequestsInOrder) {
  TempFolder save{"save"};
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  options.onePixel = true;  // no frame is read back
  options.level = kLevel;
  options.seed = 7;
  CHeadlessBattle battle(options);
  std::string error;
  ASSERT_TRUE(battle.Start(&error)) << error;
  g_GameNeighbours.serverRequests = &m_Requests;
  LogInGuest("device-battle-1", Deliver);
  ASSERT_FALSE(HasFailure());
  Enter();
  GiveUnits();
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->m_Role.m_nUid, g_AccountInfo.m_nUid);
  const int32_t staminaBefore = mine->m_Role.m_nPower + mine->m_Role.m_nEnergy;

  // The level's start, as its preparation sends it.
  ReportFightStart(kLevel);
  int fatigueFrame = -1;
  const int startFrame = battle.GetFrame();
  ASSERT_TRUE(mine->m_Role.UseFatigueForLevel(kLevel, [&](bool success) {
    EXPECT_TRUE(success);
    fatigueFrame = battle.GetFrame();
  }));
  EXPECT_EQ(fatigueFrame, -1) << "the stamina's answer came without a frame";

  bool unitUsed = false;
  CScriptedFighter fighter(3.0f);
  battle.SetScript([&](CHeadlessBattle& running) {
    fighter(running);
    // The frame's tick: the server's clock keeps the battle's time, and the
    // replies come in.
    m_Server.Server().Clock().Advance(static_cast<int64_t>(CHeadlessBattle::kStep * 1000.0f));
    DispatchAllHttpResponses();
    if (!unitUsed && running.Rules() != nullptr && running.Rules()->GetState() == kCompetitionPlaying) {
      unitUsed = !mine->m_Units.empty() && mine->UseUnit(mine->m_Units.front().m_nType) >= 0;
    }
  });
  // The scripted fighter fights through the waves to the settlement.
  const bool reported = battle.RunUntil(
      [&] { return battle.Rules() != nullptr && battle.Rules()->GetState() == kCompetitionReport; }, kFrames);
  ASSERT_TRUE(reported) << m_Server.Log();
  EXPECT_GT(fatigueFrame, startFrame);
  EXPECT_TRUE(unitUsed);
  // The end's requests answer through the frames' dispatch too.
  battle.RunUntil(
      [] {
        for (CGameHttpBase* request : CGameHttpBase::Registered()) {
          if (request->IsInFlight()) return false;
        }
        return true;
      },
      600);

  const std::vector<std::string> expected = {
      ApiNames::Path::kStageFightStart, ApiNames::Path::kPlayerUseFatigue,  "stage/fight_end",
      ApiNames::Path::kPlayerSaveSetting, ApiNames::Path::kTaskUpdateTarget, ApiNames::Path::kPlayerSaveUavs};
  EXPECT_EQ(RecordPaths(), expected) << m_Server.Log();
  EXPECT_LT(mine->m_Role.m_nPower + mine->m_Role.m_nEnergy, staminaBefore);
}

}  // namespace
