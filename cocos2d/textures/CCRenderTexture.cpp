/*
 * Redirects drawing into a texture through a GL framebuffer object. The init builds a zeroed
 * texture, attaches it to the framebuffer, adds a depth buffer on request and wraps the texture in
 * a vertically flipped sprite child that shows the result. begin saves the bound framebuffer and
 * the modelview matrix and binds the target; end puts them back and sets viewport and projection
 * again, so the calls must be paired. Clearing and pixel read-back run through the same pair.
 * m_pTexture is a borrowed pointer: the sprite's reference keeps the texture alive.
 */
#include "cocos2d/textures/CCRenderTexture.h"

#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/platform/CCImage.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"

namespace cocos2d {

namespace {
const char kBackgroundEvent[] = "event_come_to_background";
}  // namespace

CCRenderTexture::CCRenderTexture() {
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CCRenderTexture::listenToBackground), kBackgroundEvent, nullptr);
}

CCRenderTexture::~CCRenderTexture() {
  if (m_uFBO != 0) glDeleteFramebuffers(1, &m_uFBO);
  if (m_uDepthRenderBuffer != 0) glDeleteRenderbuffers(1, &m_uDepthRenderBuffer);
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kBackgroundEvent);
}

CCRenderTexture* CCRenderTexture::create(int width, int height, CCTexture2DPixelFormat format) {
  CCRenderTexture* target = new CCRenderTexture();
  // Success hands the reference from new to the autorelease pool, so a caller that keeps the
  // target must retain it. On failure the destructor frees whatever GL names the init had already
  // made.
  if (target->initWithWidthAndHeight(width, height, format, 0)) {
    target->autorelease();
    return target;
  }
  delete target;
  return nullptr;
}

bool CCRenderTexture::initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format,
                                             GLuint depthStencilFormat) {
  const int64_t scale = static_cast<int64_t>(CCDirector::sharedDirector()->getContentScaleFactor());
  // Widening to 64 bits before multiplying lets the range check see the true product: 2000000000
  // points at scale 2 give 4000000000, which no longer fits an int.
  const int64_t wide = static_cast<int64_t>(width) * scale;
  const int64_t high = static_cast<int64_t>(height) * scale;
  // GL sizes are signed 32-bit; anything outside cannot be a texture.
  if (wide < 0 || high < 0 || wide > INT32_MAX || high > INT32_MAX) {
    CCLOG("CCRenderTexture: cannot make a %lldx%lld target", static_cast<long long>(wide),
          static_cast<long long>(high));
    return false;
  }

  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);

  // calloc leaves large zero pages untouched; one byte keeps a 0 x 0 target
  // from depending on what calloc(0) returns.
  const size_t bytes = static_cast<size_t>(wide) * static_cast<size_t>(high) * 4;
  void* zeros = std::calloc(bytes != 0 ? bytes : 1, 1);
  if (zeros == nullptr) return false;

  m_ePixelFormat = format;
  CCTexture2D* texture = new CCTexture2D();
  // GL copies the pixels during the upload, so the buffer can be freed right after. Passing zeros
  // matters because a texture allocated without data has undefined content.
  texture->initWithData(zeros, format, static_cast<unsigned int>(wide), static_cast<unsigned int>(high),
                        CCSize(static_cast<float>(wide), static_cast<float>(high)));
  std::free(zeros);

  GLint oldRenderBuffer = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderBuffer);
  glGenFramebuffers(1, &m_uFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);

  // The render buffer takes the texture's size, as ES 2.0 requires of attachments to one
  // framebuffer. The packed depth-stencil format attaches this same buffer a second time as
  // stencil.
  if (m_uDepthRenderBuffer == 0 && depthStencilFormat != 0) {
    glGenRenderbuffers(1, &m_uDepthRenderBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthRenderBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, static_cast<GLsizei>(wide),
                          static_cast<GLsizei>(high));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
    if (depthStencilFormat == GL_DEPTH24_STENCIL8_OES) {
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthRenderBuffer);
    }
  }

  texture->setAliasTexParameters();

  CCSprite* sprite = CCSprite::createWithTexture(texture);
  texture->release();  // the sprite holds it from here on
  // Both bindings go back before the null check, so a failed init also leaves the caller's
  // framebuffer and render buffer bound.
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderBuffer));
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
  if (sprite == nullptr) return false;

  m_pTexture = texture;
  m_pSprite = sprite;
  // The texture's rows run bottom-up.
  sprite->setScaleY(-1.0f);
  sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  const CCSize size = sprite->getContentSize();
  sprite->setPosition(CCPoint(size.width / 2, size.height / 2));

  ignoreAnchorPointForPosition(false);
  setContentSize(size);
  addChild(sprite);
  // The target's picture replaces whatever lies below it.
  sprite->setBlendFunc(ccBlendFunc{GL_ONE, GL_ZERO});
  return true;
}

void CCRenderTexture::begin() {
  kmGLMatrixMode(KM_GL_MODELVIEW);
  kmGLPushMatrix();

  CCDirector* director = CCDirector::sharedDirector();
  const CCSize texture = m_pTexture != nullptr ? m_pTexture->getContentSizeInPixels() : CCSize();
  const CCSize window = director->getWinSizeInPixels();
  // The window's viewport, shrunk onto the texture by the projection below.
  glViewport(0, 0, static_cast<GLsizei>(window.width), static_cast<GLsizei>(window.height));

  // A target with no pixels has nothing to map onto.
  if (texture.width > 0 && texture.height > 0) {
    // A projection over -r..r scales by 1/r. With a window 960 pixels wide and a texture 480 wide,
    // r is 2, so drawing shrinks to half and the window's width lands on 480 pixels. It multiplies
    // the pushed modelview matrix, so the pop in end undoes it.
    const float widthRatio = window.width / texture.width;
    const float heightRatio = window.height / texture.height;
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, -widthRatio, widthRatio, -heightRatio, heightRatio, -1, 1);
    kmGLMultMatrix(&ortho);
  }

  // Read again here because the bound framebuffer may have changed since the init. There is a
  // single slot for it, so a nested begin on this object would overwrite what the outer end needs.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nOldFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, m_uFBO);
}

void CCRenderTexture::end() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nOldFBO));
  kmGLMatrixMode(KM_GL_MODELVIEW);
  kmGLPopMatrix();

  CCDirector* director = CCDirector::sharedDirector();
  const CCSize window = director->getWinSizeInPixels();
  const float scale = director->getContentScaleFactor();
  const GLsizei wide = static_cast<GLsizei>(window.width * scale);
  const GLsizei high = static_cast<GLsizei>(window.height * scale);
  if (director->getProjection() == kCCDirectorProjection3D && scale != 1.0f) {
    glViewport(static_cast<GLint>(-window.width / 2), static_cast<GLint>(-window.height / 2), wide, high);
  } else {
    glViewport(0, 0, wide, high);
  }
  director->setProjection(director->getProjection());
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
  // glClear acts on the bound framebuffer, so begin has to come first. The clear colour is
  // context-wide state and is put back for whoever clears next.
  begin();
  GLfloat saved[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(saved[0], saved[1], saved[2], saved[3]);
}

void CCRenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void CCRenderTexture::clearDepth(float depthValue) {
  begin();
  GLfloat saved = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &saved);
  glClearDepthf(depthValue);
  // GL ignores this clear when the target was made without a depth buffer.
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepthf(saved);
  end();
}

GLuint CCRenderTexture::getTextureName() const { return m_pTexture != nullptr ? m_pTexture->getName() : 0; }

CCImage* CCRenderTexture::newCCImage() {
  if (m_pTexture == nullptr) return nullptr;
  const CCSize size = m_pTexture->getContentSizeInPixels();
  const int wide = static_cast<int>(size.width);
  const int high = static_cast<int>(size.height);
  const size_t rowBytes = static_cast<size_t>(wide) * 4;
  const size_t bytes = rowBytes * static_cast<size_t>(high);

  unsigned char* bottomUp = new (std::nothrow) unsigned char[bytes];
  unsigned char* topDown = new (std::nothrow) unsigned char[bytes];
  if (bottomUp == nullptr || topDown == nullptr) {
    delete[] bottomUp;
    delete[] topDown;
    return nullptr;
  }

  // glReadPixels reads the bound framebuffer, hence the surrounding begin and end. Pack alignment
  // 1 makes GL write rows without padding, matching rowBytes.
  begin();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp);
  end();

  for (int row = 0; row < high; ++row) {
    // GL delivers the bottom row first. With high = 3, output row 0 takes source row 2, row 1
    // takes row 1 and row 2 takes row 0.
    std::memcpy(topDown + static_cast<size_t>(row) * rowBytes,
                bottomUp + static_cast<size_t>(high - 1 - row) * rowBytes, rowBytes);
  }
  CCImage* image = new CCImage();
  image->initWithImageData(topDown, static_cast<int>(bytes), CCImage::kFmtRawData, wide, high, 8);
  delete[] bottomUp;
  delete[] topDown;
  return image;
}

bool CCRenderTexture::saveToFile(const char* path) {
  CCImage* image = newCCImage();
  if (image == nullptr) return false;
  const bool saved = image->saveToFile(path, false);
  // newCCImage hands over ownership, so the image is released whether or not the write succeeded.
  image->release();
  return saved;
}

void CCRenderTexture::listenToBackground(CCObject* object) {
  // The texture survives the application going to the background here, so
  // there is nothing to save.
  (void)object;
}

}  // namespace cocos2d
