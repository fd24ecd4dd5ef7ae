/*
 * Creates GL textures from raw pixels, decoded images, rendered text or PVR files and records the
 * size, format and flags that drawing needs. Images and text both pass through uploadImage, which
 * checks the size, then converts the RGBA pixels to the target format and hands them to
 * initWithData, where the GL texture is made. The target format is a file-wide default shared by
 * every texture; reloadWithImage swaps it for the duration of one upload. PVR files take a
 * separate path that adopts an existing GL name. Each object owns one GL name and one reference to
 * its shader program.
 */
#include "cocos2d/textures/CCTexture2D.h"

#include <cstdint>
#include <new>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/gl/CCConfiguration.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexturePVR.h"

namespace cocos2d {

namespace {

// Read at the moment an image is converted, so changing it affects later uploads and leaves
// existing textures as they are.
CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;

// How one pixel format is described to glTexImage2D. ES 2.0 requires the internal format to equal
// the format, so a single field serves both.
struct SUploadFormat {
  GLenum format;  // also the internal format
  GLenum type;
  unsigned int bytesPerPixel;  // 0: no GL upload
};

SUploadFormat UploadFormatOf(CCTexture2DPixelFormat format) {
  switch (format) {
    case kCCTexture2DPixelFormat_RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
    case kCCTexture2DPixelFormat_RGB888: return {GL_RGB, GL_UNSIGNED_BYTE, 3};
    case kCCTexture2DPixelFormat_RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
    case kCCTexture2DPixelFormat_A8: return {GL_ALPHA, GL_UNSIGNED_BYTE, 1};
    case kCCTexture2DPixelFormat_I8: return {GL_LUMINANCE, GL_UNSIGNED_BYTE, 1};
    case kCCTexture2DPixelFormat_AI88: return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2};
    case kCCTexture2DPixelFormat_RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2};
    case kCCTexture2DPixelFormat_RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2};
    default: return {0, 0, 0};
  }
}

// Rounds up to a power of two by copying the highest set bit of x - 1 into all lower bits and
// adding 1. For 5: 4 is binary 100, becomes 111 and gives 8; 8 stays 8. 0 wraps around and comes
// back as 0, so an empty side passes the power-of-two test in initWithData.
uint32_t ccNextPOT(uint32_t x) {
  x = x - 1;
  x = x | (x >> 1);
  x = x | (x >> 2);
  x = x | (x >> 4);
  x = x | (x >> 8);
  x = x | (x >> 16);
  return x + 1;
}

// Rec. 601 luma of (premultiplied) RGB.
uint8_t Luminance(const uint8_t* p) {
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and the result
  // fits a byte. Pure red gives (76245 + 500) / 1000 = 76.
  return static_cast<uint8_t>((299u * p[0] + 587u * p[1] + 114u * p[2] + 500u) / 1000u);
}

// The image's RGBA bytes in the target format, or null when they are
// uploaded as they are (or the format has no upload). `ok` is false when a
// needed buffer could not be allocated.
unsigned char* ConvertPixels(const unsigned char* rgba, size_t n, CCTexture2DPixelFormat target, bool* ok) {
  *ok = true;
  const SUploadFormat upload = UploadFormatOf(target);
  if (target == kCCTexture2DPixelFormat_RGBA8888 || upload.bytesPerPixel == 0) return nullptr;
  // The extra byte keeps the request above zero for an image without pixels.
  unsigned char* out = new (std::nothrow) unsigned char[n * upload.bytesPerPixel + 1];
  if (out == nullptr) {
    *ok = false;
    return nullptr;
  }
  // GL reads the packed 16-bit formats as native shorts, so they are written as whole words rather
  // than byte by byte.
  uint16_t* out16 = reinterpret_cast<uint16_t*>(out);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = rgba + i * 4;
    const unsigned r = p[0], g = p[1], b = p[2], a = p[3];
    switch (target) {
      case kCCTexture2DPixelFormat_RGB888:
        out[i * 3] = p[0];
        out[i * 3 + 1] = p[1];
        out[i * 3 + 2] = p[2];
        break;
      case kCCTexture2DPixelFormat_RGB565:
        // Keeps the top 5, 6 and 5 bits: (255, 128, 0) becomes 31, 32 and 0, packed as 0xFC00.
        out16[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        break;
      case kCCTexture2DPixelFormat_A8:
        out[i] = p[3];
        break;
      // Uploading the 4-byte pixels as 1- or 2-byte ones would show the
      // colour channels as stripes; these get real luminance instead.
      case kCCTexture2DPixelFormat_I8:
        out[i] = Luminance(p);
        break;
      case kCCTexture2DPixelFormat_AI88:
        out[i * 2] = Luminance(p);
        out[i * 2 + 1] = p[3];
        break;
      case kCCTexture2DPixelFormat_RGBA4444:
        // One hex digit per channel: (255, 128, 0, 255) becomes 0xF80F.
        out16[i] = static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
        break;
      case kCCTexture2DPixelFormat_RGB5A1:
        // Alpha shrinks to one bit: 127 and below become transparent, 128 and above opaque.
        out16[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
  CC_SAFE_RELEASE(m_pShaderProgram);
  deleteName();
}

void CCTexture2D::deleteName() {
  if (m_uName != 0) ccGLDeleteTexture(m_uName);
  m_uName = 0;
}

CCSize CCTexture2D::getContentSize() {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
  // Retaining before releasing keeps the program alive when the one passed in is the one already
  // held.
  CC_SAFE_RETAIN(program);
  CC_SAFE_RELEASE(m_pShaderProgram);
  m_pShaderProgram = program;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int wide,
                               unsigned int high, const CCSize& contentSize) {
  const SUploadFormat upload = UploadFormatOf(pixelFormat);
  // Alignment 4 also needs every row to be a whole number of words: a
  // power-of-two width of 1 or 2 in a small format is not, and GL would read
  // past the end of each row.
  const bool wordRows = (static_cast<uint64_t>(wide) * upload.bytesPerPixel) % 4 == 0;
  const bool pot = ccNextPOT(wide) == wide && ccNextPOT(high) == high;
  // Width 2 in RGB565 makes 4-byte rows and gets alignment 4; width 1 makes 2-byte rows and gets
  // 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, (pixelFormat == kCCTexture2DPixelFormat_RGBA8888 || pot) && wordRows ? 4 : 1);

  // Dropping the old name first lets the same object be initialised again, as a reload does,
  // without leaking a GL texture.
  deleteName();
  glGenTextures(1, &m_uName);
  ccGLBindTexture2D(m_uName);
  // GL's default minification filter expects mipmaps, and a texture without them would count as
  // incomplete. ES 2.0 likewise needs edge clamping for sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (upload.bytesPerPixel != 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(wide),
                 static_cast<GLsizei>(high), 0, upload.format, upload.type, data);
  }

  m_tContentSize = contentSize;
  m_ePixelFormat = pixelFormat;
  m_uPixelsWide = wide;
  m_uPixelsHigh = high;
  // An empty texture has no content to address.
  m_fMaxS = wide != 0 ? contentSize.width / static_cast<float>(wide) : 0.0f;
  m_fMaxT = high != 0 ? contentSize.height / static_cast<float>(high) : 0.0f;
  // These flags are reset here, so callers that know better must set them after this call.
  m_bHasPremultipliedAlpha = false;
  m_bHasMipmaps = false;
  m_nResolutionType = 0;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture));
  return true;
}

bool CCTexture2D::initWithImage(CCImage* image, int resolutionType) {
  if (!uploadImage(image, resolutionType)) {
    // This may destroy the object, so nothing after it may touch a member.
    release();
    return false;
  }
  return true;
}

bool CCTexture2D::reloadWithImage(CCImage* image) {
  const CCTexture2DPixelFormat saved = g_defaultAlphaPixelFormat;
  // initWithConvertedImage takes its target from this global, so the texture's own format stands
  // in for it during the upload. The old value goes back on failure too.
  g_defaultAlphaPixelFormat = m_ePixelFormat;
  const bool uploaded = uploadImage(image, m_nResolutionType);
  g_defaultAlphaPixelFormat = saved;
  return uploaded;
}

bool CCTexture2D::uploadImage(CCImage* image, int resolutionType) {
  if (image == nullptr) return false;
  const unsigned int wide = image->getWidth();
  const unsigned int high = image->getHeight();
  const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
  // The checks come before any GL call, so a refused image leaves the texture as it was. A
  // reported maximum of 0 or less refuses all images.
  if (maxSize <= 0 || wide > static_cast<unsigned int>(maxSize) || high > static_cast<unsigned int>(maxSize)) {
    return false;
  }
  m_nResolutionType = resolutionType;
  initWithConvertedImage(image, wide, high);
  // initWithData cleared it; the image's is the one that counts.
  m_nResolutionType = resolutionType;
  return true;
}

void CCTexture2D::initWithConvertedImage(CCImage* image, unsigned int wide, unsigned int high) {
  const CCTexture2DPixelFormat target = g_defaultAlphaPixelFormat;
  const unsigned char* pixels = image->getData();
  bool ok = true;
  unsigned char* converted =
      pixels != nullptr ? ConvertPixels(pixels, static_cast<size_t>(wide) * high, target, &ok) : nullptr;
  if (!ok) {
    // No memory for the conversion: keep the picture rather than nothing.
    CCLOG("CCTexture2D: no memory to convert a %ux%u image; uploaded as RGBA8888", wide, high);
    initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, wide, high,
                 CCSize(static_cast<float>(wide), static_cast<float>(high)));
  } else {
    // A null result with ok still true means the source bytes already suit the upload.
    initWithData(converted != nullptr ? converted : pixels, target, wide, high,
                 CCSize(static_cast<float>(wide), static_cast<float>(high)));
  }
  delete[] converted;
  m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
}

bool CCTexture2D::initWithString(const char* text, const CCSize& dimensions, CCTextAlignment hAlignment,
                                 CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize) {
  // Horizontal alignment fills the low hex digit (left 1, right 2, centre 3) and vertical the high
  // one (top 1, bottom 2, centre 3). Centred text at the top is therefore 0x13.
  const int horizontal = hAlignment == kCCTextAlignmentLeft ? 1 : hAlignment == kCCTextAlignmentCenter ? 3 : 2;
  int code;
  switch (vAlignment) {
    case kCCVerticalTextAlignmentTop: code = 0x10 | horizontal; break;
    case kCCVerticalTextAlignmentCenter: code = 0x30 | horizontal; break;
    case kCCVerticalTextAlignmentBottom: code = 0x20 | horizontal; break;
    // Passed through as the code itself (within the bits the image reads).
    default: code = static_cast<int>(vAlignment) & 0x3F; break;
  }
  CCImage* image = new CCImage();
  const bool ok = image->initWithString(text, static_cast<int>(dimensions.width), static_cast<int>(dimensions.height),
                                        static_cast<CCImage::ETextAlign>(code), fontName, fontSize) &&
                  uploadImage(image, 0);
  image->release();
  return ok;
}

bool CCTexture2D::initWithPVRFile(const char* path) {
  CCTexturePVR* pvr = new CCTexturePVR();
  if (!pvr->initWithContentsOfFile(path)) return false;  // it has released itself

  // Ownership of the GL name moves to this texture. Without the flag, releasing the loader would
  // delete the name just adopted.
  pvr->setRetainName(true);
  deleteName();
  m_uName = pvr->getName();
  m_fMaxS = 1.0f;
  m_fMaxT = 1.0f;
  m_uPixelsWide = pvr->getWidth();
  m_uPixelsHigh = pvr->getHeight();
  m_tContentSize = CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
  m_bHasPremultipliedAlpha = false;
  m_ePixelFormat = pvr->getFormat();
  m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
  pvr->release();
  return true;
}

void CCTexture2D::setAliasTexParameters() {
  // glTexParameteri changes the bound texture, so this one must be bound first; it stays bound
  // afterwards.
  ccGLBindTexture2D(m_uName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) { g_defaultAlphaPixelFormat = format; }

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return g_defaultAlphaPixelFormat; }

}  // namespace cocos2d
