// The privilege tab in a plain dialog against zorvo-server in this process
// (its shop classes 4, 5, 1 and 3 with the privilege charms): one shop list
// for the classes missing, the offers my level allows in class order, the
// rows' prices and what I own read back, a purchase through the store's
// buyer, and the controller keys and taps of rows half out of view.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/notice/CPrivilegeLayer.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/rewards/NoticeLayerHost.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/CHttpFixtureServer.h"

namespace {

namespace Record = ApiNames::Record;

// The discount is the percentage still paid, not the part taken off: 100 coins at 75 cost 75, and
// 400 at 50 cost 200. One credit at 10 still costs 1.
constexpr int32_t kPrivilegeCharm = 100800;    // class 4, 100 coins at 75, 3 days, "cos" 2
constexpr int32_t kPrivilegeCoins = 100801;    // class 4, 1 credit at 10, x2
constexpr int32_t kPrivilegeArmor = 100802;    // class 4, 400 coins at 50, an armour picture
constexpr int32_t kPrivilegeVeteran = 100803;  // class 4 at 60, level 99
constexpr int32_t kPrivilegeFullPrice = 100804;  // class 4 at 100
// Low enough to shut out the level 99 offer, so the level filter has something to remove.
constexpr int32_t kPrivilegeLevel = 5;

// Each test starts with an empty shop cache, the store's buyer installed and, for the pad tests, a
// gamepad attached. The usual order is Seed, then Open, then Centre on a row before its texts are
// read.
class PrivilegeLayerTest : public shell_test::GuestServerTest {
 protected:
  explicit PrivilegeLayerTest(bool gamepad = false) : m_Gamepad(gamepad) {}

  void SetUp() override {
    m_Gamepad.Attach();
    // A fatal assertion only leaves the function it stands in, so SetUp has to look for the
    // failure itself before going on.
    if (HasFatalFailure()) return;
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    // The shop cache is shared by the process. Classes left in it by an earlier test would count
    // as ready, and the tab would then not ask for a shop list.
    CMSvrInfoMng::GetSharedInstance()->Clear();
    InstallStoreBuyer();
    // The row texts the tests compare are built from these formats, so a change here must be
    // matched in the expected strings.
    m_kit->texts["GAME_UI_ITEM_FMT_NAME_x_TIME_DAY"] = "%s for %d days";
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHM"] = "%dd %dh %dm";
    m_kit->texts["GAME_UI_ITEM_LAB_MY_NUM"] = "Owned %d";
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_PRIME_COST"] = "Was";
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_PRESSENT_COST"] = "Now";
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_LABEL"] = "%d%%";
    m_kit->texts["GAME_MSG_CONTENT_BUY"] = "Buy %s?";
    m_kit->texts["GAME_MSG_TITLE_ARE_YOU_SURE"] = "Sure?";
  }
  // The base is torn down while the buyer and the shop cache are still in place. Both are
  // process-wide, so they are cleared here and not left to the next test.
  void TearDown() override {
    GuestServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
    m_Gamepad.Detach();
  }

  // My level and balances, entered again; the charm's expiry when given.
  void Seed(int64_t charmEnds = 0) {
    // The edit is made to the stored record before the player enters again, so the client and the
    // server start from the same level, balances and items.
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kLevel, json_object_new_int(kPrivilegeLevel));
      json_object_object_add(role, Record::kGold, json_object_new_int(1000));
      json_object_object_add(role, Record::kPoint, json_object_new_int(50));
      // Zero stands for no charm owned: the level and balances are set, but no item is added.
      if (charmEnds == 0) return;
      json_object* item = json_object_new_object();
      json_object_object_add(item, Record::kUpid, json_object_new_int(880));
      json_object_object_add(item, Record::kRid, json_object_new_int(kPrivilegeCharm));
      json_object_object_add(item, Record::kCnt, json_object_new_int(1));
      json_object_object_add(item, Record::kItemEndTime, json_object_new_int64(charmEnds));
      json_object_array_add(json_object_object_get(record, Record::kItemList), item);
    });
  }
  // Counts the server's log lines since it started, so tests take the count before an action and
  // compare it with the one after.
  size_t ShopLists() { return LogCount("prop/shop_list uid="); }
  // The tab in its host as the running scene, its shop list answered.
  CPrivilegeLayer* Open() {
    notice_test::CNoticeLayerHost* host = nullptr;
    cocos2d::CCScene* scene = notice_test::CNoticeLayerHost::SceneWith(
        [](const cocos2d::CCSize& size) { return CPrivilegeLayer::create(size); }, &host);
    if (scene == nullptr || host == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    // This must also hold when every class is cached and the tab sends nothing, as on the second
    // Open of the first test.
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.3);
    return dynamic_cast<CPrivilegeLayer*>(host->GetLayer());
  }
  // The position among the offers the tab kept, which is also the row index used by Centre and
  // RowTexts; -1 when the offer was filtered out.
  static int IndexOf(CPrivilegeLayer* layer, int32_t rid) {
    const std::vector<SMSvrInfo>& rows = layer->GetPrivileges();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].m_nMerchandiseId == rid) return static_cast<int>(i);
    }
    return -1;
  }
  // Collects every label of the row's cell, in no promised order, so callers look for texts with
  // Has. The result is empty when the list has no cell for the row.
  static std::vector<std::string> RowTexts(CPrivilegeLayer* layer, int index) {
    std::vector<std::string> texts;
    cocos2d::CCNode* cell = layer->GetListView()->GetCellNode(index);
    if (cell == nullptr) return texts;
    std::vector<cocos2d::CCLabelTTF*> labels;
    shell_test::CollectOfKind(cell, &labels);
    for (cocos2d::CCLabelTTF* label : labels) texts.push_back(label->getString());
    return texts;
  }
  // The first button found in the row's cell, or null when there is no cell or no button in it.
  static GameUI_customBtn* RowButton(CPrivilegeLayer* layer, int index) {
    cocos2d::CCNode* cell = layer->GetListView()->GetCellNode(index);
    if (cell == nullptr) return nullptr;
    std::vector<GameUI_customBtn*> buttons;
    shell_test::CollectOfKind(cell, &buttons);
    return buttons.empty() ? nullptr : buttons.front();
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The 0.4 s let the scroll come to rest before a test reads the current row. A test that needs
  // the list in motion sends the key down and up itself.
  void Key(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.4);
  }
  // Scrolled by keys until the row is the middle one.
  void Centre(CPrivilegeLayer* layer, int index) {
    // 9043 moves one row down and 9041 one row up. The guard ends the loop after 64 keys if the
    // list does not reach the row, and the assertion below then reports it.
    for (int guard = 0; guard < 64 && layer->GetCurrentIndex() != index; ++guard) {
      Key(layer->GetCurrentIndex() < index ? 9043 : 9041);
    }
    ASSERT_EQ(layer->GetCurrentIndex(), index);
  }
  // Found by tag, because boxes of other kinds may be open at the same time. Null means no
  // purchase is being asked about.
  static CGameUI_messagebox* BuyBox() {
    for (CGameUI_messagebox* box : Boxes()) {
      if (box->GetTag() == CPrivilegeLayer::kBuyBoxTag) return box;
    }
    return nullptr;
  }

  screens_test::OptionalGamepad m_Gamepad;
  CHttpFixtureServer m_Fixture;
};

// The same fixture with the gamepad attached, for the key hints. The flag goes through the
// constructor because SetUp needs it first of all.
class PrivilegeLayerPadTest : public PrivilegeLayerTest {
 protected:
  PrivilegeLayerPadTest() : PrivilegeLayerTest(true) {}
};

TEST_F(PrivilegeLayerTest, OneShopListThenTheDiscountedOffersOfMyLevelInClassOrder) {
  Seed();
  const size_t lists = ShopLists();
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(ShopLists(), lists + 1);
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), std::vector<int32_t>({4, 5, 1, 3}));
  ASSERT_TRUE(layer->IsListBuilt());
  ASSERT_TRUE(layer->HasPrivileges());

  const std::vector<SMSvrInfo>& rows = layer->GetPrivileges();
  const std::vector<int32_t> order = {4, 5, 1, 3};
  // The place of the last row's class in the order 4, 5, 1, 3. It may stay or grow but not fall: a
  // class 4 row after a class 5 row would give 0 after 1 and fail.
  size_t rank = 0;
  for (const SMSvrInfo& row : rows) {
    EXPECT_NE(row.m_nDiscount, 100) << row.m_nMerchandiseId;
    EXPECT_LE(row.m_nLevel, kPrivilegeLevel) << row.m_nMerchandiseId;
    // A class outside the four gives the end position, 4, which the next assertion rejects.
    const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), row.m_nClass) - order.begin());
    ASSERT_LT(at, order.size()) << row.m_nMerchandiseId;
    EXPECT_GE(at, rank) << row.m_nMerchandiseId;
    rank = at;
  }
  EXPECT_GE(IndexOf(layer, kPrivilegeCharm), 0);
  EXPECT_GE(IndexOf(layer, kPrivilegeCoins), 0);
  EXPECT_GE(IndexOf(layer, kPrivilegeArmor), 0);
  // One is left out for its level, the other because its discount of 100 means full price.
  EXPECT_EQ(IndexOf(layer, kPrivilegeVeteran), -1);
  EXPECT_EQ(IndexOf(layer, kPrivilegeFullPrice), -1);
  GameUI_picker* view = layer->GetListView();
  // The list pads both ends with spacer cells, so they are taken off before the count is compared
  // with the offers.
  EXPECT_EQ(view->GetTotalCells() - view->GetLeadingSpacers() - view->GetTrailingSpacers(),
            static_cast<int>(rows.size()));
  // A fresh list rests on its second row, not its first; later tests count their key presses from
  // there.
  EXPECT_EQ(layer->GetCurrentIndex(), 1);
  // Made autoreleased: only its parent keeps it.
  EXPECT_EQ(layer->retainCount(), 1u);

  // Every class ready: another tab opened asks the server nothing.
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(ShopLists(), lists + 1);
}

// What a row reads: its name by duration kind, what I own (the time left
// of a "cos" 2 row), the list price struck through and the price paid.
// A refused shop list leaves the tab built without offers; hidden, the
// list sits out of reach of touches and comes back home when shown.
TEST_F(PrivilegeLayerTest, ARefusedShopListBuildsNoOffersAndHidingMovesTheListAway) {
  Seed();
  // The refusal comes from the fixture with a valid signature, so the tab sees a proper error
  // reply and not a broken connection.
  AnswerSignedFrom(m_Fixture, ApiNames::Path::kPropShopList, "{\"code\":5006,\"msg\":\"no shop\"}");
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  // Built and empty are separate states: the list exists with only its spacers, and the tab does
  // not stay waiting for an answer.
  EXPECT_TRUE(layer->IsListBuilt());
  EXPECT_FALSE(layer->HasPrivileges());
  GameUI_picker* view = layer->GetListView();
  EXPECT_EQ(view->GetTotalCells() - view->GetLeadingSpacers() - view->GetTrailingSpacers(), 0);
  const cocos2d::CCPoint home = view->getPosition();
  layer->Hide();
  EXPECT_FALSE(layer->isVisible());
  // Hiding does two things, making the tab invisible and lifting the list by kHiddenLift. Show has
  // to undo both, so the home position is taken before hiding.
  EXPECT_FLOAT_EQ(view->getPosition().y, home.y + CPrivilegeLayer::kHiddenLift);
  layer->Show();
  EXPECT_TRUE(layer->isVisible());
  EXPECT_FLOAT_EQ(view->getPosition().y, home.y);
  // Takes down any box still open, such as one raised for the refusal.
  for (CGameUI_messagebox* box : Boxes()) box->removeFromParentAndCleanup(true);
}

TEST_F(PrivilegeLayerTest, RowsReadNamePricesAndWhatIOwn) {
  // One day, 2 hours and 3 minutes, plus 30 s to spare: the time that passes while the tab opens
  // and scrolls must not turn 3m into 2m.
  const int64_t left = 86400 + 2 * 3600 + 3 * 60 + 30;
  Seed(GetServerTime() + left);
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  const struct {
    int32_t rid;
    const char* name;
    const char* owned;
    const char* listPrice;
    const char* paid;
    const char* badge;
  } cases[] = {
      {kPrivilegeCharm, "Privilege XP Charm for 3 days", "1d 2h 3m", "100", "75", "75%"},
      {kPrivilegeCoins, "Privilege Coin Charm x2", "Owned 0", "1", "1", "10%"},
      {kPrivilegeArmor, "Privilege Armor Charm", "Owned 0", "400", "200", "50%"},
  };
  for (const auto& c : cases) {
    const int index = IndexOf(layer, c.rid);
    ASSERT_GE(index, 0) << c.rid;
    // A row away from the middle may have no cell, and then no texts, so each row is scrolled in
    // first.
    Centre(layer, index);
    const std::vector<std::string> texts = RowTexts(layer, index);
    for (const char* text : {c.name, c.owned, c.listPrice, c.paid, c.badge, "Was", "Now"}) {
      EXPECT_TRUE(Has(texts, text)) << c.rid << " lacks " << text;
    }
  }
}

// Buys the one-credit offer and checks three sides: the request count, the balances in the client
// against the server's store, and the row after the reload.
TEST_F(PrivilegeLayerTest, ABuyThroughTheStoreBuyerReloadsFromTheCacheAndLeavesTheServersBalances) {
  Seed();
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  const int index = IndexOf(layer, kPrivilegeCoins);
  ASSERT_GE(index, 0);
  Centre(layer, index);
  EXPECT_TRUE(Has(RowTexts(layer, index), "Owned 0"));
  // Taken after Open, so a shop list asked for by the purchase itself would show as a higher
  // count.
  const size_t lists = ShopLists();
  const size_t buys = LogCount("prop/buy uid=");

  // 9020 asks about the middle row, which is why the offer was centred first.
  Key(9020);
  CGameUI_messagebox* box = BuyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTextLabel()->getString(), std::string("Buy Privilege Coin Charm?"));
  // One box at a time, however the row is asked for again.
  layer->AskBuy(index);
  Run(0.1);
  int open = 0;
  for (CGameUI_messagebox* each : Boxes()) open += each->GetTag() == CPrivilegeLayer::kBuyBoxTag ? 1 : 0;
  EXPECT_EQ(open, 1);

  // Result 1 is the button that confirms; the others decline.
  TapNode(box->GetButton(1));
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.3);
  EXPECT_EQ(LogCount("prop/buy uid="), buys + 1);
  // The reload after the purchase uses the cached classes, so no second list is requested.
  EXPECT_EQ(ShopLists(), lists);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(Record::kPoint));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  // 50 credits less 1. The client's balance is compared with the store as well, so a price taken
  // off twice would show.
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), 49);
  // Reloaded: the list back at its second row, the row reads what I own now.
  EXPECT_EQ(layer->GetCurrentIndex(), 1);
  const int32_t owned = Mine()->GetItemCount(kPrivilegeCoins);
  EXPECT_GT(owned, 0);
  // The reload put the list back at its second row, so the offer has to be centred again before
  // its cell is read.
  Centre(layer, IndexOf(layer, kPrivilegeCoins));
  EXPECT_TRUE(Has(RowTexts(layer, IndexOf(layer, kPrivilegeCoins)), "Owned " + std::to_string(owned)));
}

// The first tap lands on a part of a button that is in view while the rest is below the edge, and
// must be ignored. The second, on the whole middle row, must open the box, which shows that taps
// do work.
TEST_F(PrivilegeLayerTest, ARowHalfOutOfViewIgnoresTapsAWholeOneAsks) {
  Seed();
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  ASSERT_GE(layer->GetPrivileges().size(), 4u);
  ASSERT_EQ(layer->GetCurrentIndex(), 1);
  GameUI_picker* view = layer->GetListView();
  const float viewBottom = view->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
  // Mid-scroll a row's button sticks out below the view: a tap on its
  // visible part.
  KeyDown(9043);
  KeyUp(9043);
  GameUI_customBtn* cut = nullptr;
  // Looks frame by frame, as the row is cut by the edge only for a moment during the scroll. World
  // y grows upwards, so a cut button has its bottom below the view's and its top above it.
  for (int frame = 0; frame < 60 && cut == nullptr; ++frame) {
    Frame(1.0 / 60);
    for (int row = 2; row < 5 && cut == nullptr; ++row) {
      GameUI_customBtn* button = RowButton(layer, row);
      if (button == nullptr) continue;
      const float bottom = button->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
      const float top = button->convertToWorldSpace(cocos2d::CCPoint(0, button->getContentSize().height)).y;
      // At least 4 units must be in view, because the tap goes 2 units under the button's top and
      // has to land inside the list.
      if (bottom < viewBottom && top > viewBottom + 4) cut = button;
    }
  }
  ASSERT_NE(cut, nullptr);
  const cocos2d::CCPoint at =
      cut->convertToWorldSpace(cocos2d::CCPoint(cut->getContentSize().width / 2, cut->getContentSize().height - 2));
  Tap(at.x, at.y);
  // Lets the scroll finish, so the next tap meets a row at rest.
  Run(0.5);
  EXPECT_EQ(BuyBox(), nullptr);

  TapNode(RowButton(layer, layer->GetCurrentIndex()));
  Run(0.2);
  EXPECT_NE(BuyBox(), nullptr);
}

// The three hints belong to the rows above, at and below the middle. At either end the hint for
// the missing row must go, and its key must do nothing.
TEST_F(PrivilegeLayerPadTest, KeysScrollToTheEndsHidingTheirHintsAndBuyTheirRows) {
  Seed();
  CPrivilegeLayer* layer = Open();
  ASSERT_NE(layer, nullptr);
  const int rows = static_cast<int>(layer->GetPrivileges().size());
  ASSERT_GE(rows, 3);
  cocos2d::CCNode* top = layer->GetKeyHint(0);
  cocos2d::CCNode* bottom = layer->GetKeyHint(2);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(layer->GetKeyHint(1), nullptr);

  m_kit->sounds.clear();
  // From the second row to the first. The same key again changes nothing on the list but still
  // clicks, hence two sounds.
  Key(9041);
  EXPECT_EQ(layer->GetCurrentIndex(), 0);
  EXPECT_FALSE(top->isVisible());
  Key(9041);
  EXPECT_EQ(layer->GetCurrentIndex(), 0);
  EXPECT_EQ(m_kit->sounds, std::vector<std::string>({"ui_click.ogg", "ui_click.ogg"}));
  // No row above the first: 9021 buys nothing.
  Key(9021);
  EXPECT_EQ(BuyBox(), nullptr);
  // 9053 scrolls down as 9043 does. Away from both ends, the outer hints are both back.
  Key(9053);
  EXPECT_EQ(layer->GetCurrentIndex(), 1);
  EXPECT_TRUE(top->isVisible());
  EXPECT_TRUE(bottom->isVisible());
  Centre(layer, rows - 1);
  EXPECT_FALSE(bottom->isVisible());
  Key(9043);
  EXPECT_EQ(layer->GetCurrentIndex(), rows - 1);

  // The top row's key asks about the row above the middle.
  Key(9021);
  CGameUI_messagebox* box = BuyBox();
  ASSERT_NE(box, nullptr);
  // Only the start of the question is compared, since which offer stands next to last depends on
  // the server's shop.
  EXPECT_EQ(std::string(box->GetTextLabel()->getString()).rfind("Buy ", 0), 0u);
  // Whichever button is not Buy declines.
  cocos2d::CCNode* decline = nullptr;
  // Takes the first button that exists among the results other than 1, so the test does not depend
  // on which value the box gives to declining.
  for (int result : {0, -1, 2}) {
    if (decline == nullptr) decline = box->GetButton(result);
  }
  TapNode(decline);
  Run(0.3);
  EXPECT_EQ(BuyBox(), nullptr);
  // Neither the refused key at the top nor the declined box may have sent a purchase.
  EXPECT_EQ(LogCount("prop/buy uid="), 0u);
}

}  // namespace
