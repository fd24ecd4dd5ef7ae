#pragma once
// Shared by the sprite, batch-node and animation tests: textures of a given
// size or colour, and one director frame of a node read back whole.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/actions/CCAnimationCache.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSpriteFrameCache.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "platform/image/CImageEncoder.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/cocos2d_gl/TextureTestSupport.h"

namespace sprite_test {

using gl_test::ClearToBlue;
using gl_test::FrameView;
using gl_test::PixelAt;

class SpriteGLTest : public texture_test::GLTextureTest {
 protected:
  void TearDown() override {
    for (cocos2d::CCTexture2D* texture : m_textures) texture->release();
    m_textures.clear();
    DrainPool();
    cocos2d::CCAnimationCache::purgeSharedAnimationCache();
    cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    cocos2d::CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    GLTextureTest::TearDown();
  }

  // Replaces the fixture's small context with a window of w x h pixels.
  // Call before anything makes GL objects: they would belong to the old
  // context.
  void UseWindow(int w, int h) {
    m_gl = CHeadlessGL::Create(w, h);
    ASSERT_NE(m_gl, nullptr);
    cocos2d::ccGLInvalidateStateCache();
  }

  // A straight-alpha texture of w x h pixels with undefined content; kept
  // until the end of the test.
  cocos2d::CCTexture2D* Blank(unsigned int w, unsigned int h) {
    auto* texture = new cocos2d::CCTexture2D();
    texture->initWithData(nullptr, cocos2d::kCCTexture2DPixelFormat_RGBA8888, w, h,
                          cocos2d::CCSize(static_cast<float>(w), static_cast<float>(h)));
    m_textures.push_back(texture);
    return texture;
  }

  // A PNG of one colour loaded through the texture cache: premultiplied,
  // as every decoded picture with alpha is.
  cocos2d::CCTexture2D* SolidPicture(const std::string& name, int w, int h, SPixel colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    std::string error;
    EXPECT_TRUE(platform::CImageEncoder::WritePng(PathOf(name), w, h, 4, pixels.data(), &error)) << error;
    return cocos2d::CCTextureCache::sharedTextureCache()->addImage(name.c_str());
  }

  // One director tick showing the scene, over a blue background; returns
  // the frame and the draw calls it made. Popping the scene ends the
  // director, which deletes the view and purges the shared caches.
  std::vector<uint8_t> DrawFrame(CHeadlessGL* gl, cocos2d::CCScene* scene, unsigned int* draws,
                                 cocos2d::CCDirectorFrameHook background = ClearToBlue) {
    using namespace cocos2d;
    platform::CManualClock clock;
    platform::SetClock(&clock);
    std::vector<uint8_t> frame;
    CCDirector* director = CCDirector::sharedDirector();
    // The director outlives the test: later tests find its projection as
    // they expect it.
    const int projection = director->getProjection();
    director->setOpenGLView(new FrameView(gl, &frame));
    director->setProjection(kCCDirectorProjection2D);
    director->setRender3DHook(background);
    director->runWithScene(scene);
    clock.AdvanceSeconds(1.0 / 60);
    g_uNumberOfDraws = 0;
    director->mainLoop();
    if (draws != nullptr) *draws = g_uNumberOfDraws;
    director->setRender3DHook(nullptr);
    director->popScene();
    director->mainLoop();
    director->setProjection(projection);
    platform::SetClock(nullptr);
    return frame;
  }

  std::vector<cocos2d::CCTexture2D*> m_textures;
};

}  // namespace sprite_test
