#pragma once
// Draws into a texture instead of the screen: a framebuffer with the
// texture as its colour attachment, bound around the drawing and unbound
// again, with the framebuffer and clear colour that were in force put back.
#include <GLES2/gl2.h>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCTexture2D;

class CCGrabber : public CCObject {
 public:
  CCGrabber();
  ~CCGrabber() override;

  // Attaches the texture to a framebuffer of the grabber's own; false
  // (logged) when GL finds the framebuffer incomplete.
  bool grab(CCTexture2D* texture);
  // Binds the framebuffer and clears it to transparent black, keeping what
  // was bound and the clear colour.
  void beforeRender(CCTexture2D* texture);
  // Puts the previous framebuffer and clear colour back.
  void afterRender(CCTexture2D* texture);

  GLuint getFBO() const { return m_fbo; }

 private:
  GLuint m_fbo = 0;
  GLint m_oldFBO = 0;
  GLfloat m_oldClearColor[4] = {0, 0, 0, 0};
  // The context the framebuffer was made in (names are deleted only there).
  const void* m_pContext = nullptr;
};

}  // namespace cocos2d
