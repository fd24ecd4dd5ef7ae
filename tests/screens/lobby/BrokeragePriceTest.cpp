// My brokerage price dialog against zorvo-server in this process: the
// automatic price from the shown player's ranks, the change sent from the
// card's be-hired box and stated by the card afterwards, bad input refused
// before anything is sent, the server's own maximum, and the player bar's
// boxes answered over the dialog.
#include <algorithm>
#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/CGameHttp_Change_Brokerage_Price.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/player/CGameUI_Dialog_Change_Brokerage_Price.h"
#include "screens/social/friends/MyBrokeragePrice.h"
#include "tests/screens/lobby/PlayerCardBed.h"

namespace brokerage_price_test {

using player_card_test::kSeedUid;
using PriceDialog = CGameUI_Dialog_Change_Brokerage_Price;
// Requests are counted in the server's log by this path, which is how the tests prove that
// something was sent or not.
constexpr const char* kChangePath = "player/change_brokerage_price";

// Adds a fixed price formula and a few readable texts to the player card's bed, and opens the
// dialog in two ways: directly over a profile made by the test, or through the card's be-hired box
// as a player would.
class BrokeragePriceTest : public player_card_test::PlayerCardBed {
 protected:
  void SetUp() override {
    PlayerCardBed::SetUp();
    if (HasFatalFailure()) return;
    m_KeptFormula = g_FormulaConstants;
    // With these values the expected prices can be worked out by hand; the table in the automatic
    // price test depends on them.
    g_FormulaConstants.n_BrokeragePriceParamA = 2;
    g_FormulaConstants.n_BrokeragePriceParamB = 100;
    g_FormulaConstants.n_BrokeragePriceParamC = 5;
    // The price stands at the front and is closed by a full stop, so a check for "Price 321. "
    // cannot be met by a longer number such as 3210.
    m_kit->texts["GAME_UI_USERINFO_MSG_PRESENT_PRICE"] = "Price %d. ";
    // A button grows with its caption: the raw key would reach over OK.
    m_kit->texts["GAME_UI_USERINFO_MSG_CHANGE_PRICE_AUTO_PRICE_BTN"] = "Auto";
    m_kit->texts["GAME_UI_USERINFO_MSG_CHANGE_PRICE_CONTENT"] = "New price:";
  }
  void TearDown() override {
    g_FormulaConstants = m_KeptFormula;
    PlayerCardBed::TearDown();
  }

  // The dialog in the running scene, or null.
  static PriceDialog* RunningDialog() {
    // Looks only in the scene that runs now, so the result becomes null once the dialog's scene is
    // popped and a frame has run. Tests compare it with the dialog they opened to see whether that
    // one is still there.
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running == nullptr ? nullptr : PanelOn<PriceDialog>(running);
  }
  // The dialog pushed over the profile, as the card's builder would.
  PriceDialog* OpenDialog(const SUserRoleInfo& profile) {
    cocos2d::CCDirector::sharedDirector()->pushScene(PriceDialog::scene(profile));
    // A pushed scene starts running with the next frame, so the dialog can only be looked for
    // after some have passed.
    Run(0.1);
    return RunningDialog();
  }
  // The card of the seed player, its be-hired box answered with the change-price button.
  PriceDialog* OpenDialogFromCard() {
    // Null comes back from whichever step fails, the card, its box or the dialog, so callers
    // assert on the result before using it.
    CGameUI_Dialog_UserInfo* card = OpenBuiltCard(kSeedUid, CGameUI_Dialog_UserInfo::kModePlain, 0);
    if (card == nullptr) return nullptr;
    CGameUI_messagebox* box = BeHiredBox(card);
    if (box == nullptr) return nullptr;
    // Answer -1 is the change-price button of this box; answer 1 is the OK the other tests press.
    PressBox(box, -1);
    Run(0.1);
    return RunningDialog();
  }
  // Opens the box anew by tapping the employer button, so its text is made from the price held at
  // that moment. Null when the box that appears is not the be-hired one.
  CGameUI_messagebox* BeHiredBox(CGameUI_Dialog_UserInfo* card) {
    TapNode(card->GetRelationButton(CGameUI_Dialog_UserInfo::kEmployerButton));
    Run(0.1);
    return CardBox(card, CGameUI_Dialog_UserInfo::kBoxBeHired);
  }
  // The box emptied, the text typed in and OK tapped.
  void EnterPrice(PriceDialog* dialog, const std::string& text) {
    // The box opens with a price in it and typing adds to what is there, so it has to be emptied
    // first. An empty text then leaves the box empty when OK is tapped.
    dialog->GetPriceBox()->setString("");
    TypeInto(dialog->GetPriceBox(), text);
    TapNode(dialog->GetOkButton());
    Run(0.1);
  }
  static CGameUI_messagebox* DialogBox(PriceDialog* dialog, int tag) {
    CGameUI_messagebox* box = BoxIn(dialog);
    // The tag separates a notice from the success box, so a box of the wrong kind counts as no box
    // at all.
    return box != nullptr && box->GetTag() == tag ? box : nullptr;
  }

  SFormulaConstants m_KeptFormula;
};

TEST_F(BrokeragePriceTest, TheAutomaticPriceFollowsTheShownPlayersRanks) {
  // The prices fit rank * 2 + 100 / hero rank + 5 in whole numbers: 20 + 33 + 5 = 58 for ranks 10
  // and 3, and 2 + 0 + 5 = 7 for ranks 1 and 200. A hero rank of 0 or -1 drops the middle part,
  // leaving 25, so nothing is divided by zero.
  const struct {
    int32_t rank;
    int32_t heroRank;
    const char* price;
  } cases[] = {{10, 3, "58"}, {10, -1, "25"}, {10, 0, "25"}, {1, 200, "7"}};
  for (const auto& c : cases) {
    SUserRoleInfo profile;
    profile.uid = kSeedUid;
    profile.rank_level = c.rank;
    profile.hero_rank = c.heroRank;
    PriceDialog* dialog = OpenDialog(profile);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetPriceBox()->getString(), "0") << "the shown player's price first";
    TapNode(dialog->GetAutoPriceButton());
    EXPECT_STREQ(dialog->GetPriceBox()->getString(), c.price) << c.rank << ' ' << c.heroRank;
    // The number the dialog holds must change together with the text in the box.
    EXPECT_EQ(std::to_string(dialog->GetNewPrice()), c.price);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  EXPECT_EQ(LogCount(kChangePath), 0u) << "a suggestion sends nothing";
}

TEST_F(BrokeragePriceTest, ThePriceBoxIsDrawnOnTheTextBoxFace) {
  DrawWholeFrames();
  const unsigned char face[3] = {30, 110, 200};
  // The image is written before the dialog is opened, so that the box is made with this colour.
  WriteSolid("GameUI_bg_textBox.png", face);
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  PriceDialog* dialog = OpenDialog(profile);
  ASSERT_NE(dialog, nullptr);
  GameUI_TextBox* box = dialog->GetPriceBox();
  // The box's top left; the face spans 200 points right of it and more than 10 below. Its right part
  // holds no digits.
  const cocos2d::CCPoint corner = box->convertToWorldSpace(cocos2d::CCPoint(0, box->getContentSize().height));
  const SPixel pixel = Pixel(static_cast<int>(corner.x + 150), static_cast<int>(corner.y - 10));
  EXPECT_NEAR(pixel.r, face[0], 3);
  EXPECT_NEAR(pixel.g, face[1], 3);
  EXPECT_NEAR(pixel.b, face[2], 3);
}

TEST_F(BrokeragePriceTest, AChangedPriceIsMineAndTheCardStatesIt) {
  const int32_t before = g_nMyBrokeragePrice;
  PriceDialog* dialog = OpenDialogFromCard();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRoleInfo().uid, kSeedUid) << "the card's profile";
  EXPECT_EQ(std::string(dialog->GetPriceBox()->getString()),
            std::to_string(dialog->GetRoleInfo().brokerage_price));
  EXPECT_EQ(std::string(dialog->GetPresentPriceLabel()->getString()), "Price " + std::to_string(before) + ". ");
  // If the price were 321 already, the checks after the change would pass without any change.
  ASSERT_NE(before, 321);
  // The leading zero checks that the text is read as decimal: as an octal number it would be 209.
  EnterPrice(dialog, "0321");
  ASSERT_TRUE(Answered(CGameHttp_Change_Brokerage_Price::GetSharedInstance())) << m_Server.Log();
  EXPECT_EQ(LogCount(kChangePath), 1u);
  CGameUI_messagebox* done = DialogBox(dialog, PriceDialog::kBoxChanged);
  ASSERT_NE(done, nullptr);
  EXPECT_STREQ(done->GetTextLabel()->getString(), "GAME_UI_CHANGE_BRO_OK");
  // The new price must arrive in both places, the client's own value here and the server's stored
  // record on the next line.
  EXPECT_EQ(g_nMyBrokeragePrice, 321);
  EXPECT_EQ(m_pStored->RoleInt(ApiNames::Record::kBrokeragePrice), 321);
  PressBox(done, 1);
  Run(0.2);
  EXPECT_EQ(RunningDialog(), nullptr) << "the success box's OK closes the dialog";
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  // This is the card that lay under the dialog, found by its tag once its scene runs again. Its
  // box is opened a second time because the first one was made with the old price.
  auto* card = dynamic_cast<CGameUI_Dialog_UserInfo*>(running->getChildByTag(CGameUI_Dialog_UserInfo::kNodeTag));
  ASSERT_NE(card, nullptr);
  CGameUI_messagebox* again = BeHiredBox(card);
  ASSERT_NE(again, nullptr);
  // Searching backwards from position 0 can only match at the start, so this asks whether the text
  // begins with the new price.
  EXPECT_EQ(std::string(again->GetTextLabel()->getString()).rfind("Price 321. ", 0), 0u)
      << again->GetTextLabel()->getString();
}

TEST_F(BrokeragePriceTest, AReplyToAClosedDialogIsNotStatedByTheNextOne) {
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  PriceDialog* first = OpenDialog(profile);
  ASSERT_NE(first, nullptr);
  EnterPrice(first, "250");
  // The request belongs to a shared object and not to the dialog, so it goes on after the dialog
  // is popped.
  ASSERT_TRUE(CGameHttp_Change_Brokerage_Price::GetSharedInstance()->IsPending());
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  // The second dialog has to be open before the reply is let in, since the reply could otherwise
  // not reach the wrong one.
  PriceDialog* second = OpenDialog(profile);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(Answered(CGameHttp_Change_Brokerage_Price::GetSharedInstance()));
  Run(0.1);
  EXPECT_EQ(BoxIn(second), nullptr) << "the second dialog changed nothing";
  EXPECT_EQ(g_nMyBrokeragePrice, 250) << "the server's reply still sets my price";
}

TEST_F(BrokeragePriceTest, BadPricesAreRefusedHereAndNothingIsSent) {
  const int32_t before = g_nMyBrokeragePrice;
  const struct {
    const char* text;
    const char* refusal;
  } cases[] = {{"12x", "GAME_UI_BRO_IS_INVALID"},
               {"-5", "GAME_UI_BRO_IS_INVALID"},
               {"+5", "GAME_UI_BRO_IS_INVALID"},
               {" 5", "GAME_UI_BRO_IS_INVALID"},
               {"9999999999", "GAME_UI_BRO_IS_INVALID"},
               {"2147483648", "GAME_UI_BRO_IS_INVALID"},
               {"", "GAME_UI_BRO_IS_NULL"}};
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  PriceDialog* dialog = OpenDialog(profile);
  ASSERT_NE(dialog, nullptr);
  // One dialog serves all the cases, so each notice must be answered before the next price is
  // typed, and the dialog has to survive every refusal.
  for (const auto& c : cases) {
    EnterPrice(dialog, c.text);
    CGameUI_messagebox* refused = DialogBox(dialog, PriceDialog::kBoxNotice);
    ASSERT_NE(refused, nullptr) << c.text;
    EXPECT_STREQ(refused->GetTextLabel()->getString(), c.refusal) << c.text;
    EXPECT_EQ(m_kit->sounds.back(), "ui_error.ogg");
    PressBox(refused, 1);
    Run(0.1);
    EXPECT_EQ(RunningDialog(), dialog) << "a refusal keeps the dialog";
  }
  EXPECT_EQ(LogCount(kChangePath), 0u);
  EXPECT_FALSE(CGameHttp_Change_Brokerage_Price::GetSharedInstance()->IsPending());
  EXPECT_EQ(g_nMyBrokeragePrice, before);
}

TEST_F(BrokeragePriceTest, KeysOpenTheKeyboardAndPressTheButtons) {
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  profile.rank_level = 10;
  profile.hero_rank = 3;
  // The dialog starts at 40, so the 58 seen later can only come from the automatic price for ranks
  // 10 and 3.
  profile.brokerage_price = 40;
  PriceDialog* dialog = OpenDialog(profile);
  ASSERT_NE(dialog, nullptr);
  // Key 9004 puts the cursor into the price box and 9063 takes it out again. After that 9021 fills
  // in the automatic price and 9011 closes the dialog, dropping that price without sending it.
  Press(9004);
  EXPECT_TRUE(dialog->GetPriceBox()->IsCursorVisible());
  Press(9063);
  EXPECT_FALSE(dialog->GetPriceBox()->IsCursorVisible());
  Press(9021);
  EXPECT_STREQ(dialog->GetPriceBox()->getString(), "58");
  Press(9011);
  Run(0.1);
  EXPECT_EQ(RunningDialog(), nullptr);
  EXPECT_EQ(LogCount(kChangePath), 0u);
}

TEST_F(BrokeragePriceTest, ThePlayerBarsBoxesAreAnsweredOverTheDialog) {
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  PriceDialog* dialog = OpenDialog(profile);
  ASSERT_NE(dialog, nullptr);
  // The dialog is both the parent of this box and the one told of its answer, so an answer that is
  // not the dialog's own has to be passed on. The recorded event holds the tag and the answer,
  // 3001 and 1.
  CGameUI_messagebox* bar = CGameUI_messagebox::MessageBox(dialog, 3001, dialog, "title", "text", 0);
  ASSERT_NE(bar, nullptr);
  PressBox(bar, 1);
  Run(0.1);
  EXPECT_NE(std::find(m_kit->events.begin(), m_kit->events.end(), "player bar 3001 1"), m_kit->events.end());
  // Answer 1 also closes the dialog when it comes from the success box, so the dialog must look at
  // the tag and not only at the answer.
  EXPECT_EQ(RunningDialog(), dialog) << "the bar's box is not the success box";
}

// The server keeps prices at or under its own maximum.
class BrokeragePriceCapTest : public BrokeragePriceTest {
 protected:
  // The server's content is changed before the base SetUp, so that the server starts with a
  // maximum of 500. If the change fails, the set-up stops here.
  void SetUp() override {
    ServerContentWith(R"("brokerage_price_max": 100000)", R"("brokerage_price_max": 500)");
    ASSERT_FALSE(HasFailure());
    BrokeragePriceTest::SetUp();
  }
};

TEST_F(BrokeragePriceCapTest, APriceAboveTheServersMaximumIsRefusedThereAndTheOldOneStays) {
  const int32_t before = g_nMyBrokeragePrice;
  const int64_t stored = m_pStored->RoleInt(ApiNames::Record::kBrokeragePrice);
  SUserRoleInfo profile;
  profile.uid = kSeedUid;
  PriceDialog* dialog = OpenDialog(profile);
  ASSERT_NE(dialog, nullptr);
  // One above the maximum. The client does not know this limit, so unlike malformed input the
  // price is sent, and the refusal comes from the server.
  EnterPrice(dialog, "501");
  ASSERT_TRUE(Answered(CGameHttp_Change_Brokerage_Price::GetSharedInstance()));
  EXPECT_EQ(LogCount(kChangePath), 1u);
  EXPECT_EQ(CGameHttp_Change_Brokerage_Price::GetSharedInstance()->GetCode(), ApiNames::kCodeInvalidArgument);
  // A refusal by the server uses the same notice box as one made in the dialog, so the dialog
  // stays open and a second price can be entered.
  CGameUI_messagebox* refused = DialogBox(dialog, PriceDialog::kBoxNotice);
  ASSERT_NE(refused, nullptr);
  EXPECT_STREQ(refused->GetTitleLabel()->getString(), "GAME_UI_RECHARGE_LAB_MSG_TIPS");
  // Neither side may keep the refused price: this is the client's value, the next line the
  // server's record.
  EXPECT_EQ(g_nMyBrokeragePrice, before);
  EXPECT_EQ(m_pStored->RoleInt(ApiNames::Record::kBrokeragePrice), stored);
  PressBox(refused, 1);
  EnterPrice(dialog, "500");
  ASSERT_TRUE(Answered(CGameHttp_Change_Brokerage_Price::GetSharedInstance()));
  EXPECT_EQ(g_nMyBrokeragePrice, 500) << "the maximum itself is taken";
}

}  // namespace brokerage_price_test
