#pragma once
// A sprite showing a text rendered with a system or TTF font. Each accepted
// change of the text or a layout property renders a new texture at once;
// between changes it draws like any sprite. Main thread only (GL textures).
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelProtocol.h"

namespace cocos2d {

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
 public:
  CCLabelTTF();
  ~CCLabelTTF() override;

  // Centred horizontally, top aligned, no box.
  static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
  // Top aligned.
  static CCLabelTTF* create(const char* string, const CCSize& dimensions, int hAlignment, const char* fontName,
                            float fontSize);
  static CCLabelTTF* create(const char* string, const CCSize& dimensions, int hAlignment, int vAlignment,
                            const char* fontName, float fontSize);

  // A label of the model's text, font and layout showing the texture the
  // model rendered, so that identical labels render once (a rendered texture
  // never changes; a later change of either label renders its own). Null for
  // a null model.
  static CCLabelTTF* createLike(CCLabelTTF* model);

  // Left and top aligned, no box (unlike the short create, which centres).
  bool initWithString(const char* string, const char* fontName, float fontSize);
  // `dimensions` in points; a zero side is left to the text's own extent.
  bool initWithString(const char* string, const CCSize& dimensions, CCTextAlignment hAlignment,
                      CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize);
  // Empty text, left and top aligned, "Helvetica" 12.
  bool init() override;

  // Renders when the text differs from the current one.
  void setString(const char* label) override;
  const char* getString() override;

  // These render only when the value changes and there is text.
  CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
  void setHorizontalAlignment(CCTextAlignment alignment);
  CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
  void setVerticalAlignment(CCVerticalTextAlignment alignment);
  const CCSize& getDimensions() const { return m_tDimensions; }
  void setDimensions(const CCSize& dimensions);
  float getFontSize() const { return m_fFontSize; }
  void setFontSize(float fontSize);
  // Fixed by the init.
  const char* getFontName() const { return m_pFontName.c_str(); }
  // Texts rendered by every label so far (the cost callers keep low).
  static unsigned long getRenderCount();

 private:
  void updateTexture();

  CCSize m_tDimensions;
  CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
  CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
  std::string m_pFontName;
  float m_fFontSize = 0.0f;
  std::string m_string;
};

}  // namespace cocos2d
