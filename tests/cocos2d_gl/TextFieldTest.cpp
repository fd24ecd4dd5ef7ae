/*
 * Drives text fields through the shared keyboard dispatcher in a running director scene and checks
 * the stored text, the keyboard calls and the drawn pixels. SetUp makes the GL context first and
 * then hands the director a view that copies its frames into m_frame. Frame() runs one tick, and
 * Count() reads what that tick left. Box plays the delegate whose answers steer the field.
 * TearDown ends the director before the shader cache and the context go.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCTextFieldDelegate.h"
#include "cocos2d/text/CCTextFieldTTF.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

using gl_test::ClearToBlue;
using gl_test::FrameView;

constexpr int kWide = 160;
constexpr int kHigh = 64;

// The director's view, keeping the keyboard's state.
class KeyboardFrameView : public FrameView {
 public:
  using FrameView::FrameView;
  // Keeps the whole sequence of requests, so {true, false} means opened once and then closed.
  void setIMEKeyboardState(bool open) override { keyboard.push_back(open); }
  std::vector<bool> keyboard;
};

// A game text box's delegate: refuses as told and logs what it is offered.
class Box : public CCTextFieldDelegate {
 public:
  // True refuses the detach, so the field stays attached.
  bool onTextFieldDetachWithIME(CCTextFieldTTF*) override { return keepKeyboard; }
  bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int len) override {
    // Logged before the answer, so a refused text still shows up in the list.
    offered.emplace_back(text, len);
    return refuseText;
  }
  bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int len) override {
    // The length is in bytes of UTF-8, not characters.
    deleted.push_back(len);
    // False lets the deletion go ahead.
    return false;
  }
  bool keepKeyboard = false;
  bool refuseText = false;
  std::vector<std::string> offered;
  std::vector<int> deleted;
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWide, kHigh);
    ASSERT_NE(m_gl, nullptr);
    // The cached bindings may describe another test's context, and the new one starts with none of
    // them.
    ccGLInvalidateStateCache();
    platform::SetClock(&m_clock);
    CCDirector* director = CCDirector::sharedDirector();
    // The view writes into m_frame, which therefore has to outlive it. The director owns the view,
    // so m_view dangles once TearDown has run its last tick.
    m_view = new KeyboardFrameView(m_gl.get(), &m_frame);
    director->setOpenGLView(m_view);
    director->setProjection(kCCDirectorProjection2D);
    CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
    m_scene = CCScene::create();
    director->setRender3DHook(ClearToBlue);
    director->runWithScene(m_scene);
  }
  void TearDown() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setRender3DHook(nullptr);
    // The pop takes effect in the next main loop, which is why a tick follows.
    director->popScene();
    Frame();  // purges the director and deletes the view
    platform::SetClock(nullptr);
    // What this test made goes while its context lives.
    if (CCAutoreleasePool* pool = CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    // Programs and driver limits belong to this context, and the next test makes another one.
    CCShaderCache::purgeSharedShaderCache();
    CCConfiguration::purgeConfiguration();
    ccGLInvalidateStateCache();
  }
  CCTextFieldTTF* Field(const char* placeholder) {
    CCTextFieldTTF* field = CCTextFieldTTF::textFieldWithPlaceHolder(placeholder, "Helvetica", 28);
    EXPECT_NE(field, nullptr);
    field->setPosition(CCPoint(kWide / 2.0f, kHigh / 2.0f));
    // The scene keeps the field alive, so the tests do not release it.
    m_scene->addChild(field);
    return field;
  }
  void Frame() {
    // Time stands still unless moved by hand, so each tick sees the same 1/60 second step.
    m_clock.AdvanceSeconds(1.0 / 60);
    CCDirector::sharedDirector()->mainLoop();
  }
  // Pixels of the frame with exactly this colour.
  int Count(SPixel colour) const {
    int count = 0;
    // Four bytes a pixel, RGBA. The bound skips an incomplete last pixel and gives 0 for an empty
    // frame.
    for (size_t i = 0; i + 3 < m_frame.size(); i += 4) {
      count += SPixel{m_frame[i], m_frame[i + 1], m_frame[i + 2], m_frame[i + 3]} == colour ? 1 : 0;
    }
    return count;
  }
  // Goes through the dispatcher and not the field, so the text reaches whichever delegate is
  // attached.
  void Type(const char* text) { CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, std::strlen(text)); }

  std::unique_ptr<CHeadlessGL> m_gl;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  KeyboardFrameView* m_view = nullptr;  // the director's
  CCScene* m_scene = nullptr;
};

TEST_F(TextFieldTest, ALineFeedEndsTheInputAndClosesTheKeyboard) {
  CCTextFieldTTF* field = Field("Name");
  ASSERT_TRUE(field->attachWithIME());
  EXPECT_EQ(m_view->keyboard, (std::vector<bool>{true}));
  // The line feed ends the input and is not stored itself, which leaves three characters.
  Type("abc\n");
  EXPECT_STREQ(field->getString(), "abc");
  EXPECT_EQ(field->getCharCount(), 3);
  EXPECT_FALSE(CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate());
  EXPECT_EQ(m_view->keyboard, (std::vector<bool>{true, false}));

  ASSERT_TRUE(field->attachWithIME());
  // The line feed comes first here, so the text from the earlier round has to stay as it was.
  Type("\nxyz");
  EXPECT_STREQ(field->getString(), "abc") << "nothing after the line feed is taken";
  EXPECT_FALSE(CCIMEDispatcher::sharedDispatcher()->hasAttachedDelegate());
}

TEST_F(TextFieldTest, DeletingTakesWholeCharactersAndEmptyShowsThePlaceholder) {
  CCTextFieldTTF* field = Field("Name");
  Box box;
  field->setDelegate(&box);
  field->setString("a\xC3\xA9\xE4\xBD\xA0");  // a, e acute (2 bytes), ni (3 bytes)
  EXPECT_EQ(field->getCharCount(), 3);
  field->deleteBackward();
  field->deleteBackward();
  // The last character goes first: three bytes for E4 BD A0, then two for C3 A9.
  EXPECT_EQ(box.deleted, (std::vector<int>{3, 2}));
  EXPECT_STREQ(field->getString(), "a");
  field->deleteBackward();
  EXPECT_STREQ(field->getString(), "");
  EXPECT_EQ(field->getCharCount(), 0);
  field->deleteBackward();
  EXPECT_EQ(box.deleted.size(), 3u) << "an empty field deletes nothing";

  // Continuation bytes without a lead byte go back no further than the start.
  field->setString("\xA9\xA9");
  // Both bytes have the form 10xxxxxx, so the search for a lead byte runs to the start and one
  // deletion takes both.
  field->deleteBackward();
  EXPECT_STREQ(field->getString(), "");
}

TEST_F(TextFieldTest, AnEmptyFieldDrawsThePlaceholderInItsColourButHoldsNoText) {
  CCTextFieldTTF* field = Field("MMMM");
  field->setColorSpaceHolder(ccColor3B{255, 0, 0});
  Frame();
  EXPECT_STREQ(field->getString(), "");
  EXPECT_STREQ(field->getPlaceHolder(), "MMMM");
  // Exact matches leave out the smoothed glyph edges, which mix with the blue background. The
  // count then serves as the measure for the white text below.
  const int red = Count(SPixel{255, 0, 0, 255});
  EXPECT_GT(red, 100) << "the placeholder in full red";
  EXPECT_EQ(Count(SPixel{255, 255, 255, 255}), 0);

  field->setString("MMMM");
  Frame();
  EXPECT_EQ(Count(SPixel{255, 0, 0, 255}), 0);
  // Same glyphs, other colour: the counts may differ by a tenth.
  EXPECT_NEAR(Count(SPixel{255, 255, 255, 255}), red, red / 10) << "the same text in the label's white";
  EXPECT_EQ(field->getColor().g, 255) << "the label's own colour is kept";
}

TEST_F(TextFieldTest, TheDelegateDecidesAttachDetachAndInsert) {
  CCTextFieldTTF* first = Field("first");
  CCTextFieldTTF* second = Field("second");
  Box box;
  first->setDelegate(&box);
  ASSERT_TRUE(first->attachWithIME());
  // Set after the attach, so it bears on giving the keyboard up and not on getting it.
  box.keepKeyboard = true;
  EXPECT_FALSE(second->attachWithIME()) << "the first field keeps the keyboard";
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), first);

  Type("hi\n");
  EXPECT_STREQ(first->getString(), "hi");
  // One insert becomes two offers, the text before the line feed and then the line feed alone.
  EXPECT_EQ(box.offered, (std::vector<std::string>{"hi", "\n"}));
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), first)
      << "a field that may not detach keeps the input";

  box.refuseText = true;
  Type("zz\n");
  EXPECT_STREQ(first->getString(), "hi");
  EXPECT_EQ(box.offered.back(), "zz") << "a refused insert drops the line feed too";

  box.keepKeyboard = false;
  EXPECT_TRUE(second->attachWithIME());
  // Leaves the shared dispatcher without a delegate of this test.
  EXPECT_TRUE(second->detachWithIME());
}

}  // namespace
