// A floating text kept after its end runs again with the same labels while
// its text stays, and gives way to a new one when the text changes.
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/boxes/CPopTextDelegate.h"
#include "screens/framework/boxes/CPopTextKeeper.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

// Keeps every text it is told has ended, as the battle scene does.
class Owner : public CPopTextDelegate {
 public:
  // The text would go with its removal from the scene; handing it to the keeper here is what keeps
  // it for a later replay. The tag is noted so that tests can see which run ended.
  void OnPopTextFinished(CGameUI_PopText* text, int tag) override {
    ends.push_back(tag);
    keeper.KeepEnded(text);
  }
  CPopTextKeeper keeper;
  std::vector<int> ends;
};

using PopTextKeeperTest = screens_test::ScreensTest;

const ccColor3B kRed = {255, 0, 0};

// Fixes everything but the text, parent and owner. The run lasts 1 second with tag 2, so Run(1.1)
// takes it past its end.
CGameUI_PopText* Show(const char* text, CCNode* parent, Owner* owner) {
  return CGameUI_PopText::ShowText(text, CCPoint(40, 40), parent, owner, 2, kRed, 1.0f, 20, true, 1, 0, 0);
}

TEST_F(PopTextKeeperTest, TheSameTextRunsItsLabelsAgainWithTheFullFadeAndEnd) {
  Owner owner;
  CGameUI_PopText* text = Show("Tap for bullet time", m_scene, &owner);
  ASSERT_NE(text, nullptr);
  // Counted with the text on the scene, so the same number after the replay means it was added
  // back exactly once.
  const unsigned int before = m_scene->getChildrenCount();
  Run(1.1);
  ASSERT_EQ(owner.ends, std::vector<int>{2});
  EXPECT_EQ(owner.keeper.GetKept(), text) << "kept alive off the scene";
  EXPECT_EQ(text->getParent(), nullptr);
  // Even a replay that cannot run empties the keeper, so the text has to be shown anew below.
  EXPECT_EQ(owner.keeper.Replay("Tap for bullet time", CCPoint(40, 40), nullptr, &owner, 2), nullptr)
      << "nowhere to run: let go";
  EXPECT_EQ(owner.keeper.GetKept(), nullptr);

  text = Show("Tap for bullet time", m_scene, &owner);
  Run(1.1);
  // Taken before the replay and compared at the end: an equal count proves that the old labels
  // were used without being drawn afresh.
  const unsigned long renders = CCLabelTTF::getRenderCount();
  EXPECT_EQ(owner.keeper.Replay("Tap for bullet time", CCPoint(70, 30), m_scene, &owner, 3), text);
  EXPECT_EQ(owner.keeper.GetKept(), nullptr);
  EXPECT_EQ(text->getParent(), m_scene);
  EXPECT_EQ(m_scene->getChildrenCount(), before);
  EXPECT_TRUE(text->getPosition().equals(CCPoint(70, 30)));
  EXPECT_FALSE(text->isVisible()) << "shown after the short delay, as a new text";
  // 0.5 s and the later 0.6 s add up to 1.1 s, the same as a first run, so the replay gets its
  // full second again.
  Run(0.5);
  EXPECT_TRUE(text->isVisible());
  EXPECT_GT(text->GetTextLabel()->getOpacity(), 200) << "faded in again";
  Run(0.6);
  // The first two entries come from the texts shown with tag 2, the third from the replay with tag
  // 3.
  EXPECT_EQ(owner.ends, (std::vector<int>{2, 2, 3})) << "ends again, with its new tag";
  EXPECT_EQ(CCLabelTTF::getRenderCount(), renders);
  EXPECT_FALSE(text->Replay(CCPoint(0, 0), nullptr, &owner, 3));
}

TEST_F(PopTextKeeperTest, AnotherTextLetsTheKeptOneGoAndOnlyAnEndedTextReplays) {
  Owner owner;
  CGameUI_PopText* text = Show("Tap to turn toward the enemy", m_scene, &owner);
  // The refusal leaves the run undisturbed: the text still ends on time and reaches the keeper.
  EXPECT_FALSE(text->Replay(CCPoint(0, 0), m_scene, &owner, 2)) << "still running";
  Run(1.1);
  ASSERT_EQ(owner.keeper.GetKept(), text);
  EXPECT_EQ(owner.keeper.Replay(" ", CCPoint(40, 40), m_scene, &owner, 2), nullptr);
  EXPECT_EQ(owner.keeper.GetKept(), nullptr);
  // A text that never ends on its own cannot run again.
  CGameUI_PopText* lasting =
      CGameUI_PopText::ShowText("Hold", CCPoint(0, 0), m_scene, &owner, 1, kRed, 0.0f, 20, false, 1, 0, 0);
  // Its duration of 0 means no end is reported, so the keeper never takes hold of it. Without this
  // reference the removal would free it before Replay is called.
  lasting->retain();
  lasting->removeFromParentAndCleanup(true);
  EXPECT_FALSE(lasting->Replay(CCPoint(0, 0), m_scene, &owner, 1));
  lasting->release();
}

}  // namespace
