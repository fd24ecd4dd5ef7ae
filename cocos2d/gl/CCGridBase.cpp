/*
 * Captures a node's drawing in a texture and then hands that texture to the subclass's blit. init
 * or initWithTexture sets up the texture and its grabber; after that each frame runs beforeDraw,
 * the node's own drawing and afterDraw, in that order. The director's projection is carried
 * between the two calls in a member.
 */
#include "cocos2d/gl/CCGridBase.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"
#include "cocos2d/gl/CCGrabber.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCCamera.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

CCGridBase::~CCGridBase() {
  CC_SAFE_RELEASE(m_pTexture);
  CC_SAFE_RELEASE(m_pGrabber);
}

bool CCGridBase::init() {
  const CCSize pixels = CCDirector::sharedDirector()->getWinSizeInPixels();
  const unsigned int wide = static_cast<unsigned int>(pixels.width);
  const unsigned int high = static_cast<unsigned int>(pixels.height);
  if (wide == 0 || high == 0) return false;
  CCTexture2D* texture = new CCTexture2D();
  const bool made = texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, wide, high, pixels) &&
                    initWithTexture(texture);
  // initWithTexture has retained the texture by now, so this leaves the grid as owner; if
  // initWithData failed, it frees the texture.
  texture->release();
  return made;
}

bool CCGridBase::initWithTexture(CCTexture2D* texture) {
  if (texture == nullptr) return false;
  // Retaining before releasing keeps the texture alive when the same one is passed again.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  CC_SAFE_RELEASE(m_pGrabber);
  m_pGrabber = new CCGrabber();
  return m_pGrabber->grab(m_pTexture);
}

void CCGridBase::set2DProjection() {
  CCDirector* director = CCDirector::sharedDirector();
  // The window in pixels, taken once: scaling it again by the content scale
  // would make a viewport twice the surface on high-resolution screens.
  const CCSize pixels = director->getWinSizeInPixels();
  const float scale = director->getContentScaleFactor();
  glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
  kmGLMatrixMode(KM_GL_PROJECTION);
  kmGLLoadIdentity();
  // Nodes are placed in points, as under the director's own 2D projection.
  kmMat4 ortho;
  // With 2048 x 1536 pixels and a scale of 2, this spans 1024 x 768 points while the viewport
  // stays 2048 x 1536.
  kmMat4OrthographicProjection(&ortho, 0, pixels.width / scale, 0, pixels.height / scale, -1, 1);
  kmGLMultMatrix(&ortho);
  kmGLMatrixMode(KM_GL_MODELVIEW);
  kmGLLoadIdentity();
  ccSetProjectionMatrixDirty();
}

void CCGridBase::beforeDraw() {
  m_directorProjection = CCDirector::sharedDirector()->getProjection();
  set2DProjection();
  if (m_pGrabber != nullptr) m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCNode* target) {
  // The framebuffer goes back first, so that blit draws to the previous target and not into the
  // texture it samples.
  if (m_pGrabber != nullptr) m_pGrabber->afterRender(m_pTexture);
  CCDirector::sharedDirector()->setProjection(m_directorProjection);
  if (target != nullptr && target->getCamera()->isDirty()) {
    const CCPoint offset = target->getAnchorPointInPoints();
    // Shifts the origin to the anchor point so that the camera's transform pivots there, then
    // shifts it back.
    kmGLTranslatef(offset.x, offset.y, 0);
    target->getCamera()->locate();
    kmGLTranslatef(-offset.x, -offset.y, 0);
  }
  ccGLBindTexture2D(m_pTexture != nullptr ? m_pTexture->getName() : 0);
  blit();
}

}  // namespace cocos2d
