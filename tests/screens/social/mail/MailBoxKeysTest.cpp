// The mail boxes' tabs and controller keys: a tab replaces the running box
// inside its fade without growing the stack, the keys cycle the boxes as
// each box's table says, the system box's trigger leads to the player box,
// the player box's trigger opens the sender's card with his whole uid and
// its face buttons write and reply.
#include <string>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Apply.h"
#include "screens/social/mail/CGameUI_Scene_EMail_Player.h"
#include "screens/social/mail/CGameUI_Scene_EMail_System.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace mail_box_test {

using Player = CGameUI_Scene_EMail_Player;

class MailBoxKeysTest : public MailBoxBed {
 protected:
  // The box now running, -1 for none.
  static int RunningBox() {
    CMailBoxScene* box = RunningLayer<CMailBoxScene>();
    return box != nullptr ? box->GetStyle().box : -1;
  }
  CMailBoxScene* OpenBoxNumber(int number) {
    const char* names[] = {kScreenMailSystem, kScreenMailPlayer, kScreenMailApply};
    return OpenBox<CMailBoxScene>(names[number]);
  }
};

TEST_F(MailBoxKeysTest, ATabReplacesTheBoxInsideTheFadeAndDisablesItself) {
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  const unsigned int depth = cocos2d::CCDirector::sharedDirector()->getSceneCount();
  GameUI_imgBtn* tab = box->GetTab(CMailBoxScene::kSystemBox);
  TapNode(tab);
  EXPECT_FALSE(tab->isEnabled()) << "pressed once";
  Run(0.3);
  EXPECT_EQ(RunningBox(), -1) << "inside the fade";
  Run(0.4);
  EXPECT_EQ(RunningBox(), CMailBoxScene::kSystemBox);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), depth);
  TapNode(RunningLayer<CMailBoxScene>()->GetTab(CMailBoxScene::kPlayerBox));
  Run(0.8);
  EXPECT_EQ(RunningBox(), CMailBoxScene::kPlayerBox);
}

struct SMailKeyCase {
  int from;
  int key;
  int to;
};

class MailBoxCycleTest : public MailBoxKeysTest, public ::testing::WithParamInterface<SMailKeyCase> {};

TEST_P(MailBoxCycleTest, TheKeyLeadsToItsBox) {
  const SMailKeyCase& c = GetParam();
  ASSERT_NE(OpenBoxNumber(c.from), nullptr);
  PressKey(c.key);
  Run(0.8);
  EXPECT_EQ(RunningBox(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, MailBoxCycleTest,
                         ::testing::Values(SMailKeyCase{0, 9000, 1}, SMailKeyCase{0, 9004, 2},
                                           SMailKeyCase{0, 9052, 1}, SMailKeyCase{1, 9000, 2},
                                           SMailKeyCase{1, 9004, 0}, SMailKeyCase{2, 9000, 0},
                                           SMailKeyCase{2, 9004, 1}));

TEST_F(MailBoxKeysTest, ThePlayerBoxOpensTheSendersCardWritesAndReplies) {
  AddNumberedMails(Mail::kChannelUser, 2);
  Player* box = OpenBox<Player>(kScreenMailPlayer);
  ASSERT_NE(box, nullptr);
  PressKey(9042);
  Run(0.1);
  ASSERT_EQ(MailOpened().size(), 1u);
  EXPECT_EQ(MailOpened()[0].name, kScreenUserInfo);
  EXPECT_EQ(MailOpened()[0].args.id, kMailSeedUid) << "the sender's whole uid";
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);

  PressKey(9020);
  Run(0.7);
  ASSERT_EQ(MailOpened().size(), 2u);
  EXPECT_EQ(MailOpened()[1].name, kScreenWriteMail);
  EXPECT_EQ(MailOpened()[1].args.text, "");
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.7);

  PressKey(9010);
  Run(0.1);
  ASSERT_EQ(MailOpened().size(), 3u);
  EXPECT_EQ(MailOpened()[2].name, kScreenWriteMail);
  EXPECT_EQ(MailOpened()[2].args.values[0], 2) << "a reply";
  EXPECT_EQ(MailOpened()[2].args.text, kMailSeedName);
}

}  // namespace mail_box_test
