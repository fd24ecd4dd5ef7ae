#pragma once
// Turns the rendered 3D frame into the picture on screen. The director draws
// the 3D world into the source target; when the node is drawn it runs the
// bloom chain (bright pass, horizontal and vertical blur at quarter size,
// additive blend with the source) on devices that can afford it, or a plain
// copy, into the final target, which is shown through the colour-grading
// program. Then the director's extra 3D pass draws over the result. Battle
// screens hold the node as a child. Main thread only.
#include <GLES2/gl2.h>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

class CCRenderTexture;

class CCPostProcessing : public CCNode {
 public:
  CCPostProcessing() = default;
  ~CCPostProcessing() override;

  // Width and height in pixels; the targets get that many pixels at any
  // content scale. Autoreleased; null when a target cannot be made.
  static CCPostProcessing* create(int width, int height, CCTexture2DPixelFormat format, GLuint depthStencilFormat);
  bool initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format, GLuint depthStencilFormat);

  void draw() override;
  // Draws, then lets the director's extra 3D pass draw over the picture.
  void visit() override;

  // The bloom chain runs when `force` is 1 or the model is one of the
  // devices that can afford it; never for a null model.
  virtual void setEnabledForDevice(const char* deviceModel, int force);
  bool isEnabled() const { return m_bEnabled; }

  CCRenderTexture* getSourceRenderTexture() { return m_pSource; }
  CCRenderTexture* getBrightRenderTexture() { return m_pBright; }
  CCRenderTexture* getBlurredRenderTexture() { return m_pBlurred; }
  CCRenderTexture* getFinalRenderTexture() { return m_pFinal; }

  // Bright-pass scene luminance (0.08 from the init).
  void setLuminance(float luminance);
  // Colour grading: (c - expand) x expandScale, an overlay blend with the
  // overlay colour, plus addColor x addColorAlpha, then towards grey by
  // grayAlpha. Overlay (128, 128, 128) with the other defaults leaves the
  // picture as it is.
  void setExpand(float expand);
  void setExpandScale(float expandScale);
  void setOverlayColor(const ccColor3B& colour);
  void setAddColor(const ccColor3B& colour);
  void setAddColorAlpha(float alpha);
  void setGrayAlpha(float alpha);

  float getLuminance() const { return m_fLuminance; }
  const ccColor3B& getOverlayColor() const { return m_overlayColor; }
  const ccColor3B& getAddColor() const { return m_addColor; }
  float getAddColorAlpha() const { return m_fAddColorAlpha; }
  float getGrayAlpha() const { return m_fGrayAlpha; }
  float getExpand() const { return m_fExpand; }
  float getExpandScale() const { return m_fExpandScale; }

 private:
  // One pass: `from`'s picture through the program into `into`.
  void runPass(CCRenderTexture* into, CCRenderTexture* from, const char* programKey);
  void blendPass();

  bool m_bEnabled = false;
  CCRenderTexture* m_pSource = nullptr;
  CCRenderTexture* m_pBright = nullptr;
  CCRenderTexture* m_pBlurH = nullptr;
  CCRenderTexture* m_pBlurred = nullptr;
  CCRenderTexture* m_pBlend = nullptr;
  CCRenderTexture* m_pFinal = nullptr;
  float m_fLuminance = 0.0f;
  GLint m_nLuminanceLocation = -1;
  float m_fExpand = 0.0f;
  float m_fExpandScale = 0.0f;
  ccColor3B m_overlayColor = {0, 0, 0};
  ccColor3B m_addColor = {0, 0, 0};
  float m_fAddColorAlpha = 0.0f;
  float m_fGrayAlpha = 0.0f;
  GLint m_nExpandLocation = -1;
  GLint m_nExpandScaleLocation = -1;
  GLint m_nOverlayColorLocation = -1;
  GLint m_nAddColorLocation = -1;
  GLint m_nAddColorAlphaLocation = -1;
  GLint m_nGrayAlphaLocation = -1;
};

}  // namespace cocos2d
