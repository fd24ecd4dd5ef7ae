#pragma once
// GL limits and extension support, read once from the current context.
#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCConfiguration : public CCObject {
 public:
  // Created on first use; needs a current GL context.
  static CCConfiguration* sharedConfiguration();
  static void purgeConfiguration();

  CCConfiguration();
  ~CCConfiguration() override;

  bool init();

  int getMaxTextureSize() const { return m_nMaxTextureSize; }
  bool supportsPVRTC() const { return m_bSupportsPVRTC; }
  bool supportsNPOT() const { return m_bSupportsNPOT; }
  bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
  bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
  bool supportsShareableVAO() const { return m_bSupportsShareableVAO; }
  int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
  int getMaxTextureUnits() const { return m_nMaxTextureUnits; }

  // Whether the name occurs anywhere in the extension string (so a part of
  // a longer extension name matches too). False before init or without one.
  bool checkForGLExtension(const std::string& searchName) const;

 private:
  int m_nMaxTextureSize = 0;
  bool m_bSupportsPVRTC = false;
  bool m_bSupportsNPOT = false;
  bool m_bSupportsBGRA8888 = false;
  bool m_bSupportsDiscardFramebuffer = false;
  bool m_bSupportsShareableVAO = false;
  int m_nMaxSamplesAllowed = 0;
  int m_nMaxTextureUnits = 0;
  // A copy: the string GL hands out dies with the context, and this object
  // outlives a context that is lost and recreated.
  std::string m_sGLExtensions;
  bool m_bHasGLExtensions = false;
};

}  // namespace cocos2d
