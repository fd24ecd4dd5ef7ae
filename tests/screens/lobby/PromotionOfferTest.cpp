// The campaign lobby's promoter with a guest logged in to zorvo-server in
// this process: the server's promotion in my stored record, the lobby on the
// real director, the boxes answered by real taps; the merchandise's prices
// come from the server's shop list and the deal is priced and stored by the
// server, whose balance the player bar then shows.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net_requests/CStoredRecord.h"
#include "net_requests/GameServerBed.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/lobby/campaign/CCampaignPromotion.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "tests/screens/support/GuestServerTest.h"

namespace promotion_offer_test {

namespace Record = ApiNames::Record;

// The server template's promotion: the shotgun, 1200 coins, at 70 per cent.
constexpr int32_t kPromoted = 100003;
constexpr int32_t kListCoins = 1200;
// 1200 at 70 per cent is exactly 840, so the coin deal involves no rounding; the vest below covers
// that.
constexpr int32_t kDealCoins = 840;
constexpr int64_t kMyCoins = 5000;
// A template of the test's own promotes the field vest: 99 credits, at 70 per cent.
constexpr int32_t kPromotedVest = 100907;
constexpr int32_t kListCredits = 99;
// 99 at 70 per cent is 69.3, which rounds up to 70. Rounding down or to the nearest unit would
// give 69, so this figure pins the direction of the rounding.
constexpr int32_t kDealCredits = 70;
constexpr int64_t kMyCredits = 500;
// Compared exactly with a pixel read back from the drawn frame, so it has to change together with
// the middle of merch_field_vest.png.
const unsigned char kVestAmber[3] = {222, 160, 24};

// Every label text under the node.
void CollectTexts(cocos2d::CCNode* node, std::vector<std::string>* texts) {
  // The null check lets callers pass a node they have just looked up. The walk goes depth first
  // through the whole subtree and ignores visibility, so the text of a hidden label is collected
  // too.
  if (node == nullptr) return;
  if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node)) texts->push_back(label->getString());
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(node->getChildren(), child) CollectTexts(static_cast<cocos2d::CCNode*>(child), texts);
}

// The whole label has to match, not a part of it: "was 1200" is found only when one label holds
// exactly that text.
bool HasText(cocos2d::CCNode* node, const std::string& text) {
  std::vector<std::string> texts;
  CollectTexts(node, &texts);
  for (const std::string& shown : texts) {
    if (shown == text) return true;
  }
  return false;
}

class PromotionOfferTest : public shell_test::GuestServerTest {
 protected:
  // These are set in the constructor because GuestServerTest::SetUp runs after it and before
  // anything SetUp below could assign.
  PromotionOfferTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-promotion-1";
  }

  void SetUp() override {
    // The base goes first: m_kit and m_pSystem are used straight after it.
    GuestServerTest::SetUp();
    // The text keeps its %d, so the number drawn ends up in the box's text and a test can read it
    // back: a draw of 2 shows GAME_PROMOTION_STEVE_RANDOM_SAY_2.
    m_kit->texts["GAME_PROMOTION_STEVE_RANDOM_SAY_INDEX"] = "GAME_PROMOTION_STEVE_RANDOM_SAY_%d";
    m_kit->texts["GAME_PROMOTION_STEVE_COLLECT_M_QUOTTATION"] = "was";
    m_kit->texts["GAME_PROMOTION_STEVE_COLLECT_P_QUOTTATION"] = "now";
    // Button captions of a size the buttons hold, as the language tables give them.
    m_kit->texts["GAME_UI_PROMOTE_CANCLE"] = "Look again";
    m_kit->texts["GAMEUI_SHELL_UCENTER_BTN_RETURN"] = "Back";
    m_pSystem->System().SetGameMode(CGameSystem::kModeCampaign);
    // The shared instance outlives a test. It is cleared here and again in TearDown, so a shop
    // list answered in one test does not change which classes the next one asks for.
    CMSvrInfoMng::GetSharedInstance()->Clear();
    CLobbyMenuNeighbours::Install();
    PrepareCampaignLobby();
  }
  void TearDown() override {
    GuestServerTest::TearDown();
    // The neighbours, the promotion and the random source are process-wide, so they are taken out
    // by hand. The source matters most: a test's lambda may refer to that test's locals, which are
    // gone by the time another test runs.
    SetMenuNeighbours(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetPromotion(nullptr);
    CCampaignPromotion::Shared()->SetRandomSource(nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }

  // My stored record holds the server's promotion of the item and my coins; entered.
  void EnterPromoted(int first, int32_t promoted = kPromoted) {
    EnterEdited([&](json_object* record) {
      json_object* offer = json_object_new_object();
      json_object_object_add(offer, Record::kResId, json_object_new_int(promoted));
      // The percentage is what the player pays, not what is taken off: 70 turns 1200 coins into
      // 840.
      json_object_object_add(offer, Record::kDiscount, json_object_new_int(70));
      json_object_object_add(offer, Record::kFirst, json_object_new_int(first));
      // json-c hands the ownership of offer to the record here, so it must not be released
      // separately.
      json_object_object_add(record, Record::kPromoteInfo, offer);
      CStoredRecord::SetRole(record, Record::kGold, kMyCoins);
      // Both balances are filled, so a deal in one currency can be shown to leave the other
      // untouched.
      CStoredRecord::SetRole(record, Record::kPoint, kMyCredits);
    });
  }

  // The lobby as the running scene; its promoter speaks on entering.
  CGameUI_Scene_Lobby_Campaign* ShowLobby() { return ShowCampaignLobby(); }
  // The lobby's open box of the tag, or null.
  static CGameUI_messagebox* LobbyBox(CGameUI_Scene_Lobby_Campaign* lobby, int tag) {
    CGameUI_messagebox* box = BoxIn(lobby);
    // A box with another tag counts as no box at all, so a test that gets a box back also knows
    // which step of the conversation it is in.
    return box != nullptr && box->GetTag() == tag ? box : nullptr;
  }
  // The promoter's box closed by a tap, the shop list answered, then the offer.
  CGameUI_messagebox* OpenOffer(CGameUI_Scene_Lobby_Campaign* lobby) {
    CGameUI_messagebox* say = LobbyBox(lobby, CCampaignPromotion::kSayBoxTag);
    // ASSERT_NE works only in functions returning void, so the failure is noted with EXPECT_NE and
    // the null is returned by hand. Callers have to check the result before using it.
    EXPECT_NE(say, nullptr);
    if (say == nullptr) return nullptr;
    // The prices have to be in before the tap: the offer that follows the promoter's box shows the
    // list price and the deal price.
    EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
    Tap(m_wide / 2.0f, m_high / 2.0f);
    Run(0.1);
    return LobbyBox(lobby, CCampaignPromotion::kOfferBoxTag);
  }
};

// The exact product decides the result. 10 at 70 per cent is 7 and stays 7, while 1 at 1 per cent
// is 0.01 and becomes 1. 2000000000 times 99 is 198000000000, far beyond 32 bits, so the
// multiplication needs a wider type even though the result, 1980000000, fits again.
TEST(PromotionPriceTest, RoundsUpInWholeUnitsWithoutOverflow) {
  const struct {
    int32_t price;
    int32_t percent;
    int32_t deal;
  } cases[] = {{99, 70, 70},  {10, 70, 7},        {1200, 70, 840}, {1, 1, 1},
               {0, 70, 0},    {2000000000, 100, 2000000000},       {2000000000, 99, 1980000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(GLI_GetPromotionPrice(c.price, c.percent), c.deal) << c.price << " at " << c.percent;
  }
}

TEST(PromotionRecordTest, MyRecordTakesOnlyAPromotionItCanPrice) {
  // Numbers may arrive as JSON numbers or as strings of digits. A discount of 100 is still taken,
  // while 0 and 250 are refused, as is an item id that is 0, absent or not a number. A refused
  // offer leaves all three fields at zero, even where the reply carried a first of 1.
  const struct {
    const char* offer;
    int32_t resId;
    int32_t discount;
    int32_t first;
  } cases[] = {{R"({"res_id": 100003, "discount": 70, "first": 1})", 100003, 70, 1},
               {R"({"res_id": "100004", "discount": "100", "first": "0"})", 100004, 100, 0},
               {R"({"res_id": 0, "discount": 70, "first": 1})", 0, 0, 0},
               {R"({"res_id": 100003, "discount": 0})", 0, 0, 0},
               {R"({"res_id": 100003, "discount": 250})", 0, 0, 0},
               {R"({"res_id": "x", "discount": 70})", 0, 0, 0},
               {R"({"discount": 70, "first": 1})", 0, 0, 0}};
  for (const auto& c : cases) {
    SWebSavePlayerData mine;
    // The record starts with a different deal, so zeros afterwards prove that a refused offer
    // wipes the old one instead of leaving it in place.
    mine.SetPromotedDeal(100009, 50, 1);
    const std::string reply = std::string(R"({"promote_info": )") + c.offer + "}";
    CWireReader::JsonPtr parsed = CWireReader::Parse(reply);
    ASSERT_TRUE(parsed) << reply;
    cocos2d::CCDictionary* object = CGameHttpBase::ToCCDictionary(parsed.get());
    CPlayerRecordReader::Read(object, &mine);
    // The dictionary belongs to the caller and is released once the reader is done with it; the
    // parsed JSON frees itself through its JsonPtr.
    if (object != nullptr) object->release();
    EXPECT_EQ(mine.GetPromotedDeal().m_nMerchandiseId, c.resId) << c.offer;
    EXPECT_EQ(mine.GetPromotedDeal().m_nDiscount, c.discount) << c.offer;
    EXPECT_EQ(mine.GetPromotedDeal().m_nFirst, c.first) << c.offer;
  }
}

TEST_F(PromotionOfferTest, TheFirstPromotionSpeaksThenOffersAndTheServerSellsAtTheDealPrice) {
  EnterPromoted(1);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* say = LobbyBox(lobby, CCampaignPromotion::kSayBoxTag);
  ASSERT_NE(say, nullptr);
  EXPECT_STREQ(say->GetTextLabel()->getString(), "GAME_PROMOTION_STEVE_SAY");
  ASSERT_NE(say->GetPanel()->getChildByTag(CCampaignPromotion::kPortraitTag), nullptr) << "the promoter's face";
  // The prices are asked for the classes not known yet, props first.
  EXPECT_EQ(CGameHttp_prop_shop_list::GetSharedInstance()->GetClasses(), (std::vector<int32_t>{4, 5, 1, 3}));

  CGameUI_messagebox* offer = OpenOffer(lobby);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown);
  // The cooldown starts when the offer opens, and OpenOffer runs a little longer after that, so
  // the check allows for time already spent instead of asking for the full 3 s.
  EXPECT_GT(lobby->GetPromoteKeyCooldown(), 2.5f) << "the frame hears no keys for 3 s";
  EXPECT_TRUE(HasText(offer, "was " + std::to_string(kListCoins)));
  EXPECT_TRUE(HasText(offer, "now " + std::to_string(kDealCoins)));
  EXPECT_EQ(CCampaignPromotion::Shared()->GetPromotePriceType(), CCampaignPromotion::kPriceCoins);

  // Button 1 accepts and button -1 refuses, in this box and in the ones that follow a refusal or a
  // shortage.
  PressBox(offer, 1);
  // The press has to be worked off by a few frames before there is a request to wait for.
  Run(0.05);
  ASSERT_TRUE(Answered(CGameHttp_Prop_PromoteDeal::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(CGameHttp_Prop_PromoteDeal::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  Run(0.1);
  // The same 5000 - 840 = 4160 is checked in three places: the server's stored record, my record
  // in the client and the label on the player bar. A reply that was stored but not shown would
  // fail only at the last one.
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), kMyCoins - kDealCoins) << "the server's price";
  EXPECT_EQ(Mine()->m_Role.GetCoins(), kMyCoins - kDealCoins) << "the reply's balance";
  ASSERT_TRUE(GameUI_playerBar::IsCreated());
  EXPECT_EQ(std::string(GameUI_playerBar::sharedPlayerBar()->GetCoinsLabel()->getString()),
            std::to_string(kMyCoins - kDealCoins));
  EXPECT_EQ(Mine()->GetPromotedDeal().m_nMerchandiseId, 0) << "offered once";
  EXPECT_FALSE(CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown);
}

// The path is offer, refusal, second question, offer again, refusal, second question, refusal.
// Only that last answer sends anything to the server.
TEST_F(PromotionOfferTest, RefusingOnceAsksAgainAndRefusingTwiceDeclinesOnTheServer) {
  EnterPromoted(1);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* offer = OpenOffer(lobby);
  ASSERT_NE(offer, nullptr);
  PressBox(offer, -1);
  Run(0.1);
  CGameUI_messagebox* again = LobbyBox(lobby, CCampaignPromotion::kJustOneBoxTag);
  ASSERT_NE(again, nullptr);
  // The flag follows the offer box alone: it is already down while the second question is open.
  EXPECT_FALSE(CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown);
  ASSERT_NE(again->GetButton(1), nullptr);
  EXPECT_STREQ(again->GetButton(1)->getTitleForState(cocos2d::extension::CCControlStateNormal)->getCString(),
               "Look again");
  // OK in the second box: the offer once more.
  PressBox(again, 1);
  Run(0.1);
  offer = LobbyBox(lobby, CCampaignPromotion::kOfferBoxTag);
  ASSERT_NE(offer, nullptr);
  PressBox(offer, -1);
  Run(0.1);
  again = LobbyBox(lobby, CCampaignPromotion::kJustOneBoxTag);
  ASSERT_NE(again, nullptr);
  PressBox(again, -1);
  Run(0.05);
  ASSERT_TRUE(Answered(CGameHttp_Prop_PromoteDeal::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(CGameHttp_Prop_PromoteDeal::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  // Declining uses the same request as buying and also returns the OK code, so the untouched
  // balance is what tells the two apart.
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), kMyCoins) << "declined: nothing taken";
  EXPECT_EQ(Mine()->GetPromotedDeal().m_nMerchandiseId, 0);
  // The server ended it: a purchase now is refused.
  CGameHttp_Prop_PromoteDeal* late = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
  // The request is sent directly, without the lobby, whose own record no longer holds the
  // promotion. That way the refusal can come only from the server. Delivery itself succeeds; the
  // refusal is in the reply's code.
  late->SetDeal(kPromoted, 1);
  ASSERT_TRUE(GameServerBed::SendAndDeliver(late));
  EXPECT_EQ(late->GetCode(), ApiNames::kCodeWrongState);
}

TEST_F(PromotionOfferTest, ShortOfCoinsTheShortageBoxLeadsBackToTheOfferAndNothingIsSent) {
  EnterPromoted(1);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* offer = OpenOffer(lobby);
  ASSERT_NE(offer, nullptr);
  // Only the client's record is lowered, to 839, one coin below the deal. The server still holds
  // 5000 and could afford it, so the unchanged stored balance at the end shows that no purchase
  // went through.
  Mine()->m_Role.SetCoins(kDealCoins - 1);
  PressBox(offer, 1);
  Run(0.1);
  CGameUI_messagebox* shortage = LobbyBox(lobby, CCampaignPromotion::kNoCoinsBoxTag);
  ASSERT_NE(shortage, nullptr);
  EXPECT_FALSE(CGameHttp_Prop_PromoteDeal::GetSharedInstance()->IsPending());
  // Refusing the shortage box does not end the promotion: the offer comes back, and the player can
  // still take or decline it.
  PressBox(shortage, -1);
  Run(0.1);
  EXPECT_NE(LobbyBox(lobby, CCampaignPromotion::kOfferBoxTag), nullptr);
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), kMyCoins);
}

TEST_F(PromotionOfferTest, LaterPromotionsSayOneOfTheThreeLinesDrawnFromTheSource) {
  EnterPromoted(0);
  const struct {
    int drawn;
    const char* line;
  } cases[] = {{0, "GAME_PROMOTION_STEVE_RANDOM_SAY_0"},
               {2, "GAME_PROMOTION_STEVE_RANDOM_SAY_2"},
               {3, "GAME_PROMOTION_STEVE_RANDOM_SAY_0"},
               {-1, "GAME_PROMOTION_STEVE_RANDOM_SAY_0"}};
  for (const auto& c : cases) {
    // The lambda holds c by reference, so it is good for this round only; each round installs its
    // own, and the loop is followed by a reset. The bound is checked with EXPECT_EQ because the
    // lambda returns a value.
    CCampaignPromotion::Shared()->SetRandomSource([&c](int bound) {
      EXPECT_EQ(bound, 3);
      return c.drawn;
    });
    CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
    ASSERT_NE(lobby, nullptr);
    CGameUI_messagebox* say = LobbyBox(lobby, CCampaignPromotion::kSayBoxTag);
    ASSERT_NE(say, nullptr) << c.drawn;
    EXPECT_STREQ(say->GetTextLabel()->getString(), c.line) << c.drawn;
    // The shop list is answered before the next round puts up a new lobby. The result is ignored,
    // as this test is about the spoken line alone.
    Answered(CGameHttp_prop_shop_list::GetSharedInstance());
  }
  // The process's own source draws every line, each within range.
  CCampaignPromotion::Shared()->SetRandomSource(nullptr);
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    const std::string key = CCampaignPromotion::Shared()->GetRandomPromoteSayKey();
    // The key ends in its line number, so the last character gives the index. It is checked before
    // it is used on seen, which has three elements.
    const int index = key.back() - '0';
    ASSERT_TRUE(index >= 0 && index < 3) << key;
    ++seen[index];
  }
  // With an even draw, the chance of 300 rounds missing one of the three lines is about 10 to the
  // power of -52, so this does not fail by chance.
  for (int count : seen) EXPECT_GT(count, 0);
}

class PromotionCreditsTest : public PromotionOfferTest {
 protected:
  void SetUp() override {
    // The template is changed before the base SetUp, which brings up the server and the lobby's
    // records. The search text has to match the template's own wording up to the item id.
    ServerContentWith(R"("promotion": {"res_id": 100003)", R"("promotion": {"res_id": 100907)");
    // A failed assertion inside a helper leaves only that helper. Without this check the test
    // would go on with the template's usual promotion.
    ASSERT_FALSE(HasFailure());
    PromotionOfferTest::SetUp();
    m_kit->texts["GAME_MERCH_DESC_FIELD_VEST"] = "Turns shrapnel";
    m_kit->texts["GAME_ITEM_EFFECT_5"] = "Armour +%d";
    // The doubled percent sign prints as one, so an effect of 5 reads "Speed +5%".
    m_kit->texts["GAME_ITEM_EFFECT_7"] = "Speed +%d%%";
    // The built picture itself, so its own colour is read back.
    std::filesystem::copy_file(std::string(ZORVO_CONTENT_DIR) + "/merch_field_vest.png",
                               m_folder / "merch_field_vest.png");
  }

  // The middle pixel of each sprite on the box's panel.
  std::vector<std::vector<int>> PanelSpriteColours(CGameUI_messagebox* box) {
    std::vector<std::vector<int>> colours;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(box->GetPanel()->getChildren(), child) {
      auto* sprite = dynamic_cast<cocos2d::CCSprite*>(child);
      if (sprite == nullptr) continue;
      const cocos2d::CCSize size = sprite->getContentSize();
      // The middle is taken in the sprite's own space and then converted, so position, anchor and
      // scale are accounted for. The pixel comes from the finished frame: anything drawn over that
      // spot gives its own colour instead.
      const cocos2d::CCPoint middle = sprite->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
      const SPixel shown = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
      colours.push_back({shown.r, shown.g, shown.b});
    }
    return colours;
  }
};

TEST_F(PromotionCreditsTest, TheOfferShowsTheItemsPictureTextAndEffectsAndTheServerSellsItForSeventyCredits) {
  // Asked for before the lobby is shown, because this test reads pixels back from the frame.
  DrawWholeFrames();
  EnterPromoted(1, kPromotedVest);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* offer = OpenOffer(lobby);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(CCampaignPromotion::Shared()->GetPromoteMerchClass(), 3) << "found among the armour";
  EXPECT_EQ(CCampaignPromotion::Shared()->GetPromotePriceType(), CCampaignPromotion::kPriceCredits);
  EXPECT_TRUE(HasText(offer, "was " + std::to_string(kListCredits)));
  EXPECT_TRUE(HasText(offer, "now " + std::to_string(kDealCredits)));
  EXPECT_STREQ(offer->GetTextLabel()->getString(), "Field Vest x1");
  const cocos2d::ccColor3B quality = GetItemQualityColor(3);
  const cocos2d::ccColor3B named = offer->GetTextLabel()->getColor();
  // The colours are widened to int, so a mismatch prints as numbers rather than as characters.
  EXPECT_EQ((std::vector<int>{named.r, named.g, named.b}), (std::vector<int>{quality.r, quality.g, quality.b}));
  EXPECT_TRUE(HasText(offer, "Turns shrapnel"));
  // The vest's effects in the armour table's order, each its kind's text.
  EXPECT_TRUE(HasText(offer, "Armour +15\nSpeed +5%"));
  Run(0.5);
  const std::vector<int> amber = {kVestAmber[0], kVestAmber[1], kVestAmber[2]};
  const std::vector<std::vector<int>> colours = PanelSpriteColours(offer);
  // The panel may hold other sprites, such as the promoter's face, so it is enough that one of
  // them shows the amber.
  EXPECT_NE(std::find(colours.begin(), colours.end(), amber), colours.end()) << "the vest's picture";

  PressBox(offer, 1);
  Run(0.05);
  ASSERT_TRUE(Answered(CGameHttp_Prop_PromoteDeal::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(CGameHttp_Prop_PromoteDeal::GetSharedInstance()->GetCode(), ApiNames::kCodeOk);
  Run(0.1);
  // One press must lead to exactly one request, or the player could be charged twice.
  EXPECT_EQ(LogCount(ApiNames::Path::kPropPromoteDeal), 1u);
  EXPECT_EQ(m_pStored->RoleInt(Record::kPoint), kMyCredits - kDealCredits) << "the server's price";
  EXPECT_EQ(m_pStored->RoleInt(Record::kGold), kMyCoins);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), kMyCredits - kDealCredits) << "the reply's balance";
  ASSERT_TRUE(GameUI_playerBar::IsCreated());
  EXPECT_EQ(std::string(GameUI_playerBar::sharedPlayerBar()->GetCreditsLabel()->getString()),
            std::to_string(kMyCredits - kDealCredits));
  // The vest bought is the promoted one.
  CWireReader::JsonPtr stored = m_pStored->Parsed();
  // The list is borrowed from stored, which has to stay alive until the loop is done; nothing here
  // is released by hand.
  json_object* armour = nullptr;
  ASSERT_TRUE(stored && json_object_object_get_ex(stored.get(), Record::kArmorList, &armour));
  bool vest = false;
  for (size_t i = 0; i < json_object_array_length(armour); ++i) {
    json_object* rid = nullptr;
    // Once found, vest stays true and the remaining entries are not looked up. The id is read only
    // where the key exists, so an entry without one is passed over.
    vest = vest || (json_object_object_get_ex(json_object_array_get_idx(armour, i), Record::kRid, &rid) &&
                    json_object_get_int(rid) == kPromotedVest);
  }
  EXPECT_TRUE(vest) << m_pStored->Body();
}

}  // namespace promotion_offer_test
