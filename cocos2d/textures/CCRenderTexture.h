#pragma once
// An off-screen drawing target: a framebuffer whose colour attachment is a
// texture, with an optional depth (or depth and stencil) render buffer, shown
// by a sprite child when the node is visited. Everything drawn between begin
// and end goes into the texture; begin maps the whole window onto the whole
// texture, whatever the texture's size. Main thread only.
#include <GLES2/gl2.h>

#include "cocos2d/scene/CCNode.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

class CCImage;
class CCSprite;

class CCRenderTexture : public CCNode {
 public:
  CCRenderTexture();
  ~CCRenderTexture() override;

  // Width and height in points; no depth buffer. Null when the init fails.
  static CCRenderTexture* create(int width, int height, CCTexture2DPixelFormat format);

  // `depthStencilFormat`: 0 for none, or a GL render-buffer format
  // (GL_DEPTH24_STENCIL8_OES also attaches the buffer as stencil).
  bool initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format,
                              GLuint depthStencilFormat);

  virtual CCSprite* getSprite() { return m_pSprite; }
  // Stores the pointer only.
  virtual void setSprite(CCSprite* sprite) { m_pSprite = sprite; }

  // Binds the target until end; pairs must not nest.
  void begin();
  void end();
  // begin, then clears colour and depth; the target stays bound.
  void beginWithClear(float r, float g, float b, float a);
  void clear(float r, float g, float b, float a);
  void clearDepth(float depthValue);

  GLuint getTextureName() const;
  CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
  GLuint getFramebufferName() const { return m_uFBO; }
  GLuint getDepthRenderBufferName() const { return m_uDepthRenderBuffer; }

  // The texture's pixels, top row first; owned by the caller. Null when there
  // is no texture.
  CCImage* newCCImage();
  // PNG when the path contains ".png", otherwise JPEG; PNG keeps alpha.
  // False when the picture could not be read back or written.
  bool saveToFile(const char* path);

  // Observer of "event_come_to_background"; the texture keeps its content.
  void listenToBackground(CCObject* object);

 protected:
  CCSprite* m_pSprite = nullptr;
  GLuint m_uFBO = 0;
  GLuint m_uDepthRenderBuffer = 0;
  GLint m_nOldFBO = 0;
  CCTexture2D* m_pTexture = nullptr;
  CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
};

}  // namespace cocos2d
