// The cover's layout through the real director: the continue prompt and
// the controller's key icon by whether a controller is attached, the notice
// only in the zh_CN language, the version in the top-right corner, and the
// waiting indicator in place of the controls.
#include <string>
#include <vector>

#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace cover_layout_test {

// The cover's labels by their text.
std::vector<CCLabelTTF*> CoverLabels(CGameUI_Scene_Cover* cover, const std::string& text) {
  // Looks at the cover's direct children, not at labels deeper in the tree, and needs the whole
  // text to match. The result is empty when there is none, so its size tells both absence and
  // duplicates.
  std::vector<CCLabelTTF*> found;
  CCObject* child = nullptr;
  CCARRAY_FOREACH(cover->getChildren(), child) {
    auto* label = dynamic_cast<CCLabelTTF*>(child);
    if (label != nullptr && text == label->getString()) found.push_back(label);
  }
  return found;
}

// Puts the same cover set-up over either bed, so the layout can be tested with and without a
// controller. Since the base is a template parameter, its members are reached through \"this->\"
// or \"Bed::\"; unqualified names would not be looked up there.
template <class Bed>
class CoverBed : public Bed {
 protected:
  void SetUp() override {
    Bed::SetUp();
    // The save folder is a temporary one that belongs to the fixture, so the cover does not read
    // or write the user defaults of another test.
    CCFileUtils::setSaveFolder(m_save.path().c_str());
    this->WriteSolid("GameUI_components_loading.png", screens_test::kDimGrey);
  }
  // The cover's extra reference is given back before the bed is taken down. The language returns
  // to index 1 because the notice test leaves it at 2, and the user defaults are purged so that
  // the next test does not go on with values loaded from this folder.
  void TearDown() override {
    if (m_pCover != nullptr) m_pCover->release();
    Bed::TearDown();
    GameBase_language::GetInstance()->SetLanguage(1);
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::setSaveFolder("");
  }
  // Can be called several times in a test: the cover of the call before is released first.
  // replaceScene takes effect with a following frame, hence the run before the cover is looked up
  // by its tag. The cover is retained, so it outlives a later scene change; the result is null
  // when the tag leads to no cover, which callers must check.
  CGameUI_Scene_Cover* StartCover() {
    if (m_pCover != nullptr) m_pCover->release();
    CCScene* scene = CGameUI_Scene_Cover::scene();
    CCDirector::sharedDirector()->replaceScene(scene);
    this->Run(0.1);
    m_pCover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
    if (m_pCover != nullptr) m_pCover->retain();
    return m_pCover;
  }
  TempFolder m_save{"cover-layout"};
  CGameUI_Scene_Cover* m_pCover = nullptr;
};

using CoverLayoutTest = CoverBed<screens_test::ScreensTest>;
using CoverGamepadLayoutTest = CoverBed<screens_test::GamepadScreensTest>;

// The version label must exist exactly once, 25 in from the right edge and 5 down from the top.
// GetKeyIcon returning null is how the cover reports that no controller is attached.
TEST_F(CoverLayoutTest, ATouchDeviceIsAskedForATouchWithoutKeyIconAndTheVersionSitsInTheCorner) {
  CGameUI_Scene_Cover* cover = StartCover();
  ASSERT_NE(cover, nullptr);
  EXPECT_STREQ(cover->GetContinueLabel()->getString(), "GAME_UI_COVER_TOUCH_TO_CONTINUE");
  EXPECT_EQ(cover->GetKeyIcon(), nullptr);
  EXPECT_EQ(cover->getChildByTag(CGameUI_Scene_Cover::kContinueLabelTag), cover->GetContinueLabel());
  const std::vector<CCLabelTTF*> version = CoverLabels(cover, "GAME_UI_GLOBAL_VERSION");
  ASSERT_EQ(version.size(), 1u);
  EXPECT_FLOAT_EQ(version[0]->getPosition().x, kWide - 25.0f);
  EXPECT_FLOAT_EQ(version[0]->getPosition().y, kHigh - 5.0f);
}

TEST_F(CoverGamepadLayoutTest, AControllerIsAskedForTheAButtonWhoseIconPulsesBelowTheText) {
  CGameUI_Scene_Cover* cover = StartCover();
  ASSERT_NE(cover, nullptr);
  EXPECT_STREQ(cover->GetContinueLabel()->getString(), "GAME_UI_COVER_PRESS_A_TO_CONTINUE");
  ASSERT_NE(cover->GetKeyIcon(), nullptr);
  // The kit records the keys whose icons were asked for: just one, for the A button.
  EXPECT_EQ(m_kit->keyIcons, std::vector<int>{9010});
  // The y axis points upwards, so the smaller y is the lower place. The pulse is checked merely as
  // a running action on the icon; its speed and size are left open.
  EXPECT_LT(cover->GetKeyIcon()->getPosition().y, cover->GetContinueLabel()->getPosition().y);
  EXPECT_GT(cover->GetKeyIcon()->numberOfRunningActions(), 0u);
}

// The language is set before each StartCover, so every cover is built under the index being
// tested. Index 1 must give one notice, 0 and 2 none.
TEST_F(CoverLayoutTest, TheNoticeShowsOnlyInTheChineseLanguageIndex) {
  for (int index : {0, 1, 2}) {
    GameBase_language::GetInstance()->SetLanguage(index);
    CGameUI_Scene_Cover* cover = StartCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(CoverLabels(cover, "GAME_UI_COVER_HEXIE_NOTES").size(), index == 1 ? 1u : 0u) << index;
  }
}

// Controls and waiting indicator exclude each other: showing one hides the other. A tap in the
// middle, which would otherwise start the game, must leave the state idle and play no sound; the
// silence shows that the touch was not taken at all.
TEST_F(CoverLayoutTest, TheWaitingIndicatorTakesThePlaceOfTheControlsAndTouchesDoNothingMeanwhile) {
  CGameUI_Scene_Cover* cover = StartCover();
  ASSERT_NE(cover, nullptr);
  cover->ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  EXPECT_FALSE(cover->AreControlsShown());
  EXPECT_FALSE(cover->GetContinueLabel()->isVisible());
  EXPECT_STREQ(cover->GetWaitLabel()->getString(), "GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  Tap(kWide / 2.0f, kHigh / 2.0f);
  Run(0.1);
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  EXPECT_TRUE(m_kit->sounds.empty()) << "the touch area is off";
  cover->ShowCoverControls();
  EXPECT_FALSE(cover->IsWaitingShown());
  EXPECT_TRUE(cover->GetContinueLabel()->isVisible());
}

}  // namespace cover_layout_test
