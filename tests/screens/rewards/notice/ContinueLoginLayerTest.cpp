// The login-ladder tab in a plain dialog against zorvo-server in this
// process (its seven-day ladder): the strip, the day cells' texts and
// background pixels, today's offer in its box, the claim and the balances
// it leaves, a refused claim, and the controller keys.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/notice/CContinueLoginRewardLayer.h"
#include "screens/rewards/notice/ContinueLoginRules.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/CHttpFixtureServer.h"

namespace {

namespace Record = ApiNames::Record;
using Ladder = CContinueLoginRewardLayer;

const unsigned char kLadderCellNavy[3] = {20, 30, 90};
const unsigned char kLadderTodayTeal[3] = {20, 190, 150};
constexpr int64_t kLadderTakenDay = int64_t{1} << 40;

class ContinueLoginLayerTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_frame_continue_login_reward_bg_0.png", kLadderCellNavy);
    WriteSolid("GameUI_frame_continue_login_reward_bg_1.png", kLadderTodayTeal);
    m_kit->texts["GAME_UI_NOTICE_GETALREADY"] = "Reached";
    m_kit->texts["GAME_UI_NOTICE_CONTINUE_LOGIN_1"] = "Ladder %d";
    m_kit->texts["GAME_UI_NOTICE_CONTINUE_LOGIN_2"] = "Day %d";
    m_kit->texts["GAME_UI_NOTICE_CONTINUE_LOGIN_3"] = "Login reward";
    m_kit->texts["GAME_UI_NOTICE_CONTINUE_LOGIN_4"] = "Tomorrow: %s";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pop";
    m_kit->texts["GAME_UI_RECHARGE_LAB_MSG_TIPS"] = "Tips";
  }

  // My days in a row and whether today's gift is taken, entered again.
  void Seed(int64_t loginDays, bool taken) {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kLoginDays, json_object_new_int64(loginDays));
      json_object_object_add(role, Record::kLoginGiftDay, json_object_new_int64(taken ? kLadderTakenDay : 0));
    });
  }
  // The tab in its host as the running scene, its list answered.
  Ladder* Open() {
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return Ladder::create(size); }, &host);
    if (scene == nullptr || host == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    EXPECT_TRUE(Answered(CGameHttp_GetContinueLoginGiftList::GetSharedInstance()));
    Run(0.2);
    return dynamic_cast<Ladder*>(host->GetLayer());
  }
  static CGameUI_messagebox* OfferBox() {
    for (CGameUI_messagebox* box : Boxes()) {
      if (box->GetTag() == Ladder::kOfferBoxTag) return box;
    }
    return nullptr;
  }
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : std::string(); }
  // The cell's day label (the first label under its content layer).
  static std::string DayText(Ladder* layer, int index) {
    cocos2d::CCNode* cell = layer->GetStrip()->GetCellNode(index);
    if (cell == nullptr || cell->getChildrenCount() == 0) return "<none>";
    cocos2d::CCNode* content = static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0));
    std::vector<cocos2d::CCLabelTTF*> labels;
    shell_test::CollectOfKind(content, &labels);
    return labels.empty() ? "<none>" : labels.front()->getString();
  }
  // The pixel just inside the cell's bottom-left corner.
  SPixel CellCorner(Ladder* layer, int index) {
    cocos2d::CCNode* cell = layer->GetStrip()->GetCellNode(index);
    const cocos2d::CCPoint at = cell->convertToWorldSpace(cocos2d::CCPoint(8, 8));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static bool Near(const SPixel& p, const unsigned char* rgb) {
    return std::abs(p.r - rgb[0]) < 12 && std::abs(p.g - rgb[1]) < 12 && std::abs(p.b - rgb[2]) < 12;
  }
  void Confirm() {
    CGameUI_messagebox* box = OfferBox();
    ASSERT_NE(box, nullptr);
    TapNode(box->GetButton(1));
    ASSERT_TRUE(Answered(CGameHttp_GetContinueLoginGift::GetSharedInstance()));
    Run(0.2);
  }

  // The zone's path answered by the fixture from now on, signed as the
  // server signs.
  void AnswerPath(const char* path, const std::string& reply) { AnswerSignedFrom(m_Fixture, path, reply); }
  static std::string CodeText(int32_t code) {
    char text[CUITexts::kBufferSize] = {};
    GetUITextById(text, sizeof text, code);
    return text;
  }

  CHttpFixtureServer m_Fixture;
};

TEST_F(ContinueLoginLayerTest, DayThreeShowsReachedDaysTodayHighlightedAndClaimsWithServerBalances) {
  DrawWholeFrames();
  Seed(3, false);
  Ladder* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetShownCell(), 2);
  EXPECT_EQ(layer->GetStrip()->GetChosenIndex(), 2);
  EXPECT_EQ(Text(layer->GetTitleLabel()), "Ladder 1");
  EXPECT_EQ(DayText(layer, 1), "Reached");
  EXPECT_EQ(DayText(layer, 2), "Reached");
  EXPECT_EQ(DayText(layer, 3), "Day 4");

  // Day 3 pays 200 coins; day 4 an item, named by its row.
  CGameUI_messagebox* box = OfferBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box->GetAmountLabel()), "200");
  const LoginGiftRowLookup rows = RecordMerchandiseRows();
  const SMerchandiseDesc* item = rows(100020);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Text(box->GetTextLabel()), "Tomorrow: " + screens_kit::GetUITextByKey(item->m_szName));
  EXPECT_EQ(Text(box->GetTitleLabel()), "Login reward");

  const size_t claims = LogCount("player/get_login_gift uid=");
  Confirm();
  EXPECT_EQ(LogCount("player/get_login_gift uid="), claims + 1);
  EXPECT_FALSE(m_kit->waiting);
  EXPECT_TRUE(layer->IsGiftTaken());
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(OfferBox(), nullptr);

  // The box gone: today's cell on the highlighted background, the next on
  // the plain one; one step back brings day 1 into view, reached too.
  EXPECT_EQ(layer->GetShownCell(), 2);
  EXPECT_TRUE(Near(CellCorner(layer, 2), kLadderTodayTeal));
  EXPECT_TRUE(Near(CellCorner(layer, 3), kLadderCellNavy));
  KeyDown(9004);
  KeyUp(9004);
  Run(0.1);
  EXPECT_EQ(DayText(layer, 0), "Reached");
  EXPECT_TRUE(Near(CellCorner(layer, 1), kLadderCellNavy));
}

TEST_F(ContinueLoginLayerTest, LastDayNamesTheNextLadderAndSwitchesToItOnceClaimed) {
  DrawWholeFrames();
  Seed(7, false);
  Ladder* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetShownCell(), 6);
  CGameUI_messagebox* box = OfferBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box->GetTextLabel()), "Tomorrow: Coins");
  Confirm();
  EXPECT_TRUE(layer->IsGiftTaken());
  EXPECT_EQ(Text(layer->GetTitleLabel()), "Ladder 2");
  EXPECT_EQ(layer->GetShownCell(), 0);
  // The next ladder marks no day reached and highlights none.
  EXPECT_EQ(DayText(layer, 0), "Day 1");
  Run(0.1);
  EXPECT_TRUE(Near(CellCorner(layer, 0), kLadderCellNavy));
}

TEST_F(ContinueLoginLayerTest, TakenOnEntryOffersNothingAndLaterShowsAskNoMore) {
  Seed(3, true);
  Ladder* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->IsGiftTaken());
  EXPECT_EQ(OfferBox(), nullptr);
  // Made autoreleased: only its parent keeps it, so it goes with the dialog.
  EXPECT_EQ(layer->retainCount(), 1u);
  const size_t lists = LogCount("player/login_gift_list uid=");
  layer->Hide();
  layer->Show();
  Run(0.2);
  EXPECT_EQ(LogCount("player/login_gift_list uid="), lists);
  EXPECT_TRUE(layer->isVisible());
}

TEST_F(ContinueLoginLayerTest, ARefusedClaimShowsItsCodeAndLeavesTheGiftUntaken) {
  Seed(3, false);
  Ladder* layer = Open();
  ASSERT_NE(layer, nullptr);
  const int64_t coins = m_pStored->RoleInt(Record::kGold);
  // Taken meanwhile on another device: the server says so.
  AnswerPath(ApiNames::Path::kPlayerGetLoginGift, "{\"code\":5007,\"msg\":\"taken\"}");
  Confirm();
  EXPECT_FALSE(layer->IsGiftTaken());
  const std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(Text(boxes.back()->GetTextLabel()), CodeText(ApiNames::kCodeWrongState));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
}

// A refused list keeps the tab as it was; a day the ladder has no entry
// for is offered by no box.
TEST_F(ContinueLoginLayerTest, ARefusedListOrADayOutsideTheLadderOffersNoBox) {
  struct SCase {
    const char* reply;
    int32_t codeBox;  // 0: no code box
    int cells;
  } const cases[] = {
      {"{\"code\":5006,\"msg\":\"no ladder\"}", 5006, 0},
      {"{\"code\":0,\"msg\":\"\",\"curr_gift_step\":1,\"curr_gift_list\":[{\"day\":1,\"gift_type\":0,\"gift_cnt\":5},"
       "{\"day\":2,\"gift_type\":1,\"gift_cnt\":5}],\"next_gift_step\":2,\"next_gift_list\":[],"
       "\"login_days\":9,\"is_get_gift\":0}",
       0, 2},
  };
  for (const SCase& c : cases) {
    AnswerPath(ApiNames::Path::kPlayerLoginGiftList, c.reply);
    Ladder* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(OfferBox(), nullptr) << c.reply;
    EXPECT_FALSE(layer->IsGiftTaken());
    EXPECT_EQ(layer->GetStrip()->GetTotalCells() - layer->GetStrip()->GetLeadingSpacers() -
                  layer->GetStrip()->GetTrailingSpacers(),
              c.cells);
    const std::vector<CGameUI_messagebox*> boxes = Boxes();
    if (c.codeBox != 0) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(Text(boxes.back()->GetTextLabel()), CodeText(c.codeBox));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    for (CGameUI_messagebox* box : boxes) box->removeFromParentAndCleanup(true);
  }
}

TEST_F(ContinueLoginLayerTest, StripKeysStopAtTheEndsButStillClick) {
  Seed(1, true);
  Ladder* layer = Open();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->GetShownCell(), 0);
  m_kit->sounds.clear();
  KeyDown(9004);
  KeyUp(9004);
  Run(0.1);
  EXPECT_EQ(layer->GetShownCell(), 0);
  EXPECT_EQ(m_kit->sounds, std::vector<std::string>{"ui_click.ogg"});
  KeyDown(9000);
  KeyUp(9000);
  Run(0.1);
  EXPECT_EQ(layer->GetShownCell(), 1);
  EXPECT_EQ(layer->GetStrip()->GetChosenIndex(), 1);
}

// The cells and offers from replies the server should not send.
TEST(ContinueLoginRulesTest, PicturesAndDaysFromOddEntries) {
  struct SCase {
    int32_t type;
    int32_t img;
    const char* picture;
  } const cases[] = {
      {0, 1, "GameUI_icon_coins_packet_0.png"}, {0, 99, "GameUI_icon_coins_packet_5.png"},
      {0, -7, "GameUI_icon_coins_packet_0.png"}, {4, 3, "GameUI_icon_coins_gold_2.png"},
      {4, 2147483647, "GameUI_icon_coins_gold_5.png"}, {1, 50, "GameUI_icon_pop.png"},
      {3, 0, "GameUI_icon_exp.png"}, {2, 1, ""}, {9, 1, ""},
  };
  for (const SCase& c : cases) {
    SLoginGiftEntry entry;
    entry.gift_type = c.type;
    entry.img_id = c.img;
    EXPECT_EQ(LoginGiftPicture(entry, nullptr), c.picture) << c.type << " " << c.img;
  }
  SLoginGiftList list;
  list.login_days = 9;  // beyond a three-day list
  list.curr_gift_list.resize(3);
  EXPECT_EQ(LoginGiftToday(list), nullptr);
  EXPECT_EQ(ChooseLoginLadder(list).firstCell, 2);
  list.login_days = -4;
  EXPECT_EQ(LoginGiftToday(list), nullptr);
  EXPECT_EQ(ChooseLoginLadder(list).firstCell, 0);
  list.curr_gift_list.clear();
  EXPECT_EQ(ChooseLoginLadder(list).firstCell, 0);
  // An item without its row: the name placeholder, no picture (the caller
  // shows the placeholder picture), white.
  SLoginGiftEntry item;
  item.gift_type = 2;
  item.gift_cnt = 2;
  const SLoginGiftAmount amount = LoginGiftAmount(item, nullptr, true);
  EXPECT_EQ(amount.text, "UnknownTextx2");
  EXPECT_EQ(amount.icon, nullptr);
  EXPECT_EQ(LoginGiftKindText(item, nullptr), "UnknownText");
}

}  // namespace
