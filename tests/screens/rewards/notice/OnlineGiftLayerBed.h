#pragma once
// The online-gift tab in a plain host dialog against zorvo-server in this
// process: a ladder of 600 s (100 coins) and 1,800 s (5 pops), a guest
// entered with both clocks at kOnlineNow (UTC pinned), the frames' clock
// driving the client's server seconds and the test moving the server's
// with it.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/COnlineClock.h"
#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/requests/server/COnlineHeartBeat.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/notice/COnlineGiftLayer.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/CHttpFixtureServer.h"
#include "tests/support/PinnedTimeZone.h"

namespace online_gift_test {

namespace Record = ApiNames::Record;
using shell_test::LabelText;
using shell_test::Shown;
using shell_test::ShowsText;

// 2026-12-20 10:00:00 UTC.
constexpr int64_t kOnlineNow = 1797724800 + 10 * 3600;
const unsigned char kOnlineGiftRgb[3] = {20, 170, 160};

class OnlineGiftLayerBed : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    m_Zone.emplace("UTC");
    ServeLadder();
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    SetServerWallClock(&FrameClockSeconds);
    m_kit->texts["GAME_UI_NORMAL_ONLINE_GIFT_TIME_FMT"] = "%d:%02d";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pop";
    m_kit->texts["GAME_UI_GLOBAL_LAB_CREDIS"] = "Credits";
    m_kit->texts["GAME_UI_GLOBAL_LAB_EXP"] = "EXP";
    m_kit->texts["GAMEUI_PVE_LOTTEY_MSG_TITLE"] = "Won";
    m_kit->texts["GAME_UI_RECHARGE_LAB_MSG_TIPS"] = "Tips";
    m_kit->texts["GAMEHTTP_COMMON_TIMEOUT"] = "Timed out";
    WriteSolid("GameUI_components_1stRecharge_1.png", kOnlineGiftRgb);
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    SetServerWallClock(nullptr);
    CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(0);
    m_Zone.reset();
  }

  // My day values stored, entered again with both clocks at `now`.
  void Seed(int32_t daySeconds, int32_t lastGift, int64_t now = kOnlineNow) {
    m_Server.Server().Clock().Set(now * 1000);
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kDayOnlineSec, json_object_new_int64(daySeconds));
      json_object_object_add(role, Record::kDayOnlineLastGiftSec, json_object_new_int64(lastGift));
      json_object_object_add(role, Record::kEnterTime, json_object_new_int64(now));
      json_object_object_add(role, Record::kOnlineCreditTime, json_object_new_int64(now));
    });
    SetServerTime(now);
    COnlineClock::Start(now);
    Heart()->SetConfirmedBeats(0);
  }
  // The tab in its host as the running scene, shown and updated once.
  COnlineGiftLayer* Open() {
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return COnlineGiftLayer::create(size); }, &host);
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    m_pHost = host;
    Pass(1.5);
    return dynamic_cast<COnlineGiftLayer*>(host->GetLayer());
  }
  // Frames for `seconds`, the server's clock moved with them: quarter
  // seconds, whole ones over long stretches (the tab updates once a second).
  // The heart-beat timer runs with them, reporting every 30 s unless in a
  // battle; its last report is answered at the end.
  void Pass(double seconds, bool inBattle = false) {
    const int perSecond = seconds > 5 ? 1 : 4;
    const int steps = static_cast<int>(seconds * perSecond + 0.5);
    for (int i = 0; i < steps; ++i) {
      m_Server.Server().Clock().Advance(1000 / perSecond);
      Frame(1.0 / perSecond);
      m_HeartBeat.Update(1.0f / perSecond, inBattle);
      ASSERT_TRUE(Answered(Heart()));
    }
  }
  // Button A pressed and let go, and a frame for the key to land.
  void PressA() {
    KeyDown(9010);
    KeyUp(9010);
    Frame(1.0 / 60);
  }
  static CGameHttp_Server_Heart* Heart() { return CGameHttp_Server_Heart::GetSharedInstance(); }
  static CGameHttp_Player_GetOnlineGift* Claim() { return CGameHttp_Player_GetOnlineGift::GetSharedInstance(); }
  size_t ClaimsAsked() { return LogCount("player/get_online_gift uid="); }
  static int32_t Daily(int index) { return Mine()->m_Role.m_anDaily[index]; }

  static bool Ready(COnlineGiftLayer* layer) {
    GameUI_customBtn* button = layer->GetClaimButton();
    return layer->IsGiftReady() && IsControlUsable(button) &&
           button->getActionByTag(COnlineGiftLayer::kReadyPulseTag) != nullptr;
  }
  static bool CountingDown(COnlineGiftLayer* layer) {
    return !layer->IsGiftReady() && !IsControlUsable(layer->GetClaimButton()) && Shown(layer->GetTimeLabel());
  }
  static bool NothingShown(COnlineGiftLayer* layer) {
    return !layer->IsGiftReady() && !IsControlUsable(layer->GetClaimButton()) && !Shown(layer->GetTimeLabel());
  }
  static std::string BoxTitle() {
    CGameUI_messagebox* box = Boxes().empty() ? nullptr : Boxes().back();
    return box != nullptr && box->GetTitleLabel() != nullptr ? box->GetTitleLabel()->getString() : std::string();
  }

  // The zone's "player/get_online_gift" answered by the fixture from now
  // on: code 0 and the fields, signed as the server signs.
  void AnswerClaim(const std::string& fields) {
    AnswerSignedFrom(m_Fixture, ApiNames::Path::kPlayerGetOnlineGift, "{\"code\":0,\"msg\":\"\"" + fields + "}");
  }

  void ServeLadder() {
    const std::string text = BuiltServerContent();
    const size_t at = text.find("\"online_ladder\"");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find(']', at) + 1;
    ServerContentWith(text.substr(at, end - at),
                      "\"online_ladder\": [{\"gift_sec\": 600, \"gift_type\": 0, \"cnt\": 100}, "
                      "{\"gift_sec\": 1800, \"gift_type\": 1, \"cnt\": 5}]");
  }

  notice_test::CNoticeLayerHost* m_pHost = nullptr;
  COnlineHeartBeat m_HeartBeat;
  CHttpFixtureServer m_Fixture;
  std::optional<CPinnedTimeZone> m_Zone;
};

}  // namespace online_gift_test
