/*
 * Asks OpenGL ES once for its limits and extension string and keeps the answers in one shared
 * object. The first sharedConfiguration call creates and fills it, so a context must be current by
 * then. Support flags come from searching the stored string, which init therefore copies before
 * anything else.
 */
#include "cocos2d/gl/CCConfiguration.h"

#include <GLES2/gl2.h>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

namespace {

CCConfiguration* g_sharedConfiguration = nullptr;

// GL_MAX_SAMPLES_APPLE / GL_MAX_SAMPLES_EXT.
const GLenum kMaxSamples = 0x8D57;

}  // namespace

CCConfiguration* CCConfiguration::sharedConfiguration() {
  if (g_sharedConfiguration == nullptr) {
    g_sharedConfiguration = new CCConfiguration();
    g_sharedConfiguration->init();
  }
  return g_sharedConfiguration;
}

// Leaves the pointer null, so the next sharedConfiguration call builds a new object and queries GL
// again.
void CCConfiguration::purgeConfiguration() { CC_SAFE_RELEASE_NULL(g_sharedConfiguration); }

CCConfiguration::CCConfiguration() = default;

CCConfiguration::~CCConfiguration() = default;

bool CCConfiguration::init() {
  const GLubyte* extensions = glGetString(GL_EXTENSIONS);
  m_bHasGLExtensions = extensions != nullptr;
  m_sGLExtensions = m_bHasGLExtensions ? reinterpret_cast<const char*>(extensions) : "";

  // Zeroed before each query because a failing glGetIntegerv leaves its target unchanged; a failed
  // limit then reads 0, not the previous one.
  GLint value = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
  m_nMaxTextureSize = value;
  value = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &value);
  m_nMaxTextureUnits = value;
  // Only asked where an extension defines it: an unknown enum would leave a
  // GL error behind for the next caller of glGetError to trip over.
  value = 0;
  if (checkForGLExtension("GL_APPLE_framebuffer_multisample") ||
      checkForGLExtension("GL_EXT_multisampled_render_to_texture")) {
    glGetIntegerv(kMaxSamples, &value);
  }
  m_nMaxSamplesAllowed = value;

  m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
  // Needs no extension check: OpenGL ES 2.0 itself accepts such textures, though without mipmaps
  // or repeat wrapping.
  m_bSupportsNPOT = true;
  m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
  m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
  // Searched without a vendor prefix, so GL_OES_vertex_array_object matches as well as another
  // vendor's variant.
  m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");

  CCLOG("GL: max texture size %d, texture units %d, PVRTC %s, BGRA8888 %s, discard framebuffer %s, VAO %s",
        m_nMaxTextureSize, m_nMaxTextureUnits, m_bSupportsPVRTC ? "yes" : "no", m_bSupportsBGRA8888 ? "yes" : "no",
        m_bSupportsDiscardFramebuffer ? "yes" : "no", m_bSupportsShareableVAO ? "yes" : "no");
  return true;
}

bool CCConfiguration::checkForGLExtension(const std::string& searchName) const {
  // An empty name would otherwise be found at position 0 and count as supported.
  if (!m_bHasGLExtensions || searchName.empty()) return false;
  return m_sGLExtensions.find(searchName) != std::string::npos;
}

}  // namespace cocos2d
