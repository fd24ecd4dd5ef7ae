#pragma once
// Server entry as the client lives it, with replies the tests build: the
// records' catalogue of tables, my store and the recording doubles of the
// record tests, and the loopback fixture server answering "server/enter"
// with a signed reply through the client's worker and the frame's dispatch.
// The full record of tests/fixtures/records is a plain record object, the
// containers at its top, as the reply carries it.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IAchievementSync.h"
#include "net/http/COnlineClock.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/wire/CWireReader.h"
#include "net_http/HttpTestBed.h"
#include "screens/social/friends/MyBrokeragePrice.h"

// The reporting double that also notes the follow-ups of an entry.
class CEntryReporting : public CRecordingReporting {
 public:
  explicit CEntryReporting(CallList* calls) : CRecordingReporting(calls), m_pCalls(calls) {}
  void ReportAllAchievements() override { m_pCalls->push_back("report ReportAllAchievements"); }
  void ScheduleLocalNotifications() override { m_pCalls->push_back("report ScheduleLocalNotifications"); }

 private:
  CallList* m_pCalls;
};

class CEntryAchievementSync : public IAchievementSync {
 public:
  explicit CEntryAchievementSync(CallList* calls) : m_pCalls(calls) {}
  void SyncPrologAchievements() override { m_pCalls->push_back("sync SyncPrologAchievements"); }

 private:
  CallList* m_pCalls;
};

class ServerEnterBed : public RecordTest {
 protected:
  static constexpr int64_t kEntryUid = 4294967297LL;

  void SetUp() override {
    RecordTest::SetUp();
    g_GameNeighbours.reporting = &m_entryReporting;
    IAchievementSync::Install(&m_sync);
    ASSERT_TRUE(m_Server.IsListening());
    http_test::PointClientAt(m_Server);
    g_AccountInfo.m_nUid = kEntryUid;
    m_pEnter = CGameHttp_Server_Enter::GetSharedInstance();
    m_pEnter->ClearCache();
    m_pEnter->SetUid(kEntryUid);
  }

  void TearDown() override {
    http_test::SettleAndForget();
    m_pEnter->ClearCache();
    IAchievementSync::Install(nullptr);
    COnlineClock::Stop();
    SetServerTime(static_cast<int64_t>(std::time(nullptr)));
    g_nMyBrokeragePrice = 0;
    g_bServerEntered = 0;
    g_AccountInfo.m_nPlayerLevel = 0;
    RecordTest::TearDown();
  }

  // The fixture's record object (owned by the caller).
  static CWireReader::JsonPtr FullRecord() {
    std::ifstream in(std::string(ZORVO_FIXTURES_DIR) + "/records/server_enter_record.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    CWireReader::JsonPtr record = CWireReader::Parse(text.str(), &why);
    EXPECT_TRUE(record) << why;
    return record;
  }
  // A JSON value from its text (owned by the caller); null when it is none.
  static json_object* Json(const std::string& text) {
    // In an array, so that a number at the end of the text is complete.
    CWireReader::JsonPtr array = CWireReader::Parse("[" + text + "]");
    return array ? json_object_get(json_object_array_get_idx(array.get(), 0)) : nullptr;
  }

  // Answers the entry with the record's members and the extra ones (each
  // member's value taken over), sends it and delivers the reply.
  void Enter(const json_object* record, const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    json_object* reply = json_object_new_object();
    json_object_object_add(reply, "code", json_object_new_int(0));
    json_object_object_add(reply, "msg", json_object_new_string(""));
    if (record != nullptr) {
      json_object_object_foreach(const_cast<json_object*>(record), key, value) {
        json_object_object_add(reply, key, json_object_get(value));
      }
    }
    for (const auto& member : extra) json_object_object_add(reply, member.first.c_str(), Json(member.second));
    const std::string json = json_object_to_json_string_ext(reply, JSON_C_TO_STRING_PLAIN);
    json_object_put(reply);
    CHttpFixtureServer::SAnswer answer;
    answer.reply = [this, json](const std::string& body) {
      std::lock_guard<std::mutex> hold(m_sentLock);
      m_sentFields = http_test::OpenRequest(body);
      return CWireCodec::Encode(json, http_test::kSecret);
    };
    m_Server.Answer("/api/v1/server/enter", answer);
    ASSERT_TRUE(m_pEnter->Send());
    ASSERT_TRUE(http_test::WaitDone(m_pEnter));
    DispatchAllHttpResponses();
    ASSERT_EQ(m_pEnter->GetCode(), 0);
  }

  // The fields of the last entry sent (written on the server's thread).
  std::string SentFields() {
    std::lock_guard<std::mutex> hold(m_sentLock);
    return m_sentFields;
  }

  SWebSavePlayerData* Mine() { return m_store.GetMyOnlinePlayerDataPtr(); }

  bool LogHas(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  CHttpFixtureServer m_Server;
  CGameHttp_Server_Enter* m_pEnter = nullptr;
  CEntryReporting m_entryReporting{&m_calls};
  CEntryAchievementSync m_sync{&m_calls};
  std::mutex m_sentLock;
  std::string m_sentFields;
};
