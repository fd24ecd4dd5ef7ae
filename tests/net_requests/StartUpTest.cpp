// The cover's start-up requests, without the screens, against the real
// server: game information, device registration, a guest registration, the
// back login with its token, server entry in the first zone and the update
// list, each under its base and signed; the account and my record are then
// the server's.
#include <string>

#include "InProcessGameServer.h"
#include "ServerEnterBed.h"
#include "TestClientInfo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "net/wire/ApiNames.h"

namespace start_up_test {

constexpr const char* kDevice = "device-start-1";

// True means that a reply came and was dispatched, not that the server agreed, so callers test
// GetCode() as well.
bool Deliver(CGameHttpBase* request) {
  if (!request->Send() || !http_test::WaitDone(request)) return false;
  DispatchAllHttpResponses();
  return true;
}

// Joins the server-entry bed to an in-process server. The shared account is emptied first, so the
// addresses, uid and token that the test finds afterwards were put there during the start-up
// steps.
class StartUpTest : public ServerEnterBed {
 protected:
  void SetUp() override {
    ServerEnterBed::SetUp();
    m_Real.Start();
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
    // Cleared after the base set-up, so that nothing it left can stand in for a value the server
    // should give.
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
  }
  void TearDown() override {
    ServerEnterBed::TearDown();
    // The shared configuration outlives this fixture, and its pointer to m_Info would dangle once
    // the fixture is destroyed.
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    g_AccountInfo.m_pZoneList->removeAllObjects();
    ClearAllHttpRequestCaches();
  }

  InProcessGameServer m_Real;
  CTestClientInfo m_Info;
};

// The order matters because steps feed later ones: game information gives the API base, device
// registration the zone list, guest registration the name and token for the back login, and the
// chosen zone the address for the entry.
TEST_F(StartUpTest, TheCoversRequestsReachTheServerInOrderAndLeaveTheAccountAndMyRecordCurrent) {
  CGameHttp_Server_GameInfo* info = CGameHttp_Server_GameInfo::GetSharedInstance();
  info->SetGameType(1001);
  ASSERT_TRUE(Deliver(info));
  ASSERT_EQ(info->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(g_AccountInfo.m_strApiBaseUrl, m_Real.BaseUrl() + CRequestPipeline::kApiBase);

  CGameHttp_Device_Init* device = CGameHttp_Device_Init::GetSharedInstance();
  device->SetDeviceUniqueId(kDevice);
  device->SetGameVersion(m_Info.version);
  ASSERT_TRUE(Deliver(device));
  ASSERT_EQ(device->GetCode(), ApiNames::kCodeOk) << device->GetMsg();
  // Fatal, because the first zone is taken from this list further down.
  ASSERT_GE(g_AccountInfo.m_pZoneList->count(), 1u);

  CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
  guest->SetDeviceUniqueId(kDevice);
  guest->SetAccountType(0);
  ASSERT_TRUE(Deliver(guest));
  ASSERT_EQ(guest->GetCode(), ApiNames::kCodeOk) << guest->GetMsg();
  const SLoginValues registered = guest->GetLoginValues();
  ASSERT_TRUE(registered.m_bValid);
  // The first account of a new server gets 2^32 + 1; cut to 32 bits it would be 1.
  EXPECT_EQ(registered.m_nUid, 4294967297LL);

  CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
  back->SetDeviceUniqueId(kDevice);
  back->SetAccountType(0);
  back->SetUserName(registered.m_strUserName);
  back->SetLoginToken(registered.m_strLoginToken);
  ASSERT_TRUE(Deliver(back));
  ASSERT_EQ(back->GetCode(), ApiNames::kCodeOk) << back->GetMsg();
  EXPECT_EQ(g_AccountInfo.m_nUid, registered.m_nUid);
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, registered.m_strLoginToken);

  // The zone chosen is the list's first, at the address the list gives.
  auto* zone = dynamic_cast<cocos2d::CCDictionary*>(g_AccountInfo.m_pZoneList->objectAtIndex(0));
  ASSERT_NE(zone, nullptr);
  auto* zoneUrl = dynamic_cast<cocos2d::CCString*>(zone->objectForKey(ApiNames::Bootstrap::kGameServerUrl));
  ASSERT_NE(zoneUrl, nullptr);
  EXPECT_EQ(std::string(zoneUrl->getCString()), m_Real.ZoneUrl(1));
  // Stands in for the player's choice on the screen. SetUp emptied this address, and the entry is
  // sent under it.
  g_AccountInfo.m_strGameServerUrl = zoneUrl->getCString();

  m_pEnter->SetUid(g_AccountInfo.m_nUid);
  ASSERT_TRUE(Deliver(m_pEnter));
  ASSERT_EQ(m_pEnter->GetCode(), ApiNames::kCodeOk) << m_pEnter->GetMsg();
  EXPECT_EQ(g_bServerEntered, 1);
  ASSERT_NE(Mine(), nullptr);
  EXPECT_EQ(Mine()->m_Role.m_nUid, registered.m_nUid);
  // The new player's record of the server's settings.
  EXPECT_EQ(Mine()->m_Role.GetLevel(), g_AccountInfo.m_nPlayerLevel);
  EXPECT_FALSE(Mine()->m_Guns.empty());

  CGameHttp_Update_List* updates = CGameHttp_Update_List::GetSharedInstance();
  updates->SetDeviceUniqueId(kDevice);
  ASSERT_TRUE(Deliver(updates));
  ASSERT_EQ(updates->GetCode(), ApiNames::kCodeOk) << updates->GetMsg();

  const std::string uid = std::to_string(registered.m_nUid);
  const std::string log = m_Real.Log();
  size_t at = 0;
  // The prefix shows the base used: none for game information, /a for the API and /z/1 for the
  // first zone. The uid is 0 until an account exists.
  for (const std::string& line :
       {std::string("/api/v1/server/game_info uid=0 code=0"), std::string("/a/api/v1/device/init uid=0 code=0"),
        "/a/api/v1/account/register uid=" + uid + " code=0", "/a/api/v1/account/back_login uid=" + uid + " code=0",
        "/z/1/api/v1/server/enter uid=" + uid + " code=0", "/a/api/v1/update/list uid=" + uid + " code=0"}) {
    // Each search starts where the last line was found, so a request logged too early is missed
    // and fails the test. Other log lines may stand between.
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " not in order in\n" << log;
  }
}

}  // namespace start_up_test
