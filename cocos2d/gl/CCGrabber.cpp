/*
 * Redirects drawing into a texture through one framebuffer object, which grab creates on first use
 * and reuses for later textures. A successful grab comes first, then beforeRender and afterRender
 * bracket the drawing. That pair shares a single set of saved values, so it cannot nest on the
 * same grabber.
 */
#include "cocos2d/gl/CCGrabber.h"

#include <EGL/egl.h>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

CCGrabber::CCGrabber() = default;

CCGrabber::~CCGrabber() {
  // Framebuffer names belong to a context: under another one the same number could name a
  // different framebuffer.
  if (m_fbo != 0 && m_pContext != nullptr && m_pContext == eglGetCurrentContext()) glDeleteFramebuffers(1, &m_fbo);
}

bool CCGrabber::grab(CCTexture2D* texture) {
  if (texture == nullptr) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (m_fbo == 0) {
    glGenFramebuffers(1, &m_fbo);
    m_pContext = eglGetCurrentContext();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Rebinding before the status is examined leaves the caller's framebuffer in force on failure
  // too.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    CCLog("CCGrabber: the texture cannot be drawn into (framebuffer status 0x%x)", status);
    return false;
  }
  return true;
}

void CCGrabber::beforeRender(CCTexture2D*) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCGrabber::afterRender(CCTexture2D*) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
  glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace cocos2d
