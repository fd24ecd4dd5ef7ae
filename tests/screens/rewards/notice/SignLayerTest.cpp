// The sign-in tab in a plain dialog against zorvo-server in this process:
// a guest whose server date is a Wednesday in Shanghai (TZ pinned), the
// server's sign week, real taps and keys, labels and pixels read back.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_Player_GetSignGift.h"
#include "net/requests/player/CGameHttp_Player_GetSignList.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/notice/CDayGiftLayer.h"
#include "screens/rewards/notice/CNoticeGiftTabs.h"
#include "screens/rewards/notice/CSignLayer.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/CHttpFixtureServer.h"
#include "tests/support/PinnedTimeZone.h"

namespace sign_layer_test {

namespace Record = ApiNames::Record;
using Cell = CDayGiftLayer;

// 2025-12-17 12:00 in Shanghai, a Wednesday; the server's days are UTC+8.
constexpr int64_t kSignWednesday = 1765944000;
constexpr int64_t kSignDaySeconds = 86400;
constexpr int64_t kSignUtcOffset = 28800;
constexpr int32_t kSignPrice = 10;

class SignLayerTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    m_Zone.emplace("Asia/Shanghai");
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    SetServerWallClock(&FrameClockSeconds);
    m_Server.Server().Clock().Set(kSignWednesday * 1000);
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    SetServerWallClock(nullptr);
    m_Zone.reset();
  }

  // My credits and this week's signed days (bits by week day), entered
  // again; both clocks now.
  void Seed(int64_t credits, int64_t signedMask) {
    const int64_t today = (kSignWednesday + kSignUtcOffset) / kSignDaySeconds;
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kPoint, json_object_new_int64(credits));
      json_object_object_add(role, Record::kSignWeek, json_object_new_int64(today - 3));
      json_object_object_add(role, Record::kSignMask, json_object_new_int64(signedMask));
    });
    SetServerTime(kSignWednesday);
  }
  static int64_t Days(std::initializer_list<int> days) {
    int64_t mask = 0;
    for (int d : days) mask |= int64_t{1} << d;
    return mask;
  }
  CSignLayer* Open() {
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return CSignLayer::create(size); }, &host);
    if (scene == nullptr || host == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    EXPECT_TRUE(Answered(CGameHttp_Player_GetSignList::GetSharedInstance()));
    Run(0.1);
    auto* layer = dynamic_cast<CSignLayer*>(host->GetLayer());
    EXPECT_NE(layer, nullptr);
    if (layer != nullptr) {
      EXPECT_TRUE(layer->IsListBuilt());
    }
    return layer;
  }
  static std::vector<int32_t> States(CSignLayer* layer) {
    std::vector<int32_t> states;
    for (int d = 1; d <= 8; ++d) {
      Cell* cell = layer->GetDayCell(d);
      states.push_back(cell != nullptr ? cell->GetState() : -9);
    }
    return states;
  }
  static std::string BoxText() {
    CGameUI_messagebox* box = Boxes().empty() ? nullptr : Boxes().back();
    cocos2d::CCLabelTTF* label = box == nullptr ? nullptr : box->GetTextLabel();
    return label != nullptr ? label->getString() : std::string();
  }
  void CloseBoxes() {
    for (CGameUI_messagebox* box : Boxes()) box->removeFromParentAndCleanup(true);
    Run(0.1);
  }
  // The box's confirming button tapped.
  void Confirm() {
    ASSERT_FALSE(Boxes().empty());
    TapNode(Boxes().back()->GetButton(1));
    Run(0.2);
  }
  // Whether a clearly green pixel shows inside the label's box.
  bool ShowsGreen(cocos2d::CCNode* label) {
    const cocos2d::CCSize size = label->getContentSize();
    const cocos2d::CCPoint low = label->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint high = label->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
      for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
        const SPixel p = Pixel(x, y);
        if (p.g > 150 && p.r < 90 && p.b < 90) return true;
      }
    }
    return false;
  }
  // The sign list answered from now on by the fixture, signed as the
  // server signs: the week's days in the order given, with their statuses.
  void AnswerSignList(std::initializer_list<std::pair<int, int>> days) {
    std::string list;
    for (const auto& day : days) {
      if (!list.empty()) list += ",";
      list += "{\"week_day\":" + std::to_string(day.first) + ",\"gift_type\":101,\"gift_cnt\":" +
              std::to_string(100 * day.first) + ",\"res_id\":0,\"status\":" + std::to_string(day.second) + "}";
    }
    const std::string json = "{\"code\":0,\"msg\":\"\",\"pay_point\":10,\"sign_list\":[" + list + "]}";
    AnswerSignedFrom(m_Fixture, ApiNames::Path::kPlayerGetSignList, json);
  }
  int32_t MyCredits() { return Mine()->m_Role.GetCredits(); }
  size_t GiftsAsked() { return LogCount("player/get_sign_gift uid="); }

  CHttpFixtureServer m_Fixture;

 private:
  std::optional<CPinnedTimeZone> m_Zone;
};

TEST_F(SignLayerTest, WednesdayWithSundaySignedClaimsTodayAndRebuilds) {
  DrawWholeFrames();
  Seed(100, Days({1}));
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(States(layer), (std::vector<int32_t>{1, 0, 0, 2, 3, 3, 3, 3}));
  EXPECT_EQ(layer->GetDayCell(8)->GetStateLabel()->getString(), GetUITextByKey("GAME_UI_NOTICE_CANNOT_GET"));
  EXPECT_TRUE(layer->HasClaimableDay());
  EXPECT_TRUE(IsSignInDayClaimable());
  EXPECT_TRUE(CNoticeGiftTabs().IsSignInGiftWaiting()) << "what the tool bar reads";
  // Sunday is signed: no touch; the others take them.
  EXPECT_FALSE(layer->GetDayCell(1)->isEnabled());
  EXPECT_TRUE(layer->GetDayCell(2)->isEnabled());
  Run(0.1);
  EXPECT_TRUE(ShowsGreen(layer->GetDayCell(4)->GetStateLabel()));
  EXPECT_FALSE(ShowsGreen(layer->GetDayCell(5)->GetStateLabel()));

  const int64_t coins = m_pStored->RoleInt(Record::kGold);
  TapNode(layer->GetDayCell(4));
  CGameHttp_Player_GetSignGift* gift = CGameHttp_Player_GetSignGift::GetSharedInstance();
  ASSERT_TRUE(Answered(gift));
  Run(0.1);
  EXPECT_EQ(gift->GetWeekDay(), 4);
  EXPECT_EQ(m_pStored->RoleInt(Record::kSignMask), Days({1, 4}));
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), coins + 400) << "Wednesday's 400 coins";
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(MyCredits(), m_pStored->RoleInt(Record::kPoint));
  std::vector<CGameUI_popMessage*> toasts;
  shell_test::CollectOfKind(layer, &toasts);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->GetTextLabel()->getString(), GetUITextByKey("GAME_UI_MAIN_GET_LOTTERY_SUCCEED"));
  EXPECT_EQ(States(layer), (std::vector<int32_t>{1, 0, 0, 1, 3, 3, 3, 3}));
  EXPECT_FALSE(layer->HasClaimableDay());
  EXPECT_FALSE(IsSignInDayClaimable());
}

TEST_F(SignLayerTest, AListInAnotherOrderIsTakenByWeekDayWithoutDuplicatesOrStrangers) {
  Seed(100, Days({1}));
  // Eight entries at most, as many as the week has: Thursday to Saturday
  // left out for a second Wednesday and two days that are none.
  AnswerSignList({{8, 0}, {1, 1}, {4, 0}, {4, 1}, {3, 0}, {2, 0}, {9, 1}, {0, 1}});
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(States(layer), (std::vector<int32_t>{1, 0, 0, 2, -9, -9, -9, 3})) << "Wednesday's first entry holds";
  // Each cell shows its own day's gift: Tuesday's 300 coins.
  const std::string reward = layer->GetDayCell(3)->GetRewardLabel()->getString();
  EXPECT_NE(reward.find("x300"), std::string::npos) << reward;
}

TEST_F(SignLayerTest, MakeUpAsksTheServerWhichTakesTheCredits) {
  Seed(kSignPrice - 1, Days({1}));
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetPayPoint(), kSignPrice);
  TapNode(layer->GetDayCell(2));
  Run(0.1);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back()->GetTag(), 2);
  const size_t asked = GiftsAsked();
  Confirm();
  EXPECT_EQ(BoxText(), GetUITextByKey("GAME_UI_NOTICE_SUPPLY_FAILED"));
  SettleRequests();
  EXPECT_EQ(GiftsAsked(), asked) << "nothing sent";
  EXPECT_EQ(MyCredits(), kSignPrice - 1);
  CloseBoxes();

  // With enough credits: nothing taken here; the reply brings the server's.
  Seed(25, Days({1}));
  layer = Open();
  ASSERT_NE(layer, nullptr);
  TapNode(layer->GetDayCell(2));
  Run(0.1);
  Confirm();
  EXPECT_EQ(MyCredits(), 25) << "no local deduction";
  ASSERT_TRUE(Answered(CGameHttp_Player_GetSignGift::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 25 - kSignPrice);
  EXPECT_EQ(MyCredits(), 25 - kSignPrice);
  EXPECT_EQ(layer->GetDayCell(2)->GetState(), Cell::kStateSigned);
  CloseBoxes();
  SettleToasts();

  // A refused make-up (Monday signed meanwhile) leaves them.
  m_pStored->Edit([](json_object* record) {
    json_object* role = json_object_object_get(record, Record::kRoleInfo);
    json_object_object_add(role, Record::kSignMask, json_object_new_int64(Days({1, 2, 3})));
  });
  TapNode(layer->GetDayCell(3));
  Run(0.1);
  Confirm();
  ASSERT_TRUE(Answered(CGameHttp_Player_GetSignGift::GetSharedInstance()));
  Run(0.1);
  EXPECT_NE(CGameHttp_Player_GetSignGift::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(MyCredits(), 25 - kSignPrice);
  EXPECT_EQ(layer->GetDayCell(3)->GetState(), Cell::kStateMissed);
}

TEST_F(SignLayerTest, SignedWeekClaimsTheBigGiftAndALostClaimSaysSo) {
  Seed(0, Days({1, 2, 3, 4, 5, 6, 7}));
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(States(layer), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 2}));
  // The big gift sits in the bottom row's last column: B with the trigger.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  TapNode(layer->GetDayCell(8));
  CGameHttp_Player_GetSignGift* gift = CGameHttp_Player_GetSignGift::GetSharedInstance();
  ASSERT_TRUE(Answered(gift));
  Run(0.1);
  EXPECT_EQ(gift->GetWeekDay(), 8);
  EXPECT_EQ(BoxText(), GetUITextByKey("GAMEHTTP_COMMON_TIMEOUT"));
  EXPECT_EQ(layer->GetDayCell(8)->GetState(), Cell::kStateClaimable);
  CloseBoxes();

  g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
  TapNode(layer->GetDayCell(8));
  ASSERT_TRUE(Answered(gift));
  Run(0.1);
  EXPECT_EQ(m_pStored->RoleInt(Record::kSignMask), Days({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(MyCredits(), 20) << "the big gift's 20 credits, as the server gives them";
  EXPECT_EQ(layer->GetDayCell(8)->GetState(), Cell::kStateSigned);
}

TEST_F(SignLayerTest, FaceKeysPressTheTopRowAndTheNotYetBoxSaysWhy) {
  Seed(0, Days({1}));
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  // A: the third column, Tuesday (missed): the buy box for tag 3.
  KeyDown(9010);
  Run(0.1);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back()->GetTag(), 3);
  CloseBoxes();
  // Y: Monday; X: Sunday (signed, disabled) plays the click and does nothing.
  const size_t asked = GiftsAsked();
  KeyDown(9020);
  Run(0.1);
  EXPECT_TRUE(Boxes().empty());
  // Thursday is not yet: its tap says why.
  TapNode(layer->GetDayCell(5));
  Run(0.1);
  EXPECT_EQ(BoxText(), GetUITextByKey("GAME_UI_NOTICE_POPTIME_NOTREACH"));
  CloseBoxes();
  TapNode(layer->GetDayCell(8));
  Run(0.1);
  EXPECT_EQ(BoxText(), GetUITextByKey("GAME_UI_NOTICE_GET_BIGGIFT"));
  EXPECT_EQ(GiftsAsked(), asked);
}

// With a controller: the left trigger held shows the bottom row's key hints
// and points the face keys at it.
class SignLayerPadTest : public SignLayerTest {
 protected:
  void SetUp() override {
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    SignLayerTest::SetUp();
  }
  void TearDown() override {
    SignLayerTest::TearDown();
    m_Gamepad.Detach();
  }
  void HoldLeftTrigger(bool held) {
    m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, held ? 1.0f : 0.0f);
    platform::CGameControllerInput::Shared().Poll();
  }
  static bool AllShown(const std::vector<cocos2d::CCNode*>& hints, bool shown) {
    for (cocos2d::CCNode* hint : hints) {
      if (hint->isVisible() != shown) return false;
    }
    return !hints.empty();
  }
  screens_test::OptionalGamepad m_Gamepad{true};
};

TEST_F(SignLayerPadTest, TheLeftTriggerMovesTheHintsAndKeysToTheBottomRow) {
  Seed(0, Days({1}));
  CSignLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(AllShown(layer->GetFirstRowHints(), true));
  EXPECT_TRUE(AllShown(layer->GetSecondRowHints(), false));

  HoldLeftTrigger(true);
  Run(0.1);
  EXPECT_TRUE(AllShown(layer->GetFirstRowHints(), false));
  EXPECT_TRUE(AllShown(layer->GetSecondRowHints(), true));
  // A: the third column's bottom cell, Saturday, not yet: it says why.
  KeyDown(9010);
  Run(0.1);
  EXPECT_EQ(BoxText(), GetUITextByKey("GAME_UI_NOTICE_POPTIME_NOTREACH"));
  CloseBoxes();

  HoldLeftTrigger(false);
  Run(0.1);
  EXPECT_TRUE(AllShown(layer->GetFirstRowHints(), true));
  EXPECT_TRUE(AllShown(layer->GetSecondRowHints(), false));
  KeyDown(9010);
  Run(0.1);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back()->GetTag(), 3) << "Tuesday's make-up again";
}

}  // namespace sign_layer_test
