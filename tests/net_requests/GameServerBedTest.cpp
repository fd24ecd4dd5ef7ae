// The client's signing, addresses and reply reading against the real
// server: a bootstrap request goes to the bootstrap address and its signed
// reply is read; the same body signed with another secret is refused.
#include "GameServerBed.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

namespace {

class CTestHttp_BedProbe : public CGameHttpBase {
 public:
  static CTestHttp_BedProbe* GetSharedInstance() { return SharedInstance<CTestHttp_BedProbe>(); }
  const char* GetPath() const override { return ApiNames::Path::kServerGameInfo; }
  void FillFields(CWireWriter& fields) override { fields.Set("game_type", "1001"); }
  void ParseResponse(cocos2d::CCDictionary* reply) override {
    auto* base = dynamic_cast<cocos2d::CCString*>(reply->objectForKey(ApiNames::kHttpApiAdr));
    apiBase = base ? base->getCString() : "";
  }
  std::string apiBase;
};

using GameServerBedTest = GameServerBed;

TEST_F(GameServerBedTest, BootstrapRequestReachesTheServerAndItsSignedReplyIsRead) {
  CTestHttp_BedProbe* probe = CTestHttp_BedProbe::GetSharedInstance();
  ASSERT_TRUE(SendAndDeliver(probe));
  EXPECT_EQ(probe->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(probe->apiBase, BaseUrl() + CRequestPipeline::kApiBase);
  EXPECT_NE(Log().find("server/game_info uid=0 code=0"), std::string::npos) << Log();

  CGameHttpConfig::Shared().SetSecret("000000000000");
  ASSERT_TRUE(SendAndDeliver(probe));
  EXPECT_EQ(probe->GetCode(), ApiNames::kCodeNoReply);
}

}  // namespace
