// The VIP tab in a plain dialog against zorvo-server in this process: one
// request however often the tab opens, the reply's flag for the tool bar,
// the layout (labels read back, the picture's pixels) and the boxes of a
// refused or lost reply.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/rewards/notice/CNoticeGiftTabs.h"
#include "screens/rewards/notice/CVipLayer.h"
#include "screens/rewards/notice/SVipGiftInfo.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/CHttpFixtureServer.h"
#include "UI/src/input/CUIKeyEvent.h"

namespace {

using notice_test::CNoticeLayerHost;

const unsigned char kVipPictureViolet[3] = {150, 30, 200};

class VipLayerTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid(CVipLayer::kPicture, kVipPictureViolet);
    m_kit->texts["GAME_UI_NOTICE_VIP"] = "VIP gifts";
    m_kit->texts["GAME_UI_NOTICE_VIP_DESC"] = "A gift every day";
    m_kit->texts["GAME_UI_RECHARGE_LAB_MSG_TIPS"] = "Tips";
    m_kit->texts["GAMEHTTP_COMMON_TIMEOUT"] = "Timed out";
    SetVipGiftWaitingFlag(false);
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    SetVipGiftWaitingFlag(false);
  }

  static GameHttp_VIP_GiftInfo* Info() { return GameHttp_VIP_GiftInfo::GetSharedInstance(); }
  size_t InfosAsked() { return LogCount(std::string(ApiNames::Path::kPlayerVipGiftInfo) + " uid="); }

  // A host of a new VIP layer made the running scene, one frame run: the
  // layer has entered and sent (or not) its request.
  CVipLayer* OpenTab() {
    CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return CVipLayer::create(size); }, &host);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Frame(1.0 / 60);
    m_pHost = host;
    return dynamic_cast<CVipLayer*>(host->GetLayer());
  }
  // The zone's VIP path answered by the fixture, signed as the server signs.
  void AnswerVip(const std::string& reply) { AnswerSignedFrom(m_Fixture, ApiNames::Path::kPlayerVipGiftInfo, reply); }
  static std::string LastBoxTitle() {
    const std::vector<CGameUI_messagebox*> boxes = Boxes();
    cocos2d::CCLabelTTF* title = boxes.empty() ? nullptr : boxes.back()->GetTitleLabel();
    return title != nullptr ? title->getString() : std::string();
  }

  CNoticeLayerHost* m_pHost = nullptr;
  CHttpFixtureServer m_Fixture;
};

TEST_F(VipLayerTest, TwoQuickOpeningsSendOneRequestWhoseReplyTheOpenTabTakes) {
  EnterEdited([](json_object* record) {
    json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
    json_object_object_add(role, ApiNames::Record::kVip, json_object_new_int(3));
  });
  SetVipGiftWaitingFlag(true);
  const size_t before = InfosAsked();
  ASSERT_NE(OpenTab(), nullptr);
  ASSERT_TRUE(Info()->IsPending());
  CVipLayer* second = OpenTab();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_EQ(InfosAsked(), before + 1);
  // The server has no gift to give: the flag, and the tool bar's, fall.
  EXPECT_FALSE(second->IsGiftWaiting());
  EXPECT_FALSE(VipGiftWaitingFlag());
  EXPECT_TRUE(Boxes().empty());
  // The server's seeded gifts of my level and below reach the tab.
  Info()->Lock();
  EXPECT_EQ(Info()->GetVipLevel(), 3);
  const std::map<int32_t, SVipGiftInfo> gifts = ReadVipGiftInfos(Info()->GetGiftList());
  Info()->Unlock();
  ASSERT_EQ(gifts.count(3), 1u);
  EXPECT_EQ(gifts.at(3).lvl_gift_type, ApiNames::Gift::kRecordItem);
  EXPECT_EQ(gifts.at(3).lvl_gift_res_id, 100021);
  EXPECT_EQ(gifts.at(2).day_gift_cnt, 300);
  // Opened again once answered: asked anew.
  ASSERT_NE(OpenTab(), nullptr);
  ASSERT_TRUE(Answered(Info()));
  EXPECT_EQ(InfosAsked(), before + 2);
}

TEST_F(VipLayerTest, ShowsItsTextsAndPictureAndTakesTheControllersKeys) {
  DrawWholeFrames();
  Enter();
  CVipLayer* layer = OpenTab();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  ASSERT_TRUE(Boxes().empty());
  ASSERT_NE(layer->GetTitleLabel(), nullptr);
  ASSERT_NE(layer->GetDescLabel(), nullptr);
  EXPECT_EQ(std::string(layer->GetTitleLabel()->getString()), "VIP gifts");
  EXPECT_EQ(std::string(layer->GetDescLabel()->getString()), "A gift every day");
  const cocos2d::ccColor3B yellow = layer->GetDescLabel()->getColor();
  EXPECT_EQ(yellow.r, 255);
  EXPECT_EQ(yellow.g, 255);
  EXPECT_EQ(yellow.b, 0);
  // The picture's middle, above its anchor at 0.8 of its height.
  ASSERT_NE(layer->GetPicture(), nullptr);
  const cocos2d::CCPoint middle = MiddleOf(layer->GetPicture());
  SPixel shown = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_EQ(shown.r, kVipPictureViolet[0]);
  EXPECT_EQ(shown.g, kVipPictureViolet[1]);
  EXPECT_EQ(shown.b, kVipPictureViolet[2]);
  layer->Hide();
  Run(0.05);
  shown = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_FALSE(shown.r == kVipPictureViolet[0] && shown.g == kVipPictureViolet[1] && shown.b == kVipPictureViolet[2]);
  CUIKeyEvent padA(9010);
  CUIKeyEvent letter('a');
  EXPECT_TRUE(layer->OnKeyDown(&padA));
  EXPECT_FALSE(layer->OnKeyDown(&letter));
}

TEST_F(VipLayerTest, AWaitingGiftSetsTheFlagARefusalKeepsIt) {
  AnswerVip(R"({"code":0,"msg":"","vip_lvl":2,"day_gift_status":0,"vip_gift_list":[{"vip_lvl":1,"lvl_gift_status":1},{"vip_lvl":2,"lvl_gift_status":1}]})");
  CVipLayer* layer = OpenTab();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_TRUE(layer->IsGiftWaiting());
  EXPECT_TRUE(VipGiftWaitingFlag());
  EXPECT_TRUE(CNoticeGiftTabs().IsVipGiftWaiting()) << "what the tool bar reads";
  EXPECT_TRUE(Boxes().empty());

  AnswerVip(R"({"code":5001,"msg":"no such player"})");
  layer = OpenTab();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_EQ(LastBoxTitle(), "Tips");
  EXPECT_TRUE(VipGiftWaitingFlag());
}

TEST_F(VipLayerTest, ALostReplySaysSoInATimeoutBoxAndKeepsTheFlag) {
  SetVipGiftWaitingFlag(true);
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  CVipLayer* layer = OpenTab();
  ASSERT_NE(layer, nullptr);
  // Hidden behind another tab: the box shows all the same.
  layer->Hide();
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_EQ(LastBoxTitle(), "Timed out");
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back()->getParent(), cocos2d::CCDirector::sharedDirector()->getRunningScene());
  EXPECT_TRUE(VipGiftWaitingFlag());
}

}  // namespace
