// The killer's card with a guest logged in to zorvo-server in this process,
// through the real director: its fades read back in pixels, the buy checks
// of the gun and the offers, the gore switch, the keys, the weapon's buy
// box, purchases answered, refused and dropped, the close notification in
// the middle of one, and the UI bridge that raises the card from a kill.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/stores/CGameUI_popSign.h"
#include "screens/stores/StoreScreens.h"
#include "tests/net_requests/TestClientInfo.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"

namespace pop_sign_test {

namespace Record = ApiNames::Record;
using Card = CGameUI_popSign;

constexpr int32_t kCreditRifle = 100251;    // rank 1, sold for credits
constexpr int32_t kAssaultRifle = 100200;   // rank 6
// The gun id that the bridge test hands to ShowKillerCard. The card is expected to report
// kAssaultRifle for it, so table ids and merchandise ids are two separate number ranges and must
// not be mixed.
constexpr int32_t kAssaultRifleTableId = 10200;
constexpr int32_t kIconRifle = 100201;  // rank 1, 1500 coins, with an icon
// Written out as a number because Price() reads GetPointPrice, the price in credits, while this
// rifle is paid for in coins.
constexpr int32_t kIconRiflePrice = 1500;
constexpr int32_t kSmokeGrenades = 21002;
constexpr int32_t kCharmWithoutPicture = 100029;  // a row of the older layout
constexpr int32_t kHighRankRifle = 100255;  // rank 11: the second resource stage
constexpr int32_t kKillTextRow = 100540;    // "GAME_SIGN_TEXT_BULLSEYE"
constexpr int32_t kKillSoundRow = 100541;   // "sign_horn"
constexpr int kVipWithWaiver = 3;           // vip.txt column 7 set
constexpr int kVipWithoutWaiver = 2;

// The fixture replaces state that the whole process shares: the client info, the gore option, the
// formula constants, the card's show function and the buyer. Whatever a test changes there has to
// be put back in TearDown, or the next test starts from it.
class PopSignTest : public shell_test::GuestServerTest {
 protected:
  // A failed assertion in here or in EnterWith keeps googletest from running the test body, though
  // TearDown still runs. The price list is fetched last, after the login and the client info are
  // in place.
  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    // The texts by id of the language tables (33007).
    ASSERT_EQ(m_pSystem->System().GetTableMng()->LoadLanguageTables(ZORVO_CONTENT_DIR, 0), 1);
    InstallStoreBuyer();
    InstallKillerCard();
    // The buy box's buttons as wide as their real words.
    m_kit->texts["GAME_UI_GLOBAL_LAB_CANCEL"] = "Cancel";
    m_pKeptInfo = CGameHttpConfig::Shared().GetClientInfo();
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
    m_nKeptGore = g_GameOption.m_nGore;
    m_bKeptGoreSet = g_GameOption.m_bGoreSet;
    g_GameOption.SetGore(1);
    m_KeptConstants = g_FormulaConstants;
    // Level 8 is above ranks 1 and 6 of the ordinary rifles and below rank 11 of kHighRankRifle,
    // so a test that wants the latter on sale has to raise the level itself.
    EnterWith(5000, 8);
  }
  void TearDown() override {
    // Some tests end with the card still up, and a failed assertion can leave it up too. Since a
    // second Show leaves an existing card alone, a card left here would stand in for the next
    // test's own.
    if (Card::Current() != nullptr) Card::Current()->Close();
    ClearPopSignFlags();
    // The shared configuration holds a pointer to m_Info, a member of this fixture, so the earlier
    // pointer must be back before the fixture is destroyed.
    CGameHttpConfig::Shared().SetClientInfo(m_pKeptInfo);
    g_GameOption.m_nGore = m_nKeptGore;
    g_GameOption.m_bGoreSet = m_bKeptGoreSet;
    g_FormulaConstants = m_KeptConstants;
    SetKillerCardShowFunction(nullptr);
    GuestServerTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
  }

  // My record with the credits and level, entered, and the prices of guns
  // and props asked for.
  void EnterWith(int credits, int level) {
    // json_object_object_add replaces a key that exists already and takes over the new value,
    // while the role object from json_object_object_get is only borrowed. Nothing has to be
    // released here.
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kPoint, json_object_new_int(credits));
      json_object_object_add(role, Record::kLevel, json_object_new_int(level));
      json_object_object_add(role, Record::kGold, json_object_new_int(200000));
    });
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    // The request is a shared instance that keeps its classes between uses, so the list is emptied
    // before it is filled.
    list->ClearClasses();
    // These are the classes that Price() is asked for below: 1 for guns, 4 for the charm and 5 for
    // the smoke grenades. A test that prices another class has to add it here first, or the
    // expectation in Price() fails.
    for (int32_t merchClass : {1, 4, 5}) list->AddClass(merchClass);
    ASSERT_TRUE(list->Send());
    ASSERT_TRUE(Answered(list));
  }
  // The killer record of the gun with smoke grenades, sold for credits, in
  // every slot.
  SKillerCardInfo Killer(int32_t gun) {
    SKillerCardInfo card;
    for (int k = 0; k < SKillerCardInfo::kOfferCount; ++k) {
      card.m_anOfferIds[k] = kSmokeGrenades;
      // The price is copied into the card at this point, so Killer() can only be used after
      // EnterWith has had its price list answered.
      card.m_anOfferPrices[k] = Price(5, kSmokeGrenades);
    }
    // Tests that care only about the offers pass -1, which stands for no gun.
    card.m_nGunId = gun;
    card.m_anGunValues[0] = 2;
    card.m_anGunAttributes[5] = 30;
    card.m_anGunAttributes[6] = 90;
    return card;
  }
  static Card* Show(const SKillerCardInfo* killer, float duration = 7.0f, int preview = 0,
                    const char* sound = "sign_horn") {
    // When a card is already up this call changes nothing, and the function then returns that
    // older card. A test that wants a new one closes the old one first.
    Card::Show("https://127.0.0.1:1/none.png", "Iron Wolves", "Vanguard", 18, "Right between the eyes!", sound, killer,
               duration, preview);
    return Card::Current();
  }
  // The card's background near its bottom-left corner, clear of its widgets.
  SPixel CardPixel() {
    // The offset of 4 is multiplied by the UI scale and converted from the card's own space, so
    // the sampled point stays inside the same corner wherever the card stands and whatever the
    // window size.
    const float s = GetUIScale();
    const cocos2d::CCPoint corner = Card::Current()->convertToWorldSpace(cocos2d::CCPoint(4 * s, 4 * s));
    return Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  }
  // Without a card this is false, so a check that some text is not shown means something only
  // after the card itself has been asserted.
  static bool Shows(const std::string& text) {
    return Card::Current() != nullptr && shell_test::ShowsText(Card::Current(), text);
  }
  CGameUI_messagebox* CardBox() { return Card::Current() != nullptr ? BoxIn(Card::Current()) : nullptr; }
  int32_t Price(int32_t merchClass, int32_t merchandiseId) {
    SMSvrInfo entry;
    // An EXPECT and not an ASSERT, because googletest's ASSERT macros return without a value and
    // cannot be used in a function that returns one. After a failure the price of the default
    // entry is returned and the test goes on.
    EXPECT_TRUE(m_Requests.GetMerchInfo(&entry, merchClass, merchandiseId)) << merchandiseId;
    return entry.GetPointPrice();
  }

  CTestClientInfo m_Info;
  IGameClientInfo* m_pKeptInfo = nullptr;
  int m_nKeptGore = 0;
  int m_bKeptGoreSet = 0;
  SFormulaConstants m_KeptConstants;
};

// The green of the background, as a share of its full colour.
float Share(const SPixel& pixel) { return pixel.g / static_cast<float>(screens_test::kPanelGreen[1]); }

// The fades take 5 and 10 per cent of the duration. For 2 s the samples fall at 0.05 s, the middle
// of the 0.1 s fade in, at 1.0 s in the hold, at 1.9 s, the middle of the fade out that starts at
// 1.8 s, and at 2.1 s, when the card is gone.
TEST_F(PopSignTest, TheCardFadesInHoldsAndFadesOutOverItsDuration) {
  DrawWholeFrames();
  // The preview: 0.1 s in, 1.7 s held, 0.2 s out; nothing for sale.
  const SKillerCardInfo killer = Killer(kCreditRifle);
  ASSERT_NE(Show(&killer, 2.0f, 1), nullptr);
  EXPECT_TRUE(g_bPopSignShown);
  // The killer has a gun and offers that 5000 credits would pay for, so it is the preview argument
  // alone that takes them off sale.
  EXPECT_FALSE(Card::Current()->CanBuyWeapon());
  for (int slot = 1; slot <= Card::kItemSlots; ++slot) EXPECT_FALSE(Card::Current()->CanBuyItem(slot)) << slot;
  Run(0.05);
  // The tolerance is wide because the fade is short: one frame of a sixtieth of a second moves the
  // share by about 0.17.
  EXPECT_NEAR(Share(CardPixel()), 0.5f, 0.2f) << "half way in";
  Run(0.95);
  EXPECT_NEAR(Share(CardPixel()), 1.0f, 0.02f);
  Run(0.9);
  EXPECT_NEAR(Share(CardPixel()), 0.5f, 0.2f) << "half way out";
  Run(0.2);
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);

  // A battle card of the default 7 s: 0.35, 5.95 and 0.7 s. A second card
  // meanwhile adds nothing and leaves the first alone.
  ASSERT_NE(Show(&killer), nullptr);
  EXPECT_FLOAT_EQ(Card::Current()->GetFadeDuration(), 7.0f);
  Card* first = Card::Current();
  Run(1.0);
  EXPECT_NEAR(Share(CardPixel()), 1.0f, 0.02f);
  const size_t children = first->getParent()->getChildrenCount();
  // Had this 2 s preview replaced the first card, that card would be gone by 3 s. The later
  // samples, at 6.65 s in the middle of the fade out from 6.3 to 7.0 s and at 7.05 s, show that
  // the first card kept its own timing.
  Show(&killer, 2.0f, 1);
  EXPECT_EQ(Card::Current(), first);
  EXPECT_EQ(first->getParent()->getChildrenCount(), children);
  Run(5.65);
  EXPECT_NEAR(Share(CardPixel()), 0.5f, 0.15f);
  Run(0.4);
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);
}

// One row of the gun's buy checks. The box column is true only where the gun can be bought and
// also has an icon; an owned gun with an icon opens nothing.
struct SBuyCheck {
  const char* what;
  int32_t gun;
  int credits;  // -1: the gun's price
  int level;
  int vip;
  int installed;
  bool owned;
  bool canBuy;
  bool box;  // its row names an icon
};

TEST_F(PopSignTest, TheGunCanBeBoughtOnlyWhenEveryCheckPasses) {
  const int32_t price = Price(1, kCreditRifle);
  // A price of 0 would turn the row with one credit less into -1, which the loop reads as the
  // gun's full price.
  ASSERT_GT(price, 0);
  // The first two rows fix the limit: exactly the price is enough, one credit less is not. The
  // assault rifle is rank 6, so level 4 fails without the VIP waiver and passes with it, and the
  // last two rows differ only in the installed resource stage.
  const SBuyCheck rows[] = {
      {"affordable", kCreditRifle, -1, 8, -1, 1, false, true, false},
      {"one credit short", kCreditRifle, price - 1, 8, -1, 1, false, false, false},
      {"owned", kCreditRifle, -1, 8, -1, 1, true, false, false},
      {"level too low", kAssaultRifle, 5000, 4, kVipWithoutWaiver, 1, false, false, false},
      {"level waived", kAssaultRifle, 5000, 4, kVipWithWaiver, 1, false, true, true},
      {"owned with an icon", kAssaultRifle, 5000, 8, -1, 1, true, false, false},
      {"second stage, first installed", kHighRankRifle, 5000, 20, -1, 1, false, false, false},
      {"second stage installed", kHighRankRifle, 5000, 20, -1, 2, false, true, false},
  };
  SWebSavePlayerData* mine = Mine();
  ASSERT_NE(mine, nullptr);
  for (const SBuyCheck& row : rows) {
    SCOPED_TRACE(row.what);
    mine->m_Role.SetCredits(row.credits < 0 ? Price(1, row.gun) : row.credits);
    mine->m_Role.SetLevel(row.level);
    mine->m_Role.m_nVIPLevel = row.vip;
    // The shared configuration points at m_Info, so this write is what the card sees as the
    // installed stage.
    m_Info.level = row.installed;
    // Drops the guns of the guest's record and of the row before, so that ownership depends on
    // this row alone.
    mine->m_Guns.clear();
    if (row.owned) {
      SWebSaveGunInfo gun;
      gun.m_nMerchandiseId = row.gun;
      gun.m_nUserItemId = 9001;
      gun.m_Count.Set(1);
      mine->AddGun(gun);
    }
    const SKillerCardInfo killer = Killer(row.gun);
    Card* card = Show(&killer);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CanBuyWeapon(), row.canBuy);
    EXPECT_EQ(card->GetWeaponMerchandise(), row.gun);
    // The button of a gun that cannot be bought does nothing; one without
    // an icon only freezes the card.
    card->OnWeaponButton();
    EXPECT_EQ(CardBox() != nullptr, row.box);
    EXPECT_EQ(g_bPopSignBuyBoxOpen, row.box);
    // The box is taken away without an answer, so no purchase is started and the card is still
    // there to be closed. The next row then expects the open-box flag to be down again.
    if (CardBox() != nullptr) CardBox()->removeFromParentAndCleanup(true);
    card->Close();
    Run(0.05);
  }
}

TEST_F(PopSignTest, AnOfferAtExactlyMyCreditsCanBeBoughtAndTheSlotsFollowTheOfferCount) {
  SKillerCardInfo killer = Killer(-1);
  ASSERT_GE(killer.m_anOfferIds[0], 0) << "the shop sells props for credits";
  const int32_t offer = killer.m_anOfferIds[0];
  const int32_t price = killer.m_anOfferPrices[0];
  struct SSlots {
    int32_t ids[3];
    int credits;
    bool shown[3];
    bool canBuy[3];
  };
  const SSlots rows[] = {
      {{-1, offer, -1}, price, {false, true, false}, {false, true, false}},
      {{offer, -1, offer}, price, {true, false, true}, {true, false, true}},
      {{offer, -1, offer}, price - 1, {true, false, true}, {false, false, false}},
  };
  for (const SSlots& row : rows) {
    SCOPED_TRACE(row.credits);
    Mine()->m_Role.SetCredits(row.credits);
    for (int k = 0; k < 3; ++k) {
      killer.m_anOfferIds[k] = row.ids[k];
      // The price is filled in for empty slots as well, so what hides a slot is its id of -1 and
      // not a price of zero.
      killer.m_anOfferPrices[k] = price;
    }
    Card* card = Show(&killer);
    ASSERT_NE(card, nullptr);
    for (int k = 0; k < 3; ++k) {
      // Slots are numbered from 1 on the card and from 0 in the arrays, hence k + 1.
      EXPECT_EQ(card->GetItemMerchandise(k + 1), row.shown[k] ? offer : -1) << k;
      EXPECT_EQ(card->CanBuyItem(k + 1), row.canBuy[k]) << k;
    }
    EXPECT_TRUE(Shows(std::to_string(price)));
    card->Close();
    Run(0.05);
  }
}

TEST_F(PopSignTest, GoreOffShowsTheNeutralTextAndPlaysNothingGoreOnPlaysTheSoundOnce) {
  const SKillerCardInfo killer = Killer(kCreditRifle);
  g_GameOption.SetGore(0);
  ASSERT_NE(Show(&killer), nullptr);
  EXPECT_FALSE(Shows("Right between the eyes!"));
  // Text 33007 of the game's language ("Another one down." in English).
  char neutral[256];
  // The expected text is read from the language tables loaded in SetUp, so the test does not
  // depend on their wording. The two checks after it rule out an empty text and the placeholder,
  // which would prove nothing about the card.
  GetUIText(neutral, sizeof neutral, 33007, 1);
  EXPECT_STRNE(neutral, "");
  EXPECT_STRNE(neutral, "UnknownText");
  EXPECT_TRUE(Shows(neutral)) << neutral;
  EXPECT_TRUE(m_kit->sounds.empty());
  Card::Current()->Close();
  g_GameOption.SetGore(1);
  ASSERT_NE(Show(&killer), nullptr);
  EXPECT_TRUE(Shows("Right between the eyes!"));
  EXPECT_TRUE(Shows("Iron Wolves Vanguard"));
  EXPECT_TRUE(Shows("18"));
  ASSERT_EQ(m_kit->sounds, (std::vector<std::string>{"sign_horn.ogg"}));
  // The hash covers the file name with its extension: hashing "sign_horn.ogg" has to give what
  // GetSoundNameHash makes of the bare "sign_horn".
  EXPECT_EQ(Engine::HashName(m_kit->sounds[0].c_str()), GetSoundNameHash("sign_horn"));
}

TEST_F(PopSignTest, KeyYOpensTheWeaponBoxWhoseCancelClosesTheCard) {
  const SKillerCardInfo killer = Killer(kIconRifle);
  ASSERT_NE(Show(&killer), nullptr);
  Run(0.5);
  Press(9021);
  Run(0.1);
  CGameUI_messagebox* box = CardBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Card::kWeaponBoxTag);
  EXPECT_TRUE(g_bPopSignBuyBoxOpen);
  // The bridge reports the card as shown while its box is open. With a card that is merely up the
  // same call returns false, as the bridge test checks.
  EXPECT_TRUE(CGameUIBridge().IsKillerCardShown()) << "the revive countdown and the arena rules wait";
  // Frozen: the card stays past its duration while the box is open.
  Run(8.0);
  ASSERT_NE(Card::Current(), nullptr);
  PressBox(box, -1);
  Run(0.1);
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);
  EXPECT_FALSE(g_bPopSignBuyBoxOpen);
  EXPECT_FALSE(g_bPopSignBuying);
}

TEST_F(PopSignTest, ABoughtGunClosesTheCardWithItsToastAndKeyXBuysItemOneWithoutABox) {
  const int32_t before = Mine()->m_Role.GetCoins();
  const SKillerCardInfo killer = Killer(kIconRifle);
  ASSERT_NE(Show(&killer), nullptr);
  // At the bottom of the window, as in battle: the box still covers the
  // window and its Buy takes the tap.
  Card::Current()->setPosition(Card::Current()->getPositionX(), Card::Current()->getContentSize().height / 2);
  Card::Current()->OnWeaponButton();
  CGameUI_messagebox* box = CardBox();
  ASSERT_NE(box, nullptr);
  const cocos2d::CCPoint origin = box->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  EXPECT_NEAR(origin.x, 0.0f, 0.5f);
  EXPECT_NEAR(origin.y, 0.0f, 0.5f);
  PressBox(box, 1);
  // Both flags change as soon as Buy is pressed, before the server has answered: the box counts as
  // closed and the purchase as running.
  EXPECT_FALSE(g_bPopSignBuyBoxOpen);
  EXPECT_TRUE(g_bPopSignBuying);
  EXPECT_TRUE(CGameUIBridge().IsKillerCardBuying());
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
  EXPECT_EQ(Mine()->m_Role.GetCoins(), before - kIconRiflePrice);
  // The card closes some time after the reply, so this pumps until it is gone and does not check
  // at once.
  EXPECT_TRUE(PumpUntil([] { return Card::Current() == nullptr; })) << "closed with the purchase toast";
  EXPECT_FALSE(g_bPopSignBuying);
  EXPECT_FALSE(g_bPopSignShown);

  // Requests that follow the purchase are let finish, so the count of purchases taken below starts
  // from a quiet log.
  SettleRequests();
  const SKillerCardInfo items = Killer(-1);
  ASSERT_NE(Show(&items), nullptr);
  ASSERT_TRUE(Card::Current()->CanBuyItem(1));
  const size_t buys = LogCount("prop/buy ");
  Press(9020);
  EXPECT_EQ(CardBox(), nullptr) << "no confirmation";
  EXPECT_TRUE(g_bPopSignBuying);
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  EXPECT_EQ(LogCount("prop/buy "), buys + 1);
  EXPECT_TRUE(PumpUntil([] { return Card::Current() == nullptr; }));
  EXPECT_FALSE(g_bPopSignBuying);
}

TEST_F(PopSignTest, AnOfferWithoutAPictureIsSoldLikeAnyOther) {
  SKillerCardInfo items = Killer(-1);
  items.m_anOfferIds[0] = kCharmWithoutPicture;
  items.m_anOfferPrices[0] = Price(4, kCharmWithoutPicture);
  ASSERT_NE(Show(&items), nullptr);
  ASSERT_TRUE(Card::Current()->CanBuyItem(1));
  const size_t buys = LogCount("prop/buy ");
  Press(9020);
  EXPECT_TRUE(g_bPopSignBuying);
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  // The log shows that the purchase was really sent, and the code below that the server accepted
  // it.
  EXPECT_EQ(LogCount("prop/buy "), buys + 1);
  EXPECT_EQ(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk) << m_Server.Log();
}

TEST_F(PopSignTest, ARefusedOrDroppedPurchaseLeavesTheMatchNothingToWaitFor) {
  // My record says I hold the credits; the server's does not.
  const SKillerCardInfo items = Killer(-1);
  // Only the server's stored record is emptied. The client still believes in its 5000 credits, so
  // the card lets the purchase go out and the refusal comes from the server.
  m_pStored->Edit([](json_object* record) {
    json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kPoint, json_object_new_int(0));
  });
  ASSERT_NE(Show(&items), nullptr);
  Press(9020);
  EXPECT_TRUE(g_bPopSignBuying);
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  EXPECT_NE(CGameHttp_prop_buy::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  Run(0.1);
  EXPECT_FALSE(g_bPopSignBuying);
  ASSERT_NE(Card::Current(), nullptr) << "the card stays frozen";
  Card::Current()->Close();
  // Everything still under way is finished before the server address changes, so only the next
  // purchase meets the unreachable one.
  SettleRequests();

  // No answer at all.
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  ASSERT_NE(Show(&items), nullptr);
  Press(9010);
  // Answered() is also true for a request that ended without a reply, which is how this one ends.
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(0.1);
  EXPECT_FALSE(g_bPopSignBuying);
}

TEST_F(PopSignTest, TheCloseNotificationDuringAPurchaseClosesTheCardAndTheLateReplyTouchesNothing) {
  const SKillerCardInfo items = Killer(-1);
  ASSERT_NE(Show(&items), nullptr);
  Press(9020);
  ASSERT_TRUE(g_bPopSignBuying);
  // The notification centre calls its observers inside postNotification, so the card and its flags
  // can be checked on the next lines without running a frame. The reply to the purchase arrives
  // only later.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(
      "GAME_EVENT_UI_POP_SIGN_CLOSE");
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignShown);
  EXPECT_FALSE(g_bPopSignBuying);
  Run(0.1);
  ASSERT_TRUE(Answered(CGameHttp_prop_buy::GetSharedInstance()));
  Run(4.0);
  EXPECT_EQ(Card::Current(), nullptr);
  EXPECT_FALSE(g_bPopSignBuying);
  EXPECT_FALSE(g_bPopSignShown);
}

TEST_F(PopSignTest, TheBridgeShowsTheKillersCardWithHisKillTextSoundAndGun) {
  SPlayerInfo killer;
  std::snprintf(killer.m_szNickname, sizeof killer.m_szNickname, "%s", "Halberd");
  std::snprintf(killer.m_szTitle, sizeof killer.m_szTitle, "%s", "Red Dust");
  killer.m_nLevel = 11;
  // The killer gets my own user id, so the upgraded rifle put into my record below belongs to him
  // too.
  killer.m_uUserId = static_cast<uint64_t>(Mine()->m_Role.m_nUid);
  m_kit->texts["GAME_SIGN_TEXT_BULLSEYE"] = "Bullseye!";
  Mine()->m_Guns.clear();
  SWebSaveGunInfo gun;
  gun.m_nMerchandiseId = kAssaultRifle;
  gun.m_nUserItemId = 9002;
  gun.m_nDamageUpgrades = 3;
  Mine()->AddGun(gun);
  g_FormulaConstants.f_PlayerReviveTime = 4.0f;
  g_FormulaConstants.f_PlayerDyingTime = 1.5f;
  CGameUIBridge bridge;
  bridge.ShowKillerCard(killer, kKillTextRow, kKillSoundRow, kAssaultRifleTableId);
  ASSERT_NE(Card::Current(), nullptr);
  // The duration is the sum of the two constants set above, 4.0 s to revive and 1.5 s of dying,
  // and not the default 7 s.
  EXPECT_FLOAT_EQ(Card::Current()->GetFadeDuration(), 5.5f);
  EXPECT_TRUE(Shows("Red Dust Halberd"));
  EXPECT_TRUE(Shows("Bullseye!"));
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"sign_horn.ogg"}));
  EXPECT_EQ(Card::Current()->GetWeaponMerchandise(), kAssaultRifle) << "the gun by its merchandise";
  // False although the card is up: no buy box is open, so nothing has to wait for it.
  EXPECT_FALSE(bridge.IsKillerCardShown());
  bridge.CloseKillerCard();
  EXPECT_EQ(Card::Current(), nullptr);

  // Without the card installed nothing is shown.
  SetKillerCardShowFunction(nullptr);
  bridge.ShowKillerCard(killer, kKillTextRow, kKillSoundRow, -1);
  EXPECT_EQ(Card::Current(), nullptr);
}

}  // namespace pop_sign_test
