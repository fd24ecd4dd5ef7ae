/*
 * Runs the demo scenes through the real director on a headless GL context, tapping widgets and
 * reading back pixels and state. Each test starts a scene and runs one frame so that it is laid
 * out and drawn, then taps through FrameView and checks the scene's getters, the shared IME
 * dispatcher or the frame buffer. Time moves only in Frame, which advances the manual clock and
 * runs one main loop. Taps measure y downward from the top while node boxes and pixel reads
 * measure it upward, hence the kHigh minus y in the taps alone.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/extensions/CCListView.h"
#include "cocos2d/extensions/CCListViewCell.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "cocos2d/text/CCTextFieldTTF.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "ios/demo/CEngineDemoScene.h"
#include "ios/demo/CMenuFrameDemo.h"
#include "ios/demo/CUIDemoScene.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/widgets/GameUI_New_TextBox.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/SPixel.h"

using namespace cocos2d;

namespace {

// The size of the GL surface in pixels. kHigh also turns a node's y into a tap's: a middle at y
// 100 is tapped at 320 - 100 = 220.
constexpr int kWide = 480;
constexpr int kHigh = 320;

float MidX(const CCRect& box) { return box.origin.x + box.size.width / 2; }
float MidY(const CCRect& box) { return box.origin.y + box.size.height / 2; }

using gl_test::FrameView;

class DemoSceneTest : public ::testing::Test {
 protected:
  // The context comes first, since the view and all textures need one. Each test gets a new
  // context, so the state cache is invalidated: values remembered from the last one would make
  // cocos2d skip GL calls that this one needs.
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWide, kHigh);
    ASSERT_NE(m_gl, nullptr);
    ccGLInvalidateStateCache();
    platform::SetClock(&m_clock);
    CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
    m_view = new FrameView(m_gl.get(), &m_frame);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    CCDirector::sharedDirector()->setProjection(kCCDirectorProjection2D);
  }
  // The scenes are popped and the last frame run while m_gl still stands, because members are
  // destroyed only after TearDown and releasing GL objects needs the context. The clock is
  // unhooked last, since that frame still advances it.
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setRender3DHook(nullptr);
    while (director->getSceneCount() > 0) director->popScene();
    Frame(1.0 / 60);  // the purge ends the view and the caches
    CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    platform::SetClock(nullptr);
  }
  // The clock moves before the loop, so the loop sees the given seconds as elapsed.
  void Frame(double seconds) {
    m_clock.AdvanceSeconds(seconds);
    CCDirector::sharedDirector()->mainLoop();
  }
  SPixel At(int x, int y) const { return gl_test::PixelAt(m_frame, kWide, x, y); }
  // Null when the running scene is of another class, as during a fade, when the transition itself
  // is the running scene. A non-null result after a page change therefore also shows that the fade
  // is over.
  CUIDemoScene* Running() { return dynamic_cast<CUIDemoScene*>(CCDirector::sharedDirector()->getRunningScene()); }
  // A tap on the middle of the button, and the frames of a whole fade.
  void Press(extension::CCControlButton* button, int frames) {
    // The box is in the parent's space, so this fits buttons whose parent sits at the origin. Each
    // frame is a tenth of a second: 10 frames make one second, enough for a fade to end, and 1
    // frame only lets the press take effect.
    const CCRect box = button->boundingBox();
    m_view->Tap(MidX(box), kHigh - MidY(box));
    for (int i = 0; i < frames; ++i) Frame(0.1);
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  FrameView* m_view = nullptr;  // the director's
};

TEST_F(DemoSceneTest, TheUIDemoShowsNineSliceButtonsAndFadesToTheSecondPageAndBack) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(1));
  Frame(1.0 / 60);
  CUIDemoScene* first = Running();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetNavigationButton(), nullptr);
  ASSERT_NE(first->GetNavigationButton()->getBackgroundSprite()->getBatchNode(), nullptr)
      << "the button picture loads from the demo content";

  // The button's face, left of its title: the picture's blue, stretched.
  for (extension::CCControlButton* button : {first->GetNavigationButton(), first->GetCounterButton()}) {
    const CCRect box = button->boundingBox();
    // Eight pixels in from the left edge and six below the middle is clear of the title. The
    // second sample, six pixels outside the same edge, shows that the blue ends with the button.
    const SPixel face = At(static_cast<int>(box.getMinX()) + 8, static_cast<int>(MidY(box)) - 6);
    EXPECT_GT(face.b, face.r + 80) << face;
    EXPECT_NEAR(face.b, 196, 3) << face;
    const SPixel outside = At(static_cast<int>(box.getMinX()) - 6, static_cast<int>(MidY(box)));
    EXPECT_LT(outside.b, 60) << outside;
  }

  Press(first->GetCounterButton(), 1);
  EXPECT_EQ(first->GetPresses(), 1);
  // The counter button must not start a fade; with one running, Running() would be null.
  EXPECT_EQ(Running(), first);

  Press(first->GetNavigationButton(), 10);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPage(), 2);
  Press(Running()->GetNavigationButton(), 10);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPage(), 3);
  // The pages form a ring, 1 to 2 to 3 and back to 1. The third is kept in a pointer that is used
  // only until its navigation button replaces it.
  CUIDemoScene* widgets = Running();
  Press(widgets->GetFillButton(), 1);
  EXPECT_FLOAT_EQ(widgets->GetProgress()->getValue(), 40);
  Press(widgets->GetNavigationButton(), 10);
  ASSERT_NE(Running(), nullptr);
  EXPECT_EQ(Running()->GetPage(), 1);
  // Pages run from 1 to 3; a number past them gives no scene at all.
  EXPECT_EQ(CUIDemoScene::create(4), nullptr);
}

TEST_F(DemoSceneTest, TheWidgetPageTakesANameAndAPasswordAndShowsTheWaitingOverlay) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(3));
  Frame(1.0 / 60);
  CUIDemoScene* page = Running();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetNameBox(), nullptr);
  ASSERT_NE(page->GetPasswordBox(), nullptr);
  const CCPoint name = page->GetNameBox()->getPosition();
  m_view->Tap(name.x + 20, kHigh - name.y);
  EXPECT_TRUE(page->GetNameBox()->IsCursorVisible());
  CCIMEDispatcher* ime = CCIMEDispatcher::sharedDispatcher();
  // The second argument is the length in bytes, here without the closing zero.
  ime->dispatchInsertText("Ann", 3);
  ime->dispatchInsertText("\n", 1);  // the window posts Return alone
  EXPECT_STREQ(page->GetNameBox()->getString(), "Ann");
  EXPECT_EQ(ime->getAttachedDelegate(), page->GetPasswordBox()) << "Return moves on";
  ime->dispatchInsertText("pw", 2);
  // The qualified call reads the label's own string, which is the text drawn: two typed characters
  // show as two stars.
  EXPECT_STREQ(page->GetPasswordBox()->CCLabelTTF::getString(), "**");
  ime->dispatchInsertText("\n", 1);
  EXPECT_EQ(ime->getAttachedDelegate(), nullptr);
  EXPECT_STREQ(page->GetStatusText(), "Signed in");

  Press(page->GetWaitButton(), 1);
  EXPECT_TRUE(IsHttpWaitingShown());
  // About 0.6 seconds have passed when the page is checked, so the overlay is still up and the
  // press on navigation must not begin a fade. The 16 frames that follow bring the total to 0.1 +
  // 0.5 + 1.6 = 2.2 seconds, just past the overlay's two.
  Press(page->GetNavigationButton(), 5);
  EXPECT_EQ(Running(), page) << "the overlay takes the touch";
  for (int i = 0; i < 16; ++i) Frame(0.1);
  EXPECT_FALSE(IsHttpWaitingShown()) << "gone after two seconds";
  // The registry is static and would outlive this test's scene, so it is emptied here.
  GameUI_TextBox::ClearRegistry();
}

TEST_F(DemoSceneTest, TheFirstPageHasABitmapFontTitleAndAListOfZones) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(1));
  Frame(1.0 / 60);
  CUIDemoScene* page = Running();
  ASSERT_NE(page, nullptr);
  auto* title = dynamic_cast<CCLabelBMFont*>(page->GetTitle());
  ASSERT_NE(title, nullptr) << "the title font comes with the demo content";
  EXPECT_STREQ(title->getString(), "Page 1");
  // The title's ink: white over the panel's dark face.
  const CCRect box = title->boundingBox();
  // Counts bright pixels along one row through the title's middle. Red alone is enough to tell
  // white letters from the dark panel, and more than 8 hits rules out a stray pixel.
  int ink = 0;
  for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
    ink += At(x, static_cast<int>(MidY(box))).r > 200 ? 1 : 0;
  }
  EXPECT_GT(ink, 8);

  extension::CCListView* zones = page->GetZoneList();
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(zones->getNumberOfRows(), CUIDemoScene::kZoneCount);
  // Rows count from zero while the names count from one: row 2 is Zone 3.
  extension::CCListViewCell* third = zones->cellAtRow(2);
  ASSERT_NE(third, nullptr);
  // The cell's own coordinates are carried to the world through its parents, so the tap still
  // lands if the list is moved or scrolled.
  const CCPoint middle = third->convertToWorldSpace(
      CCPoint(third->getContentSize().width / 2, third->getContentSize().height / 2));
  m_view->Tap(middle.x, kHigh - middle.y);
  EXPECT_EQ(page->GetPickedZone(), 2);
  EXPECT_STREQ(page->GetStatusText(), "Picked Zone 3");
  EXPECT_TRUE(third->isSelected());
}

TEST_F(DemoSceneTest, TheSecondPageHasATableASliderAndATextField) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(2));
  Frame(1.0 / 60);
  CUIDemoScene* page = Running();
  ASSERT_NE(page, nullptr);
  extension::CCTableView* table = page->GetTable();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(page->GetSlider(), nullptr) << "the slider pictures load from the demo content";
  ASSERT_NE(page->GetTextField(), nullptr);

  // Numbered cells from the top; a tap on the second picks it.
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  extension::CCTableViewCell* second = table->cellAtIndex(1);
  ASSERT_NE(second, nullptr);
  // The page supplies the table's cell size, so it is asked for the size instead of repeating
  // numbers here.
  const CCSize cell = page->cellSizeForTable(table);
  // A cell's position is relative to the container, which moves as the table scrolls; the
  // conversion therefore starts from the container and not from the table.
  const CCPoint middle = table->getContainer()->convertToWorldSpace(
      CCPoint(second->getPositionX() + cell.width / 2, second->getPositionY() + cell.height / 2));
  m_view->Tap(middle.x, kHigh - middle.y);
  EXPECT_EQ(page->GetPickedCell(), 1);
  EXPECT_STREQ(page->GetStatusText(), "Picked Cell 2");

  // The table's window clips its cells: below it, the panel's dark face.
  const CCPoint corner = table->convertToWorldSpace(CCPoint(cell.width / 2, 0));
  // Pixels come from the last frame drawn, so another one is run after the tap before reading
  // them.
  Frame(1.0 / 60);
  // The corner lies on the table's bottom edge: four pixels above it is a cell, three below must
  // be the panel. Comparing the two blues avoids fixing either colour.
  const SPixel inside = At(static_cast<int>(corner.x), static_cast<int>(corner.y) + 4);
  const SPixel below = At(static_cast<int>(corner.x), static_cast<int>(corner.y) - 3);
  EXPECT_GT(inside.b, below.b + 15) << inside << " over " << below;

  // The slider's right end is its maximum.
  const CCRect slider = page->GetSlider()->boundingBox();
  // One unit in from the right edge keeps the tap inside the slider's box.
  m_view->Tap(slider.getMaxX() - 1, kHigh - MidY(slider));
  EXPECT_FLOAT_EQ(page->GetSlider()->getValue(), 1.0f);

  // A tap on the field gives it the keyboard; Return ends the input.
  CCTextFieldTTF* field = page->GetTextField();
  const CCRect box = field->boundingBox();
  m_view->Tap(MidX(box), kHigh - MidY(box));
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), field);
  // Text and line feed arrive in one insertion here: the field keeps the three letters, drops the
  // line feed and detaches.
  CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("Zed\n", 4);
  EXPECT_STREQ(field->getString(), "Zed");
  EXPECT_FALSE(CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate());
}

TEST_F(DemoSceneTest, TheSecondPageHasAFramedTextBoxWithMoreLinesThanItShows) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(2));
  Frame(1.0 / 60);
  CUIDemoScene* page = Running();
  ASSERT_NE(page, nullptr);
  GameUI_New_TextBox* framed = page->GetFramedBox();
  ASSERT_NE(framed, nullptr);
  EXPECT_TRUE(framed->IsScrollBarShown());
  const CCRect box = framed->GetScreenRect();
  m_view->Tap(MidX(box), kHigh - MidY(box));
  EXPECT_TRUE(framed->IsEditing());
  // The IME delegate is the text field inside the box, not the box itself.
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), framed->GetTextField());
  CCIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), framed->GetTextField()) << "Return adds a line";
  // Return does not end this input, so the test ends it; otherwise the field would stay attached
  // to the shared dispatcher.
  framed->StopEdit();
}

TEST_F(DemoSceneTest, TheWidgetPageOpensTheMenuFrameAndComesBack) {
  CCDirector::sharedDirector()->runWithScene(CUIDemoScene::create(3));
  Frame(1.0 / 60);
  CUIDemoScene* widgets = Running();
  ASSERT_NE(widgets, nullptr);
  ASSERT_NE(widgets->GetMenuFrameButton(), nullptr);
  Press(widgets->GetMenuFrameButton(), 10);
  // The menu frame sits in a plain scene, so Running() would give null here. The child count is
  // asserted first because the menu is then taken by index.
  CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  auto* menu = dynamic_cast<CMenuFrameDemo*>(scene->getChildren()->objectAtIndex(0));
  ASSERT_NE(menu, nullptr);
  // The UAV shop button's face, from the demo content, at the column's top.
  extension::CCControl* uav = menu->GetShopButton(GameUI_normalScene::kUAVShopTag);
  ASSERT_NE(uav, nullptr);
  const CCRect box = uav->boundingBox();
  // The button's box is in the column's space. Its top left corner is converted, and the sample is
  // taken six pixels right and twelve down from there, on the face.
  const CCPoint corner = menu->GetShopColumn()->convertToWorldSpace(CCPoint(box.getMinX(), box.getMaxY()));
  const SPixel face = At(static_cast<int>(corner.x) + 6, static_cast<int>(corner.y) - 12);
  EXPECT_NEAR(face.g, 120, 4) << face;
  EXPECT_NEAR(face.b, 150, 4) << face;
  menu->OnBack();
  for (int i = 0; i < 10; ++i) Frame(0.1);
  // The same object must come back, not a new page 3: the widget page stays alive beneath the
  // menu.
  EXPECT_EQ(Running(), widgets);
}

TEST_F(DemoSceneTest, TheEngineDemoSceneShowsTheThreeDFrameThroughTheNodeUnchanged) {
  CCDirector* director = CCDirector::sharedDirector();
  // A plain clear stands in for the 3D frame. Its colour gives known bytes: 0.2, 0.5 and 0.8 times
  // 255 are 51, 127.5 and 204, and the checks below allow 2 either way for rounding.
  director->setRender3DHook([](float, int) {
    glClearColor(0.2f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  // The node must exist before the scene is created, as the scene adopts it during create.
  director->createPostProcessing(1.0f);
  CEngineDemoScene* scene = CEngineDemoScene::create();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(director->getPostProcessing()->getParent(), scene);
  EXPECT_EQ(director->getPostProcessing()->getOverlayColor().g, 128);
  director->runWithScene(scene);
  Frame(1.0 / 60);
  const SPixel centre = At(kWide / 2, kHigh / 2);
  EXPECT_NEAR(centre.r, 51, 2) << centre;
  EXPECT_NEAR(centre.g, 128, 2) << centre;
  EXPECT_NEAR(centre.b, 204, 2) << centre;

  // A GL reload makes a new node; the scene takes it.
  director->recreatePostProcessing();
  EXPECT_EQ(director->getPostProcessing()->getParent(), nullptr);
  // The new node has no parent until this notice reaches the scene. The child count of 1
  // afterwards shows that the old node was replaced and not left beside it.
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
  EXPECT_EQ(director->getPostProcessing()->getParent(), scene);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
