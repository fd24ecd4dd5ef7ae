#pragma once
// A region of a texture: its rectangle, whether it is stored turned by 90
// degrees, and for trimmed pictures the offset of the region from the centre
// of the untrimmed picture and that picture's size. Point values are derived
// once, at init, from the pixel values and the content scale factor of that
// moment. A frame may name a texture file instead of holding a texture.
#include <string>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
 public:
  CCSpriteFrame() = default;
  ~CCSpriteFrame() override;

  // Rect in points; not rotated, no offset, original size = the rect's.
  static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
  // Everything in pixels.
  static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                          const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

  bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                       const CCSize& originalSizeInPixels);
  bool initWithTextureFilename(const char* fileName, const CCRect& rectInPixels, bool rotated,
                               const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

  // The texture, or the named file's texture from the texture cache (not
  // kept by the frame), or null.
  CCTexture2D* getTexture();
  void setTexture(CCTexture2D* texture);

  const CCPoint& getOffset() const { return m_obOffset; }
  const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
  const CCSize& getOriginalSize() const { return m_obOriginalSize; }
  const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
  const CCRect& getRect() const { return m_obRect; }
  const CCRect& getRectInPixels() const { return m_obRectInPixels; }
  bool isRotated() const { return m_bRotated; }
  const std::string& getTextureFilename() const { return m_strTextureFilename; }

  // A new frame (not autoreleased) naming the same file and holding the
  // same texture.
  CCObject* copyWithZone(CCZone* zone) override;

 private:
  void setGeometry(const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                   const CCSize& originalSizeInPixels);

  CCPoint m_obOffset;
  CCSize m_obOriginalSize;
  CCRect m_obRectInPixels;
  bool m_bRotated = false;
  CCRect m_obRect;
  CCPoint m_obOffsetInPixels;
  CCSize m_obOriginalSizeInPixels;
  CCTexture2D* m_pobTexture = nullptr;
  std::string m_strTextureFilename;
};

}  // namespace cocos2d
