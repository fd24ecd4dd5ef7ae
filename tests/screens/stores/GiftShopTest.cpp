// The gift tab of the item shop against zorvo-server in this process, a
// guest logged in: the packs listed by kind and ownership, the detail of a
// VIP pack, prices by pay type, a unique pack bought out of the list, an
// empty list, the gift-code boxes with typed and pasted codes and the gift
// in both records once, the invite box and its mail in the outbox, offline.
#include <json-c/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/system/functions/ProductNames.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "platform/services/COutbox.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/stores/CGameUI_Scene_Item_gift.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/stores/ItemShopTestSupport.h"
#include "tests/screens/support/CSnsShellPlatform.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace gift_test {

using shell_test::LabelText;
using store_test::ListedIds;

namespace Record = ApiNames::Record;
using Shop = CGameUI_Scene_Item_gift;
using shell_test::Shown;

constexpr int32_t kUnlockCrate = 100903;
constexpr int32_t kRecruitPack = 100103;
constexpr int32_t kBagPack = 100520;
constexpr int32_t kBoostWeek = 100521;
constexpr int32_t kVictoryText = 100522;
constexpr int32_t kVictorySound = 100523;
constexpr int32_t kLicencePack = 100524;
constexpr int32_t kElitePack = 100525;
constexpr int32_t kPopPack = 100527;
constexpr int32_t kCodeMedkits = 100530;
// Red, green and blue of the painted rank 5 icon. The VIP pack test reads the same three values
// back from the screen.
constexpr unsigned char kRankFiveOrange[3] = {230, 120, 10};

// The shell's platform whose mail goes into a real outbox folder.
class COutboxPlatform : public shell_test::CSnsShellPlatform {
 public:
  explicit COutboxPlatform(std::string folder) : m_Outbox(std::move(folder)) {}
  // Each mail becomes a file in the folder given at construction. The path is not kept, since
  // tests read the folder itself.
  void SendMail(const char* address, const char* subject, const char* body) override {
    std::string path;
    m_Outbox.SaveMail(address, subject, body, &path);
  }

 private:
  platform::COutbox m_Outbox;
};

// Plain functions, since the scene takes a function pointer as its network source. 0 stands for
// offline and 1 for online.
int GiftNetworkDown() { return 0; }
int GiftNetworkUp() { return 1; }

class GiftShopTest : public shell_test::GuestServerTest {
 protected:
  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    InstallStoreBuyer();
    RegisterStoreScreens();
    // Fixed to online so that the tabs build their full contents whatever the machine's network.
    // The offline test replaces it.
    GameUI_normalScene::SetNetworkStatusSource(&GiftNetworkUp);
    // Platform and console are global hooks that will point at members of this fixture, so the old
    // ones are kept for TearDown.
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Mail;
    m_pKeptConsole = IDebugConsole::Get();
    IDebugConsole::Install(&m_Log);
    // The kit's texts serve as formats here, so labels and mails can be compared exactly: a cut of
    // 25 shows as "-25%". The body with the link takes four texts, the one without takes three.
    m_kit->texts["GAME_UI_ITEM_DISCOUNT_LABEL"] = "-%d%%";
    m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILSUBJECT"] = "Play %s";
    m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILBODY"] = "%s code %s gift %s. %s";
    m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILBODY_NO_LINK"] = "%s code %s gift %s.";
    m_kit->texts["GAME_UI_ITEM_DOWNLOAD_URL"] = "Get it at the home page";
    // The code box tests type into a real field, and AnswerCodeBox casts to its class.
    m_kit->realTextBoxes = true;
    // One flat colour fills the icon file, so a single pixel from its middle tells whether this
    // icon was drawn.
    WriteSolid(MakeRankIconFilename(5), kRankFiveOrange);
    // The price list is shared by the whole process; clearing it makes the tab depend on this
    // test's own server reply.
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
  void TearDown() override {
    // A test may end with a text field still attached to the keyboard, so it is detached before
    // the scenes are torn down.
    GameUI_TextBox::DetachAllIME(0);
    // The hooks point at members of this fixture and must be put back before those are destroyed.
    IDebugConsole::Install(m_pKeptConsole);
    g_GameNeighbours.platform = m_pKeptPlatform;
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    // A null builder takes back each registered screen name, so later tests do not find these
    // screens.
    for (const char* name : {kScreenItemMunition, kScreenItemShop, kScreenStoreWeapon, kScreenStoreArmor}) {
      RegisterScreenBuilder(name, nullptr);
    }
    GuestServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }

  // My record with the coins and, when `holding`, one of every pack kind.
  void EnterHolding(bool holding) {
    // The balances are set in either case; the held items are added only when asked for.
    EnterEdited([holding](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kGold, json_object_new_int(5000));
      json_object_object_add(role, Record::kPoint, json_object_new_int(500));
      if (!holding) return;
      auto add = [record](const char* list, int32_t rid, const char* key) {
        json_object* entry = json_object_new_object();
        // The last two digits keep the ids apart: 100521 becomes 821 and 100522 becomes 822.
        json_object_object_add(entry, Record::kUpid, json_object_new_int(800 + rid % 100));
        json_object_object_add(entry, key, json_object_new_int(rid));
        json_object_object_add(entry, Record::kCnt, json_object_new_int(1));
        json_object_array_add(json_object_object_get(record, list), entry);
        return entry;
      };
      add(Record::kSpecialTextList, kVictoryText, Record::kRid);
      add(Record::kSpecialSoundList, kVictorySound, Record::kRid);
      add(Record::kLicenceList, kLicencePack, Record::kRid);
      json_object* boost = add(Record::kItemList, kBoostWeek, Record::kRid);
      // 4 times 2^30 is 4294967296 s, far in the future and too large for 32 bits, so the boost is
      // still running and its end time is read in full width.
      json_object_object_add(boost, Record::kItemEndTime, json_object_new_int64(int64_t(4) << 30));
      // Built apart from the others, because a bag has a bag id and equipment slots in place of an
      // item id and a count.
      json_object* bag = json_object_new_object();
      json_object_object_add(bag, Record::kBagId, json_object_new_int(1));
      json_object_object_add(bag, Record::kResId, json_object_new_int(kBagPack));
      for (const char* slot : {Record::kMasterGunId, Record::kSlaveGunId, Record::kHelmetId, Record::kVestId,
                               Record::kShoesId}) {
        json_object_object_add(bag, slot, json_object_new_int(-1));
      }
      json_object_array_add(json_object_object_get(record, Record::kBagList), bag);
    });
  }
  // The tab by its class name with a wanted merchandise, its prices come.
  Shop* Open(int32_t wanted) {
    // Pass -1 to want no particular pack; the first row is then selected. The rows depend on the
    // price list, so its answer is awaited before the tab is handed back.
    Shop* shop = ShowScreen<Shop>(kScreenItemShop, store_test::ShopArgs(wanted));
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Run(0.6);
    return shop;
  }
  // The picker counts its spacer cells in the total, so both ends are subtracted to leave the
  // packs.
  static int Cells(GameUI_picker* list) {
    return list->GetTotalCells() - list->GetLeadingSpacers() - list->GetTrailingSpacers();
  }
  static std::string ReplyText(int32_t code) {
    char text[1024] = {};
    GetUITextById(text, sizeof text, code);
    return text;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : m_Log.lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // The code box's field typed into and OK pressed; the exchange answered.
  void AnswerCodeBox(Shop* shop, const std::string& typed) {
    // Needs an open code box. A fatal failure here returns only to the test, which then fails at
    // its own checks.
    CGameUI_messagebox* box = shop->GetCodeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), Shop::kCodeBoxTag);
    TypeInto(dynamic_cast<GameUI_TextBox*>(box->GetInputField()), typed);
    // Ends the typing before OK is tapped, so the field no longer holds the keyboard.
    GameUI_TextBox::DetachAllIME(0);
    Run(0.1);
    TapNode(box->GetButton(1));
    ASSERT_TRUE(Answered(CGameHttp_Prop_GroupExchange::GetSharedInstance()));
    Run(0.5);
  }
  // Sends a code without the box but with the tab's own events, so the tab handles the reply as if
  // it had asked. The names are set before sending because the request is shared and may carry
  // others.
  static void SendExchange(const std::string& code) {
    CGameHttp_Prop_GroupExchange* request = CGameHttp_Prop_GroupExchange::GetSharedInstance();
    request->SetCode(code);
    request->SetSuccessNotification(Shop::kExchangeEvent);
    request->SetFailNotification(Shop::kExchangeFailedEvent);
    ASSERT_TRUE(request->Send());
  }
  // A folder is listed in no fixed order, so callers search the result and do not rely on the
  // newest mail being last.
  std::vector<std::string> Outbox() const {
    std::vector<std::string> mails;
    for (const auto& entry : std::filesystem::directory_iterator(m_OutboxFolder.path())) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      mails.push_back(text.str());
    }
    return mails;
  }

  // Must stay declared above the platform: members are built in this order, and the platform takes
  // the folder's path.
  TempFolder m_OutboxFolder{"gift-outbox"};
  COutboxPlatform m_Mail{m_OutboxFolder.path()};
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  screens_test::LineConsole m_Log;
  IDebugConsole* m_pKeptConsole = nullptr;
};

TEST_F(GiftShopTest, PacksHeldOnceLeaveTheListOthersStay) {
  const struct {
    bool holding;
    // Expected ids in the order shown, nine without holdings and five with them. The bag, text,
    // sound and licence packs drop out once held; the boost is held too but stays, as it can be
    // bought again.
    std::vector<int32_t> listed;
  } cases[] = {
      {false, {kUnlockCrate, kRecruitPack, kBagPack, kBoostWeek, kVictoryText, kVictorySound, kLicencePack, kElitePack,
               kPopPack}},
      {true, {kUnlockCrate, kRecruitPack, kBoostWeek, kElitePack, kPopPack}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holding);
    // Forgets the list loaded by the previous case, so that each opening has to ask the server
    // once.
    CMSvrInfoMng::GetSharedInstance()->Clear();
    EnterHolding(c.holding);
    const size_t sends = LogCount("prop/shop_list ");
    Shop* shop = Open(-1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(LogCount("prop/shop_list "), sends + 1);
    // The tab asks for class 12 alone.
    EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), std::vector<int32_t>{12});
    // The withdrawn pack (a negative listing value) is never listed.
    EXPECT_EQ(ListedIds(shop), c.listed);
    EXPECT_EQ(Cells(shop->GetList()), static_cast<int>(c.listed.size()));
    EXPECT_EQ(shop->GetSelectedIndex(), 0);
  }
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_item_shop|Gift"),
            m_Reporting.events.end());
}

TEST_F(GiftShopTest, VipPackShowsItsLevelRankAndDiscountedCreditPrice) {
  // The pixel check further down needs whole frames drawn.
  DrawWholeFrames();
  EnterHolding(false);
  Shop* shop = Open(kElitePack);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kElitePack);
  EXPECT_EQ(LabelText(shop->GetVIPLabel()), "VIP 3");
  EXPECT_TRUE(Shown(shop->GetVIPLabel()));
  EXPECT_EQ(LabelText(shop->GetRankLabel()), "5");
  ASSERT_TRUE(Shown(shop->GetRankIcon()));
  const cocos2d::CCPoint rank = MiddleOf(shop->GetRankIcon());
  EXPECT_EQ(Pixel(static_cast<int>(rank.x), static_cast<int>(rank.y)), (SPixel{230, 120, 10, 255}));
  const SMSvrInfo& entry = shop->GetSelectedEntry();
  // The stored value is the share still to be paid: 75 leaves a cut of 100 - 75, shown as -25%.
  // The old price stays on its own label and the price label shows the reduced one.
  ASSERT_EQ(entry.m_nDiscount, 75);
  EXPECT_EQ(LabelText(shop->GetDiscountLabel()), "-25%");
  EXPECT_EQ(LabelText(shop->GetListPriceLabel()), "50");
  EXPECT_EQ(LabelText(shop->GetPriceLabel()), std::to_string(entry.GetPointPrice()));
  EXPECT_TRUE(Shown(shop->GetCreditIcon()));
  EXPECT_TRUE(Shown(shop->GetListCreditIcon()));
  EXPECT_FALSE(Shown(shop->GetCoinIcon()));

  // Not a VIP: refused here with the error sound and the VIP box.
  const size_t buys = LogCount("prop/buy ");
  // Emptied so that the last sound heard belongs to the tap on the buy button.
  m_kit->sounds.clear();
  TapNode(shop->GetBuyButton());
  Run(0.3);
  // The tab refuses before the request is made, so the server never sees this attempt.
  EXPECT_EQ(LogCount("prop/buy "), buys);
  ASSERT_FALSE(m_kit->sounds.empty());
  EXPECT_EQ(m_kit->sounds.back(), "ui_error.ogg");
  const std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0]->GetTitleLabel()->getString(), "GAMEU_BUY_MSG_TITLE_VIP_LIMIT");
  EXPECT_STREQ(boxes[0]->GetTextLabel()->getString(), "GAME_UI_ARMORY_PACK_NO_VIP_MSG");
  // A pack of rank 1 and no VIP level hides both.
  boxes[0]->Close(1);
  Run(0.1);
  // Row 2 is the bag pack, the third id in the list of a player who holds nothing.
  shop->SelectMerchandise(2);
  EXPECT_FALSE(Shown(shop->GetVIPLabel()));
  EXPECT_FALSE(Shown(shop->GetRankIcon()));
  EXPECT_FALSE(Shown(shop->GetRankLabel()));
}

TEST_F(GiftShopTest, PayTypesOutsideCoinsAndCreditsShowNoPrice) {
  EnterHolding(false);
  Shop* shop = Open(kPopPack);
  ASSERT_NE(shop, nullptr);
  // Pops (pay type 3) warn; a pay type of 0 is silent.
  const struct {
    int payType;
    bool warned;
  } cases[] = {{3, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payType);
    std::vector<SMSvrInfo> entries;
    // The pay type is changed in a copy of the list, which is then put back as class 12.
    // Refreshing rebuilds the tab from it without asking the server, which would bring the real
    // pay type back.
    CMSvrInfoMng::GetSharedInstance()->GetMerchList(12, entries);
    for (SMSvrInfo& entry : entries) {
      if (entry.m_nMerchandiseId == kPopPack) entry.m_nPayType = c.payType;
    }
    CMSvrInfoMng::GetSharedInstance()->SetClass(12, entries, 1);
    // Cleared for each case, or the warning about type 3 would still be found when type 0 is
    // checked.
    m_Log.lines.clear();
    shop->RefreshUI();
    ASSERT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kPopPack);
    EXPECT_FALSE(Shown(shop->GetPriceLabel()));
    EXPECT_FALSE(Shown(shop->GetCoinIcon()));
    EXPECT_FALSE(Shown(shop->GetCreditIcon()));
    EXPECT_EQ(Logged("Invalid ButType=3"), c.warned);
    EXPECT_FALSE(Logged("Invalid ButType=0"));
  }
}

TEST_F(GiftShopTest, BoughtUniquePackLeavesTheListAndAnEmptyListShowsNoCells) {
  EnterHolding(false);
  Shop* shop = Open(kVictoryText);
  ASSERT_NE(shop, nullptr);
  // The victory text is the fifth of nine packs, so its index is 4.
  ASSERT_EQ(shop->GetSelectedIndex(), 4);
  const int coins = Mine()->m_Role.GetCoins();
  TapNode(shop->GetBuyButton());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - 300);
  EXPECT_EQ(Mine()->GetItemCount(kVictoryText), 1);
  // The pack is held after the purchase, so it leaves the list without the tab being opened again.
  EXPECT_EQ(ListedIds(shop), (std::vector<int32_t>{kUnlockCrate, kRecruitPack, kBagPack, kBoostWeek, kVictorySound,
                                                   kLicencePack, kElitePack, kPopPack}));
  EXPECT_EQ(Cells(shop->GetList()), 8);
  // The selection stays in place, on the next pack.
  EXPECT_EQ(shop->GetSelectedEntry().m_nMerchandiseId, kVictorySound);

  // Replaces the class with an empty list, the state in which no row and no selection exists.
  CMSvrInfoMng::GetSharedInstance()->SetClass(12, {}, 1);
  shop->RefreshUI();
  EXPECT_TRUE(shop->GetRows().empty());
  EXPECT_EQ(Cells(shop->GetList()), 0);
  const size_t buys = LogCount("prop/buy ");
  // Called directly rather than through a tap, so the handler itself has to cope with having
  // nothing selected.
  shop->onBtnBuy();
  Run(0.3);
  EXPECT_EQ(LogCount("prop/buy "), buys);
}

TEST_F(GiftShopTest, RefusedCodeAsksAgainTypedAndPastedCodesAreSentBoundedValidCodeGivesItsGiftOnce) {
  EnterHolding(false);
  Shop* shop = Open(-1);
  ASSERT_NE(shop, nullptr);
  // The activity board's exchange, answered while the tab shows.
  SendExchange("NO-SUCH-CODE");
  ASSERT_TRUE(Answered(CGameHttp_Prop_GroupExchange::GetSharedInstance()));
  Run(0.5);
  ASSERT_NE(shop->GetCodeBox(), nullptr);
  EXPECT_STREQ(shop->GetCodeBox()->GetTextLabel()->getString(), ReplyText(ApiNames::kCodeNotFound).c_str());
  EXPECT_TRUE(Logged("checkExchangeCodeCallback code=5006"));

  CGameHttp_Prop_GroupExchange* request = CGameHttp_Prop_GroupExchange::GetSharedInstance();
  const struct {
    // The second code has 100 characters, of which the first 64 are sent.
    std::string typed;
    std::string sent;
  } cases[] = {{"ABC-123", "ABC-123"}, {std::string(100, 'Q'), std::string(64, 'Q')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    // Each refusal leaves a fresh code box open, and the next round and the valid code further
    // down rely on it.
    AnswerCodeBox(shop, c.typed);
    EXPECT_EQ(request->GetCodeSent(), c.sent);
    EXPECT_EQ(request->GetCode(), ApiNames::kCodeNotFound);
  }

  ASSERT_EQ(Mine()->GetItemCount(kCodeMedkits), 0);
  // The spaces around the code, as pasting may add, are cut off before it is sent.
  AnswerCodeBox(shop, "  ZORVO-MEDKITS ");
  EXPECT_EQ(request->GetCodeSent(), "ZORVO-MEDKITS");
  EXPECT_EQ(request->GetCode(), ApiNames::kCodeOk);
  // Success does not ask again; one box naming the gift and its number takes the place of the code
  // box.
  EXPECT_EQ(shop->GetCodeBox(), nullptr);
  const std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0]->GetTextLabel()->getString(), "Code Medkits x5");
  boxes[0]->Close(1);
  Run(0.3);
  // A refresh must not apply the gift a second time: both the client's record and the server's
  // stay at 5.
  shop->RefreshUI();
  EXPECT_EQ(Mine()->GetItemCount(kCodeMedkits), 5);
  EXPECT_EQ(StoredItemCount(kCodeMedkits), 5);
}

TEST_F(GiftShopTest, InviteReplyBoxMailsTheCodeWithOrWithoutTheLink) {
  EnterHolding(false);
  Shop* shop = Open(-1);
  ASSERT_NE(shop, nullptr);
  const std::string product = GetProductFullName();
  const struct {
    // The channel decides which mail text is used: the first gets the body with the home page
    // text, the second the one without it.
    std::string channel;
    std::string ending;
  } cases[] = {{"channel-7", ". Get it at the home page"}, {"CHANNEL_iOS_Partner", "."}};
  size_t mails = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    m_Mail.channel = c.channel;
    CGameHttp_Account_GetInviteCode* request = CGameHttp_Account_GetInviteCode::GetSharedInstance();
    // The request is shared, so it is told to notify this tab before it is sent.
    request->SetSuccessNotification(Shop::kInviteCodeEvent);
    ASSERT_TRUE(request->Send());
    ASSERT_TRUE(Answered(request));
    Run(0.5);
    const std::string code = request->GetInviteCode();
    ASSERT_EQ(code.size(), ApiNames::Account::kInviteCodeLength);
    EXPECT_EQ(shop->GetInviteCode(), code);
    EXPECT_EQ(shop->GetInviteGiftName(), "Frag Grenades");
    std::vector<CGameUI_messagebox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetTag(), Shop::kInviteBoxTag);
    EXPECT_STREQ(boxes[0]->GetTitleLabel()->getString(), code.c_str());
    ASSERT_NE(boxes[0]->GetButton(-1), nullptr);
    // Button 0 of the invite box sends the mail.
    TapNode(boxes[0]->GetButton(0));
    Run(0.3);
    const std::vector<std::string> outbox = Outbox();
    // Files from earlier rounds stay in the folder, so the number grows by one each time.
    ASSERT_EQ(outbox.size(), ++mails);
    // The address is left empty, so nothing follows "To: ". Subject and body are the kit's formats
    // filled with the product name, the code just received and the gift's name.
    const std::string expected = "To: \nSubject: Play " + product + "\n\n" + product + " code " + code +
                                 " gift Frag Grenades" + c.ending + "\n";
    EXPECT_NE(std::find(outbox.begin(), outbox.end(), expected), outbox.end());
  }
  // A damaged text is mailed as written, never used as a format.
  m_kit->texts["GAME_UI_ITEM_LAB_SEND_EMAILBODY"] = "%s %n %s";
  // The loop ended on the partner channel, which uses the other text; without this the damaged
  // body would not be tried.
  m_Mail.channel = "channel-7";
  // Called without the box, using the code and gift kept from the last reply. Since the text does
  // not fit the expected format, it must come out unfilled.
  shop->SendInviteMail();
  const std::vector<std::string> outbox = Outbox();
  ASSERT_EQ(outbox.size(), mails + 1);
  EXPECT_NE(std::find(outbox.begin(), outbox.end(), "To: \nSubject: Play " + product + "\n\n%s %n %s\n"),
            outbox.end());
}

TEST_F(GiftShopTest, OfflineShowsOnlyTheFrameAndBackLeaves) {
  EnterHolding(false);
  // Set before the screen is built, because the tab decides then whether to create its list,
  // buttons and tabs.
  GameUI_normalScene::SetNetworkStatusSource(&GiftNetworkDown);
  SScreenArgs args;
  args.values[0] = -1;
  args.values[1] = -1;
  // Pushed by hand, since Open would count a missing price reply as a failure.
  cocos2d::CCDirector::sharedDirector()->pushScene(BuildScreen(kScreenItemShop, args));
  Run(0.2);
  Shop* shop = RunningLayer<Shop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->IsOnline());
  EXPECT_EQ(shop->GetList(), nullptr);
  EXPECT_EQ(shop->GetBuyButton(), nullptr);
  EXPECT_EQ(shop->GetBoostTab(), nullptr);
  EXPECT_EQ(shop->GetMunitionTab(), nullptr);
  // The result is ignored on purpose: offline there need not be an answer, and the wait only
  // settles a request that may be under way.
  Answered(CGameHttp_prop_shop_list::GetSharedInstance());
  Run(0.1);
  GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar();
  ASSERT_TRUE(Shown(bar->GetBackButton()));
  TapNode(bar->GetBackButton());
  Run(0.2);
  // The tab was pushed on top of the test's scene, so going back must bring that same scene to the
  // front.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

}  // namespace gift_test
