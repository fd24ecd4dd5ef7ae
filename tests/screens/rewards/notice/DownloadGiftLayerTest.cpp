// The download tab against zorvo-server in this process: a guest entered
// with the level-data version the test says, the gift the server's content
// names, the tab held in a plain dialog; real taps, controller keys, boxes
// and pixels read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/notice/CUpdatePackageLayer.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"

namespace {

using cocos2d::CCDirector;
using Layer = CUpdatePackageLayer;
using shell_test::Shown;
using shell_test::ShowsText;

// Must match the server's content character for character, because ServeGift finds the entry to
// replace by this text.
constexpr const char* kDownGiftShipped = "\"download_gift\": {\"gift_type\": 102, \"gift_cnt\": 30}";
constexpr int32_t kDownGiftMedkit = 100021;
// The coin bag, in a colour of its own.
constexpr unsigned char kDownGiftSackRgb[3] = {140, 90, 40};

// Each test enters with a level-data version and shows the tab alone in a dialog. Version 1 leads
// to the download and version 2 to the gift. A claim is then checked from both sides: the player's
// own record in the client, and the stored record and log of the server.
class DownloadGiftLayerTest : public shell_test::GuestServerTest {
 protected:
  DownloadGiftLayerTest() { m_strDevice = "device-download-gift"; }

  // The gift the server gives, set before SetUp.
  void ServeGift(const std::string& gift) { ServerContentWith(kDownGiftShipped, "\"download_gift\": " + gift); }
  // The flag is global and the download test sets it, so it is cleared here to keep it from
  // reaching the next test.
  void TearDown() override {
    GuestServerTest::TearDown();
    g_AccountInfo.m_bPhaseDataRequested = 0;
  }

  // Entered with this level-data version, the tab shown in its dialog.
  Layer* Open(int32_t version) {
    // Set before Enter, since the version belongs to how the guest enters.
    m_Info.level = version;
    Enter();
    // Requests started by entering are finished first, so they do not mix with what the tab does.
    SettleRequests();
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return Layer::create(size); }, &host);
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    // A layer of another kind also gives null, which the tests catch with their first assertion.
    return host != nullptr ? dynamic_cast<Layer*>(host->GetLayer()) : nullptr;
  }
  // Counted in the server's log, so a claim that never reached the server is not included.
  size_t ClaimsSent() { return LogCount("player/lvl_down_gift uid="); }
  // The client's copy of the state, which can differ from the server's until a claim is answered.
  static int32_t GiftState() { return Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState]; }
  static CGameUI_messagebox* LastBox() { return Boxes().empty() ? nullptr : Boxes().back(); }
  // A missing box or title gives an empty string, so the comparison fails with a message instead
  // of crashing.
  static std::string BoxTitle() {
    CGameUI_messagebox* box = LastBox();
    return box != nullptr && box->GetTitleLabel() != nullptr ? box->GetTitleLabel()->getString() : std::string();
  }
  // Frames run after the press and again after the release, so each is handled before the next
  // step.
  void Press(int key) {
    KeyDown(key);
    Run(0.1);
    KeyUp(key);
    Run(0.1);
  }
  void Close(CGameUI_messagebox* box, int button) {
    // Leaves only this helper, so the calling test goes on after the failure.
    ASSERT_NE(box, nullptr);
    TapNode(box->GetButton(button));
    Run(0.5);
  }
  // The claim tapped and answered.
  void Claim(Layer* layer) {
    // Used for granted, refused and lost claims alike, so it says nothing of the outcome. Answered
    // also holds for a request that ended in a time-out.
    TapNode(layer->GetGiftButton());
    EXPECT_TRUE(Answered(CGameHttp_Player_lvlDownGift::GetSharedInstance()));
    Run(0.5);
  }
};

TEST_F(DownloadGiftLayerTest, FirstPackageOnlyOffersTheDownloadWhichLeavesForANewCover) {
  Layer* layer = Open(1);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(IsControlUsable(layer->GetDownloadButton()));
  EXPECT_FALSE(IsControlUsable(layer->GetGiftButton()));
  EXPECT_TRUE(Shown(layer->GetDownloadPrompt()));
  EXPECT_FALSE(layer->GetGiftPrompt()->isVisible());
  EXPECT_NE(layer->GetDownloadPrompt()->numberOfRunningActions(), 0u) << "the prompt pulses";
  EXPECT_TRUE(ShowsText(layer->GetDownloadButton(), GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_CLICKTODOWNLOAD")));

  // The claim key follows the button that is usable: here it asks about the download, while with
  // version 2 it sends the claim.
  Press(Layer::kClaimKey);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->GetTag(), Layer::kConfirmBoxTag);
  EXPECT_EQ(BoxTitle(), GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_MSG_TITLE"));
  // Cancelled, nothing changes.
  Close(LastBox(), -1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(g_AccountInfo.m_bPhaseDataRequested, 0);
  // Opening the box must not report anything. The event is counted again after the confirmation,
  // when it goes from 0 to 1.
  EXPECT_EQ(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "action_phase_request_1to2|request"), 0);

  TapNode(layer->GetDownloadButton());
  Run(0.3);
  ASSERT_NE(LastBox(), nullptr);
  ASSERT_EQ(LastBox()->GetTag(), Layer::kConfirmBoxTag);
  TapNode(LastBox()->GetButton(1));
  EXPECT_EQ(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "action_phase_request_1to2|request"), 1);
  EXPECT_EQ(g_AccountInfo.m_bPhaseDataRequested, 1);
  // Read before the next frame, because the director forgets its next scene once it has switched
  // to it.
  cocos2d::CCScene* next = CCDirector::sharedDirector()->getNextScene();
  ASSERT_NE(next, nullptr);
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(next->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
  ASSERT_NE(cover, nullptr);
  m_pCover = cover;
  // The fixture keeps this pointer beyond the scene change, so it takes a reference of its own.
  m_pCover->retain();
  Run(0.1);
  EXPECT_TRUE(RunningSceneIsCover());
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u) << "the cover alone";
  EXPECT_EQ(ClaimsSent(), 0u);
}

class DownloadCoinGiftTest : public DownloadGiftLayerTest {
 protected:
  void SetUp() override {
    // Replaced before the base SetUp, which starts the server with this content. The 500 comes
    // back as "x500" on the button and as 500 more coins after the claim.
    ServeGift("{\"gift_type\": 101, \"gift_cnt\": 500}");
    DownloadGiftLayerTest::SetUp();
  }
};

TEST_F(DownloadCoinGiftTest, TheClaimAddsTheServersCoinsOnceAndTheBoxClosingTakesTheTab) {
  DrawWholeFrames();
  // Written before the tab is built, so that the bag is drawn in this one colour and can be
  // recognised by a single pixel.
  WriteSolid("GameUI_icon_coins_packet_5.png", kDownGiftSackRgb);
  Layer* layer = Open(2);
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(IsControlUsable(layer->GetDownloadButton()));
  EXPECT_TRUE(IsControlUsable(layer->GetGiftButton()));
  EXPECT_TRUE(Shown(layer->GetGiftPrompt()));
  EXPECT_TRUE(ShowsText(layer->GetGiftButton(), GetUITextByKey("GAME_UI_GLOBAL_LAB_COINS") + " x500"));
  cocos2d::CCNode* bag = layer->GetGiftButton()->getChildByTag(Layer::kGiftPictureTag);
  ASSERT_NE(bag, nullptr);
  Run(0.1);
  const cocos2d::CCPoint middle = MiddleOf(bag);
  const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  // A margin of 16 per channel allows for small differences in drawing.
  EXPECT_NEAR(pixel.r, kDownGiftSackRgb[0], 16);
  EXPECT_NEAR(pixel.g, kDownGiftSackRgb[1], 16);
  EXPECT_NEAR(pixel.b, kDownGiftSackRgb[2], 16);

  ASSERT_EQ(GiftState(), 0);
  const int32_t coins = Mine()->m_Role.GetCoins();
  Press(Layer::kClaimKey);
  EXPECT_TRUE(Answered(CGameHttp_Player_lvlDownGift::GetSharedInstance()));
  Run(0.5);
  EXPECT_EQ(ClaimsSent(), 1u);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 500);
  // The client's coins must equal the server's stored total, not merely have grown by the right
  // amount.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(ApiNames::Record::kGold));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->GetTag(), Layer::kRewardBoxTag);
  EXPECT_EQ(BoxTitle(), GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE"));
  // Coins use box kind 0, while the item gift below gives kind 2.
  EXPECT_EQ(layer->GetRewardLook().boxKind, 0);
  EXPECT_EQ(layer->GetRewardLook().picture, "GameUI_icon_coins_packet_5.png");
  Close(LastBox(), 1);
  // Read after the reward box is closed; the second press below depends on this state being 1.
  EXPECT_EQ(GiftState(), 1);

  // Taken: told so, nothing sent, nothing added.
  Press(Layer::kClaimKey);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(BoxTitle(), GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS"));
  EXPECT_TRUE(ShowsText(LastBox(), GetUITextByKey("GAME_UI_NOTICE_DOWNGIFT_GETGIFT_ALREADY")));
  // Gives a wrongly sent claim time to reach the log, as the count could otherwise be taken too
  // early.
  SettleRequests();
  EXPECT_EQ(ClaimsSent(), 1u);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 500);
}

TEST_F(DownloadCoinGiftTest, AClaimTheServerNeverAnswersShowsTheTimeOutAndAddsNothing) {
  Layer* layer = Open(2);
  ASSERT_NE(layer, nullptr);
  const int32_t coins = Mine()->m_Role.GetCoins();
  // Changed after entering, so only the claim is lost.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Claim(layer);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(BoxTitle(), GetUITextByKey("GAMEHTTP_COMMON_TIMEOUT"));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  // The state stays 0, so the gift can still be claimed later.
  EXPECT_EQ(GiftState(), 0);
  EXPECT_TRUE(IsControlUsable(layer->GetGiftButton())) << "the panel stays";
}

TEST_F(DownloadCoinGiftTest, AnAlreadyRecordedGiftIsRefusedByTheServerAndGrantsNothing) {
  // The server's record has it, mine does not yet: the refusal's text shows.
  Layer* layer = Open(2);
  ASSERT_NE(layer, nullptr);
  // Edited after Open, so the client keeps the state 0 it entered with and really sends the claim.
  // Edited earlier, entering would have brought the 1 along.
  m_pStored->Edit([](json_object* record) {
    json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
    json_object_object_add(role, ApiNames::Record::kLvlDownGiftState, json_object_new_int(1));
  });
  const int32_t coins = Mine()->m_Role.GetCoins();
  Claim(layer);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(BoxTitle(), GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS"));
  // The tag is checked besides the title to make sure no reward box was shown.
  EXPECT_NE(LastBox()->GetTag(), Layer::kRewardBoxTag);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
}

class DownloadItemGiftTest : public DownloadGiftLayerTest {
 protected:
  void SetUp() override {
    ServeGift("{\"gift_type\": 201, \"gift_cnt\": 1, \"res_id\": " + std::to_string(kDownGiftMedkit) + "}");
    DownloadGiftLayerTest::SetUp();
  }
  // Counts instead of answering yes or no, so an item added twice under the same id is noticed.
  static int MedkitsWithId(int64_t userItemId) {
    int found = 0;
    for (const SWebSaveItemInfo& prop : Mine()->m_Props) {
      // The comparison is evaluated before the conditional, so each matching item adds 1 and any
      // other adds 0.
      found += prop.m_nMerchandiseId == kDownGiftMedkit && prop.m_nUserItemId == userItemId ? 1 : 0;
    }
    return found;
  }
};

TEST_F(DownloadItemGiftTest, AnItemLandsOnceWithTheServersUserItemId) {
  Layer* layer = Open(2);
  ASSERT_NE(layer, nullptr);
  const int64_t storedBefore = StoredItemCount(kDownGiftMedkit);
  Claim(layer);
  // The shared request still holds its reply after the claim, so the id the server gave can be
  // read from it.
  CGameHttp_Player_lvlDownGift* request = CGameHttp_Player_lvlDownGift::GetSharedInstance();
  ASSERT_NE(request->GetGiftInfo(), nullptr);
  int32_t userItemId = 0;
  ASSERT_TRUE(CReplyFieldReader(request->GetGiftInfo(), "gift_info").Int32(ApiNames::Shop::kUserPropId, &userItemId));
  EXPECT_GT(userItemId, 0);
  EXPECT_EQ(MedkitsWithId(userItemId), 1);
  // The server must have stored exactly one more, to match the single item found in the client.
  EXPECT_EQ(StoredItemCount(kDownGiftMedkit), storedBefore + 1);
  EXPECT_EQ(layer->GetRewardLook().boxKind, 2);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->GetTag(), Layer::kRewardBoxTag);
}

}  // namespace
