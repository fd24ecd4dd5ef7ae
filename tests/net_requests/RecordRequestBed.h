#pragma once
// A player as the game has one, against the real server in this process:
// the content's tables and formulas on both sides, a guest registered,
// logged in with its token and entered into zone 1 through the client's own
// requests, my record loaded from that entry, and the game's requests going
// out through the real seam. The client's clock is the server's, so tests
// that move the server's clock move both.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <functional>
#include <string>

#include "CStoredRecord.h"
#include "GameServerBed.h"
#include "GuestLogin.h"
#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IAchievementSync.h"
#include "VoEngine/src/core/VoStream.h"
#include "net/http/COnlineClock.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"

// The server's clock as the client's.
class CServerClockHost : public IFormulaAccessHost {
 public:
  explicit CServerClockHost(CServerClock& clock) : m_Clock(clock) {}
  int64_t GetServerTime() const override { return m_Clock.NowSeconds(); }
  int IsVIPSureUpgrade() const override { return 0; }

 private:
  CServerClock& m_Clock;
};

class RecordRequestBed : public GameServerBed {
 protected:
  static constexpr const char* kDevice = "device-record-1";
  static constexpr int kZone = 1;

  void SetUp() override {
    GameServerBed::SetUp();
    if (HasFatalFailure()) return;
    Server().Clock().Set(1765800000000LL);  // a fixed day, noon in the server's zone
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.serverRequests = &m_Requests;
    g_GameNeighbours.reporting = &m_Reporting;
    g_GameNeighbours.recordBattle = &m_Battle;
    g_GameNeighbours.ui = &m_Ui;
    IAchievementSync::Install(&m_Sync);
    IDebugConsole::Install(&m_Console);
    m_pHost = std::make_unique<CServerClockHost>(Server().Clock());
    IFormulaAccessHost::Install(m_pHost.get());
    SetRecordTables(&ContentTables());
    g_FormulaConstants = SFormulaConstants();
    Engine::CStream formula;
    ASSERT_EQ(formula.LoadFromFile(ZORVO_CONTENT_DIR "/Formula.xml"), 1);
    ASSERT_EQ(LoadGlobalParamsFormFile(&formula), 1);
    m_Store.Init();
    g_AccountInfo.m_strApiBaseUrl = BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = ZoneUrl(kZone);
    LogInGuest(kDevice, SendAndDeliver);
    if (HasFailure()) return;
    Enter();
  }

  void TearDown() override {
    GameServerBed::TearDown();
    ClearAllHttpRequestCaches();
    COnlineClock::Stop();
    SetServerTime(static_cast<int64_t>(std::time(nullptr)));
    SetRecordTables(nullptr);
    IFormulaAccessHost::Install(nullptr);
    IDebugConsole::Install(nullptr);
    IAchievementSync::Install(nullptr);
    g_FormulaConstants = SFormulaConstants();
    g_RecordServerConfig = SRecordServerConfig();
    g_GameNeighbours = SGameNeighbours();
    g_AccountInfo.m_nPlayerLevel = 0;
  }

  // Enters zone 1 again: my record becomes the stored one, brought to the
  // server's clock.
  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), ApiNames::kCodeOk) << enter->GetMsg();
    ASSERT_NE(Mine(), nullptr);
  }

  int64_t Uid() const { return g_AccountInfo.m_nUid; }
  SWebSavePlayerData* Mine() { return m_Store.GetMyOnlinePlayerDataPtr(); }

  // Sends and delivers; the reply's code.
  int Send(CGameHttpBase* request) {
    EXPECT_TRUE(SendAndDeliver(request));
    return request->GetCode();
  }

  // The stored record's body as it is (for "unchanged" checks) and read.
  std::string StoredBody() { return MyStoredRecord().Body(); }
  CWireReader::JsonPtr StoredRecord() { return MyStoredRecord().Parsed(); }
  // A member of the stored record's "role_info" as an integer.
  int64_t StoredRoleInt(const char* key) { return MyStoredRecord().RoleInt(key); }

  // Changes the stored record (its level and hero ranking columns follow
  // it), then enters again so that mine is the changed one.
  void EditStoredRecord(const std::function<void(json_object* record)>& edit) {
    MyStoredRecord().Edit(edit);
    if (HasFatalFailure()) return;
    Enter();
  }
  CStoredRecord MyStoredRecord() { return CStoredRecord(Server(), Uid(), kZone); }

  // The content's tables, read once: nothing writes them.
  static const CTableMng& ContentTables() {
    static CTableMng* const tables = [] {
      auto* loaded = new CTableMng();
      EXPECT_EQ(loaded->LoadAll(ZORVO_CONTENT_DIR "/"), 1);
      return loaded;
    }();
    return *tables;
  }

  CallList m_Calls;
  CWebSaveSystem m_Store;
  CGameServerRequests m_Requests;

 private:
  CRecordingReporting m_Reporting{&m_Calls};
  CRecordingRecordBattle m_Battle{&m_Calls};
  CRecordingUI m_Ui{&m_Calls};
  CRecordingConsole m_Console;
  struct SNoSync : IAchievementSync {
    void SyncPrologAchievements() override {}
  } m_Sync;
  std::unique_ptr<CServerClockHost> m_pHost;
};
