// The store's buyer against zorvo-server in this process, a guest logged in
// through the real requests and a layer that is parent and delegate: the
// affordability check and its boxes, the refusals that send nothing, a
// rented gun and a pack bought, deliver-now, what a tampered price or a
// dropped connection leaves, and gift records applied from fixtures.
#include <json-c/json.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/stores/CStoreBuyer.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace buyer_test {

namespace Record = ApiNames::Record;

constexpr int32_t kRifle = 100002;
constexpr int32_t kCarbine = 100100;  // rented: 259200.7 s of use
constexpr int32_t kVipRifle = 100101;
constexpr int32_t kKillText = 100023;
constexpr int32_t kKillSound = 100102;
constexpr int32_t kLicence = 100030;
constexpr int32_t kStarterBag = 100050;
constexpr int32_t kUnit = 100040;
constexpr int32_t kMedkit = 100021;
constexpr int32_t kPack = 100103;
constexpr int32_t kSight = 60001;
// Whole seconds of the carbine's 259200.7 s of use: three days of 86400 s. The fraction is left
// out because the expiry times compared with it are whole seconds.
constexpr int32_t kCarbineSeconds = 259200;

// First number of a recorded row. Numbering starts at 1, so a zeroed row cannot pass for one of
// these calls.
enum ECall { kDone = 1, kToastClosed, kDeliverClosed, kFailed };

// What a delegate was told: {call, tag, merchandise, count, expiry, user item id}.
using Calls = std::vector<std::vector<int>>;

// Serves as the parent of boxes and toasts and as the buy delegate, and writes what it is told
// into a log the test owns. It takes itself off the shared buyer both on exit and on destruction,
// because the buyer outlives it.
class CBuyerLayer : public cocos2d::CCLayer, public CBuyerDelegate {
 public:
  // The pool drops the creating reference, so after addChild the scene holds the layer. Removing
  // it from the scene and draining the pool therefore destroys it.
  static CBuyerLayer* create(Calls* calls) {
    CBuyerLayer* layer = new CBuyerLayer(calls);
    layer->init();
    layer->autorelease();
    return layer;
  }
  // Covers a layer destroyed without having left a running scene, where onExit would not have run.
  ~CBuyerLayer() override { Forget(); }
  void onExit() override {
    Forget();
    CCLayer::onExit();
  }
  void OnBuyDone(int tag, const SMSvrInfo* info, int count, int expiry, int userItemId) override {
    m_pCalls->push_back({kDone, tag, info->m_nMerchandiseId, count, expiry, userItemId});
  }
  void OnBuyToastClosed(int tag, const SMSvrInfo* info, int count, int expiry, int userItemId) override {
    m_pCalls->push_back({kToastClosed, tag, info->m_nMerchandiseId, count, expiry, userItemId});
  }
  // Count and expiry are not part of this call. Zeros fill their columns so that the row keeps the
  // six-number shape of the purchase calls.
  void OnDeliverToastClosed(int tag, const SMSvrInfo* info, int userItemId) override {
    m_pCalls->push_back({kDeliverClosed, tag, info->m_nMerchandiseId, 0, 0, userItemId});
  }
  // A failure carries no merchandise, so its row has two numbers: a failure with tag 5 is
  // {kFailed, 5}.
  void OnBuyFailed(int tag) override { m_pCalls->push_back({kFailed, tag}); }

 private:
  explicit CBuyerLayer(Calls* calls) : m_pCalls(calls) {}
  // The shared buyer can already be gone, since TearDown sets it to null, hence the check.
  void Forget() {
    if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  }
  // Borrowed, and written from callbacks, so the log has to outlive the layer.
  Calls* m_pCalls;
};

// The log lines of the game, kept.
class CLogLines : public IDebugConsole {
 public:
  // Lines are joined without a separator, so tests search for a part of the text rather than
  // compare whole lines.
  void Print(int, const char* text) override { lines += text; }
  std::string lines;
};

class BuyerTest : public shell_test::GuestServerTest {
 protected:
  // Runs the guest login first and stops if that failed fatally. m_pLayer then stays null, which
  // TearDown checks before removing it.
  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    InstallStoreBuyer();
    // The reporting hook is global and is about to point at a member of this fixture. The old one
    // is kept so that TearDown can put it back before the member dies.
    m_pKeptReporting = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_Events;
    m_pLayer = CBuyerLayer::create(&m_Calls);
    m_scene->addChild(m_pLayer);
  }
  // The layer goes first, while the shared buyer still exists, so that its onExit can take it off
  // the buyer. The buyer itself is cleared last, after the base has torn down.
  void TearDown() override {
    if (m_pLayer != nullptr) m_pLayer->removeFromParentAndCleanup(true);
    g_GameNeighbours.reporting = m_pKeptReporting;
    GuestServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
  }

  // My record with the balances, VIP level and more, entered, and the price
  // lists of the shop's classes asked for.
  void Enter(int coins, int credits, int pops, int vip = -1,
             const std::function<void(json_object*)>& more = nullptr) {
    // Adding a key that is already there replaces its value, so the balances override those of the
    // guest's record. The extra edit runs last and can change anything set here.
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kGold, json_object_new_int(coins));
      json_object_object_add(role, Record::kPoint, json_object_new_int(credits));
      json_object_object_add(role, Record::kPop, json_object_new_int(pops));
      json_object_object_add(role, Record::kVip, json_object_new_int(vip));
      json_object_object_add(role, Record::kLevel, json_object_new_int(4));
      if (more) more(record);
    });
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    // The request is shared and keeps its classes between sends. Without clearing, a test that
    // enters twice would add the same classes again.
    list->ClearClasses();
    for (int32_t merchClass : {0, 1, 2, 5, 7, 8, 9, 10, 12}) list->AddClass(merchClass);
    // A fatal assertion in a helper leaves only the helper; the test goes on and fails later at
    // its own checks.
    ASSERT_TRUE(list->Send());
    ASSERT_TRUE(Answered(list));
  }
  // Searches classes 0 to 12 and returns a copy of the first match, so a test can alter a price
  // without touching the loaded list. A missing price is a non-fatal failure and the entry is
  // returned all the same, so later checks may fail as a consequence.
  SMSvrInfo Entry(int32_t merchandiseId) {
    SMSvrInfo entry;
    for (int32_t merchClass = 0; merchClass <= 12; ++merchClass) {
      if (m_Requests.GetMerchInfo(&entry, merchClass, merchandiseId)) return entry;
    }
    ADD_FAILURE() << "no price of " << merchandiseId;
    return entry;
  }
  static CStoreBuyer* Buyer() { return CStoreBuyer::GetSharedInstance(); }
  // The entry is a local that dies on return, while the reply and the toast callbacks come later.
  // The buyer must therefore work from its own copy of the merchandise and not from this pointer.
  int32_t Buy(int32_t merchandiseId, int32_t count = 1, int32_t tag = 0, int32_t gunId = -1) {
    const SMSvrInfo entry = Entry(merchandiseId);
    return Buyer()->TryBuyMerchandise(m_pLayer, &entry, count, m_pLayer, tag, 1, gunId);
  }
  bool BuyAnswered() { return Answered(CGameHttp_prop_buy::GetSharedInstance()); }
  bool DeliverAnswered() { return Answered(CGameHttp_prop_BuyDeliver::GetSharedInstance()); }

  // The pointers belong to the layer's tree. Ask again after removing a box instead of reusing an
  // earlier list.
  std::vector<CGameUI_messagebox*> Boxes() { return shell_test::ChildrenOfKind<CGameUI_messagebox>(m_pLayer); }
  // Flattens the labels of all toasts into one list, so comparing with a single text also shows
  // that no second toast or label is there.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (CGameUI_popMessage* toast : shell_test::ChildrenOfKind<CGameUI_popMessage>(m_pLayer)) {
      for (const std::string& text : shell_test::LabelTextsUnder(toast)) texts.push_back(text);
    }
    return texts;
  }
  // Compares the balances the client holds with those in the server's stored record, which catches
  // a price applied on one side only.
  void ExpectMoneyIsStored() {
    EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
    EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(Record::kPoint));
    EXPECT_EQ(Mine()->m_Role.GetPop(), m_pStored->RoleInt(Record::kPop));
  }
  // Works out the price from the piece's effective time and today's deliveries plus one: with none
  // made yet, the first is priced as number 1. Call it before delivering, because a delivery
  // changes both inputs.
  int32_t DeliverPrice(const SWebSaveEquipBaseInfo& piece) {
    return CalcFinishNowCost(piece.m_nEffectiveTime, Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys] + 1,
                             g_FormulaConstants.n_SendMerchandiseBaseCredit,
                             g_FormulaConstants.f_SendMerchandisePowerParam);
  }
  // A rifle bought for real, its delivery pending; its user item id.
  int32_t PendingRifle() {
    // Counted before the purchase, so the wait below looks for two updates beyond those already
    // logged.
    const size_t updates = LogCount("player/update_achieve ");
    EXPECT_EQ(Buy(kRifle), CBuyer::kSent);
    EXPECT_TRUE(BuyAnswered());
    // The bought one: a new player owns a permanent rifle already.
    const int32_t bought = Buyer()->GetLastGift().m_nUserItemId;
    // Long enough for the purchase toast to close and its callback to arrive.
    Run(2.5);
    // The achievement updates (and the ones they lead to) answered too: their
    // balances land before the next edit of the record.
    EXPECT_TRUE(PumpUntil([&] { return LogCount("player/update_achieve ") >= updates + 2; }));
    // A reply can lead to another request. Each round waits until nothing is pending, then runs
    // briefly so that a follow-up can be sent and caught by the next round.
    for (int round = 0; round < 3; ++round) {
      EXPECT_TRUE(PumpUntil([] {
        for (CGameHttpBase* request : CGameHttpBase::Registered()) {
          if (request->IsPending()) return false;
        }
        return true;
      }));
      Run(0.1);
    }
    SettleToasts();  // the achievement pop after the purchase toast
    // The purchase made here leaves its own calls and events. Clearing them lets the caller
    // compare the whole call log with just what it does next.
    m_Calls.clear();
    m_Events.m_Lines.clear();
    // Looked up by user item id, since the player may hold two rifles of this merchandise. A
    // missing or different gun gives -1, which callers notice at their own lookup.
    const SWebSaveGunInfo* rifle = Mine()->FindGun(bought);
    return rifle != nullptr && rifle->m_nMerchandiseId == kRifle ? bought : -1;
  }
  // Matches a whole line, name and value together, and not a part of one.
  bool HasEvent(const std::string& line) const {
    return std::find(m_Events.m_Lines.begin(), m_Events.m_Lines.end(), line) != m_Events.m_Lines.end();
  }

  Calls m_Calls;
  CBuyerLayer* m_pLayer = nullptr;
  CEventLog m_Events;
  IGameReporting* m_pKeptReporting = nullptr;
};

// One call of the check. The amounts are prices of a single unit, to be multiplied by the count,
// and not balances; the balances come from the record entered at the start of the test.
struct SAfford {
  int payType;
  int count;
  int coins;
  int credits;
  int pops;
  int showBox;
  int result;
  const char* box;  // null: none
};

TEST_F(BuyerTest, AffordabilityAndItsBoxes) {
  // The rows sit on the edges of these balances: a price of 100 coins passes and 101 is refused,
  // and likewise 50 and 51 credits.
  Enter(100, 50, 10);
  // Results are 0 for affordable, -1 for credits, -2 for coins and -3 for pops. Pay type 5 needs
  // both credits and pops and looks at pops first: 51 credits with 11 pops gives -3, with 10 pops
  // -1. A shortage of pops opens no box even when one is asked for. Types 0 and 6 charge nothing,
  // so 999 of everything passes.
  const SAfford rows[] = {
      {1, 1, 100, 0, 0, 1, 0, nullptr},
      {1, 1, 101, 0, 0, 1, -2, "GAME_UI_ITEM_REPLY_FAILED_COINS"},
      {1, 1, 101, 0, 0, 0, -2, nullptr},
      {2, 1, 0, 51, 0, 1, -1, "GAME_UI_ITEM_REPLY_FAILED_CREDITS"},
      {2, 1, 0, 50, 0, 1, 0, nullptr},
      {4, 1, 100, 0, 11, 1, -3, nullptr},
      {5, 1, 0, 51, 11, 1, -3, nullptr},
      {5, 1, 0, 51, 10, 1, -1, "GAME_UI_ITEM_REPLY_FAILED_CREDITS"},
      {0, 1, 999, 999, 999, 1, 0, nullptr},
      {6, 1, 999, 999, 999, 1, 0, nullptr},
      // 2^32 coins: wraps to 0 in 32 bits.
      {1, 1048576, 4096, 0, 0, 0, -2, nullptr},
  };
  for (const SAfford& row : rows) {
    SCOPED_TRACE(testing::Message() << "pay " << row.payType << " coins " << row.coins << " credits " << row.credits);
    EXPECT_EQ(CBuyer::CheckCanAfford(row.payType, row.count, row.coins, row.credits, row.pops, m_pLayer, row.showBox),
              row.result);
    const std::vector<CGameUI_messagebox*> boxes = Boxes();
    // Fatal, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), row.box != nullptr ? 1u : 0u);
    if (row.box != nullptr) {
      EXPECT_STREQ(boxes[0]->GetTextLabel()->getString(), row.box);
      EXPECT_STREQ(boxes[0]->GetTitleLabel()->getString(), "GAME_MSG_TITLE_ARE_YOU_SURE");
      EXPECT_EQ(boxes[0]->GetTag(), row.payType);
      // Taken away so that the next row counts only its own box.
      boxes[0]->removeFromParentAndCleanup(true);
    }
  }
  // A null merchandise is refused with a code of its own before anything is read from it.
  EXPECT_EQ(Buyer()->TryBuyMerchandise(m_pLayer, nullptr, 1, m_pLayer, 0, 1, -1), CBuyer::kNotAvailable);
}

TEST_F(BuyerTest, RefusalsSendNothing) {
  // The balances are large and VIP is 0, so the refusals expected below come from what is held,
  // the VIP level or the unit limit, and not from money.
  Enter(100000, 5000, 500, 0, [](json_object* record) {
    // Adds one held item to a list of the record. The array takes over the reference to the entry,
    // so nothing is released here.
    auto add = [record](const char* list, int32_t rid) {
      json_object* entry = json_object_new_object();
      json_object_object_add(entry, Record::kRid, json_object_new_int(rid));
      // Gives each item its own id from the last two digits: 100023 becomes 923, 100102 becomes
      // 902 and 100030 becomes 930.
      json_object_object_add(entry, Record::kUpid, json_object_new_int(900 + rid % 100));
      json_object_array_add(json_object_object_get(record, list), entry);
    };
    add(Record::kSpecialTextList, kKillText);
    add(Record::kSpecialSoundList, kKillSound);
    add(Record::kLicenceList, kLicence);
    // As many units building as a player without VIP may hold.
    json_object* unit = json_object_new_object();
    json_object_object_add(unit, Record::kRid, json_object_new_int(kUnit));
    json_object_object_add(unit, Record::kBuilding, json_object_new_int(200));
    // Started now: none has been finished by the time I enter.
    json_object_object_add(unit, Record::kBuildStart, json_object_new_int64(std::time(nullptr)));
    json_object_object_add(unit, Record::kUnitsReady, json_object_new_int(0));
    json_object_object_add(unit, Record::kBuildProgress, json_object_new_double(0.0));
    json_object_array_add(json_object_object_get(record, Record::kUavList), unit);
  });
  // Taken after entering, so any later difference is a purchase request.
  const size_t sends = LogCount("prop/buy ");
  // Bags are not on sale: a second one of the bag I hold.
  SMSvrInfo bag;
  // Filled by hand, because looking the bag up with Entry would report a missing price as a
  // failure.
  bag.m_nServerId = bag.m_nMerchandiseId = kStarterBag;
  EXPECT_EQ(Buyer()->TryBuyMerchandise(m_pLayer, &bag, 1, m_pLayer, 7, 1, -1), CBuyer::kHeldOrVIP);
  const struct {
    int32_t merchandiseId;
    int32_t count;
    int32_t result;
  } rows[] = {{kKillText, 1, CBuyer::kHeldOrVIP}, {kKillSound, 1, CBuyer::kHeldOrVIP},
              {kLicence, 1, CBuyer::kHeldOrVIP},  {kVipRifle, 1, CBuyer::kHeldOrVIP},
              {kUnit, 1, CBuyer::kLimitReached}};
  for (const auto& row : rows) EXPECT_EQ(Buy(row.merchandiseId, row.count, 7), row.result) << row.merchandiseId;
  // Count 0: refused, but what the call gave is kept.
  EXPECT_EQ(Buy(kMedkit, 0, 9), CBuyer::kNotAvailable);
  // The request fields are set before the count is refused. Tag 9 differs from the 7 of the
  // earlier refusals, which proves the values come from this last call.
  EXPECT_EQ(Buyer()->GetBuyMerchandise().m_nMerchandiseId, kMedkit);
  EXPECT_EQ(Buyer()->GetBuyTag(), 9);
  EXPECT_EQ(Buyer()->GetBuyDelegate(), m_pLayer);
  // Gives a request sent by mistake time to reach the log before the count is compared.
  Run(0.1);
  EXPECT_EQ(LogCount("prop/buy "), sends);
  EXPECT_TRUE(m_Calls.empty());
  EXPECT_TRUE(Boxes().empty());
  // VIP 1 may buy what column 23 keeps for VIP players.
  Enter(100000, 5000, 500, 1);
  ASSERT_EQ(Buy(kVipRifle), CBuyer::kSent);
  ASSERT_TRUE(BuyAnswered());
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  // The base count is from before the second login, so exactly one more also confirms that the
  // refusals above sent nothing.
  EXPECT_EQ(LogCount("prop/buy "), sends + 1);
  EXPECT_NE(Mine()->FindGunByMerchandise(kVipRifle), nullptr);
}

TEST_F(BuyerTest, RentedGunBoughtToastedAndReported) {
  Enter(5000, 0, 0);
  // The server sets the expiry at a moment the test cannot know. Times read before and after the
  // reply bracket it, so the expiry must lie between the two plus 259200 s.
  const int64_t before = RecordServerTime();
  ASSERT_EQ(Buy(kCarbine, 1, 4), CBuyer::kSent);
  EXPECT_TRUE(IsHttpWaitingShown());
  ASSERT_TRUE(BuyAnswered());
  const int64_t after = RecordServerTime();
  EXPECT_FALSE(IsHttpWaitingShown());
  ExpectMoneyIsStored();
  // 5000 coins less the carbine's price of 500.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 4500);
  const SSvrGiftInfo& gift = Buyer()->GetLastGift();
  const SWebSaveGunInfo* gun = Mine()->FindGun(gift.m_nUserItemId);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->m_nMerchandiseId, kCarbine);
  EXPECT_GE(gun->m_nExpiryTime, before + kCarbineSeconds);
  EXPECT_LE(gun->m_nExpiryTime, after + kCarbineSeconds);
  EXPECT_EQ(gun->m_nExpiryTime, gift.m_nExpiryTime);
  ASSERT_EQ(m_Calls.size(), 1u);
  // At the reply the delegate hears of the purchase once, with the expiry and id of the gift
  // record; the toast is still showing.
  EXPECT_EQ(m_Calls[0], (std::vector<int>{kDone, 4, kCarbine, 1, gift.m_nExpiryTime, gift.m_nUserItemId}));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"GAME_UI_ITEM_REPLY_DONE"});
  EXPECT_TRUE(HasEvent("action_expend_coins|100100"));
  // Outlasts the toast. Its closing makes the second call, with the same values as the first.
  Run(2.5);
  ASSERT_EQ(m_Calls.size(), 2u);
  EXPECT_EQ(m_Calls[1], (std::vector<int>{kToastClosed, 4, kCarbine, 1, gift.m_nExpiryTime, gift.m_nUserItemId}));
  // The buyer lets go of its delegate once the last callback of the purchase has been made.
  EXPECT_EQ(Buyer()->GetBuyDelegate(), nullptr);
  EXPECT_TRUE(PumpUntil([this] { return LogCount("player/update_achieve ") >= 2; }));
}

TEST_F(BuyerTest, PackToastedAndItsGoodsGiven) {
  // Only credits are given, so any coins or pops found later must come from the pack. It costs 40
  // of the 100 credits, which leaves 60.
  Enter(0, 100, 0);
  const int64_t exp = Mine()->m_Role.GetExp();
  ASSERT_EQ(Buy(kPack), CBuyer::kSent);
  ASSERT_TRUE(BuyAnswered());
  // A pack has a toast text of its own, different from that of a single item.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"GAME_UI_ITEM_REPLY_DONE_GROUP"});
  EXPECT_NE(Mine()->FindGunByMerchandise(kRifle), nullptr);
  // The rifle, then the pack's coins, pops and experience.
  ASSERT_EQ(Buyer()->GetLastGift().m_SubGifts.size(), 4u);
  EXPECT_EQ(Buyer()->GetLastGift().m_SubGifts[0].m_nMerchandiseId, kRifle);
  ExpectMoneyIsStored();
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 500);
  EXPECT_EQ(Mine()->m_Role.GetPop(), 30);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 60);
  EXPECT_EQ(Mine()->m_Role.GetExp(), exp + 200);
  EXPECT_EQ(m_pStored->RoleInt(Record::kExp), exp + 200);
}

TEST_F(BuyerTest, DeliverNowWithCreditsExactlyAtThePrice) {
  Enter(5000, 0, 0);
  const int32_t rifle = PendingRifle();
  const SWebSaveGunInfo* pending = Mine()->FindGun(rifle);
  ASSERT_NE(pending, nullptr);
  // An effective time in the future is what makes the delivery pending; once delivered it is 0.
  ASSERT_GT(pending->m_nEffectiveTime, RecordServerTime());
  const int32_t price = DeliverPrice(*pending);
  const SMSvrInfo entry = Entry(kRifle);
  // One credit short: the box, whatever the caller wants.
  ASSERT_EQ(Buyer()->TryBuyDeliver(m_pLayer, &entry, price + 1, rifle, m_pLayer, 3), CBuyer::kCreditsShort);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_STREQ(Boxes()[0]->GetTextLabel()->getString(), "GAME_UI_ITEM_REPLY_FAILED_CREDITS");
  Boxes()[0]->removeFromParentAndCleanup(true);
  // Sets the credits to exactly the price. The check must accept equality, and the balance must
  // end at 0.
  EnterEdited([price](json_object* record) {
    json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kPoint,
                           json_object_new_int(price));
  });
  const size_t confirms = LogCount("player/confirm_notice ");
  ASSERT_EQ(Buyer()->TryBuyDeliver(m_pLayer, &entry, price, rifle, m_pLayer, 3), CBuyer::kSent);
  // Sending alone reports nothing; the events are expected only after the server has answered.
  EXPECT_TRUE(m_Events.m_Lines.empty());
  ASSERT_TRUE(DeliverAnswered());
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);
  ExpectMoneyIsStored();
  EXPECT_EQ(Mine()->FindGun(rifle)->m_nEffectiveTime, 0);
  // The counter that DeliverPrice reads has moved from 0 to 1, so the next delivery would be
  // priced as number 2.
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys], 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"GAME_UI_ITEM_DELIVER_IMM_DONE"});
  // Compared letter for letter, spelling included, so the reported text and this string have to
  // change together.
  EXPECT_TRUE(HasEvent("action_expend_credits|Deyliver(100002)=" + std::to_string(price)));
  EXPECT_TRUE(HasEvent("action_deliver|100002"));
  // Unlike a purchase, a delivery makes no call at the reply. The delegate hears of it when the
  // toast closes.
  EXPECT_TRUE(m_Calls.empty());
  Run(2.5);
  EXPECT_EQ(m_Calls, (Calls{{kDeliverClosed, 3, kRifle, 0, 0, rifle}}));
  EXPECT_TRUE(PumpUntil([&] { return LogCount("player/confirm_notice ") > confirms; }));
}

TEST_F(BuyerTest, TamperedPricesChargeAndDeliverNothing) {
  Enter(100, 0, 0);
  SMSvrInfo entry = Entry(kCarbine);
  ASSERT_EQ(entry.GetGoldPrice(), 500);
  // The client checks the price it is given, and 1 is within 100 coins, so the request goes out.
  // The server charges by its own price of 500 and answers that coins are short.
  entry.m_nGoldPrice = 1;
  // The whole stored record is kept as text, so a change to any field would show, not just one to
  // the balances.
  const std::string stored = m_pStored->Body();
  ASSERT_EQ(Buyer()->TryBuyMerchandise(m_pLayer, &entry, 1, m_pLayer, 5, 1, -1), CBuyer::kSent);
  ASSERT_TRUE(BuyAnswered());
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeCoinsShort);
  ASSERT_EQ(Boxes().size(), 1u);
  char text[1024] = {0};
  // The box shows the text for the server's reply code, so the expected text is looked up by the
  // same code.
  GetUITextById(text, sizeof(text), ApiNames::kCodeCoinsShort);
  EXPECT_STREQ(Boxes()[0]->GetTextLabel()->getString(), text);
  EXPECT_STREQ(Boxes()[0]->GetTitleLabel()->getString(), "GAMEHTTP_COMMON_SYS_ERR");
  EXPECT_EQ(m_Calls, (Calls{{kFailed, 5}}));
  EXPECT_EQ(m_pStored->Body(), stored);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 100);
  EXPECT_EQ(Mine()->FindGunByMerchandise(kCarbine), nullptr);

  // A deliver-now offering a credit less than the server's price.
  Enter(5000, 500, 0);
  // This also clears the call log, so the failure with tag 5 from the first half does not appear
  // in the comparison below.
  const int32_t rifle = PendingRifle();
  const int32_t price = DeliverPrice(*Mine()->FindGun(rifle));
  const SMSvrInfo rifleEntry = Entry(kRifle);
  // With 500 credits at hand the client lets the lower price through. The server compares it with
  // its own and refuses, and the rifle stays pending at no cost.
  ASSERT_EQ(Buyer()->TryBuyDeliver(m_pLayer, &rifleEntry, price - 1, rifle, m_pLayer, 6), CBuyer::kSent);
  ASSERT_TRUE(DeliverAnswered());
  EXPECT_EQ(CGameHttp_prop_BuyDeliver::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
  EXPECT_EQ(m_Calls, (Calls{{kFailed, 6}}));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 500);
  EXPECT_GT(Mine()->FindGun(rifle)->m_nEffectiveTime, RecordServerTime());
  EXPECT_FALSE(HasEvent("action_deliver|100002"));
}

TEST_F(BuyerTest, DroppedBuyFailsAndTheNextDeliverReachesItsOwnHandler) {
  Enter(5000, 500, 30);
  const int32_t rifle = PendingRifle();
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  // Points the next request at a zone that cannot be reached. The real address is put back as soon
  // as that request has ended, so that the delivery below reaches the server.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  ASSERT_EQ(Buy(kMedkit, 1, 8), CBuyer::kSent);
  ASSERT_TRUE(BuyAnswered());
  g_AccountInfo.m_strGameServerUrl = zone;
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_EQ(m_Calls, (Calls{{kFailed, 8}}));
  m_Calls.clear();
  // Read after the failed purchase. If the delivery's reply were handled as the medkit's, these
  // balances would move or the callback would carry tag 8 instead of 2.
  const int coins = Mine()->m_Role.GetCoins();
  const int pops = Mine()->m_Role.GetPop();
  const SMSvrInfo entry = Entry(kRifle);
  ASSERT_EQ(Buyer()->TryBuyDeliver(m_pLayer, &entry, DeliverPrice(*Mine()->FindGun(rifle)), rifle, m_pLayer, 2),
            CBuyer::kSent);
  ASSERT_TRUE(DeliverAnswered());
  Run(2.5);
  EXPECT_EQ(m_Calls, (Calls{{kDeliverClosed, 2, kRifle, 0, 0, rifle}}));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  EXPECT_EQ(Mine()->m_Role.GetPop(), pops);
  EXPECT_EQ(Mine()->FindGun(rifle)->m_nEffectiveTime, 0);
}

TEST_F(BuyerTest, DelegateGoneBeforeTheReplyIsNeverCalled) {
  Enter(5000, 0, 0);
  // A separate log declared before the layer, so it is still there to be checked after the layer
  // has been destroyed.
  Calls gone;
  CBuyerLayer* layer = CBuyerLayer::create(&gone);
  m_scene->addChild(layer);
  const SMSvrInfo entry = Entry(kMedkit);
  ASSERT_EQ(Buyer()->TryBuyMerchandise(layer, &entry, 1, layer, 0, 1, -1), CBuyer::kSent);
  layer->removeFromParentAndCleanup(true);
  // Drops the remaining pooled references, so the layer is really destroyed before the reply comes
  // and a kept pointer to it would dangle.
  DrainPool();
  ASSERT_TRUE(BuyAnswered());
  Run(2.5);
  EXPECT_TRUE(gone.empty());
  // Only the callbacks are lost. The purchase itself goes through and the medkit is paid for.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 5000 - Entry(kMedkit).GetGoldPrice());
}

// Gift records as replies carry them, applied to my record.
class GiftRecordTest : public BuyerTest {
 protected:
  // Takes the path of a reply: parsed text becomes a dictionary, which is then applied to the
  // player's record. Totals and experience may be null when a test does not need them. The
  // dictionary comes with a reference that has to be released here.
  static void Apply(const std::string& json, SCurrencyInfo* totals = nullptr, int* experience = nullptr) {
    CWireReader::JsonPtr parsed = CWireReader::Parse(json);
    ASSERT_TRUE(parsed) << json;
    cocos2d::CCDictionary* gift = CGameHttpBase::ToCCDictionary(parsed.get());
    FillSvrGiftInfoToLocalPlayerSave(nullptr, nullptr, nullptr, nullptr, totals, experience, gift, 1,
                                     kGiftRecordDepth);
    gift->release();
  }
  // Reads a record into a plain structure without naming the player's record, for checks on the
  // parsed fields alone.
  static SSvrGiftInfo Fill(const std::string& json) {
    CWireReader::JsonPtr parsed = CWireReader::Parse(json);
    cocos2d::CCDictionary* gift = CGameHttpBase::ToCCDictionary(parsed.get());
    SSvrGiftInfo info;
    EXPECT_EQ(FillSvrGiftInfo(&info, gift, 1, kGiftRecordDepth), 0);
    gift->release();
    return info;
  }
};

TEST_F(GiftRecordTest, CurrenciesCountedOnceAndBadMembersSkipped) {
  Enter(100, 10, 5);
  CLogLines log;
  IDebugConsole* kept = IDebugConsole::Get();
  // The console is global and the log is a local, so the old console goes back right after Apply.
  // A fatal failure inside Apply returns only from Apply, so that line is still reached.
  IDebugConsole::Install(&log);
  SCurrencyInfo totals;
  int experience = 0;
  const int64_t exp = Mine()->m_Role.GetExp();
  // Types 0, 1 and 3 give coins, pops and experience; type 2 is merchandise. The list inside
  // 100060 is one level too deep, so its 9999 coins must not be given. The bare text and type 7
  // are logged and skipped while their neighbours still count.
  Apply(R"({"gift_type":"2","res_id":"100103","sub_gift_info_list":[
      {"gift_type":"0","cnt":"500"},{"gift_type":"1","cnt":"30"},{"gift_type":"3","cnt":"200"},
      {"gift_type":"2","res_id":"100060","sub_gift_info_list":[{"gift_type":"0","cnt":"9999"}]},
      "not a record",{"gift_type":"7","cnt":"5","res_id":"42"}]})",
        &totals, &experience);
  IDebugConsole::Install(kept);
  // 100 coins held plus 500 given once. The totals below hold only what was received, so they show
  // 500 and not 600.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 600);
  EXPECT_EQ(Mine()->m_Role.GetPop(), 35);
  EXPECT_EQ(Mine()->m_Role.GetExp(), exp + 200);
  EXPECT_EQ(totals.m_Coins.Get(), 500);
  EXPECT_EQ(totals.m_Pop.Get(), 30);
  EXPECT_EQ(experience, 200);
  EXPECT_NE(log.lines.find("cannot take more sub levels ! nMerchID = 100060"), std::string::npos) << log.lines;
  EXPECT_NE(log.lines.find("invalid dict in sub_gift_info_list! nMerchID = 100103"), std::string::npos);
  EXPECT_NE(log.lines.find("invalid type=7 ! nMerchID = 42"), std::string::npos);
}

TEST_F(GiftRecordTest, PartEndsItsDaysLaterAndTextsAreCut) {
  // User item id of the gun. It has to match parent_upid in the records below, which names the gun
  // the part goes onto.
  constexpr int32_t kGun = 501;
  Enter(0, 0, 0, -1, [](json_object* record) {
    json_object* gun = json_object_new_object();
    json_object_object_add(gun, Record::kUpid, json_object_new_int(kGun));
    json_object_object_add(gun, Record::kRid, json_object_new_int(kRifle));
    json_object_object_add(gun, Record::kDurability, json_object_new_int(100));
    json_object_array_add(json_object_object_get(record, Record::kGunList), gun);
  });
  // Lower bound for the expiry; the time read again after the gift is the upper bound.
  const int64_t now = RecordServerTime();
  Apply(R"({"gift_type":"2","res_id":"60001","cnt":"2","parent_upid":"501"})");
  const SWebSaveEquipBaseInfo* part = Mine()->FindGun(kGun)->FindPart(kSight);
  ASSERT_NE(part, nullptr);
  // Units per count (column 13: 7) times the count, in days.
  const int64_t days = 7 * 2 * 86400;
  EXPECT_GE(part->m_nExpiryTime, now + days);
  EXPECT_LE(part->m_nExpiryTime, RecordServerTime() + days);
  // Copied as a number, because the next gift changes the part's expiry.
  const int32_t first = part->m_nExpiryTime;
  Apply(R"({"gift_type":"2","res_id":"60001","cnt":"1","parent_upid":"501"})");
  // A further gift of one count adds 7 days, 604800 s, to the expiry already reached and does not
  // start again from now.
  EXPECT_EQ(Mine()->FindGun(kGun)->FindPart(kSight)->m_nExpiryTime, first + 7 * 86400);
  // Two records were applied with counts of 2 and 1. The progress is 2, so it follows the records
  // and not the sum of 3.
  EXPECT_EQ(Mine()->m_Achievements.GetAchievementProgress(37), 2);

  std::string desc;
  while (desc.size() < 2000) desc += "\xe6\xad\xa6";  // three bytes a character
  const SSvrGiftInfo info = Fill(R"({"gift_type":"0","cnt":"1","gift_desc":")" + desc + R"("})");
  // The text built above has 667 characters, 2001 bytes. A length that is a multiple of three
  // shows that the cut fell between characters, and the last check that the kept part is the
  // unchanged beginning.
  EXPECT_LE(info.m_Desc.size(), SSvrGiftInfo::kMaxTextBytes);
  EXPECT_EQ(info.m_Desc.size() % 3, 0u);
  EXPECT_EQ(info.m_Desc, desc.substr(0, info.m_Desc.size()));
}

}  // namespace buyer_test
