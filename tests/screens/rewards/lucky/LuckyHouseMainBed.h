#pragma once
// The lucky house's entry screen and winners' list against zorvo-server in
// this process: a guest entered with the server's clock set at noon of a
// local day (the zone's day starts at 16:00 UTC), three junior free draws
// a day, the client's zone clock and TZ fixed, the two screens registered
// by name, the draw screen recorded instead of built, the matchmaking
// agent's stops counted at the room-flow seam, and a loopback fixture
// that answers a request the way a test wants (a refusal, an odd reply)
// with the server's signature, keeping the fields it was sent.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "net/http/CGameHttpConfig.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"
#include "server/store/CDatabase.h"
#include "server/store/CLuckyHouseStore.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/CHttpFixtureServer.h"
#include "tests/support/PinnedTimeZone.h"

namespace lucky_main_test {

namespace Event = ApiNames::Event;

// Noon of local day 20440 in the zone (UTC + 8 hours).
constexpr int64_t kLuckyDay = 20440;
constexpr int64_t kLuckyNow = kLuckyDay * 86400 + 12 * 3600 - 8 * 3600;
constexpr int kLuckyFreePerDay = 3;

// The draw screen's openings, by house.
inline std::vector<int>& LuckyDrawsOpened() {
  static std::vector<int> opened;
  return opened;
}
inline cocos2d::CCScene* RecordLuckyDraw(const SScreenArgs& args) {
  LuckyDrawsOpened().push_back(args.values[0]);
  return cocos2d::CCScene::create();
}

// The room flow as the screens reach it: only the agent's stops counted.
class CLuckyFlowRecorder : public IRoomFlowController {
 public:
  void createRoomCallBack(int) override {}
  void joinRoomCallBack(int) override {}
  void socketDisconnect(int) override {}
  void NotifyAgentRoomJoined() override {}
  void StopRTMPAgent(int leaveRoom) override { stops.push_back(leaveRoom); }
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
  std::vector<int> stops;
};

class LuckyHouseMainBed : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    m_Zone.emplace("UTC");
    FreeDrawsPerDay(kLuckyFreePerDay);
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    m_Server.Server().Clock().Set(kLuckyNow * 1000);
    Enter();
    if (HasFatalFailure()) return;
    SettleRequests();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    SetRoomFlowController(&m_Flow);
    RegisterLuckyHouseScreens();
    RegisterScreenBuilder(kScreenLuckyHousePlay, &RecordLuckyDraw);
    LuckyDrawsOpened().clear();
    for (const auto& text : {std::pair<const char*, const char*>{"GAME_UI_LUCK_MAIN_PRIMARY_FREE", "Free %d today"},
                             {"GAME_UI_GASHAPON_FREE_NEXT_TIME", "Next %02d:%02d:%02d"},
                             {"GAME_UI_LUCKY_PLAY_LOGIN", "%d days in a row"},
                             {"GAME_UI_LUCK_MAIN_ENTER_PRIMARY", "Primary"},
                             {"GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", "Login error"},
                             {"GAMEHTTP_COMMON_ERR_TITLE", "Server error"},
                             {"GAME_UI_HISTROYGIFT_GET", "Won "},
                             {"GAME_UI_LUCK_PLAY_FIRST", "1st"},
                             {"GAME_UI_LUCK_PLAY_SECOND", "2nd"},
                             {"GAME_UI_LUCK_PLAY_THIRD", "3rd"},
                             {"GAME_UI_LUCKY_GIFTPOOL", "the pool"},
                             {"GAME_UI_GLOBAL_LAB_COINS", "Coins"},
                             {"GAME_UI_GLOBAL_LAB_CREDIS", "Credits"},
                             {"GAME_UI_GLOBAL_LAB_POP", "Pops"},
                             {"GAME_UI_ITEM_FMT_NAME_x_TIME_DAY", "%s for %d days"}}) {
      m_kit->texts[text.first] = text.second;
    }
  }
  void TearDown() override {
    SetRoomFlowController(nullptr);
    GuestServerTest::TearDown();
    m_Fixture.Stop();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    LuckyDrawsOpened().clear();
    m_Zone.reset();
  }

  // The built server settings with this many junior free draws a day.
  void FreeDrawsPerDay(int count) {
    std::ifstream in(std::string(ZORVO_SERVER_CONTENT) + "/server.json");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    const std::string all = text.str();
    ASSERT_TRUE(std::regex_search(all, found, std::regex("\"junior_free_per_day\"\\s*:\\s*[0-9]+")));
    ServerContentWith(found.str(), "\"junior_free_per_day\": " + std::to_string(count));
  }

  // My stored lucky-house state of today: junior draws used, the last
  // one's time and the run of days.
  void SetHouseState(int used, int64_t last, int run) {
    m_pStored->Edit([&](json_object* record) {
      json_object* state = json_object_new_object();
      json_object_object_add(state, Event::kJuniorDay, json_object_new_int64(kLuckyDay));
      json_object_object_add(state, Event::kJuniorUsed, json_object_new_int64(used));
      json_object_object_add(state, Event::kJuniorLast, json_object_new_int64(last));
      json_object_object_add(state, Event::kJuniorRun, json_object_new_int64(run));
      json_object_object_add(record, Event::kHouseState, state);
    });
  }

  // Winners of the zone's house, the first added the oldest.
  void AddWinners(int house, const std::vector<CLuckyHouseStore::SWin>& wins) {
    std::string error;
    ASSERT_EQ(m_Server.Server().Store().Write(
                  [&](CDatabase& db) {
                    int64_t at = kLuckyNow - 1000;
                    for (const CLuckyHouseStore::SWin& win : wins) {
                      CLuckyHouseStore(db).AddWin(kZone, house, g_AccountInfo.m_nUid, win, ++at);
                    }
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }

  // The zone's path of a request on the fixture answers with the code,
  // signed as the server signs; the zone's requests go there from now on.
  void AnswerFromFixture(const char* path, int code) {
    const std::string secret = m_Server.Server().Config().secret;
    CHttpFixtureServer::SAnswer answer;
    answer.reply = [this, secret, code](const std::string& body) {
      std::string json;
      if (CWireCodec::Decode(body, secret, json) == CWireCodec::OK) {
        std::lock_guard<std::mutex> hold(m_SentLock);
        m_vecSent.push_back(json);
      }
      CWireWriter reply;
      reply.SetJsonInt("code", code).Set("msg", "refused");
      return CWireCodec::Encode(reply.ToJson(), secret);
    };
    m_Fixture.Answer(std::string("/zone/1/api/v1/") + path, answer);
    g_AccountInfo.m_strGameServerUrl = m_Fixture.Url("/zone/1");
  }
  std::vector<std::string> FixtureSent() {
    std::lock_guard<std::mutex> hold(m_SentLock);
    return m_vecSent;
  }

  // The running scene's topmost box, or null.
  static CGameUI_messagebox* TopBox() {
    std::vector<CGameUI_messagebox*> boxes = Boxes();
    return boxes.empty() ? nullptr : boxes.back();
  }
  // The text a box shows for a server code.
  static std::string CodeText(int32_t code) {
    char text[CUITexts::kBufferSize] = {};
    GetUITextById(text, sizeof text, code);
    return text;
  }
  static std::string BoxText(CGameUI_messagebox* box, bool title) {
    cocos2d::CCLabelTTF* label = box == nullptr ? nullptr : title ? box->GetTitleLabel() : box->GetTextLabel();
    return label != nullptr ? label->getString() : std::string();
  }

  CLuckyFlowRecorder m_Flow;
  CHttpFixtureServer m_Fixture;
  std::mutex m_SentLock;
  std::vector<std::string> m_vecSent;
  std::optional<CPinnedTimeZone> m_Zone;
};

}  // namespace lucky_main_test
