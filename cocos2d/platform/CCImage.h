#pragma once
// The in-memory bitmap between picture files, rendered text and textures:
// rows from the top, 4 bytes per pixel in the order red, green, blue, alpha.
#include <cstdint>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCImage : public CCObject {
 public:
  // Only kFmtRawData changes how initWithImageData reads its bytes; every
  // other code means compressed bytes, whose format is read from the bytes.
  enum EImageFormat {
    kFmtJpg = 0,
    kFmtPng = 1,
    kFmtTiff = 2,
    kFmtRawData = 3,
    kFmtUnKnown = 4,
  };

  // Low 4 bits: horizontal (1 left, 2 right, 3 centre); next 4 bits:
  // vertical (1 top, 2 bottom, 3 centre).
  enum ETextAlign {
    kAlignCenter = 0x33,
    kAlignTop = 0x13,
    kAlignTopRight = 0x12,
    kAlignRight = 0x32,
    kAlignBottomRight = 0x22,
    kAlignBottom = 0x23,
    kAlignBottomLeft = 0x21,
    kAlignLeft = 0x31,
    kAlignTopLeft = 0x11,
  };

  CCImage();
  ~CCImage() override;

  // Reads the file at exactly this path (callers resolve resource names with
  // CCFileUtils first) and decodes it; `format` as in initWithImageData.
  bool initWithImageFile(const char* path, EImageFormat format = kFmtPng);

  // False for null bytes or a length of 0 or less. kFmtRawData: RGBA pixels
  // of width x height, which `length` must cover. Otherwise PNG or JPEG bytes
  // (TIFF is refused); a picture with alpha is premultiplied.
  bool initWithImageData(const void* data, int length, EImageFormat format = kFmtUnKnown,
                         int width = 0, int height = 0, int bitsPerComponent = 8);

  // Copies width x height x 4 bytes of RGBA; the caller supplies that many.
  bool initWithRawData(const void* data, int width, int height, int bitsPerComponent);

  // White text on transparent, premultiplied. A width or height of 0 or less
  // leaves that side to the text's extent; the bitmap is one pixel larger
  // than the laid-out box on each side. False for a null text or when no
  // font can be found.
  bool initWithString(const char* text, int width = 0, int height = 0,
                      ETextAlign alignMask = kAlignCenter, const char* fontName = nullptr,
                      float fontSize = 0.0f);

  // PNG when the path contains ".png", otherwise JPEG. A PNG keeps alpha
  // unless `toRGB`. False when there is nothing to save or the file could not
  // be written.
  bool saveToFile(const char* path, bool toRGB = true);

  virtual unsigned short getWidth() const { return m_nWidth; }
  virtual unsigned short getHeight() const { return m_nHeight; }
  virtual int getBitsPerComponent() const { return m_nBitsPerComponent; }

  unsigned char* getData() const { return m_pData; }
  int getDataLen() const { return static_cast<int>(m_nWidth) * static_cast<int>(m_nHeight) * 4; }
  bool hasAlpha() const { return m_bHasAlpha; }
  bool isPremultipliedAlpha() const { return m_bPreMulti; }

 protected:
  // Takes ownership of a new[] buffer of width x height x 4 bytes.
  void adopt(unsigned char* data, int width, int height, int bitsPerComponent, bool preMulti);

  uint16_t m_nWidth = 0;
  uint16_t m_nHeight = 0;
  int m_nBitsPerComponent = 0;
  unsigned char* m_pData = nullptr;
  bool m_bHasAlpha = false;
  bool m_bPreMulti = false;
};

}  // namespace cocos2d
