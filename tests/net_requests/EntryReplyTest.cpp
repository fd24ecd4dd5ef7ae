// The server's entry reply through the game's own request path: the
// client's 64-bit uid and token open the account's record in the zone, and
// the reply (large enough to travel gzipped) reads back as dictionaries and
// arrays with the record's values.
#include "GameServerBed.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/handlers/account/CCredentials.h"
#include "server/store/CAccountStore.h"
#include "server/store/CGiftStore.h"

namespace {

class CTestHttp_EntryProbe : public CGameHttpBase {
 public:
  static CTestHttp_EntryProbe* GetSharedInstance() { return SharedInstance<CTestHttp_EntryProbe>(); }
  const char* GetPath() const override { return ApiNames::Path::kServerEnter; }
  void FillFields(CWireWriter& fields) override { fields.Set("client_type", "1"); }
  void ParseResponse(cocos2d::CCDictionary* reply) override {
    auto text = [](cocos2d::CCDictionary* object, const char* key) {
      auto* value = object ? dynamic_cast<cocos2d::CCString*>(object->objectForKey(key)) : nullptr;
      return value ? std::string(value->getCString()) : std::string("?");
    };
    auto* role = dynamic_cast<cocos2d::CCDictionary*>(reply->objectForKey(ApiNames::Record::kRoleInfo));
    uid = text(role, "uid");
    gold = text(role, "gold");
    serverTime = text(reply, ApiNames::Record::kServerTime);
    auto* guns = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey(ApiNames::Record::kGunList));
    gunCount = guns ? static_cast<int>(guns->count()) : -1;
    auto* gifts = dynamic_cast<cocos2d::CCArray*>(reply->objectForKey(ApiNames::Record::kGiftList));
    giftCount = gifts ? static_cast<int>(gifts->count()) : -1;
    auto* config = dynamic_cast<cocos2d::CCDictionary*>(reply->objectForKey(ApiNames::Record::kConfigInfo));
    powerMax = text(config, "fatigue_power_max_val");
  }
  std::string uid, gold, serverTime, powerMax;
  int gunCount = -2;
  int giftCount = -2;
};

class EntryReplyTest : public GameServerBed {
 protected:
  // An account of `uid` with a known token, the client logged in to it.
  void LogIn(int64_t uid) {
    const std::string token = CCredentials::NewToken();
    std::string error;
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    CAccountStore::SAccount account;
                    account.uid = uid;
                    account.userName = "entry_" + std::to_string(uid);
                    account.tokenDigest = CCredentials::TokenDigest(token);
                    CAccountStore(db).Insert(account, 0);
                    CGiftStore(db).Add(uid, 0, R"({"title":"Welcome","cnt":"250","type":"101","rid":"0"})", 0);
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
    g_AccountInfo.m_nUid = uid;
    g_AccountInfo.m_strLoginToken = token;
    g_AccountInfo.m_strGameServerUrl = ZoneUrl(1);
  }
};

TEST_F(EntryReplyTest, TheClientEntersWithItsWideUidAndReadsTheRecord) {
  for (int64_t uid : {4294967297LL, 2147483649LL}) {
    LogIn(uid);
    Server().Clock().Set(1700000000LL * 1000);
    CTestHttp_EntryProbe* probe = CTestHttp_EntryProbe::GetSharedInstance();
    ASSERT_TRUE(SendAndDeliver(probe));
    ASSERT_EQ(probe->GetCode(), ApiNames::kCodeOk) << Log();
    EXPECT_EQ(probe->uid, std::to_string(uid));
    // The new player's 1,000, the welcome pay's 500 and the gift's 250.
    EXPECT_EQ(probe->gold, "1750");
    EXPECT_EQ(probe->serverTime, "1700000000");
    EXPECT_EQ(probe->gunCount, 3);  // pistol, rifle and a rented rifle
    EXPECT_EQ(probe->giftCount, 5);  // the four welcome gifts and the planted one
    EXPECT_EQ(probe->powerMax, "200");
    EXPECT_NE(Log().find("server/enter uid=" + std::to_string(uid) + " code=0"), std::string::npos) << Log();
    // The gifts went with the first entry only.
    ASSERT_TRUE(SendAndDeliver(probe));
    EXPECT_EQ(probe->giftCount, 0);
    EXPECT_EQ(probe->gold, "1750");
  }
}

}  // namespace
