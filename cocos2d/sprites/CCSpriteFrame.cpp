/*
 * Describes a piece of a texture, with its geometry kept both in pixels and in points. The pixel
 * values are the source, and setGeometry derives the points from them for both init paths. The
 * texture is either held by the frame or looked up by file name on request, and a held one takes
 * precedence.
 */
#include "cocos2d/sprites/CCSpriteFrame.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pobTexture); }

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  // The rect comes in points: at a scale factor of 2, 10 by 20 points become 20 by 40 pixels,
  // which setGeometry divides back. The zero offset and equal original size mean an untrimmed
  // picture.
  CCRect inPixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
  return createWithTexture(texture, inPixels, false, CCPointZero, inPixels.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                                const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
  CCSpriteFrame* frame = new CCSpriteFrame();
  frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  frame->autorelease();
  return frame;
}

void CCSpriteFrame::setGeometry(const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                                const CCSize& originalSizeInPixels) {
  // The factor is read at this moment, so points stored earlier do not follow a later change of
  // it.
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  m_obRectInPixels = rectInPixels;
  m_obRect.setRect(rectInPixels.origin.x / scale, rectInPixels.origin.y / scale, rectInPixels.size.width / scale,
                   rectInPixels.size.height / scale);
  m_obOffsetInPixels = offsetInPixels;
  m_obOffset.setPoint(offsetInPixels.x / scale, offsetInPixels.y / scale);
  m_obOriginalSizeInPixels = originalSizeInPixels;
  m_obOriginalSize.setSize(originalSizeInPixels.width / scale, originalSizeInPixels.height / scale);
  m_bRotated = rotated;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
  // Retained before the old one is released, so passing the texture already held cannot destroy
  // it.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pobTexture);
  m_pobTexture = texture;
  setGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* fileName, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
  // A texture still held would win over the file name in getTexture, so it is dropped. A null name
  // is stored as empty, and getTexture then returns null.
  CC_SAFE_RELEASE_NULL(m_pobTexture);
  m_strTextureFilename = fileName != nullptr ? fileName : "";
  setGeometry(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
  return true;
}

CCTexture2D* CCSpriteFrame::getTexture() {
  if (m_pobTexture != nullptr) return m_pobTexture;
  if (!m_strTextureFilename.empty()) {
    // The result is not stored in the frame, so each call asks the cache again and the frame takes
    // no reference of its own.
    return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
  }
  return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
  // Without this test, the release below could destroy the very texture that is about to be
  // retained.
  if (texture == m_pobTexture) return;
  CC_SAFE_RELEASE(m_pobTexture);
  CC_SAFE_RETAIN(texture);
  m_pobTexture = texture;
}

// The copy is not autoreleased; the caller owns the reference. setTexture has to follow the init,
// which clears the held texture, and this way the copy carries both the file name and the texture.
CCObject* CCSpriteFrame::copyWithZone(CCZone*) {
  CCSpriteFrame* copy = new CCSpriteFrame();
  copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                                m_obOriginalSizeInPixels);
  copy->setTexture(m_pobTexture);
  return copy;
}

}  // namespace cocos2d
