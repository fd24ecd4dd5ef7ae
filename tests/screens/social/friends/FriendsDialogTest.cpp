// The friends dialog against zorvo-server: jump mark 503 pushes it with the
// panel sliding in from the right over my stored friends; picking one opens
// his card, and coming back shows the dialog without the panel.
#include <string>
#include <vector>

#include "cocos2d/scene/CCTransitionScene.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/social/friends/CGameUI_Dialog_Friends.h"
#include "screens/social/friends/FriendScreens.h"
#include "tests/screens/social/friends/FriendPanelBed.h"

namespace friend_panel_test {

// Follows one panel object from the jump through its slide-in, a row pick and the return. SetUp
// registers the friend screens on top of the bed, after the bed itself came up without a fatal
// failure. The order of Frame, Run and SettleRequests calls matters: the checks before Run(0.6)
// see the panel still on its way, and those after Run(2.4) see it at rest with its rows filled.
class FriendsDialogTest : public FriendPanelBed {
 protected:
  void SetUp() override {
    FriendPanelBed::SetUp();
    if (HasFatalFailure()) return;
    RegisterFriendScreens();
  }
};

TEST_F(FriendsDialogTest, MarkFiveOThreeSlidesThePanelInAndAPickOpensTheCard) {
  SeedRelation(kNightjar, Relation::kFriend);
  SeedRelation(kHalberd, Relation::kFriend);
  Enter();
  SettleRequests();
  ASSERT_TRUE(Com_JumpToUI(503, -1));
  // The director swaps in a pushed scene on its next frame, so the fade is looked for both before
  // and after one frame and whichever lookup finds it is kept.
  auto* fade = dynamic_cast<cocos2d::CCTransitionScene*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  Frame(1.0 / 60);
  fade = fade != nullptr ? fade : dynamic_cast<cocos2d::CCTransitionScene*>(
                                      cocos2d::CCDirector::sharedDirector()->getRunningScene());
  ASSERT_NE(fade, nullptr) << "pushed in a fade";
  auto* dialog = dynamic_cast<CGameUI_Dialog_Friends*>(
      fade->getInScene()->getChildByTag(CGameUI_Dialog_Friends::kNodeTag));
  ASSERT_NE(dialog, nullptr);
  CGameUI_friend_layer* panel = dialog->GetFriendPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->GetMode(), CGameUI_friend_layer::kModeOpenCard);
  EXPECT_GT(panel->getPositionX(), panel->GetShownPosition().x) << "coming in from the right";
  EXPECT_FLOAT_EQ(panel->GetShownPosition().x, dialog->GetContentLayer()->getContentSize().width);
  Run(0.6);
  ASSERT_EQ(RunningLayer<CGameUI_Dialog_Friends>(), dialog);
  SettleRequests();
  Run(2.4);
  EXPECT_FLOAT_EQ(panel->getPositionX(), panel->GetShownPosition().x);
  ASSERT_EQ(RowNames(panel), (std::vector<std::string>{"Nightjar", "Halberd"}));
  EXPECT_EQ(mail_box_test::MailBoxBed::Text(dialog->GetTitleLabel()), "GAME_UI_GLOBAL_LAB_FRIENDS");

  // TapRow takes just an index, so the panel is handed over through the member first. Row 1 is the
  // second name read above, Halberd.
  m_pPanel = panel;
  TapRow(1);
  Run(0.7);
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{kScreenUserInfo});
  EXPECT_EQ(MailOpened()[0].args.id, kHalberd);
  EXPECT_FALSE(panel->IsOpen());

  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(1.2);
  ASSERT_EQ(RunningLayer<CGameUI_Dialog_Friends>(), dialog);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(dialog->IsKeyDownDisabled()) << "the dialog has its keys again";
}

}  // namespace friend_panel_test
