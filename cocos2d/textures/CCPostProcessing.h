#pragma once
// Turns the rendered 3D frame into the picture on screen. The director draws
// the 3D world into the source target; when the node is drawn it runs the
// bloom chain (bright pass, horizontal and vertical blur at quarter size,
// additive blend with the source) on devices that can afford it into the
// final target, which is shown through the colour-grading program. Without
// bloom the source is shown straight: through the colour-grading program
// while a grading setting is away from neutral, else as a plain textured
// quad (the neutral grading changes no pixel by more than one level); the
// bloom targets and the final target exist only while bloom is on. Then the
// director's extra 3D pass draws over the result. Battle screens hold the
// node as a child. Main thread only.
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
  // devices that can afford it; never for a null model. Switching it on
  // makes its targets.
  virtual void setEnabledForDevice(const char* deviceModel, int force);
  bool isEnabled() const { return m_bEnabled; }

  // Whether the grading settings leave the picture as it is (within one
  // level): no stretch, mid-grey overlay, nothing added, no grey.
  bool isGradingNeutral() const;
  // Every frame through a copy into the final target and the grading
  // program, whatever the settings: the frame as it was drawn before the
  // straight path existed, kept so benches and tests can compare the two.
  // The final target it makes stays until bloom is switched off.
  void setAlwaysCopyAndGrade(bool always);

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
  // The bloom and final targets at the node's size; false when one cannot
  // be made (then none is kept).
  bool makeBloomTargets();
  bool makeFinalTarget();
  void releaseBloomTargets();
  // The source shown on screen through the program, in the node's place.
  void drawSourceStraight(const char* programKey);

  int m_nWidth = 0;
  int m_nHeight = 0;
  CCTexture2DPixelFormat m_eFormat = kCCTexture2DPixelFormat_RGBA8888;
  GLuint m_uDepthStencilFormat = 0;
  bool m_bAlwaysCopyAndGrade = false;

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
