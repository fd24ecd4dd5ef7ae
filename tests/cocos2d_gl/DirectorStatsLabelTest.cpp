/*
 * Checks the three statistics labels the director builds when it is given a view, both with the
 * picture they need in the resource folder and without it. SetView installs a view over the
 * headless context and returns what was printed, so the resource root has to be set before it.
 * RunAndPurge then takes the shared director through one frame and its purge, with a manual clock
 * supplying the time. The director, clock and resource root outlive a test, which is why TearDown
 * puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelAtlas.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/Quietly.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

class DirectorStatsLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(64, 64);
    ASSERT_NE(m_gl, nullptr);
    ccGLInvalidateStateCache();
    platform::SetClock(&m_clock);
  }
  void TearDown() override {
    // An assertion may have ended the test early with a scene still on the shared director.
    // Popping the last one leaves the purge to the next mainLoop, which needs the clock and the
    // context still in place.
    CCDirector* director = CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    if (director->isPurgePending()) director->mainLoop();
    CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    platform::SetClock(nullptr);
  }
  // Sets a view over the context; the log it wrote.
  std::string SetView() {
    // The test never deletes the view, because the director does so when it purges.
    return Quietly([&] { CCDirector::sharedDirector()->setOpenGLView(new gl_test::FrameView(m_gl.get(), &m_frame)); });
  }
  // Runs a scene for a frame, then pops it: the director purges.
  void RunAndPurge() {
    CCDirector* director = CCDirector::sharedDirector();
    director->runWithScene(CCScene::create());
    m_clock.AdvanceSeconds(1.0 / 60);
    director->mainLoop();
    director->popScene();
    m_clock.AdvanceSeconds(1.0 / 60);
    director->mainLoop();
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
};

TEST_F(DirectorStatsLabelTest, TheLabelsComeFromTheShippedPictureWithoutALogLine) {
  CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
  // Deliberately not the RGBA4444 the labels' texture ends up with, so the later check can tell a
  // restored default from one left behind by loading.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
  // The GL configuration reports itself once, on its first use.
  Quietly([] { CCConfiguration::sharedConfiguration(); });
  const std::string log = SetView();
  EXPECT_EQ(log, "");
  CCDirector* director = CCDirector::sharedDirector();
  const struct {
    CCLabelAtlas* label;
    const char* text;
    float y;
  } kLabels[] = {{director->getFPSLabel(), "00.0", 36}, {director->getSPFLabel(), "0.000", 18},
                 {director->getDrawsLabel(), "000", 0}};
  for (const auto& made : kLabels) {
    ASSERT_NE(made.label, nullptr) << made.text;
    EXPECT_STREQ(made.label->getString(), made.text);
    EXPECT_TRUE(made.label->getPosition().equals(CCPoint(20, made.y))) << made.text;
    EXPECT_EQ(made.label->getItemWidth(), 24u);
    EXPECT_EQ(made.label->getItemHeight(), 64u);
    // In ASCII '.' is 46 and '9' is 57, so a map starting here holds 57 - 46 + 1 = 12 characters.
    EXPECT_EQ(made.label->getMapStartChar(), static_cast<unsigned int>('.'));
    EXPECT_EQ(made.label->getTexture()->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
  }
  EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA8888) << "the format is restored";
  // '.' to '9' in one row of the shipped map.
  EXPECT_EQ(director->getFPSLabel()->getItemsPerRow(), 12u);

  // A second view makes them again from a fresh texture.
  CCLabelAtlas* first = director->getFPSLabel();
  // Without this reference the old label could be freed and its address reused, and comparing the
  // pointers would prove nothing.
  first->retain();
  CCTexture2D* firstTexture = first->getTexture();
  SetView();
  ASSERT_NE(director->getFPSLabel(), nullptr);
  EXPECT_NE(director->getFPSLabel(), first);
  EXPECT_NE(director->getFPSLabel()->getTexture(), firstTexture) << "the old texture left the cache";
  first->release();

  RunAndPurge();
  EXPECT_EQ(director->getFPSLabel(), nullptr);
  EXPECT_EQ(director->getSPFLabel(), nullptr);
  EXPECT_EQ(director->getDrawsLabel(), nullptr);
}

TEST_F(DirectorStatsLabelTest, WithoutThePictureOneLineIsLoggedAndTheDirectorRunsWithoutLabels) {
  TempFolder empty("nostats");
  CCFileUtils::sharedFileUtils()->setResourceRoot(empty.path().c_str());
  const std::string log = SetView();
  EXPECT_EQ(log, "Cocos2d: CCDirector: no statistics labels, \"fps_images.png\" is missing\n");
  CCDirector* director = CCDirector::sharedDirector();
  EXPECT_EQ(director->getFPSLabel(), nullptr);
  EXPECT_EQ(director->getDrawsLabel(), nullptr);
  // The frame runs with the display switched on, so it also covers drawing while the labels are
  // null.
  director->setDisplayStats(true);
  RunAndPurge();
  director->setDisplayStats(false);
}

}  // namespace
