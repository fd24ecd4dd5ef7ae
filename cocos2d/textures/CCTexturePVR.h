#pragma once
// A PowerVR texture file (legacy "PVR!" container, optionally wrapped in
// ".ccz" or gzip) split into mipmap levels and uploaded into one GL texture.
// Only CCTexture2D::initWithPVRFile uses it: the texture takes over the GL
// name and the PVR object is released.
//
// File: 52-byte header of thirteen little-endian 32-bit words (height at 4,
// width at 8, flags at 16 with the pixel type in the low byte, data length
// at 20, alpha mask at 40, "PVR!" at 44), then the level data, level 0
// first.
#include <GLES2/gl2.h>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

struct CCPVRMipmap {
  const unsigned char* address;
  unsigned int len;
};

class CCTexturePVR : public CCObject {
 public:
  static constexpr unsigned int kHeaderLength = 52;
  static constexpr unsigned int kMaxMipmaps = 16;

  CCTexturePVR();
  ~CCTexturePVR() override;

  // Reads, checks and uploads the file. On false the object has released
  // itself (the creator's only reference): do not touch it again. On true
  // the GL texture exists unless the file holds no data.
  bool initWithContentsOfFile(const char* path);

  // Checks the header and splits the data into levels; every length read
  // from the file is checked against `length` first, and each level must
  // hold exactly the bytes its upload reads. The level addresses point into
  // `bytes`.
  bool unpackPVRData(const unsigned char* bytes, unsigned int length);
  // Uploads the levels. PVRTC without driver support (Mesa has none) and
  // GL errors fail; a name made before the failure is deleted by the
  // destructor.
  bool createGLTexture();

  GLuint getName() const { return m_uName; }
  unsigned int getWidth() const { return m_uWidth; }
  unsigned int getHeight() const { return m_uHeight; }
  bool hasAlpha() const { return m_bHasAlpha; }
  unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
  CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
  unsigned int getTableFormatIndex() const { return m_uTableFormatIndex; }
  // Addresses are only valid while the bytes given to unpackPVRData live.
  const CCPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }
  // Set by the adopting texture so that the destructor leaves the GL
  // texture alive.
  bool isRetainName() const { return m_bRetainName; }
  void setRetainName(bool retainName) { m_bRetainName = retainName; }

 private:
  CCPVRMipmap m_asMipmaps[kMaxMipmaps] = {};
  unsigned int m_uNumberOfMipmaps = 0;
  unsigned int m_uTableFormatIndex = 0;
  unsigned int m_uWidth = 0;
  unsigned int m_uHeight = 0;
  GLuint m_uName = 0;
  bool m_bHasAlpha = false;
  bool m_bRetainName = false;
  CCTexture2DPixelFormat m_eFormat = kCCTexture2DPixelFormat_RGBA8888;
};

}  // namespace cocos2d
