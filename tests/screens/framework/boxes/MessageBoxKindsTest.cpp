/*
 * Builds each special kind of message box through its static maker and checks the buttons, labels,
 * icons and results it ends up with. Buttons are looked up by the result they answer with (1, 0,
 * -1 or 2), and a null pointer means the box has no such button. Answers arrive in m_menu->results
 * as rows that start with the result and the tag. The kit stands in for the surroundings: it lists
 * pictures that were not found, supplies texts by key and records keyboard events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

class MessageBoxKindsTest : public screens_test::ScreensTest {
 protected:
  // A name in the kit's missing list shows that a box asked for that picture, so a test can tell
  // which icon was chosen without loading an image.
  bool Missing(const std::string& name) const {
    return std::find(m_kit->missing.begin(), m_kit->missing.end(), name) != m_kit->missing.end();
  }
};

TEST_F(MessageBoxKindsTest, AnInvitationWithoutAFourthTextHasNoFourthButton) {
  CGameUI_messagebox* column = CGameUI_messagebox::MessageBoxInviteFriend(nullptr, 1, m_menu, nullptr, "join?", "Later",
                                                                          "No", "Yes", nullptr, 0);
  EXPECT_NE(column->GetButton(1), nullptr);
  EXPECT_NE(column->GetButton(0), nullptr);
  EXPECT_NE(column->GetButton(-1), nullptr);
  EXPECT_EQ(column->GetButton(2), nullptr);
  EXPECT_EQ(column->GetButtonType(), 12);
  column->Close(-1);

  CGameUI_messagebox* grid =
      CGameUI_messagebox::MessageBoxInviteFriendGrid(nullptr, 1, m_menu, nullptr, nullptr, "", "No", "Yes", "", 0);
  EXPECT_EQ(grid->GetButton(-1), nullptr) << "an empty text counts as none";
  EXPECT_EQ(grid->GetButton(2), nullptr);
  EXPECT_NE(grid->GetButton(0), nullptr);
  Run(0.1);
  KeyDown(9011);  // B presses the second button of an invitation
  // Closing the column box above already recorded one result, so the answer of the grid is the
  // second row.
  ASSERT_EQ(m_menu->results.size(), 2u);
  EXPECT_EQ(m_menu->results[1][0], 0);
}

TEST_F(MessageBoxKindsTest, EachButtonOfAnInvitationAnswersATapWithItsResultAndTheRestIsSwallowed) {
  // A press closes the box, so each result gets a box of its own. Clearing the results at the end
  // of a round keeps the size check at 1 for the next.
  for (int result : {1, 0, -1, 2}) {
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBoxInviteFriend(nullptr, 5, m_menu, nullptr, "join?", "Later",
                                                                         "No", "Yes", "Friends", 0);
    Run(0.1);  // the panel shows
    // A tap beside every button is the box's: nothing answers.
    Tap(2, 2);
    ASSERT_TRUE(m_menu->results.empty());
    CCNode* button = box->GetButton(result);
    ASSERT_NE(button, nullptr) << result;
    const CCPoint middle = MiddleOf(button);
    Tap(middle.x, middle.y);
    ASSERT_EQ(m_menu->results.size(), 1u) << result;
    EXPECT_EQ(m_menu->results[0][0], result);
    EXPECT_EQ(m_menu->results[0][1], 5);
    m_menu->results.clear();
    Run(0.05);
  }
}

TEST_F(MessageBoxKindsTest, ABuyBoxShowsTheCurrencyOfItsType) {
  // Type and icon go together here: 6 asks for the credit picture, 7 for the coin and 8 for the
  // pop.
  const struct {
    int type;
    const char* icon;
  } cases[] = {{6, "GameUI_icon_credit.png"}, {7, "GameUI_icon_coin.png"}, {8, "GameUI_icon_pop.png"}};
  for (const auto& c : cases) {
    // Emptied for each round, or an icon asked for by an earlier type could satisfy the check.
    m_kit->missing.clear();
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "x", 0);
    // The box starts as a plain type 0, and this call then gives it the priced button: the amount
    // 120 reads back as the label of the button with result 1.
    box->initButton_Buy(c.type, 120);
    EXPECT_TRUE(Missing(c.icon)) << c.type;
    EXPECT_STREQ(box->GetButton(1)->getTitleForState(extension::CCControlStateNormal)->getCString(), "120");
    box->Close(-1);
  }
  CGameUI_messagebox* wrong = CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "x", 0);
  wrong->initButton_Buy(5, 1);
  // 0 is the type the box was made with, so the refused call left it as it was.
  EXPECT_EQ(wrong->GetButtonType(), 0) << "a type outside 6 to 8 builds nothing";
  wrong->Close(-1);
}

TEST_F(MessageBoxKindsTest, TheInputBoxReopensItsKeyboardOnTheDPadWhileEditing) {
  CGameUI_messagebox* box =
      CGameUI_messagebox::MessageBoxInput(nullptr, 1, m_menu, nullptr, "6 to 12 letters", true, 2, 0);
  ASSERT_NE(box->GetInputField(), nullptr);
  Run(0.1);
  KeyDown(9002);
  EXPECT_TRUE(m_kit->events.empty());
  // The flag decides what the d-pad does: the key sent before it was set left the event list
  // empty, while the one after it opens the keyboard.
  m_kit->editing = true;
  KeyDown(9006);
  EXPECT_EQ(m_kit->events, (std::vector<std::string>{"keyboard opened"}));
  EXPECT_TRUE(m_menu->results.empty()) << "the d-pad presses no button";
}

// Each box is closed before the next is built, and each close reports to m_menu. The six boxes
// therefore leave the six results counted at the end; a kind added here has to raise that number.
TEST_F(MessageBoxKindsTest, TheOtherKindsBuildTheirButtonsAndKeepWhatTheOwnerNeeds) {
  CGameUI_messagebox* sns =
      CGameUI_messagebox::MessageBoxAuthorizeSNS(3, nullptr, 1, m_menu, nullptr, "bind?", "Yes", nullptr, "No", 0);
  EXPECT_EQ(sns->GetNetworkKind(), 3);
  EXPECT_NE(sns->GetButton(1), nullptr);
  // The text passed as null between "Yes" and "No" belongs to this button, so the box goes without
  // it.
  EXPECT_EQ(sns->GetButton(0), nullptr);
  EXPECT_NE(sns->GetButton(-1), nullptr);
  sns->Close(1);

  CGameUI_messagebox* lottery = CGameUI_messagebox::MessageBoxLottery(nullptr, 1, m_menu, nullptr, "prize.png", "A gun",
                                                                      2, "Take", true, 10, "yours", true, 1);
  EXPECT_EQ(lottery->GetButtonType(), 10);
  EXPECT_EQ(lottery->GetButton(0), nullptr);
  lottery->Close(1);

  CGameUI_messagebox* reward = CGameUI_messagebox::MessageBoxReward(nullptr, 1, m_menu, nullptr, "gift.png", "+50",
                                                                    "for today", 1, "OK", ccColor3B{255, 0, 0}, 0);
  EXPECT_TRUE(Missing("GameUI_icon_pop.png"));
  ASSERT_NE(reward->GetButton(1), nullptr);
  // The label changes within this call, with no frame in between: 2.0 seconds turns "OK" into
  // "OK(2s)".
  reward->SetCountDown(true, 2.0f);
  EXPECT_STREQ(reward->GetButton(1)->getTitleForState(extension::CCControlStateNormal)->getCString(), "OK(2s)");
  reward->Close(1);

  CGameUI_messagebox* item =
      CGameUI_messagebox::MessageBoxItem(nullptr, 1, m_menu, "Item", "Medkit", "Heals", "medkit.png", "Use", "Keep", 0);
  EXPECT_NE(item->GetButton(1), nullptr);
  EXPECT_NE(item->GetButton(-1), nullptr);
  item->Close(-1);

  // Has to be in place before the box is made, because the title is passed as null and is then
  // taken from this key.
  m_kit->texts["GAMEUI_PVE_LOTTEY_MSG_TITLE"] = "Lottery";
  CGameUI_messagebox* titled = CGameUI_messagebox::MessageBoxPictureTitle(nullptr, 1, m_menu, nullptr, "won",
                                                                          "prize.png", true, 0, "Congratulations", 0);
  EXPECT_STREQ(titled->GetTitleLabel()->getString(), "Lottery");
  EXPECT_NE(titled->GetTextLabel(), nullptr);
  titled->Close(1);
  SMsgBoxGoods goods;
  goods.picture = "medkit.png";
  goods.name = "Medkit";
  goods.oldPrice = "200";
  goods.newPrice = "150";
  goods.newCurrency = 101;
  goods.description = "Heals fully";
  goods.line = "Today only";
  goods.colour = 0xFF0000;
  // The reward and lottery boxes above asked for pictures too. Starting from an empty list means
  // both currency icons and the bar must come from this offer.
  m_kit->missing.clear();
  CGameUI_messagebox* offer = CGameUI_messagebox::MessageBoxGoods(nullptr, 1, m_menu, "Offer", goods, 2, 0, 1);
  EXPECT_STREQ(offer->GetTextLabel()->getString(), "Medkit");
  EXPECT_TRUE(Missing("GameUI_icon_credit.png"));
  EXPECT_TRUE(Missing("GameUI_icon_coin.png"));
  EXPECT_TRUE(Missing("GameUI_frame_playerBar_1.png")) << "the old price is crossed out";
  offer->Close(-1);
  EXPECT_EQ(m_menu->results.size(), 6u);
}

TEST_F(MessageBoxKindsTest, AGiftBoxShowsTheSmallIconOfCurrenciesOnlyAndOneButton) {
  // Sprites on the panel: the item (type 2) has no small icon beside its amount.
  auto sprites = [](CGameUI_messagebox* box) {
    // Counts the sprites found under the panel. The number itself does not matter, only the
    // difference between two boxes.
    std::vector<CCSprite*> found;
    shell_test::CollectOfKind(box->GetPanel(), &found);
    return found.size();
  };
  size_t itemSprites = 0;
  {
    CGameUI_messagebox* item = CGameUI_messagebox::MessageBoxGift(nullptr, 1, m_menu, "Gift", "Medkit x2", "tomorrow",
                                                                  "medkit.png", 2, "Take", ccColor3B{0, 200, 90});
    // Serves as the base line: the currency types below must show exactly one sprite more.
    // Comparing counts keeps the test valid when a sprite is added to the panel of every type.
    itemSprites = sprites(item);
    item->Close(1);
  }
  for (int type : {0, 1, 3, 4}) {
    CGameUI_messagebox* box = CGameUI_messagebox::MessageBoxGift(nullptr, 5, m_menu, "Gift", "300", "tomorrow: Pop",
                                                                 "coins.png", type, "Take", ccColor3B{255, 255, 255});
    EXPECT_EQ(sprites(box), itemSprites + 1) << type;
    EXPECT_EQ(box->getZOrder(), CGameUI_messagebox::kZOrder);
    EXPECT_STREQ(box->GetAmountLabel()->getString(), "300");
    EXPECT_STREQ(box->GetTextLabel()->getString(), "tomorrow: Pop");
    EXPECT_NE(box->GetButton(1), nullptr);
    EXPECT_EQ(box->GetButton(0), nullptr);
    EXPECT_EQ(box->GetButton(-1), nullptr);
    box->Close(1);
  }
  CGameUI_messagebox* coloured = CGameUI_messagebox::MessageBoxGift(nullptr, 1, m_menu, "Gift", "Armor x1", "", "a.png",
                                                                    2, "Take", ccColor3B{0, 200, 90});
  // The green part of the colour passed in is 200, so reading it back shows that the colour
  // reached the amount label.
  EXPECT_EQ(coloured->GetAmountLabel()->getColor().g, 200);
  coloured->Close(1);
}

}  // namespace
