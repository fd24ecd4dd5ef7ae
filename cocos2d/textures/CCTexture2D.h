#pragma once
// One GL ES 2D texture with its pixel size, format, content size and the
// program that draws it. Made from a decoded image, raw pixels, rendered text
// or a PVR file. Main thread only: every operation issues GL calls.
#include <GLES2/gl2.h>

#include <cstdint>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {

class CCGLProgram;
class CCImage;

enum CCTexture2DPixelFormat : int32_t {
  kCCTexture2DPixelFormat_RGBA8888 = 0,
  kCCTexture2DPixelFormat_RGB888 = 1,
  kCCTexture2DPixelFormat_RGB565 = 2,
  kCCTexture2DPixelFormat_A8 = 3,
  kCCTexture2DPixelFormat_I8 = 4,
  kCCTexture2DPixelFormat_AI88 = 5,
  kCCTexture2DPixelFormat_RGBA4444 = 6,
  kCCTexture2DPixelFormat_RGB5A1 = 7,
  kCCTexture2DPixelFormat_PVRTC4 = 8,
  kCCTexture2DPixelFormat_PVRTC2 = 9,
  kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

class CCTexture2D : public CCObject {
 public:
  CCTexture2D();
  ~CCTexture2D() override;

  virtual CCTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
  virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
  virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
  virtual GLuint getName() { return m_uName; }
  virtual GLfloat getMaxS() { return m_fMaxS; }
  virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
  virtual GLfloat getMaxT() { return m_fMaxT; }
  virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
  // In points: the pixel content size divided by the content scale factor.
  virtual CCSize getContentSize();
  virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
  virtual void setShaderProgram(CCGLProgram* program);
  // Device class the texture was made for (0 unknown); only kept.
  virtual int getResolutionType() { return m_nResolutionType; }
  virtual void setResolutionType(int type) { m_nResolutionType = type; }

  // Uploads `data` (may be null: the texture is then allocated but
  // undefined) as `wide` x `high` pixels of the format; formats without a
  // GL upload (PVRTC) upload nothing. Always true.
  bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int wide,
                    unsigned int high, const CCSize& contentSize);

  // Converts the image to the default alpha pixel format and uploads it.
  // A null image, or one larger than the maximum texture size, makes this
  // release the texture (the creator's only reference) and return false:
  // the caller must not touch it afterwards.
  bool initWithImage(CCImage* image, int resolutionType);

  // Renders the text through CCImage and uploads it. `dimensions` in pixels
  // (fractions dropped; 0 leaves a side to the text's extent). Unlike
  // initWithImage a failure leaves the texture alive, empty (name 0): labels
  // keep their texture whatever the outcome.
  bool initWithString(const char* text, const CCSize& dimensions, CCTextAlignment hAlignment,
                      CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize);

  // Uploads the image again into this texture (after a GL reload), in the
  // texture's own pixel format. False, with the texture left alive, for a
  // null or oversized image.
  bool reloadWithImage(CCImage* image);

  // Adopts the GL texture of a PVR file. False with the texture unchanged
  // when the file could not be loaded.
  bool initWithPVRFile(const char* path);

  // Nearest filtering (mipmapped when the texture has mipmaps).
  void setAliasTexParameters();

  const CCSize& getContentSizeInPixels() const { return m_tContentSize; }
  bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
  bool hasMipmaps() const { return m_bHasMipmaps; }

  // The format images are converted to (initially RGBA8888).
  static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
  static CCTexture2DPixelFormat defaultAlphaPixelFormat();

 private:
  // initWithImage without the release on failure.
  bool uploadImage(CCImage* image, int resolutionType);
  void initWithConvertedImage(CCImage* image, unsigned int wide, unsigned int high);
  void deleteName();

  CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
  unsigned int m_uPixelsWide = 0;
  unsigned int m_uPixelsHigh = 0;
  GLuint m_uName = 0;
  GLfloat m_fMaxS = 0.0f;
  GLfloat m_fMaxT = 0.0f;
  CCSize m_tContentSize;
  bool m_bHasPremultipliedAlpha = false;
  bool m_bHasMipmaps = false;
  CCGLProgram* m_pShaderProgram = nullptr;
  int m_nResolutionType = 0;
};

}  // namespace cocos2d
