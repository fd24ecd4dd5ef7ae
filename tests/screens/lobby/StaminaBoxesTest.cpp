// The stamina boxes with a guest logged in to zorvo-server in this process
// through the client's own requests: the boxes are opened and answered by
// taps on their buttons through the real director, the purchases and
// invitations go to the server, and what it stored is read back.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_prop_BuyStamina.h"
#include "net_requests/CStoredRecord.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/support/GuestServerTest.h"

namespace stamina_boxes_test {

namespace Record = ApiNames::Record;

constexpr int kThreeBuysVip = 4;  // "vip.txt": three stamina purchases a day
constexpr int kVipWithoutRow = 9;
const char* const kPowerBuys = Record::kDailyCounters[SWebSaveRoleInfo::kPowerBuys];

// A screen that opened the chain: it keeps the tags of the results it is
// told and hands the bar's on, as every menu screen does.
class CChainOwner : public CMsgBoxDelegate {
 public:
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override {
    tags.push_back(tag);
    GameUI_playerBar::OnMessageBoxResult(this, box, button, tag, jump);
  }
  std::vector<int> tags;
};

// The platform's composers, recorded.
class CInvitePlatform : public shell_test::CShellPlatform {
 public:
  void SendMail(const char*, const char*, const char*) override { calls.push_back("mail"); }
  void SendTextMessage(const char*) override { calls.push_back("message"); }
};

class StaminaBoxesTest : public shell_test::GuestServerTest {
 protected:
  // The design size: the stacked buttons lie apart as on a device.
  StaminaBoxesTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-stamina-1";
  }

  void SetUp() override {
    GuestServerTest::SetUp();
    m_kit->texts["GAME_UI_VIGOUR_LAB_WAIT"] = "Wait %d min";
    m_kit->texts["GAME_UI_VIGOUR_LAB_BUY"] = "%d stamina, %d left";
    g_GameNeighbours.platform = &m_Invites;
  }

  // The stored role as given, then entered: my record is the stored one.
  void EnterWith(int64_t vip, int64_t credits, int64_t power) {
    EnterEdited([&](json_object* record) {
      CStoredRecord::SetRole(record, Record::kVip, vip);
      CStoredRecord::SetRole(record, Record::kPoint, credits);
      CStoredRecord::SetRole(record, Record::kPower, power);
    });
  }
  static SWebSaveRoleInfo* Role() {
    SWebSavePlayerData* mine = Mine();
    return mine != nullptr ? &mine->m_Role : nullptr;
  }

  // The box on the running scene, or null.
  static CGameUI_messagebox* OpenBox() { return BoxIn(cocos2d::CCDirector::sharedDirector()->getRunningScene()); }
  CGameUI_messagebox* ShowReplenish() {
    GameUI_playerBar::ShowReplenishBox(&m_Owner);
    Run(0.1);
    return OpenBox();
  }
  // Taps the box's button and lets the next box come up.
  void Choose(CGameUI_messagebox* box, int button) {
    ASSERT_NE(box, nullptr);
    PressBox(box, button);
    Run(0.1);
  }
  static std::string Title(CGameUI_messagebox* box, int button) {
    cocos2d::extension::CCControlButton* control = box->GetButton(button);
    return control != nullptr ? control->getTitleForState(cocos2d::extension::CCControlStateNormal)->getCString()
                              : "(none)";
  }
  static std::string ToastText() {
    auto* toast = PanelOn<CGameUI_popMessage>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return toast != nullptr ? toast->GetTextLabel()->getString() : "";
  }
  // The confirmation for the next purchase, reached from the replenishment box.
  CGameUI_messagebox* OpenPurchase() {
    CGameUI_messagebox* replenish = ShowReplenish();
    EXPECT_NE(replenish, nullptr);
    if (replenish == nullptr) return nullptr;
    Choose(replenish, 0);
    CGameUI_messagebox* box = OpenBox();
    return box != nullptr && box->GetTag() == GameUI_playerBar::kBuyStaminaBox ? box : nullptr;
  }
  bool Delivered() { return Answered(CGameHttp_prop_BuyStamina::GetSharedInstance()); }

  CInvitePlatform m_Invites;
  CChainOwner m_Owner;
};

TEST_F(StaminaBoxesTest, TheWaitButtonCountsWholeMinutesAndFullStaminaOnlyExplains) {
  EnterWith(kThreeBuysVip, 500, 150);
  ASSERT_EQ(g_RecordServerConfig.m_nPowerMax, 200);
  const struct {
    float countdown;
    const char* wait;
  } cases[] = {{61.0f, "Wait 2 min"}, {60.0f, "Wait 1 min"}, {0.0f, "Wait 0 min"}, {-5.0f, "Wait 0 min"}};
  for (const auto& c : cases) {
    Role()->m_fPowerCountdown = c.countdown;
    CGameUI_messagebox* box = ShowReplenish();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), GameUI_playerBar::kReplenishBox);
    EXPECT_EQ(Title(box, -1), c.wait) << c.countdown;
    EXPECT_EQ(Title(box, 0), "GAME_UI_VIGOUR_BTN_BUY");
    EXPECT_EQ(Title(box, 1), "GAME_UI_VIGOUR_BTN_INVITE");
    Choose(box, -1);
    EXPECT_EQ(OpenBox(), nullptr) << "waiting only closes the box";
  }
  Role()->m_nPower = 200;
  CGameUI_messagebox* intro = ShowReplenish();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->GetTag(), GameUI_playerBar::kStaminaIntroBox);
  EXPECT_STREQ(intro->GetTextLabel()->getString(), "GAME_UI_VIGOUR_INTRODUCE");
  Choose(intro, 1);
  EXPECT_EQ(m_Owner.tags, (std::vector<int>{3000, 3000, 3000, 3000})) << "the introduction answers nobody";
}

TEST_F(StaminaBoxesTest, ThreePurchasesPayTheDaysRisingPricesAndTheRepliesBalances) {
  EnterWith(kThreeBuysVip, 500, 150);
  const struct {
    const char* price;
    const char* text;
    int32_t credits;
    int64_t power;
  } purchases[] = {{"20", "20 stamina, 3 left", 480, 170},
                   {"25", "20 stamina, 2 left", 455, 190},
                   {"31", "20 stamina, 1 left", 424, 210}};
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  ASSERT_NE(bar, nullptr);
  bar->AttachToScene(m_scene, nullptr, nullptr);
  int bought = 0;
  for (const auto& purchase : purchases) {
    Role()->m_nPower = 150;  // short of the maximum, so the replenishment box opens
    CGameUI_messagebox* box = OpenPurchase();
    ASSERT_NE(box, nullptr) << purchase.price;
    EXPECT_EQ(Title(box, 1), purchase.price);
    EXPECT_STREQ(box->GetTextLabel()->getString(), purchase.text);
    Choose(box, 1);
    ASSERT_TRUE(Delivered()) << m_Server.Log();
    ++bought;
    EXPECT_EQ(Role()->GetCredits(), purchase.credits) << "the reply's user_point";
    EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), purchase.credits);
    EXPECT_EQ(bar->GetCreditsLabel()->getString(), std::to_string(purchase.credits));
    EXPECT_EQ(m_pStored->RoleInt(kPowerBuys), bought);
    EXPECT_EQ(Role()->m_anDaily[SWebSaveRoleInfo::kPowerBuys], bought);
    EXPECT_EQ(ToastText(), "GAME_UI_ITEM_REPLY_DONE");
    EXPECT_FALSE(IsHttpWaitingShown());
    Run(4.5);  // the toast goes
  }
  EXPECT_EQ(Role()->m_nPower, m_pStored->RoleInt(Record::kPower)) << "the reply's power";
  EXPECT_EQ(LogCount("player/fill_power"), 3u);
  EXPECT_EQ(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "action_stamina|"), 3);
  // None left: buy opens nothing.
  Role()->m_nPower = 150;
  EXPECT_EQ(OpenPurchase(), nullptr);
  EXPECT_EQ(OpenBox(), nullptr);
  EXPECT_EQ(m_Owner.tags, (std::vector<int>{3000, 3001, 3000, 3001, 3000, 3001, 3000}));
}

// What the client believed is only a hint: the server's refusal leaves
// both records as they were, and short credits send nothing at all.
TEST_F(StaminaBoxesTest, RefusedPurchasesChangeNoCredits) {
  EnterWith(kThreeBuysVip, 500, 150);
  CGameUI_messagebox* box = OpenPurchase();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Title(box, 1), "20");
  // Meanwhile the server counted a purchase the client has not seen.
  m_pStored->Edit([](json_object* record) { CStoredRecord::SetRole(record, kPowerBuys, 1); });
  Choose(box, 1);
  ASSERT_TRUE(Delivered()) << m_Server.Log();
  EXPECT_EQ(CGameHttp_prop_BuyStamina::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 500);
  EXPECT_EQ(Role()->GetCredits(), 500);
  EXPECT_EQ(Role()->m_nPower, 150);
  CGameUI_messagebox* error = OpenBox();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetTitleLabel()->getString(), "GAMEHTTP_COMMON_SYS_ERR");
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_EQ(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "action_stamina|"), 0);
  Choose(error, 1);

  Role()->SetCredits(19);
  box = OpenPurchase();
  ASSERT_NE(box, nullptr);
  Choose(box, 1);
  CGameUI_messagebox* shortBox = OpenBox();
  ASSERT_NE(shortBox, nullptr);
  EXPECT_STREQ(shortBox->GetTextLabel()->getString(), "GAME_UI_ITEM_REPLY_FAILED_CREDITS");
  EXPECT_FALSE(CGameHttp_prop_BuyStamina::GetSharedInstance()->IsPending());
  EXPECT_EQ(LogCount("player/fill_power"), 1u);
}

TEST_F(StaminaBoxesTest, WithoutAVipRowOrAPurchaseLeftNothingIsBought) {
  EnterWith(kVipWithoutRow, 500, 150);
  EXPECT_EQ(OpenPurchase(), nullptr);
  EXPECT_EQ(OpenBox(), nullptr);
  // A confirmation answered after the day's last purchase: the toast, and
  // cancelling gets it too.
  EnterWith(kThreeBuysVip, 500, 150);
  for (int button : {-1, 1}) {
    CGameUI_messagebox* box = OpenPurchase();
    ASSERT_NE(box, nullptr);
    Role()->m_anDaily[SWebSaveRoleInfo::kPowerBuys] = 3;
    m_kit->sounds.clear();
    Choose(box, button);
    EXPECT_EQ(ToastText(), "GAME_UI_VIGOUR_LAB_BUY_MAX") << button;
    EXPECT_EQ(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_error.ogg"), 1);
    Role()->m_anDaily[SWebSaveRoleInfo::kPowerBuys] = 0;
    Run(4.5);
  }
  EXPECT_EQ(LogCount("player/fill_power"), 0u);
}

TEST_F(StaminaBoxesTest, ThreeRewardedInvitationsADayThenTheInviteChoiceIsGone) {
  EnterWith(kThreeBuysVip, 500, 100);
  for (int button : {0, 1, 0}) {
    CGameUI_messagebox* replenish = ShowReplenish();
    ASSERT_NE(replenish, nullptr);
    Choose(replenish, 1);
    CGameUI_messagebox* invite = OpenBox();
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->GetTag(), GameUI_playerBar::kInviteBox);
    EXPECT_EQ(invite->GetButton(-1), nullptr) << "no social-network share while it is off";
    const int32_t shares = Role()->m_anDaily[SWebSaveRoleInfo::kShares];
    Choose(invite, button);
    ASSERT_TRUE(PumpUntil([shares] { return Role()->m_anDaily[SWebSaveRoleInfo::kShares] == shares + 1; }))
        << m_Server.Log();
  }
  EXPECT_EQ(m_Invites.calls, (std::vector<std::string>{"mail", "message", "mail"}));
  EXPECT_EQ(Role()->m_nPower, 130);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPower), 130);
  CGameUI_messagebox* replenish = ShowReplenish();
  ASSERT_NE(replenish, nullptr);
  EXPECT_EQ(replenish->GetButton(1), nullptr);
  EXPECT_NE(replenish->GetButton(0), nullptr);
}

}  // namespace stamina_boxes_test
